// Analysis outputs: the lists of computed profiles of a game document.
//
// zlwAnalysisOutput is what the views see: the number of profiles, the
// current one, and a text for every quantity they display, computed on
// demand from the profile. zlwAnalysisProfileList<T> (T = double or
// Zelvon::Rational) is the one implementation; it keeps each profile as a
// behaviour profile of the tree and as a mixed profile of the strategic form
// where both exist.
//
// Text getters take the profile number last; -1 stands for the current
// profile. Exact lists write values as fractions ("1/2"), floating-point
// lists in fixed-point notation with the document's number of decimals, read
// at each call. A profile, player, strategy or action number out of range
// gives the empty text; "*" marks a value the profile leaves undefined (an
// information set reached with probability 0).
//
// A list is filled from solver result lines (AddOutput: "NE" and one value
// per component, separated by commas; any other line, and a line with a
// field that is no number, is ignored) or from a workbook (Load: a profile
// with fewer values than the game's profiles, or a value that is no number,
// is refused), and written to a workbook by Save. Profiles refer to the
// document's game as it was when they were made: the document deletes its
// outputs whenever the game or its payoffs change.
//
// Cost: a behaviour profile is stored as its components, so a list costs
// memory in proportion to the profiles' lengths, not to the tree. The node
// getters evaluate one profile at a time: the first query of a profile
// other than the last one queried walks the tree (twice), later ones read
// the values found. A probability of an action or a strategy reads the
// stored components; a payoff or a strategy value walks the tree or the
// table.

#ifndef ZELVON_GUI_ANALYSIS_H
#define ZELVON_GUI_ANALYSIS_H

#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/string.h>

#include "libzelvon/behav.h"
#include "libzelvon/mixed.h"

class TiXmlNode;
class zlwGameDocument;

// The game's actions in the order of a behaviour profile's components (by
// player, information set and action); one walk of the tree's sets.
std::vector<Zelvon::GameAction> zlwBehavProfileActions(const Zelvon::Game &p_game);

// One value field of a solver result line or of stored profile text: the
// one reader of both, for the lists here and the logit branch. The whole
// field must be a number as Zelvon::ToNumber reads it (an integer, a
// fraction such as 1/3, or a decimal with an optional exponent such as
// 0.25 or 1e-05; blanks before it are skipped, an empty field is 0). False
// for anything else ("0.5abc", "nan"), and, read as a double, for a value
// that no double holds.
bool zlwReadValueField(const std::string &p_field, Zelvon::Rational &p_value);
bool zlwReadValueField(const std::string &p_field, double &p_value);

// A stored profile (workbook text) that is no profile of the game: what is
// wrong, and where when known.
class zlwProfileTextException : public Zelvon::Exception {
public:
  explicit zlwProfileTextException(std::string p_reason) : m_reason(std::move(p_reason)) {}
  std::string GetDescription() const override { return m_reason; }

private:
  std::string m_reason;
};

// A solver result line that holds no equilibrium; AddOutput swallows it.
class zlwNotNashException : public Zelvon::Exception {
public:
  std::string GetDescription() const override {
    return "Output line does not contain a Nash equilibrium";
  }
};

class zlwAnalysisOutput {
protected:
  zlwGameDocument *m_doc;
  wxString m_label, m_description, m_command;

public:
  explicit zlwAnalysisOutput(zlwGameDocument *p_doc) : m_doc(p_doc) {}
  virtual ~zlwAnalysisOutput() = default;
  zlwAnalysisOutput(const zlwAnalysisOutput &) = delete;
  zlwAnalysisOutput &operator=(const zlwAnalysisOutput &) = delete;

  const wxString &GetLabel() const { return m_label; }
  void SetLabel(const wxString &p_label) { m_label = p_label; }
  const wxString &GetDescription() const { return m_description; }
  void SetDescription(const wxString &p_description) { m_description = p_description; }
  const wxString &GetCommand() const { return m_command; }
  void SetCommand(const wxString &p_command) { m_command = p_command; }

  // Behaviour profiles for a tree game, mixed profiles for a table game.
  virtual int NumProfiles() const = 0;
  // The current profile, from 1; 0 while there is none.
  virtual int GetCurrent() const = 0;
  virtual void SetCurrent(int p_index) = 0;
  // Whether the list was made for behaviour profiles of the tree.
  virtual bool IsBehavior() const = 0;

  virtual std::string GetPayoff(int p_player, int p_index) const = 0;
  virtual std::string GetRealizProb(const Zelvon::GameNode &p_node, int p_index) const = 0;
  virtual std::string GetBeliefProb(const Zelvon::GameNode &p_node, int p_index) const = 0;
  virtual std::string GetNodeValue(const Zelvon::GameNode &p_node, int p_player,
                                   int p_index) const = 0;
  virtual std::string GetInfosetProb(const Zelvon::GameNode &p_node, int p_index) const = 0;
  virtual std::string GetInfosetValue(const Zelvon::GameNode &p_node, int p_index) const = 0;
  virtual std::string GetActionValue(const Zelvon::GameNode &p_node, int p_act,
                                     int p_index) const = 0;
  // At a chance node the probability as the game stores it.
  virtual std::string GetActionProb(const Zelvon::GameNode &p_node, int p_act,
                                    int p_index) const = 0;
  // By the action's position in a behaviour profile of the whole game.
  virtual std::string GetActionProb(int p_action, int p_index) const = 0;
  // By the strategy's position in a mixed profile of the whole game.
  virtual std::string GetStrategyProb(int p_strategy, int p_index) const = 0;
  virtual std::string GetStrategyValue(int p_strategy, int p_index) const = 0;

  // Parses one solver result line; an equilibrium is appended and becomes
  // current, any other line leaves the list as it was.
  virtual void AddOutput(const wxString &p_line) = 0;
  // Makes the mixed versions of the behaviour profiles, once the document
  // has built the tree's strategic form.
  virtual void BuildNfg() = 0;
  // Writes the list as an analysis element of a workbook.
  virtual void Save(std::ostream &p_stream) const = 0;
};

template <class T> class zlwAnalysisProfileList : public zlwAnalysisOutput {
  bool m_isBehav;
  int m_current;
  // Behaviour profiles by their components, in the order of a behaviour
  // profile of the game; mixed profiles whole. Both numbered from 1.
  std::vector<std::vector<T>> m_behavProfiles;
  std::vector<std::unique_ptr<Zelvon::MixedStrategyProfile<T>>> m_mixedProfiles;
  // One behaviour profile of the game that takes the components of the
  // profile whose node quantities are asked for (a behaviour profile keeps
  // values for every node, so one is kept, not one per profile); 0 while it
  // holds none.
  mutable std::unique_ptr<Zelvon::MixedBehavProfile<T>> m_shownProfile;
  mutable int m_shown;

  // Resolve -1 to the current profile; IndexException outside 1..length.
  const std::vector<T> &Components(int p_index) const;
  const Zelvon::MixedBehavProfile<T> &Behav(int p_index) const;
  const Zelvon::MixedStrategyProfile<T> &Mixed(int p_index) const;
  void ForgetShown() const;
  std::string Text(const T &p_value) const;
  // The text of a value of profile p_index at the node's information set,
  // computed by p_value from the profile; "*" where the profile reaches
  // the set with probability 0.
  template <class Value>
  std::string ReachedSetText(const Zelvon::GameNode &p_node, int p_index, Value p_value) const;

public:
  zlwAnalysisProfileList(zlwGameDocument *p_doc, bool p_isBehav);
  ~zlwAnalysisProfileList() override = default;

  int NumProfiles() const override;
  int GetCurrent() const override { return m_current; }
  void SetCurrent(int p_index) override { m_current = p_index; }
  bool IsBehavior() const override { return m_isBehav; }

  std::string GetPayoff(int p_player, int p_index) const override;
  std::string GetRealizProb(const Zelvon::GameNode &p_node, int p_index) const override;
  std::string GetBeliefProb(const Zelvon::GameNode &p_node, int p_index) const override;
  std::string GetNodeValue(const Zelvon::GameNode &p_node, int p_player,
                           int p_index) const override;
  std::string GetInfosetProb(const Zelvon::GameNode &p_node, int p_index) const override;
  std::string GetInfosetValue(const Zelvon::GameNode &p_node, int p_index) const override;
  std::string GetActionValue(const Zelvon::GameNode &p_node, int p_act, int p_index) const override;
  std::string GetActionProb(const Zelvon::GameNode &p_node, int p_act, int p_index) const override;
  std::string GetActionProb(int p_action, int p_index) const override;
  std::string GetStrategyProb(int p_strategy, int p_index) const override;
  std::string GetStrategyValue(int p_strategy, int p_index) const override;

  void AddOutput(const wxString &p_line) override;
  void BuildNfg() override;
  void Save(std::ostream &p_stream) const override;

  // Empties both lists; no profile is current.
  void Clear();
  // Replaces the description and the profiles by those of an analysis
  // element of a workbook, read against the document's game, or against
  // p_game while a workbook is being read. A profile that is none of the
  // game (too few values, a value that is no number, a kind the game cannot
  // have) raises zlwProfileTextException, saying where; the list is then
  // partly filled.
  void Load(const TiXmlNode *p_analysis);
  void Load(const TiXmlNode *p_analysis, const Zelvon::Game &p_game);
};

#endif // ZELVON_GUI_ANALYSIS_H
