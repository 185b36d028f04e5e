// The game file writers (tree and table format) and the game copies.
//
// Each writer composes the whole text in a string and hands it to the stream
// in one unformatted write, so that a failure found while composing leaves
// the stream untouched, and the stream's flags, width and locale change
// nothing: every number is formatted here.

#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "libzelvon/file.h"
#include "libzelvon/game.h"
#include "libzelvon/rational.h"
#include "libzelvon/stratitr.h"

namespace Zelvon {

namespace {

// A quote becomes \" and a backslash \\; the reader undoes both.
std::string EscapeQuotes(const std::string &s) {
  std::string escaped;
  escaped.reserve(s.size() + 2);
  for (char c : s) {
    if (c == '"' || c == '\\') {
      escaped += '\\';
    }
    escaped += c;
  }
  return escaped;
}

void AppendQuoted(std::string &p_out, const std::string &p_text) {
  p_out += '"';
  p_out += EscapeQuotes(p_text);
  p_out += '"';
}

void AppendInt(std::string &p_out, long long p_value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof(digits), p_value);
  p_out.append(digits, result.ptr);
}

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

// True when the reader's tokenizer takes the whole text as one number token.
bool ReadsAsOneNumber(const std::string &p_text) {
  size_t i = 0;
  const size_t n = p_text.size();
  auto digits = [&]() {
    while (i < n && IsDigitChar(p_text[i])) {
      ++i;
    }
  };
  // The tokenizer takes the byte after the letter whatever it is: a text
  // ending in the letter would swallow the separator written after it.
  auto exponent = [&]() {
    ++i; // the letter
    if (i == n) {
      return false;
    }
    const char c = p_text[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r') {
      return false;
    }
    ++i;
    digits();
    return true;
  };
  if (n == 0) {
    return false;
  }
  if (p_text[0] == '.') {
    ++i;
    digits();
    return i == n;
  }
  if (!(IsDigitChar(p_text[0]) || p_text[0] == '-' || p_text[0] == '+')) {
    return false;
  }
  ++i;
  digits();
  if (i < n) {
    if (p_text[i] == '.') {
      ++i;
      digits();
      if (i < n && (p_text[i] == 'e' || p_text[i] == 'E') && !exponent()) {
        return false;
      }
    } else if (p_text[i] == '/') {
      ++i;
      digits();
    } else if (p_text[i] == 'e' || p_text[i] == 'E') {
      if (!exponent()) {
        return false;
      }
    }
  }
  return i == n;
}

// The stored text of a payoff or probability; a text that the reader could
// not take back as that number (the number layer accepts, e.g., the empty
// text as 0) is written as the exact value instead.
std::string NumberText(const Number &p_number) {
  std::string text = p_number.Text();
  return ReadsAsOneNumber(text) ? text : ToText(static_cast<const Rational &>(p_number));
}

void AppendNumber(std::string &p_out, const Number &p_number) { p_out += NumberText(p_number); }

void AppendHeaderPlayers(std::string &p_out, const GameRep &p_game) {
  AppendQuoted(p_out, p_game.GetTitle());
  p_out += " { ";
  for (int pl = 1; pl <= p_game.NumPlayers(); ++pl) {
    AppendQuoted(p_out, p_game.GetPlayer(pl)->GetLabel());
    p_out += ' ';
  }
  p_out += "}\n";
}

void AppendPayoffs(std::string &p_out, const GameOutcome &p_outcome, int p_players) {
  p_out += "{ ";
  if (p_players == 0) {
    // Without players the reader still wants one number in the list.
    p_out += '0';
  }
  for (int pl = 1; pl <= p_players; ++pl) {
    if (pl > 1) {
      p_out += ", ";
    }
    AppendNumber(p_out, p_outcome->GetPayoff(pl));
  }
  p_out += " }\n";
}

// The tree format numbers outcomes in the order the tree first uses them, as
// the reader numbers them, so that a tree written, read and written again
// gives the same text whatever order its outcomes were made in.
typedef std::unordered_map<const GameOutcomeRep *, int> OutcomeNumbers;

void AppendOutcomePart(std::string &p_out, const GameNode &p_node, int p_players,
                       OutcomeNumbers &p_numbers) {
  GameOutcome outcome = p_node->GetOutcome();
  if (!outcome) {
    p_out += "0\n";
    return;
  }
  const int next = static_cast<int>(p_numbers.size()) + 1;
  AppendInt(p_out, p_numbers.emplace(outcome, next).first->second);
  p_out += ' ';
  AppendQuoted(p_out, outcome->GetLabel());
  p_out += ' ';
  AppendPayoffs(p_out, outcome, p_players);
}

void AppendNodeLine(std::string &p_out, const GameNode &p_node, int p_players,
                    OutcomeNumbers &p_numbers) {
  if (p_node->NumChildren() == 0) {
    p_out += "t ";
    AppendQuoted(p_out, p_node->GetLabel());
    p_out += ' ';
    AppendOutcomePart(p_out, p_node, p_players, p_numbers);
    return;
  }
  GameInfoset infoset = p_node->GetInfoset();
  const int player = infoset->GetPlayer()->GetNumber();
  p_out += (player == 0) ? "c " : "p ";
  AppendQuoted(p_out, p_node->GetLabel());
  p_out += ' ';
  if (player != 0) {
    AppendInt(p_out, player);
    p_out += ' ';
  }
  AppendInt(p_out, infoset->GetNumber());
  p_out += ' ';
  AppendQuoted(p_out, infoset->GetLabel());
  p_out += " { ";
  for (int act = 1; act <= infoset->NumActions(); ++act) {
    AppendQuoted(p_out, infoset->GetAction(act)->GetLabel());
    p_out += ' ';
    if (player == 0) {
      AppendNumber(p_out, infoset->GetActionProb(act));
      p_out += ' ';
    }
  }
  p_out += "} ";
  AppendOutcomePart(p_out, p_node, p_players, p_numbers);
}

// The node lines of the subtree at p_root in preorder; an explicit stack
// keeps the depth of the tree off the call stack.
void AppendSubtree(std::string &p_out, const GameNode &p_root, int p_players) {
  std::vector<GameNode> pending{p_root};
  OutcomeNumbers numbers;
  while (!pending.empty()) {
    GameNode node = pending.back();
    pending.pop_back();
    AppendNodeLine(p_out, node, p_players, numbers);
    for (int child = node->NumChildren(); child >= 1; --child) {
      pending.push_back(node->GetChild(child));
    }
  }
}

std::string EfgText(const GameRep &p_game, const GameNode &p_root) {
  std::string out = "EFG 2 R ";
  AppendHeaderPlayers(out, p_game);
  AppendQuoted(out, p_game.GetComment());
  out += "\n\n";
  AppendSubtree(out, p_root, p_game.NumPlayers());
  return out;
}

void AppendStrategyLists(std::string &p_out, const GameRep &p_game) {
  p_out += "{ ";
  for (int pl = 1; pl <= p_game.NumPlayers(); ++pl) {
    GamePlayer player = p_game.GetPlayer(pl);
    p_out += "{ ";
    for (int st = 1; st <= player->NumStrategies(); ++st) {
      AppendQuoted(p_out, player->GetStrategy(st)->GetLabel());
      p_out += ' ';
    }
    p_out += "}\n";
  }
  p_out += "}\n";
}

void AppendOutcomeList(std::string &p_out, const GameRep &p_game) {
  p_out += "{\n";
  for (int i = 1; i <= p_game.NumOutcomes(); ++i) {
    GameOutcome outcome = p_game.GetOutcome(i);
    p_out += "{ ";
    AppendQuoted(p_out, outcome->GetLabel());
    p_out += ' ';
    for (int pl = 1; pl <= p_game.NumPlayers(); ++pl) {
      if (pl > 1) {
        p_out += ", ";
      }
      AppendNumber(p_out, outcome->GetPayoff(pl));
    }
    p_out += " }\n";
  }
  p_out += "}\n";
}

// Each personal player's payoff in every contingency, player 1's strategy
// varying fastest, one line per contingency.
void AppendPayoffTable(std::string &p_out, const Game &p_game) {
  const int players = p_game->NumPlayers();
  for (StrategyIterator cell{StrategySupport(p_game)}; !cell.AtEnd(); ++cell) {
    for (int pl = 1; pl <= players; ++pl) {
      p_out += ToText(cell->GetPayoff<Rational>(pl));
      p_out += ' ';
    }
    p_out += '\n';
  }
}

// Reads a string in place, so that a copy holds its text only once.
class StringReadBuffer : public std::streambuf {
public:
  explicit StringReadBuffer(const std::string &p_text) {
    char *begin = const_cast<char *>(p_text.data());
    setg(begin, begin, begin + p_text.size());
  }
};

Game ReadText(const std::string &p_text) {
  StringReadBuffer buffer(p_text);
  std::istream input(&buffer);
  return ReadGame(input);
}

} // namespace

void GameRep::WriteEfgFile(std::ostream &p_file) const {
  if (!IsTree()) {
    throw UndefinedException();
  }
  const std::string text = EfgText(*this, GetRoot());
  p_file.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void GameRep::WriteEfgFile(std::ostream &p_file, const GameNode &p_root) const {
  if (!IsTree()) {
    throw UndefinedException();
  }
  if (p_root->GetGame() != this) {
    throw MismatchException();
  }
  const std::string text = EfgText(*this, p_root);
  p_file.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void GameRep::WriteNfgFile(std::ostream &p_file) const {
  if (IsTree() && !HasComputedValues()) {
    // The strategic form must be built first; writing half a file helps no one.
    throw UndefinedException();
  }
  if (NumPlayers() == 0) {
    // A table needs a player; the strategic form of a tree without players
    // has no text that reads back.
    throw UndefinedException();
  }
  std::string out = "NFG 1 R ";
  AppendHeaderPlayers(out, *this);
  out += '\n';
  AppendStrategyLists(out, *this);
  AppendQuoted(out, GetComment());
  out += "\n\n";
  if (IsTree()) {
    // A game lives under handles, so one more handle for the walk is safe.
    AppendPayoffTable(out, Game(const_cast<GameRep *>(this)));
  } else {
    AppendOutcomeList(out, *this);
    // Cell c holds the contingency whose offsets sum to c - 1: player 1 fastest.
    for (int cell = 1; cell <= m_results.Length(); ++cell) {
      AppendInt(out, m_results[cell] ? m_results[cell]->GetNumber() : 0);
      out += ' ';
    }
  }
  out += '\n';
  p_file.write(out.data(), static_cast<std::streamsize>(out.size()));
}

Game GameRep::CopySubtree(const GameNode &p_root) const {
  if (!IsTree()) {
    throw UndefinedException();
  }
  if (p_root->GetGame() != this) {
    throw MismatchException();
  }
  // As the reader builds a tree: nodes in preorder, each set and outcome
  // made where the preorder first meets it.
  Game copy(new GameRep());
  copy->SetTitle(GetTitle());
  copy->SetComment(GetComment());
  for (int pl = 1; pl <= NumPlayers(); ++pl) {
    copy->NewPlayer()->SetLabel(GetPlayer(pl)->GetLabel());
  }
  std::unordered_map<const GameOutcomeRep *, GameOutcome> outcomes;
  std::unordered_map<const GameInfosetRep *, GameInfoset> infosets;
  std::vector<std::pair<GameNode, GameNode>> pending{{p_root, copy->GetRoot()}};
  while (!pending.empty()) {
    const GameNode source = pending.back().first, node = pending.back().second;
    pending.pop_back();
    node->SetLabel(source->GetLabel());
    if (const GameOutcome outcome = source->GetOutcome()) {
      GameOutcome &made = outcomes[outcome];
      if (!made) {
        made = copy->NewOutcome();
        made->SetLabel(outcome->GetLabel());
        for (int pl = 1; pl <= NumPlayers(); ++pl) {
          made->SetPayoff(pl, NumberText(outcome->GetPayoff(pl)));
        }
      }
      node->SetOutcome(made);
    }
    if (source->NumChildren() == 0) {
      continue;
    }
    const GameInfoset infoset = source->GetInfoset();
    GameInfoset &made = infosets[infoset];
    if (made) {
      node->AppendMove(made);
    } else {
      const int player = infoset->GetPlayer()->GetNumber();
      made = node->AppendMove(player == 0 ? copy->GetChance() : copy->GetPlayer(player),
                              infoset->NumActions());
      made->SetLabel(infoset->GetLabel());
      for (int act = 1; act <= infoset->NumActions(); ++act) {
        made->GetAction(act)->SetLabel(infoset->GetAction(act)->GetLabel());
        if (player == 0) {
          made->SetActionProb(act, NumberText(infoset->GetActionProb(act)));
        }
      }
    }
    for (int child = source->NumChildren(); child >= 1; --child) {
      pending.emplace_back(source->GetChild(child), node->GetChild(child));
    }
  }
  copy->Canonicalize();
  return copy;
}

Game GameRep::Copy() const {
  if (IsTree()) {
    return CopySubtree(GetRoot());
  }
  std::ostringstream text;
  WriteNfgFile(text);
  return ReadText(text.str());
}

} // namespace Zelvon
