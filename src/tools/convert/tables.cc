/*
 * Writes a game as a series of two-dimensional payoff tables, in LaTeX or HTML. Both writers drive
 * the same TableWalk: each step of the walk fixes the strategies of the players outside the table,
 * and Row then fills in the cells for one row strategy at a time. With 2, 3 and 2 strategies, row
 * player 1 and column player 2, the walk makes two steps, each giving a table of 2 rows and 3
 * columns. The text gathers in one string that reaches the stream only after the last table.
 */
#include "tools/convert/tables.h"

#include <utility>
#include <vector>

#include "libzelvon/stratitr.h"
#include "libzelvon/stratspt.h"

using namespace Zelvon;

namespace {

// Walks the tables: the row and column players held at their first strategy,
// the other players through all combinations, the lowest-numbered fastest.
class TableWalk {
public:
  // Holding both table players fixed in the iterator is what makes one step equal one table; with
  // two players there is a single step.
  TableWalk(const Game &p_nfg, int p_rowPlayer, int p_colPlayer)
      : m_nfg(p_nfg), m_rowPlayer(p_rowPlayer), m_colPlayer(p_colPlayer),
        m_iter(StrategySupport(p_nfg), p_rowPlayer, 1, p_colPlayer, 1) {}

  bool AtEnd() const { return m_iter.AtEnd(); }
  void Next() { ++m_iter; }

  // (player number, strategy number) of every player other than the row and
  // column player, in increasing player number.
  std::vector<std::pair<int, int>> Others() const {
    std::vector<std::pair<int, int>> others;
    for (int pl = 1; pl <= m_nfg->NumPlayers(); pl++) {
      if (pl != m_rowPlayer && pl != m_colPlayer) {
        others.emplace_back(pl, (*m_iter).GetStrategy(pl)->GetNumber());
      }
    }
    return others;
  }

  // The cells of one row: the payoff texts of all players, joined by ",".
  std::vector<std::string> Row(int p_rowStrategy) const {
    // Works on a copy, so that setting the row and column strategies does not disturb the position
    // of the walk.
    PureStrategyProfile profile(*m_iter);
    profile.SetStrategy(m_nfg->GetPlayer(m_rowPlayer)->GetStrategy(p_rowStrategy));
    GamePlayer colPlayer = m_nfg->GetPlayer(m_colPlayer);
    std::vector<std::string> cells;
    for (int st2 = 1; st2 <= colPlayer->NumStrategies(); st2++) {
      profile.SetStrategy(colPlayer->GetStrategy(st2));
      cells.push_back(Cell(profile));
    }
    return cells;
  }

private:
  Game m_nfg;
  int m_rowPlayer, m_colPlayer;
  StrategyIterator m_iter;

  // A table cell holds its outcome's payoff texts as stored ("0" without an
  // outcome); a tree's strategic form has no cells, so there the exact
  // payoffs are written.
  std::string Cell(const PureStrategyProfile &p_profile) const {
    // Stays null for a tree and for a cell without an outcome; the loop below tests for the tree
    // first, so the two cases are not confused.
    GameOutcome outcome;
    if (!m_nfg->IsTree()) {
      outcome = p_profile.GetOutcome();
    }
    std::string cell;
    // Payoffs follow player numbers, whichever players are on rows and columns: with player 2 on
    // rows, a cell still begins with player 1's payoff.
    for (int pl = 1; pl <= m_nfg->NumPlayers(); pl++) {
      if (pl > 1) {
        cell += ",";
      }
      if (m_nfg->IsTree()) {
        cell += ToText(p_profile.GetPayoff<Rational>(pl));
      } else if (outcome) {
        cell += static_cast<const std::string &>(outcome->GetPayoff(pl));
      } else {
        cell += "0";
      }
    }
    return cell;
  }
};

} // namespace

std::string EscapeHtml(const std::string &p_text) {
  std::string escaped;
  // Each source character is looked at once and the output is never rescanned, so the & of a new
  // entity is not escaped again: "a<b" becomes "a&lt;b", not "a&amp;lt;b".
  for (char c : p_text) {
    switch (c) {
    case '&':
      escaped += "&amp;";
      break;
    case '<':
      escaped += "&lt;";
      break;
    case '>':
      escaped += "&gt;";
      break;
    case '"':
      escaped += "&quot;";
      break;
    default:
      escaped += c;
    }
  }
  return escaped;
}

void WriteLatexFile(std::ostream &p_file, const Game &p_nfg, int p_rowPlayer, int p_colPlayer) {
  GamePlayer rowPlayer = p_nfg->GetPlayer(p_rowPlayer);
  GamePlayer colPlayer = p_nfg->GetPlayer(p_colPlayer);
  std::string theHtml;
  for (TableWalk walk(p_nfg, p_rowPlayer, p_colPlayer); !walk.AtEnd(); walk.Next()) {
    theHtml += "\\begin{game}{" + ToText(rowPlayer->NumStrategies()) + "}{" +
               ToText(colPlayer->NumStrategies()) + "}[" + rowPlayer->GetLabel() + "][" +
               colPlayer->GetLabel() + "]";
    // The third bracket names the strategies held fixed, by number; with two players there are
    // none and the bracket is left out.
    if (p_nfg->NumPlayers() > 2) {
      theHtml += "[";
      for (const auto &other : walk.Others()) {
        theHtml += "Player " + ToText(other.first) + " Strategy " + ToText(other.second) + " ";
      }
      theHtml += "]";
    }
    // The leading & leaves the corner cell above the row labels empty.
    theHtml += "\n&";
    for (int st = 1; st <= colPlayer->NumStrategies(); st++) {
      theHtml += (st > 1 ? " & " : "") + colPlayer->GetStrategy(st)->GetLabel();
    }
    theHtml += "\\\\\n";
    for (int st1 = 1; st1 <= rowPlayer->NumStrategies(); st1++) {
      // A row labelled U with cells "1,1" and "0,0" comes out as "U &  $1,1$  &  $0,0$ ".
      theHtml += rowPlayer->GetStrategy(st1)->GetLabel() + " & ";
      const std::vector<std::string> cells = walk.Row(st1);
      for (std::size_t st2 = 0; st2 < cells.size(); st2++) {
        theHtml += " $" + cells[st2] + "$ ";
        if (st2 + 1 < cells.size()) {
          theHtml += " & ";
        }
      }
      // The row break goes between rows only; after the last row it would open another, empty one.
      if (st1 < rowPlayer->NumStrategies()) {
        theHtml += "\\\\\n";
      }
    }
    theHtml += "\n\\end{game}";
  }
  theHtml += "\n";
  p_file << theHtml;
}

void WriteHtmlFile(std::ostream &p_file, const Game &p_nfg, int p_rowPlayer, int p_colPlayer) {
  GamePlayer rowPlayer = p_nfg->GetPlayer(p_rowPlayer);
  GamePlayer colPlayer = p_nfg->GetPlayer(p_colPlayer);
  std::string theHtml = "<center><h1>" + EscapeHtml(p_nfg->GetTitle()) + "</h1></center>\n";
  for (TableWalk walk(p_nfg, p_rowPlayer, p_colPlayer); !walk.AtEnd(); walk.Next()) {
    // The strategies held fixed are told above the table, one line for each player outside it.
    if (p_nfg->NumPlayers() > 2) {
      theHtml += "<center><b>Subtable with strategies:</b></center>";
      for (const auto &other : walk.Others()) {
        theHtml += "<center><b>Player " + ToText(other.first) + " Strategy " +
                   ToText(other.second) + "</b></center>";
      }
    }
    // The empty first cell is the corner above the row labels, which keeps the column labels over
    // their payoffs.
    theHtml += "<table><tr><td></td>";
    for (int st = 1; st <= colPlayer->NumStrategies(); st++) {
      theHtml +=
          "<td align=center><b>" + EscapeHtml(colPlayer->GetStrategy(st)->GetLabel()) + "</b></td>";
    }
    theHtml += "</tr>";
    for (int st1 = 1; st1 <= rowPlayer->NumStrategies(); st1++) {
      theHtml += "<tr><td align=center><b>" + EscapeHtml(rowPlayer->GetStrategy(st1)->GetLabel()) +
                 "</b></td>";
      for (const auto &cell : walk.Row(st1)) {
        theHtml += "<td align=center>" + cell + "</td>";
      }
      theHtml += "</tr>";
    }
    theHtml += "</table>";
  }
  theHtml += "\n";
  p_file << theHtml;
}
