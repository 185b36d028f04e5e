// Lists of computed profiles: text getters, solver result lines, workbook
// elements.

#include "gui/analysis.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <vector>

#include <tinyxml.h>
#include <wx/tokenzr.h>

#include "gui/gamedoc.h"
#include "gui/textconv.h"
#include "gui/xmltext.h"

using namespace Zelvon;

namespace {

//------------------------------------------------------------------------
// Values and their texts
//------------------------------------------------------------------------

// Whether the text is a decimal number as a whole: optional blanks, an
// optional sign, digits with an optional fraction, and an optional exponent
// with digits. ToNumber reads such texts only as far as they go.
bool IsDecimalText(const std::string &p_text) {
  size_t i = 0, digits = 0;
  auto isDigit = [&](size_t p_at) {
    return p_at < p_text.size() && std::isdigit(static_cast<unsigned char>(p_text[p_at]));
  };
  while (i < p_text.size() && std::isspace(static_cast<unsigned char>(p_text[i]))) {
    i++;
  }
  if (i < p_text.size() && (p_text[i] == '-' || p_text[i] == '+')) {
    i++;
  }
  for (; isDigit(i); i++) {
    digits++;
  }
  if (i < p_text.size() && p_text[i] == '.') {
    for (i++; isDigit(i); i++) {
      digits++;
    }
  }
  if (digits == 0) {
    return false;
  }
  if (i < p_text.size() && (p_text[i] == 'e' || p_text[i] == 'E')) {
    i++;
    if (i < p_text.size() && (p_text[i] == '-' || p_text[i] == '+')) {
      i++;
    }
    if (!isDigit(i)) {
      return false;
    }
    while (isDigit(i)) {
      i++;
    }
  }
  return i == p_text.size();
}

} // namespace

bool zlwReadValueField(const std::string &p_field, Rational &p_value) {
  // ToNumber reads a text without "." and "e" exactly, and refuses what is
  // left over; a decimal it reads only as far as it goes.
  if ((p_field.find('.') != std::string::npos || p_field.find('e') != std::string::npos) &&
      !IsDecimalText(p_field)) {
    return false;
  }
  try {
    p_value = ToNumber(p_field);
  } catch (const ValueException &) {
    return false;
  }
  return true;
}

bool zlwReadValueField(const std::string &p_field, double &p_value) {
  Rational value;
  if (!zlwReadValueField(p_field, value)) {
    return false;
  }
  // A value that no double holds (an integer of a thousand digits) is no
  // number to a floating-point list.
  p_value = static_cast<double>(value);
  return std::isfinite(p_value);
}

namespace {

// Stored values: exact fractions, and doubles as the shortest text that
// reads back as the same double.
void AppendValue(std::string &p_out, const Rational &p_value) { p_out += ToText(p_value); }

void AppendValue(std::string &p_out, double p_value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), p_value);
  p_out.append(buffer, result.ptr);
}

//------------------------------------------------------------------------
// Profile text and result lines
//------------------------------------------------------------------------

// The fields of stored profile text, split at every comma.
std::vector<std::string> SplitText(const std::string &p_text) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    const size_t comma = p_text.find(',', start);
    fields.push_back(p_text.substr(start, comma - start));
    if (comma == std::string::npos) {
      return fields;
    }
    start = comma + 1;
  }
}

// The fields of a result line after its tag, as the toolkit's tokenizer
// gives them: empty fields between commas count, a comma at the end adds
// none. zlwNotNashException unless the tag is exactly "NE".
std::vector<std::string> SplitResultLine(const wxString &p_line) {
  wxString line = p_line;
  // Solvers on other systems end their lines with a carriage return too.
  if (line.EndsWith("\n")) {
    line.RemoveLast();
  }
  if (line.EndsWith("\r")) {
    line.RemoveLast();
  }
  wxStringTokenizer tokens(line, ",");
  if (tokens.GetNextToken() != "NE") {
    throw zlwNotNashException();
  }
  std::vector<std::string> fields;
  while (tokens.HasMoreTokens()) {
    fields.push_back(ToStdString(tokens.GetNextToken()));
  }
  return fields;
}

// Where the fields come from, which decides how a failure is told: a result
// line that is no equilibrium is ignored (zlwNotNashException, ValueException),
// stored text that is no profile makes the workbook unreadable
// (zlwProfileTextException, with what is wrong).
enum class FieldSource { ResultLine, StoredText };

template <class T>
std::vector<T> FieldValues(const std::vector<std::string> &p_fields, size_t p_length,
                           FieldSource p_source) {
  if (p_source == FieldSource::ResultLine && p_fields.size() != p_length) {
    throw zlwNotNashException();
  }
  // Stored text: fields beyond the profile's are ignored; too few are no
  // profile of this game.
  if (p_fields.size() < p_length) {
    const std::string count = std::to_string(p_fields.size());
    throw zlwProfileTextException("The profile has " + count +
                                  (p_fields.size() == 1 ? " value" : " values") +
                                  " where the game has " + std::to_string(p_length) + ".");
  }
  std::vector<T> values(p_length);
  for (size_t i = 0; i < p_length; i++) {
    if (!zlwReadValueField(p_fields[i], values[i])) {
      if (p_source == FieldSource::ResultLine) {
        throw ValueException();
      }
      const std::string &field = p_fields[i];
      const std::string shown = (field.size() <= 40) ? field : field.substr(0, 40) + "...";
      throw zlwProfileTextException("The profile value '" + shown + "' is not a number.");
    }
  }
  return values;
}

// The components of a behaviour profile of the game over its full support.
template <class T>
std::vector<T> BehavFromFields(const Game &p_game, const std::vector<std::string> &p_fields,
                               FieldSource p_source) {
  if (!p_game->IsTree()) {
    if (p_source == FieldSource::StoredText) {
      throw zlwProfileTextException("A behaviour profile is stored for a table game.");
    }
    throw UndefinedException();
  }
  return FieldValues<T>(p_fields, static_cast<size_t>(p_game->BehavProfileLength()), p_source);
}

template <class T>
std::unique_ptr<MixedStrategyProfile<T>> MixedFromFields(const Game &p_game,
                                                         const std::vector<std::string> &p_fields,
                                                         FieldSource p_source) {
  if (!p_game->HasComputedValues() && p_source == FieldSource::StoredText) {
    // A tree's strategies are built only once a workbook is read.
    throw zlwProfileTextException("A mixed profile is stored for a tree game.");
  }
  auto profile = std::make_unique<MixedStrategyProfile<T>>(StrategySupport(p_game));
  const std::vector<T> values =
      FieldValues<T>(p_fields, static_cast<size_t>(profile->Length()), p_source);
  for (int i = 1; i <= profile->Length(); i++) {
    (*profile)[i] = values[static_cast<size_t>(i - 1)];
  }
  return profile;
}

// The two parsers of result lines and the two of stored profile text.
template <class T> std::vector<T> OutputToBehavProfile(const Game &p_game, const wxString &p_line) {
  return BehavFromFields<T>(p_game, SplitResultLine(p_line), FieldSource::ResultLine);
}

template <class T>
std::unique_ptr<MixedStrategyProfile<T>> OutputToMixedProfile(const Game &p_game,
                                                              const wxString &p_line) {
  return MixedFromFields<T>(p_game, SplitResultLine(p_line), FieldSource::ResultLine);
}

template <class T>
std::vector<T> TextToBehavProfile(const Game &p_game, const std::string &p_text) {
  return BehavFromFields<T>(p_game, SplitText(p_text), FieldSource::StoredText);
}

template <class T>
std::unique_ptr<MixedStrategyProfile<T>> TextToMixedProfile(const Game &p_game,
                                                            const std::string &p_text) {
  return MixedFromFields<T>(p_game, SplitText(p_text), FieldSource::StoredText);
}

// The components of a behaviour profile.
template <class T> std::vector<T> ComponentsOf(const MixedBehavProfile<T> &p_profile) {
  std::vector<T> components;
  components.reserve(static_cast<size_t>(p_profile.Length()));
  for (int i = 1; i <= p_profile.Length(); i++) {
    components.push_back(p_profile[i]);
  }
  return components;
}

// The element at a 1-based position; IndexException outside.
template <class E> const E &At(const std::vector<E> &p_list, int p_index) {
  if (p_index < 1 || p_index > static_cast<int>(p_list.size())) {
    throw IndexException();
  }
  return p_list[static_cast<size_t>(p_index - 1)];
}

bool IsTerminal(const GameNode &p_node) { return !p_node->GetPlayer(); }
bool IsChance(const GameNode &p_node) {
  return !IsTerminal(p_node) && p_node->GetPlayer()->IsChance();
}

} // namespace

//========================================================================
//                       zlwAnalysisProfileList<T>
//========================================================================

template <class T>
zlwAnalysisProfileList<T>::zlwAnalysisProfileList(zlwGameDocument *p_doc, bool p_isBehav)
    : zlwAnalysisOutput(p_doc), m_isBehav(p_isBehav), m_current(0), m_shown(0) {}

template <class T> int zlwAnalysisProfileList<T>::NumProfiles() const {
  return static_cast<int>(m_doc->GetGame()->IsTree() ? m_behavProfiles.size()
                                                     : m_mixedProfiles.size());
}

template <class T> const std::vector<T> &zlwAnalysisProfileList<T>::Components(int p_index) const {
  return At(m_behavProfiles, (p_index == -1) ? m_current : p_index);
}

template <class T> const MixedBehavProfile<T> &zlwAnalysisProfileList<T>::Behav(int p_index) const {
  const int index = (p_index == -1) ? m_current : p_index;
  const std::vector<T> &components = At(m_behavProfiles, index);
  if (!m_shownProfile) {
    m_shownProfile = std::make_unique<MixedBehavProfile<T>>(BehavSupport(m_doc->GetGame()));
  }
  if (m_shown != index) {
    MixedBehavProfile<T> &profile = *m_shownProfile;
    if (static_cast<size_t>(profile.Length()) != components.size()) {
      // A profile of another shape of the tree; the document deletes its
      // outputs when the tree changes, so this is never shown.
      throw IndexException();
    }
    for (int i = 1; i <= profile.Length(); i++) {
      profile[i] = components[static_cast<size_t>(i - 1)];
    }
    m_shown = index;
  }
  return *m_shownProfile;
}

template <class T>
const MixedStrategyProfile<T> &zlwAnalysisProfileList<T>::Mixed(int p_index) const {
  return *At(m_mixedProfiles, (p_index == -1) ? m_current : p_index);
}

template <class T> void zlwAnalysisProfileList<T>::ForgetShown() const { m_shown = 0; }

template <> std::string zlwAnalysisProfileList<double>::Text(const double &p_value) const {
  return ToText(p_value, m_doc->GetStyle().NumDecimals());
}

template <> std::string zlwAnalysisProfileList<Rational>::Text(const Rational &p_value) const {
  return ToText(p_value);
}

//------------------------------------------------------------------------
// Text getters
//------------------------------------------------------------------------

namespace {

// The text p_text makes, or the empty text for a profile, player, strategy
// or action number out of range.
template <class F> std::string EmptyIfOutOfRange(F p_text) {
  try {
    return p_text();
  } catch (const IndexException &) {
    return "";
  }
}

} // namespace

template <class T>
template <class Value>
std::string zlwAnalysisProfileList<T>::ReachedSetText(const GameNode &p_node, int p_index,
                                                      Value p_value) const {
  const MixedBehavProfile<T> &profile = Behav(p_index);
  if (!(profile.GetInfosetProb(p_node->GetInfoset()) > T(0))) {
    return "*";
  }
  return Text(p_value(profile));
}

template <class T>
std::string zlwAnalysisProfileList<T>::GetPayoff(int p_player, int p_index) const {
  return EmptyIfOutOfRange([&]() -> std::string {
    const Game game = m_doc->GetGame();
    if (p_player < 1 || p_player > game->NumPlayers()) {
      return "";
    }
    return Text(game->IsTree() ? Behav(p_index).GetPayoff(p_player)
                               : Mixed(p_index).GetPayoff(p_player));
  });
}

template <class T>
std::string zlwAnalysisProfileList<T>::GetRealizProb(const GameNode &p_node, int p_index) const {
  return EmptyIfOutOfRange(
      [&]() -> std::string { return Text(Behav(p_index).GetRealizProb(p_node)); });
}

template <class T>
std::string zlwAnalysisProfileList<T>::GetBeliefProb(const GameNode &p_node, int p_index) const {
  return EmptyIfOutOfRange([&]() -> std::string {
    if (IsTerminal(p_node)) {
      return "";
    }
    return ReachedSetText(p_node, p_index, [&](const MixedBehavProfile<T> &p_profile) {
      return p_profile.GetBeliefProb(p_node);
    });
  });
}

template <class T>
std::string zlwAnalysisProfileList<T>::GetNodeValue(const GameNode &p_node, int p_player,
                                                    int p_index) const {
  return EmptyIfOutOfRange(
      [&]() -> std::string { return Text(Behav(p_index).GetNodeValue(p_node)[p_player]); });
}

template <class T>
std::string zlwAnalysisProfileList<T>::GetInfosetProb(const GameNode &p_node, int p_index) const {
  return EmptyIfOutOfRange([&]() -> std::string {
    if (IsTerminal(p_node)) {
      return "";
    }
    return Text(Behav(p_index).GetInfosetProb(p_node->GetInfoset()));
  });
}

template <class T>
std::string zlwAnalysisProfileList<T>::GetInfosetValue(const GameNode &p_node, int p_index) const {
  return EmptyIfOutOfRange([&]() -> std::string {
    if (IsTerminal(p_node) || IsChance(p_node)) {
      return "";
    }
    return ReachedSetText(p_node, p_index, [&](const MixedBehavProfile<T> &p_profile) {
      return p_profile.GetInfosetValue(p_node->GetInfoset());
    });
  });
}

template <class T>
std::string zlwAnalysisProfileList<T>::GetActionValue(const GameNode &p_node, int p_act,
                                                      int p_index) const {
  return EmptyIfOutOfRange([&]() -> std::string {
    if (IsTerminal(p_node) || IsChance(p_node)) {
      return "";
    }
    return ReachedSetText(p_node, p_index, [&](const MixedBehavProfile<T> &p_profile) {
      return p_profile.GetActionValue(p_node->GetInfoset()->GetAction(p_act));
    });
  });
}

template <class T>
std::string zlwAnalysisProfileList<T>::GetActionProb(const GameNode &p_node, int p_act,
                                                     int p_index) const {
  return EmptyIfOutOfRange([&]() -> std::string {
    if (IsTerminal(p_node)) {
      return "";
    }
    const GameInfoset infoset = p_node->GetInfoset();
    if (IsChance(p_node)) {
      // The probability as entered, never rounded, whatever the list holds.
      return static_cast<const std::string &>(infoset->GetActionProb(p_act));
    }
    const MixedBehavProfile<T> &profile = Behav(p_index);
    if (!profile.IsDefinedAt(infoset)) {
      return "*";
    }
    return Text(profile.GetActionProb(infoset->GetAction(p_act)));
  });
}

template <class T>
std::string zlwAnalysisProfileList<T>::GetActionProb(int p_action, int p_index) const {
  return EmptyIfOutOfRange([&]() -> std::string {
    // Read from the components: the actions of one information set are
    // consecutive, the action's number its place among them.
    const GameAction action = m_doc->GetGame()->GetAction(p_action);
    const std::vector<T> &components = Components(p_index);
    const int first = p_action - action->GetNumber() + 1;
    const int last = first + action->GetInfoset()->NumActions() - 1;
    bool defined = false;
    for (int i = first; i <= last; i++) {
      defined = defined || At(components, i) > T(0);
    }
    return defined ? Text(At(components, p_action)) : "*";
  });
}

template <class T>
std::string zlwAnalysisProfileList<T>::GetStrategyProb(int p_strategy, int p_index) const {
  return EmptyIfOutOfRange([&]() -> std::string { return Text(Mixed(p_index)[p_strategy]); });
}

template <class T>
std::string zlwAnalysisProfileList<T>::GetStrategyValue(int p_strategy, int p_index) const {
  return EmptyIfOutOfRange([&]() -> std::string {
    const GameStrategy strategy = m_doc->GetGame()->GetStrategy(p_strategy);
    return Text(Mixed(p_index).GetPayoffDeriv(strategy->GetPlayer()->GetNumber(), strategy));
  });
}

//------------------------------------------------------------------------
// Filling the list
//------------------------------------------------------------------------

template <class T> void zlwAnalysisProfileList<T>::AddOutput(const wxString &p_line) {
  // A line that fails anywhere leaves the list as it was.
  try {
    const Game game = m_doc->GetGame();
    if (m_isBehav) {
      m_behavProfiles.push_back(OutputToBehavProfile<T>(game, p_line));
      const int added = static_cast<int>(m_behavProfiles.size());
      try {
        // Mixed versions exist only while the tree's strategies do.
        if (!game->HasComputedValues()) {
          m_mixedProfiles.clear();
        } else if (static_cast<int>(m_mixedProfiles.size()) == added - 1) {
          m_mixedProfiles.push_back(std::make_unique<MixedStrategyProfile<T>>(Behav(added)));
        } else {
          BuildNfg();
        }
      } catch (...) {
        m_behavProfiles.pop_back();
        ForgetShown();
        throw;
      }
      m_current = added;
    } else {
      std::unique_ptr<MixedStrategyProfile<T>> profile = OutputToMixedProfile<T>(game, p_line);
      std::vector<T> behav;
      if (game->IsTree()) {
        behav = ComponentsOf(MixedBehavProfile<T>(*profile));
      }
      m_mixedProfiles.push_back(std::move(profile));
      if (game->IsTree()) {
        m_behavProfiles.push_back(std::move(behav));
      }
      m_current = static_cast<int>(m_mixedProfiles.size());
    }
  } catch (const Exception &) {
    // Not an equilibrium, a value that is no number, or a profile the game
    // cannot have: the line is ignored.
  }
}

template <class T> void zlwAnalysisProfileList<T>::BuildNfg() {
  // The mixed profiles of a list computed on the strategic form are the
  // solver's own and stay; otherwise they are the mixed versions of the
  // behaviour profiles, made anew for the strategies the tree has now.
  if (!m_isBehav || m_behavProfiles.empty()) {
    return;
  }
  std::vector<std::unique_ptr<MixedStrategyProfile<T>>> mixed;
  mixed.reserve(m_behavProfiles.size());
  for (int i = 1; i <= static_cast<int>(m_behavProfiles.size()); i++) {
    mixed.push_back(std::make_unique<MixedStrategyProfile<T>>(Behav(i)));
  }
  m_mixedProfiles = std::move(mixed);
}

template <class T> void zlwAnalysisProfileList<T>::Clear() {
  m_behavProfiles.clear();
  m_mixedProfiles.clear();
  m_current = 0;
  ForgetShown();
}

//------------------------------------------------------------------------
// Workbook elements
//------------------------------------------------------------------------

template <class T> void zlwAnalysisProfileList<T>::Save(std::ostream &p_stream) const {
  std::string xml = "<analysis type=\"list\">\n<description>\n";
  zlwAppendXmlText(xml, ToStdString(m_description));
  xml += "\n</description>\n";
  // The game decides the kind: a tree's lists store behaviour profiles,
  // also those computed on its strategic form.
  const bool tree = m_doc->GetGame()->IsTree();
  const int count = NumProfiles();
  for (int i = 1; i <= count; i++) {
    xml += tree ? "<profile type=\"behav\">\n" : "<profile type=\"mixed\">\n";
    if (tree) {
      const std::vector<T> &components = At(m_behavProfiles, i);
      for (size_t k = 0; k < components.size(); k++) {
        if (k > 0) {
          xml += ',';
        }
        AppendValue(xml, components[k]);
      }
    } else {
      const MixedStrategyProfile<T> &profile = *At(m_mixedProfiles, i);
      for (int k = 1; k <= profile.Length(); k++) {
        if (k > 1) {
          xml += ',';
        }
        AppendValue(xml, profile[k]);
      }
    }
    xml += "\n</profile>\n";
  }
  xml += "</analysis>\n";
  p_stream.write(xml.data(), static_cast<std::streamsize>(xml.size()));
}

template <class T> void zlwAnalysisProfileList<T>::Load(const TiXmlNode *p_analysis) {
  Load(p_analysis, m_doc->GetGame());
}

template <class T>
void zlwAnalysisProfileList<T>::Load(const TiXmlNode *p_analysis, const Game &p_game) {
  Clear();
  if (const TiXmlElement *description = p_analysis->FirstChildElement("description")) {
    m_description = ToWxString(zlwXmlText(description));
  }
  for (const TiXmlElement *element = p_analysis->FirstChildElement("profile"); element != nullptr;
       element = element->NextSiblingElement()) {
    const std::string text = zlwXmlText(element);
    const char *type = element->Attribute("type");
    try {
      if (type != nullptr && std::string(type) == "behav") {
        m_behavProfiles.push_back(TextToBehavProfile<T>(p_game, text));
        m_isBehav = true;
        m_current = static_cast<int>(m_behavProfiles.size());
      } else {
        m_mixedProfiles.push_back(TextToMixedProfile<T>(p_game, text));
        m_isBehav = false;
        m_current = static_cast<int>(m_mixedProfiles.size());
      }
    } catch (const zlwProfileTextException &e) {
      throw zlwProfileTextException(zlwXmlPlace(element) + e.GetDescription());
    }
  }
}

template class zlwAnalysisProfileList<double>;
template class zlwAnalysisProfileList<Rational>;

std::vector<GameAction> zlwBehavProfileActions(const Game &p_game) {
  std::vector<GameAction> actions;
  for (int pl = 1; pl <= p_game->NumPlayers(); pl++) {
    const GamePlayer player = p_game->GetPlayer(pl);
    for (int iset = 1; iset <= player->NumInfosets(); iset++) {
      const GameInfoset infoset = player->GetInfoset(iset);
      for (int act = 1; act <= infoset->NumActions(); act++) {
        actions.push_back(infoset->GetAction(act));
      }
    }
  }
  return actions;
}
