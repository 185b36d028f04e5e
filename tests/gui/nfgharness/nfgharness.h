// The strategic view of a document in a frame of its own, without the main
// window, and the table games it is looked at and tested with.
//
// zlwNfgHarnessFrame holds a zlwNfgPanel and, on request, a
// zlwMixedProfileList below it, and refreshes the document's views once
// shown, as the main window does. ShowDominance sends the panel the main
// window's dominance command. The frame owns the views, and the views the
// document: destroying the frame deletes the document.

#ifndef ZELVON_TESTS_GUI_NFGHARNESS_NFGHARNESS_H
#define ZELVON_TESTS_GUI_NFGHARNESS_NFGHARNESS_H

#include <functional>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/sizer.h>

#include "gui/analysis.h"
#include "gui/gamedoc.h"
#include "gui/menuconst.h"
#include "gui/nfgpanel.h"
#include "gui/nfgprofile.h"
#include "gui/nfgtable.h"
#include "libzelvon/game.h"

namespace nfgharness {

// A table game with the given strategy counts whose payoff texts come from
// p_payoff(profile's strategy numbers from player 1 on, player); an empty
// text leaves the cell without an outcome.
inline Zelvon::Game
MakeTable(const std::vector<int> &p_counts,
          const std::function<std::string(const std::vector<int> &, int)> &p_payoff) {
  Zelvon::Array<int> dims;
  for (int count : p_counts) {
    dims.Append(count);
  }
  Zelvon::Game game = new Zelvon::GameRep(dims);
  std::vector<int> numbers(p_counts.size(), 1);
  while (true) {
    Zelvon::PureStrategyProfile profile(game);
    for (size_t pl = 0; pl < numbers.size(); pl++) {
      profile.SetStrategy(game->GetPlayer(static_cast<int>(pl) + 1)->GetStrategy(numbers[pl]));
    }
    if (!p_payoff(numbers, 1).empty()) {
      Zelvon::GameOutcome outcome = game->NewOutcome();
      for (int pl = 1; pl <= static_cast<int>(numbers.size()); pl++) {
        outcome->SetPayoff(pl, p_payoff(numbers, pl));
      }
      profile.SetOutcome(outcome);
    }
    size_t pl = 0;
    while (pl < numbers.size() && numbers[pl] == p_counts[pl]) {
      numbers[pl++] = 1;
    }
    if (pl == numbers.size()) {
      return game;
    }
    numbers[pl]++;
  }
}

// A 2 x 2 table with named players and strategies, fractions among its payoffs.
inline Zelvon::Game TwoByTwo() {
  Zelvon::Game game = MakeTable({2, 2}, [](const std::vector<int> &s, int pl) {
    static const char *const payoffs[2][2][2] = {{{"3", "3"}, {"0", "5/2"}},
                                                 {{"7/4", "0"}, {"1", "-1/3"}}};
    return std::string(payoffs[s[0] - 1][s[1] - 1][pl - 1]);
  });
  game->SetTitle("Two by two");
  game->GetPlayer(1)->SetLabel("Alice");
  game->GetPlayer(2)->SetLabel("Bob");
  game->GetPlayer(1)->GetStrategy(1)->SetLabel("Up");
  game->GetPlayer(1)->GetStrategy(2)->SetLabel("Down");
  game->GetPlayer(2)->GetStrategy(1)->SetLabel("Left");
  game->GetPlayer(2)->GetStrategy(2)->SetLabel("Right");
  return game;
}

// Three players with 2, 3 and 2 strategies; every payoff tells its cell:
// the strategies of players 1, 2 and 3 as digits, then the player.
inline Zelvon::Game ThreePlayers() {
  Zelvon::Game game = MakeTable({2, 3, 2}, [](const std::vector<int> &s, int pl) {
    return std::to_string(s[0] * 1000 + s[1] * 100 + s[2] * 10 + pl);
  });
  game->SetTitle("Three players");
  return game;
}

// Players 1 and 2 with two strategies each; 1's second strategy is strictly
// dominated, and once it is gone 2's second strategy is too.
inline Zelvon::Game TwoRounds() {
  return MakeTable({2, 2}, [](const std::vector<int> &s, int pl) {
    static const char *const payoffs[2][2][2] = {{{"3", "1"}, {"3", "0"}},
                                                 {{"1", "0"}, {"0", "2"}}};
    return std::string(payoffs[s[0] - 1][s[1] - 1][pl - 1]);
  });
}

// A large table of small varied payoffs, for looking at speed.
inline Zelvon::Game LargeTable(const std::vector<int> &p_counts) {
  return MakeTable(p_counts, [](const std::vector<int> &s, int pl) {
    long key = pl;
    for (int n : s) {
      key = key * 31 + n;
    }
    return (key % 7 == 0) ? std::to_string(key % 5) + "/" + std::to_string(key % 3 + 2)
                          : std::to_string(key % 11 - 5);
  });
}

class zlwNfgHarnessFrame : public wxFrame {
public:
  zlwNfgHarnessFrame(zlwGameDocument *p_doc, const wxSize &p_size, bool p_withProfiles = false)
      : wxFrame(nullptr, wxID_ANY, "Strategic view", wxPoint(0, 0), p_size), m_doc(p_doc) {
    auto *sizer = new wxBoxSizer(wxVERTICAL);
    m_panel = new zlwNfgPanel(this, p_doc);
    sizer->Add(m_panel, 1, wxEXPAND);
    if (p_withProfiles) {
      m_profiles = new zlwMixedProfileList(this, p_doc);
      m_profiles->SetMinSize(wxSize(-1, 150));
      sizer->Add(m_profiles, 0, wxEXPAND);
    }
    SetSizer(sizer);
    Show();
    Layout();
    zlwDocumentEdit(p_doc, ZLW_DOC_MODIFIED_NONE).Commit();
  }

  // The main window's dominance command as the panel receives it.
  void ShowDominance(bool p_show) {
    wxCommandEvent command(wxEVT_COMMAND_MENU_SELECTED, ZLW_MENU_TOOLS_DOMINANCE);
    command.SetInt(p_show ? 1 : 0);
    m_panel->GetEventHandler()->ProcessEvent(command);
  }

  zlwGameDocument *GetDocument() const { return m_doc; }
  zlwNfgPanel *GetPanel() const { return m_panel; }
  zlwTableWidget *GetTable() const { return m_panel->GetTableWidget(); }
  zlwMixedProfileList *GetProfiles() const { return m_profiles; }

private:
  zlwGameDocument *m_doc;
  zlwNfgPanel *m_panel;
  zlwMixedProfileList *m_profiles = nullptr;
};

// A list of exact profiles added to the document, as a computation leaves it.
inline void AddProfiles(zlwGameDocument *p_doc, const std::vector<std::string> &p_lines,
                        int p_current) {
  auto *list = new zlwAnalysisProfileList<Zelvon::Rational>(p_doc, false);
  for (const std::string &line : p_lines) {
    list->AddOutput(line);
  }
  list->SetCurrent(p_current);
  p_doc->AddProfileList(list);
}

} // namespace nfgharness

#endif // ZELVON_TESTS_GUI_NFGHARNESS_NFGHARNESS_H
