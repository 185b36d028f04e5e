// The game file reader: tokenizer, the parsers of the two formats and the
// builders that turn their records into games.

#include "libzelvon/file.h"

#include <algorithm>
#include <climits>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Zelvon {

// The tokenizer, the table records and the table body readers are declared
// in the header only as names (TableFileGameRep befriends them); everything
// else lives in the anonymous namespace.

//========================================================================
//                              Tokenizer
//========================================================================

enum GameFileToken {
  TOKEN_NUMBER = 0,
  TOKEN_TEXT = 1,
  TOKEN_SYMBOL = 2,
  TOKEN_LBRACE = 3,
  TOKEN_RBRACE = 4,
  TOKEN_COMMA = 5,
  TOKEN_EOF = 6
};

namespace {

// Any failure of the grammar; ReadGame turns it into InvalidFileException.
class ParseError {};

// A space, or one of \t \n \v \f \r, which follow one another.
bool IsWhiteSpace(int c) { return c == ' ' || static_cast<unsigned>(c - '\t') <= '\r' - '\t'; }

bool IsDigit(int c) { return static_cast<unsigned>(c - '0') <= 9; }

} // namespace

// Reads the stream buffer in chunks and scans them in place: a number is
// read where it lies (its text is copied only when asked for), other texts
// are built from the chunk. The bytes of the last chunk not taken by a token
// are put back into the stream buffer, as far as it takes them, when the
// state goes.
class GameParserState {
public:
  explicit GameParserState(std::istream &p_file) : m_file(p_file) {
    std::istream::sentry ok(p_file, true);
    m_buffer = ok ? p_file.rdbuf() : nullptr;
    if (!m_buffer) {
      m_atEnd = true;
    }
  }
  ~GameParserState() {
    if (m_buffer) {
      for (const char *p = m_end; p > m_next; --p) {
        if (std::char_traits<char>::eq_int_type(m_buffer->sputbackc(p[-1]),
                                                std::char_traits<char>::eof())) {
          break;
        }
      }
    }
    if (m_atEnd) {
      try {
        m_file.setstate(std::ios::eofbit);
      } catch (...) {
        // A stream that throws on end of input: the bit is set all the same.
      }
    }
  }
  GameParserState(const GameParserState &) = delete;
  GameParserState &operator=(const GameParserState &) = delete;

  GameFileToken GetNextToken();
  GameFileToken GetCurrentToken() const { return m_lastToken; }
  const std::string &GetLastText() const {
    if (m_numberPending) {
      m_lastText.assign(m_lastNumber.data(), m_lastNumber.size());
      m_numberPending = false;
    }
    return m_lastText;
  }
  // The text of the current token, a number, until the next token is read.
  std::string_view GetLastNumber() const { return m_lastNumber; }
  // Reads the next token when it is a plain whole number that the chunk
  // holds up to the white space after it, as GetNextToken would, and gives
  // its value; otherwise takes nothing but white space and returns false.
  // Inline: a table's payoffs are read by the million.
  bool GetNextPlainWhole(long &p_value) {
    const char *p = m_next;
    if (p == m_end) {
      return false;
    }
    // The byte at m_end stops both loops: it is neither white space nor a
    // digit.
    while (IsWhiteSpace(static_cast<unsigned char>(*p))) {
      ++p;
    }
    m_next = p;
    const char *start = p;
    p += (*p == '-');
    const char *digits = p;
    unsigned long value = 0; // wraps beyond 19 digits, which are refused below
    for (unsigned digit; (digit = static_cast<unsigned char>(*p) - unsigned('0')) <= 9; ++p) {
      value = 10 * value + digit;
    }
    const size_t count = static_cast<size_t>(p - digits);
    if (p == m_end || !IsWhiteSpace(static_cast<unsigned char>(*p)) || count == 0 || count > 18 ||
        (*digits == '0' && (count > 1 || digits != start))) {
      return false;
    }
    m_lastToken = TOKEN_NUMBER;
    m_lastNumber = std::string_view(start, static_cast<size_t>(p - start));
    m_numberPending = true;
    m_next = p;
    p_value = digits != start ? -static_cast<long>(value) : static_cast<long>(value);
    return true;
  }

private:
  static constexpr std::streamsize kChunk = 1 << 16;

  std::istream &m_file;
  std::streambuf *m_buffer;
  std::unique_ptr<char[]> m_chunk;                // the bytes read, and a 0 after them
  const char *m_next = nullptr, *m_end = nullptr; // the bytes not yet taken
  bool m_atEnd = false;
  GameFileToken m_lastToken = TOKEN_EOF;
  // The last number's text is kept where it was read, in the chunk or in
  // m_lastText, and copied into m_lastText only when asked for (or before
  // the chunk is refilled).
  mutable std::string m_lastText;
  std::string_view m_lastNumber;
  mutable bool m_numberPending = false;

  // Makes bytes available; false when the input yields none.
  bool More() { return m_next != m_end || Fill(); }
  bool Fill();
  // The next byte (0..255), which More() has made available.
  int Next() const { return static_cast<unsigned char>(*m_next); }
  // Appends the bytes that follow while they satisfy p_take; false at end of
  // input, else the byte that stopped them is next.
  template <class Take> bool TakeWhile(std::string &p_text, Take p_take);
  bool TakeDigits(std::string &p_text) {
    return TakeWhile(p_text, [](int c) { return IsDigit(c); });
  }
  void ReadNumber(int c);
  void ReadNumberRest(std::string &p_text, int c);
  void ReadExponent(std::string &p_text);
  void SetLastText(std::string &&p_text) {
    m_numberPending = false;
    m_lastText = std::move(p_text);
  }
  void ReadText();
  void ReadSymbol(int c);
};

bool GameParserState::Fill() {
  if (m_atEnd) {
    return false;
  }
  GetLastText();
  if (!m_chunk) {
    m_chunk.reset(new char[kChunk + 1]);
  }
  const std::streamsize got = m_buffer->sgetn(m_chunk.get(), kChunk);
  m_next = m_chunk.get();
  m_end = m_next + (got > 0 ? got : 0);
  m_chunk[static_cast<size_t>(m_end - m_next)] = '\0';
  if (m_next == m_end) {
    m_atEnd = true;
    return false;
  }
  return true;
}

template <class Take> bool GameParserState::TakeWhile(std::string &p_text, Take p_take) {
  while (More()) {
    const char *start = m_next;
    while (m_next != m_end && p_take(static_cast<unsigned char>(*m_next))) {
      ++m_next;
    }
    p_text.append(start, static_cast<size_t>(m_next - start));
    if (m_next != m_end) {
      return true;
    }
  }
  return false;
}

GameFileToken GameParserState::GetNextToken() {
  for (;;) {
    while (m_next != m_end && IsWhiteSpace(static_cast<unsigned char>(*m_next))) {
      ++m_next;
    }
    if (m_next != m_end) {
      break;
    }
    if (!Fill()) {
      return m_lastToken = TOKEN_EOF;
    }
  }
  const int c = Next();
  ++m_next;

  switch (c) {
  case '{':
    return m_lastToken = TOKEN_LBRACE;
  case '}':
    return m_lastToken = TOKEN_RBRACE;
  case ',':
    return m_lastToken = TOKEN_COMMA;
  case '"':
    ReadText();
    return m_lastToken = TOKEN_TEXT;
  default:
    break;
  }
  if (IsDigit(c) || c == '+' || c == '-' || c == '.') {
    ReadNumber(c);
    return m_lastToken = TOKEN_NUMBER;
  }
  ReadSymbol(c);
  return m_lastToken = TOKEN_SYMBOL;
}

namespace {

// The end of a number's text that starts at p_start (its first byte taken
// by the tokenizer) within [p_start, p_end), or nullptr when the number may
// go on beyond p_end. The grammar is ReadNumber's.
const char *NumberEnd(const char *p_start, const char *p_end) {
  auto digits = [p_end](const char *p) {
    while (p != p_end && IsDigit(static_cast<unsigned char>(*p))) {
      ++p;
    }
    return p;
  };
  const char *p = digits(p_start + 1);
  if (p == p_end) {
    return nullptr;
  }
  if (*p_start == '.') {
    return p;
  }
  if (*p == '.' || *p == '/') {
    const char stop = *p;
    p = digits(p + 1);
    if (p == p_end) {
      return nullptr;
    }
    if (stop == '/' || (*p != 'e' && *p != 'E')) {
      return p;
    }
  } else if (*p != 'e' && *p != 'E') {
    return p;
  }
  // The letter, then the next byte whatever it is, then digits.
  if (p_end - p < 2) {
    return nullptr;
  }
  p = digits(p + 2);
  return p == p_end ? nullptr : p;
}

} // namespace

// A number: digits after the first byte, then a "." and digits (with an
// optional exponent), a "/" and digits, or an exponent; the byte that ends
// it is not taken. A leading "." takes digits only.
void GameParserState::ReadNumber(int c) {
  // Most numbers lie within the chunk: they are read where they are.
  if (const char *end = NumberEnd(m_next - 1, m_end)) {
    m_lastNumber = std::string_view(m_next - 1, static_cast<size_t>(end - (m_next - 1)));
    m_numberPending = true;
    m_next = end;
    return;
  }
  // Built in place: the last text's storage is reused.
  m_numberPending = false;
  std::string &text = m_lastText;
  text.assign(1, static_cast<char>(c));
  ReadNumberRest(text, c);
  m_lastNumber = text;
}

// After the first byte c, which p_text holds.
void GameParserState::ReadNumberRest(std::string &p_text, int c) {
  if (!TakeDigits(p_text) || c == '.') {
    return;
  }
  const int stop = Next();
  if (stop == '.' || stop == '/') {
    p_text += static_cast<char>(stop);
    ++m_next;
    if (TakeDigits(p_text) && stop == '.' && (Next() == 'e' || Next() == 'E')) {
      ReadExponent(p_text);
    }
  } else if (stop == 'e' || stop == 'E') {
    ReadExponent(p_text);
  }
}

// The letter, then the next byte whatever it is, then digits.
void GameParserState::ReadExponent(std::string &p_text) {
  p_text += static_cast<char>(Next());
  ++m_next;
  if (!More()) {
    return;
  }
  p_text += static_cast<char>(Next());
  ++m_next;
  TakeDigits(p_text);
}

void GameParserState::ReadText() {
  std::string text;
  while (true) {
    TakeWhile(text, [](int c) { return c != '"' && c != '\\'; });
    if (!More()) {
      throw ParseError();
    }
    const int c = Next();
    ++m_next;
    if (c == '"') {
      break;
    }
    // An escape: \" reads as a quote and \\ as one backslash; a lone
    // backslash stays, as in older files (paths).
    if (!More()) {
      throw ParseError();
    }
    const int escaped = Next();
    ++m_next;
    if (escaped != '"' && escaped != '\\') {
      text += '\\';
    }
    text += static_cast<char>(escaped);
  }
  SetLastText(std::move(text));
}

// Up to white space, which is taken too.
void GameParserState::ReadSymbol(int c) {
  std::string text(1, static_cast<char>(c));
  if (TakeWhile(text, [](int b) { return !IsWhiteSpace(b); })) {
    ++m_next;
  }
  SetLastText(std::move(text));
}

//========================================================================
//                           Parsing helpers
//========================================================================

namespace {

void Require(bool p_condition) {
  if (!p_condition) {
    throw ParseError();
  }
}

// The leading integer of a number's text, as atoi takes it: an optional
// sign, then digits; 0 without digits. Magnitudes are clamped far beyond
// the int range, so callers can range-check without overflow.
long long LeadingInteger(std::string_view p_text) {
  const long long clamp = 1LL << 62;
  size_t i = 0;
  bool negative = false;
  if (i < p_text.size() && (p_text[i] == '+' || p_text[i] == '-')) {
    negative = (p_text[i] == '-');
    ++i;
  }
  long long value = 0;
  for (; i < p_text.size() && IsDigit(static_cast<unsigned char>(p_text[i])); ++i) {
    value = (value < clamp / 10) ? value * 10 + (p_text[i] - '0') : clamp;
  }
  return negative ? -value : value;
}

// The value of the digits of p_text in [p_start, p_end), when there are 1
// to 18 of them and nothing else: read in one pass, no overflow possible.
bool Digits(std::string_view p_text, size_t p_start, size_t p_end, long &p_value) {
  if (p_end <= p_start || p_end - p_start > 18) {
    return false;
  }
  long value = 0;
  for (size_t i = p_start; i < p_end; i++) {
    const unsigned digit = static_cast<unsigned char>(p_text[i]) - unsigned('0');
    if (digit > 9) {
      return false;
    }
    value = 10 * value + static_cast<long>(digit);
  }
  p_value = value;
  return true;
}

// True when the text is a whole number written the plain way, its value's
// own text: an optional "-", then at most 18 digits without a leading zero,
// or "0" alone.
bool PlainWholeNumber(std::string_view p_text, long &p_value) {
  const size_t start = (!p_text.empty() && p_text[0] == '-') ? 1 : 0;
  const size_t digits = p_text.size() - start;
  if (digits == 0 || (p_text[start] == '0' && (digits > 1 || start == 1)) ||
      !Digits(p_text, start, p_text.size(), p_value)) {
    return false;
  }
  if (start == 1) {
    p_value = -p_value;
  }
  return true;
}

// The exact value of a fraction "a/b" or a decimal "a.b" (an optional "-";
// a decimal may leave out either part, not both), when each part has at most
// 18 digits, a fraction's denominator is not 0 and a decimal has at most 18
// digits in all.
bool ShortFractionOrDecimal(std::string_view p_text, Rational &p_value) {
  const size_t start = (!p_text.empty() && p_text[0] == '-') ? 1 : 0;
  const size_t mark = p_text.find_first_of("/.", start);
  if (mark == std::string_view::npos) {
    return false;
  }
  long whole = 0, part = 0;
  if (p_text[mark] == '/') {
    if (!Digits(p_text, start, mark, whole) || !Digits(p_text, mark + 1, p_text.size(), part) ||
        part == 0) {
      return false;
    }
    p_value = Rational(start == 1 ? -whole : whole, part);
    return true;
  }
  const size_t fraction = p_text.size() - mark - 1;
  if ((mark == start && fraction == 0) || (mark - start) + fraction > 18 ||
      (mark > start && !Digits(p_text, start, mark, whole)) ||
      (fraction > 0 && !Digits(p_text, mark + 1, p_text.size(), part))) {
    return false;
  }
  long scale = 1;
  for (size_t k = 0; k < fraction; k++) {
    scale *= 10;
  }
  const long value = whole * scale + part;
  p_value = Rational(start == 1 ? -value : value, scale);
  return true;
}

// A payoff or probability from its text: a plain whole number, a fraction or
// a decimal of up to 18 digits is read here (a plain whole number keeps no
// text and allocates nothing), any other text by the number layer.
Number NumberOfText(std::string_view p_text) {
  long whole;
  if (PlainWholeNumber(p_text, whole)) {
    return Number(whole);
  }
  Rational value;
  if (ShortFractionOrDecimal(p_text, value)) {
    return Number(p_text, std::move(value));
  }
  return Number(std::string(p_text));
}

// A file number used as a key (information sets, outcomes): must fit an int.
int KeyNumber(long long p_value) {
  Require(p_value >= INT_MIN && p_value <= INT_MAX);
  return static_cast<int>(p_value);
}

void RequireVersionAndLetter(GameParserState &p_state, const char *p_version) {
  Require(p_state.GetNextToken() == TOKEN_NUMBER && p_state.GetLastText() == p_version);
  Require(p_state.GetNextToken() == TOKEN_SYMBOL &&
          (p_state.GetLastText() == "D" || p_state.GetLastText() == "R"));
}

} // namespace

//========================================================================
//                         Table format: records
//========================================================================

struct TableFilePlayer {
  std::string m_name;
  // Either names, or a count whose names are "1", "2", ...
  std::vector<std::string> m_strategies;
  long long m_count = 0;
  bool m_named = true;

  long long NumStrategies() const {
    return m_named ? static_cast<long long>(m_strategies.size()) : m_count;
  }
};

struct TableFileGame {
  std::string m_title;
  std::string m_comment;
  std::vector<TableFilePlayer> m_players;

  void AddPlayer(const std::string &p_name) {
    m_players.emplace_back();
    m_players.back().m_name = p_name;
  }
  int NumPlayers() const { return static_cast<int>(m_players.size()); }
};

namespace {

// Rejects a player without strategies and a table beyond the game model's
// limits on cells and strategies, before anything is allocated for it.
// Beyond the game model's limits the header is no table the reader takes;
// beyond the caller's p_maxCells it is one the caller refuses.
void CheckTableSize(const TableFileGame &p_data, long p_maxCells) {
  long long cells = 1, strategies = 0;
  for (const auto &player : p_data.m_players) {
    const long long count = player.NumStrategies();
    Require(count >= 1 && count <= GameRep::MaxStrategies);
    strategies += count;
    cells *= count;
    Require(strategies <= GameRep::MaxStrategies && cells <= GameRep::MaxTableCells);
  }
  if (cells > p_maxCells) {
    throw TableSizeException();
  }
}

void ParseNfgHeader(GameParserState &p_state, TableFileGame &p_data) {
  RequireVersionAndLetter(p_state, "1");
  Require(p_state.GetNextToken() == TOKEN_TEXT);
  p_data.m_title = p_state.GetLastText();
  Require(p_state.GetNextToken() == TOKEN_LBRACE);
  while (p_state.GetNextToken() == TOKEN_TEXT) {
    p_data.AddPlayer(p_state.GetLastText());
  }
  Require(p_state.GetCurrentToken() == TOKEN_RBRACE);
  Require(p_state.GetNextToken() == TOKEN_LBRACE);
  Require(p_data.NumPlayers() > 0);

  const GameFileToken form = p_state.GetNextToken();
  if (form == TOKEN_LBRACE) {
    for (int pl = 0; pl < p_data.NumPlayers(); ++pl) {
      Require(p_state.GetCurrentToken() == TOKEN_LBRACE);
      auto &strategies = p_data.m_players[pl].m_strategies;
      while (p_state.GetNextToken() == TOKEN_TEXT) {
        strategies.push_back(p_state.GetLastText());
        Require(static_cast<long long>(strategies.size()) <= GameRep::MaxStrategies);
      }
      Require(p_state.GetCurrentToken() == TOKEN_RBRACE);
      p_state.GetNextToken();
    }
    Require(p_state.GetCurrentToken() == TOKEN_RBRACE);
  } else if (form == TOKEN_NUMBER) {
    for (int pl = 0; pl < p_data.NumPlayers(); ++pl) {
      Require(p_state.GetCurrentToken() == TOKEN_NUMBER);
      auto &player = p_data.m_players[pl];
      player.m_named = false;
      player.m_count = LeadingInteger(p_state.GetLastText());
      p_state.GetNextToken();
    }
    Require(p_state.GetCurrentToken() == TOKEN_RBRACE);
  } else {
    throw ParseError();
  }

  if (p_state.GetNextToken() == TOKEN_TEXT) {
    p_data.m_comment = p_state.GetLastText();
    p_state.GetNextToken();
  }
}

// An empty outcome list keeps one blank outcome per cell: at most this many.
const int kMaxBlankOutcomes = 1 << 20;

} // namespace

//========================================================================
//                         Table format: builder
//========================================================================

// The contingencies are the cells in index order, player 1 fastest: the
// k-th contingency is cell k. After the last the walk starts over.
// The outcomes of the first pass are made in runs of growing length, so
// that their storage follows what the file holds, not what its header
// claims.
void ParsePayoffBody(GameParserState &p_parser, TableFileGameRep *p_nfg) {
  p_nfg->TruncateOutcomes(0);
  const int players = p_nfg->NumPlayers();
  const int cells = p_nfg->m_results.Length();
  int cell = 1, pl = 1, used = 0;
  GameOutcomeRep *outcome = nullptr;
  long whole = 0;
  bool plain = false; // the current token is a plain whole number, whole
  while (plain || p_parser.GetCurrentToken() != TOKEN_EOF) {
    Require(p_parser.GetCurrentToken() == TOKEN_NUMBER);
    if (pl == 1) {
      if (used == p_nfg->NumOutcomes()) {
        if (used < cells) {
          p_nfg->AppendOutcomes(std::min(std::max(used, 1024), cells - used));
        } else {
          p_nfg->NewOutcome();
        }
      }
      outcome = p_nfg->m_outcomes[++used];
      p_nfg->m_results[cell] = outcome;
    }
    outcome->SetPayoff(pl, plain ? Number(whole) : NumberOfText(p_parser.GetLastNumber()));
    if (++pl > players) {
      cell = (cell == cells) ? 1 : cell + 1;
      pl = 1;
    }
    // Most payoffs are plain whole numbers: they take the short way.
    plain = p_parser.GetNextPlainWhole(whole);
    if (!plain) {
      p_parser.GetNextToken();
    }
  }
  p_nfg->TruncateOutcomes(used);
}

void ParseOutcomeBody(GameParserState &p_parser, TableFileGameRep *p_nfg) {
  const int players = p_nfg->NumPlayers();
  if (p_parser.GetNextToken() == TOKEN_RBRACE) {
    // One blank outcome per cell stays; a tiny file must not ask for a vast
    // number of them.
    Require(p_nfg->m_results.Length() <= kMaxBlankOutcomes);
    p_nfg->AddBlankOutcomes();
  } else {
    int i = 0;
    while (true) {
      Require(p_parser.GetCurrentToken() == TOKEN_LBRACE);
      ++i;
      Require(p_parser.GetNextToken() == TOKEN_TEXT);
      // Outcome i: a blank one of the table, or a new one numbered i.
      GameOutcome outcome =
          (i <= p_nfg->NumOutcomes()) ? p_nfg->GetOutcome(i) : p_nfg->NewOutcome();
      outcome->SetLabel(p_parser.GetLastText());
      p_parser.GetNextToken();
      int pl = 0;
      while (p_parser.GetCurrentToken() == TOKEN_NUMBER) {
        Require(++pl <= players);
        outcome->SetPayoff(pl, NumberOfText(p_parser.GetLastNumber()));
        if (p_parser.GetNextToken() == TOKEN_COMMA) {
          p_parser.GetNextToken();
        }
      }
      Require(pl == players && p_parser.GetCurrentToken() == TOKEN_RBRACE);
      if (p_parser.GetNextToken() != TOKEN_LBRACE) {
        p_nfg->TruncateOutcomes(i);
        Require(p_parser.GetCurrentToken() == TOKEN_RBRACE);
        break;
      }
    }
  }

  const int cells = p_nfg->m_results.Length();
  int cell = 1;
  long whole = 0;
  bool plain = p_parser.GetNextPlainWhole(whole);
  if (!plain) {
    p_parser.GetNextToken();
  }
  while (plain || p_parser.GetCurrentToken() != TOKEN_EOF) {
    Require(p_parser.GetCurrentToken() == TOKEN_NUMBER);
    const long long v = plain ? whole : LeadingInteger(p_parser.GetLastNumber());
    Require(v <= p_nfg->NumOutcomes());
    p_nfg->m_results[cell] = (v < 1) ? nullptr : p_nfg->m_outcomes[static_cast<int>(v)];
    cell = (cell == cells) ? 1 : cell + 1;
    plain = p_parser.GetNextPlainWhole(whole);
    if (!plain) {
      p_parser.GetNextToken();
    }
  }
}

Game BuildNfg(GameParserState &p_parser, TableFileGame &p_data) {
  Array<int> dim(p_data.NumPlayers());
  for (int pl = 1; pl <= p_data.NumPlayers(); ++pl) {
    dim[pl] = static_cast<int>(p_data.m_players[pl - 1].NumStrategies());
  }
  auto *nfg = new TableFileGameRep(dim, false);
  Game game(nfg);
  nfg->SetTitle(p_data.m_title);
  nfg->SetComment(p_data.m_comment);
  for (int pl = 1; pl <= p_data.NumPlayers(); ++pl) {
    const TableFilePlayer &record = p_data.m_players[pl - 1];
    GamePlayer player = nfg->GetPlayer(pl);
    player->SetLabel(record.m_name);
    if (record.m_named) {
      // A count form keeps the labels "1", "2", ... that the table starts with.
      for (int st = 1; st <= dim[pl]; ++st) {
        player->GetStrategy(st)->SetLabel(record.m_strategies[st - 1]);
      }
    }
  }

  if (p_parser.GetCurrentToken() == TOKEN_LBRACE) {
    ParseOutcomeBody(p_parser, nfg);
  } else if (p_parser.GetCurrentToken() == TOKEN_NUMBER) {
    ParsePayoffBody(p_parser, nfg);
  } else {
    throw ParseError();
  }
  return game;
}

namespace {

//========================================================================
//                         Tree format: records
//========================================================================

struct InfosetData {
  std::string m_name;
  std::vector<std::string> m_actions;
  std::vector<std::string> m_probs; // chance only, one per action

  void AddAction(const std::string &p_action) { m_actions.push_back(p_action); }
  void AddProb(const std::string &p_prob) { m_probs.push_back(p_prob); }
};

struct OutcomeData {
  std::string m_name;
  std::vector<std::string> m_payoffs;

  explicit OutcomeData(const std::string &p_name) : m_name(p_name) {}
};

struct NodeData {
  std::string m_name;
  long long m_player = -1; // -1 terminal, 0 chance, else the file's player
  long long m_infoset = -1;
  long long m_outcome = -1; // below 1: no outcome
  std::unique_ptr<InfosetData> m_infosetData;
  std::unique_ptr<OutcomeData> m_outcomeData;

  InfosetData *AddInfosetData(const std::string &p_infosetName) {
    m_infosetData.reset(new InfosetData);
    m_infosetData->m_name = p_infosetName;
    return m_infosetData.get();
  }
};

// One player's information sets, by their number in the file.
struct PlayerData {
  std::string m_name;
  std::unordered_map<int, GameInfoset> m_infosets;

  GameInfoset GetInfoset(int p_number) const {
    auto found = m_infosets.find(p_number);
    return (found == m_infosets.end()) ? GameInfoset() : found->second;
  }
  void AddInfoset(int p_number, const GameInfoset &p_infoset) {
    m_infosets.emplace(p_number, p_infoset);
  }
};

struct TreeData {
  std::string m_title;
  std::string m_comment;
  std::vector<PlayerData> m_players;
  PlayerData m_chancePlayer;
  std::vector<NodeData> m_nodes; // node lines in file order
  std::unordered_map<int, GameOutcome> m_outcomes;

  void AddPlayer(const std::string &p_player) {
    m_players.emplace_back();
    m_players.back().m_name = p_player;
  }
  NodeData &AddNode(const std::string &p_name, long long p_player, long long p_infoset) {
    m_nodes.emplace_back();
    NodeData &node = m_nodes.back();
    node.m_name = p_name;
    node.m_player = p_player;
    node.m_infoset = p_infoset;
    return node;
  }
  GameOutcome GetOutcome(int p_number) const {
    auto found = m_outcomes.find(p_number);
    return (found == m_outcomes.end()) ? GameOutcome() : found->second;
  }
};

//========================================================================
//                         Tree format: parser
//========================================================================

// The optional outcome block ending every node line; on entry the current
// token is the outcome number. Leaves the parser on the next line.
void ParseOutcome(GameParserState &p_state, NodeData &p_node) {
  Require(p_state.GetCurrentToken() == TOKEN_NUMBER);
  p_node.m_outcome = LeadingInteger(p_state.GetLastText());
  if (p_state.GetNextToken() != TOKEN_TEXT) {
    return;
  }
  p_node.m_outcomeData.reset(new OutcomeData(p_state.GetLastText()));
  auto &payoffs = p_node.m_outcomeData->m_payoffs;
  Require(p_state.GetNextToken() == TOKEN_LBRACE);
  p_state.GetNextToken();
  while (p_state.GetCurrentToken() == TOKEN_NUMBER) {
    payoffs.push_back(p_state.GetLastText());
    if (p_state.GetNextToken() == TOKEN_COMMA) {
      p_state.GetNextToken();
    }
  }
  Require(!payoffs.empty() && p_state.GetCurrentToken() == TOKEN_RBRACE);
  p_state.GetNextToken();
}

// Reads "text {" and the action list of an information-set block whose
// label token is current, then moves to the token after "}".
void ParseInfosetBlock(GameParserState &p_state, NodeData &p_node, bool p_chance) {
  InfosetData *infoset = p_node.AddInfosetData(p_state.GetLastText());
  Require(p_state.GetNextToken() == TOKEN_LBRACE);
  while (p_state.GetNextToken() == TOKEN_TEXT) {
    infoset->AddAction(p_state.GetLastText());
    if (p_chance) {
      Require(p_state.GetNextToken() == TOKEN_NUMBER);
      infoset->AddProb(p_state.GetLastText());
    }
  }
  Require(!infoset->m_actions.empty() && p_state.GetCurrentToken() == TOKEN_RBRACE);
  p_state.GetNextToken();
}

long long RequireNumber(GameParserState &p_state) {
  Require(p_state.GetNextToken() == TOKEN_NUMBER);
  return LeadingInteger(p_state.GetLastText());
}

const std::string &RequireText(GameParserState &p_state) {
  Require(p_state.GetNextToken() == TOKEN_TEXT);
  return p_state.GetLastText();
}

void ParseChanceNode(GameParserState &p_state, TreeData &p_treeData) {
  const std::string name = RequireText(p_state);
  const long long infoset = RequireNumber(p_state);
  NodeData &node = p_treeData.AddNode(name, 0, infoset);
  if (p_state.GetNextToken() == TOKEN_TEXT) {
    ParseInfosetBlock(p_state, node, true);
  }
  ParseOutcome(p_state, node);
}

void ParsePersonalNode(GameParserState &p_state, TreeData &p_treeData) {
  const std::string name = RequireText(p_state);
  const long long player = RequireNumber(p_state);
  const long long infoset = RequireNumber(p_state);
  NodeData &node = p_treeData.AddNode(name, player, infoset);
  if (p_state.GetNextToken() == TOKEN_TEXT) {
    ParseInfosetBlock(p_state, node, false);
  }
  ParseOutcome(p_state, node);
}

void ParseTerminalNode(GameParserState &p_state, TreeData &p_treeData) {
  const std::string name = RequireText(p_state);
  NodeData &node = p_treeData.AddNode(name, -1, -1);
  p_state.GetNextToken();
  ParseOutcome(p_state, node);
}

void ParseEfg(GameParserState &p_state, TreeData &p_treeData) {
  RequireVersionAndLetter(p_state, "2");
  p_treeData.m_title = RequireText(p_state);
  Require(p_state.GetNextToken() == TOKEN_LBRACE);
  while (p_state.GetNextToken() == TOKEN_TEXT) {
    p_treeData.AddPlayer(p_state.GetLastText());
  }
  Require(p_state.GetCurrentToken() == TOKEN_RBRACE);
  if (p_state.GetNextToken() == TOKEN_TEXT) {
    p_treeData.m_comment = p_state.GetLastText();
    p_state.GetNextToken();
  }

  while (p_state.GetCurrentToken() != TOKEN_EOF) {
    Require(p_state.GetCurrentToken() == TOKEN_SYMBOL);
    const std::string &kind = p_state.GetLastText();
    if (kind == "c") {
      ParseChanceNode(p_state, p_treeData);
    } else if (kind == "p") {
      ParsePersonalNode(p_state, p_treeData);
    } else if (kind == "t") {
      ParseTerminalNode(p_state, p_treeData);
    } else {
      throw ParseError();
    }
  }
}

//========================================================================
//                         Tree format: builder
//========================================================================

void AttachOutcome(const Game &p_efg, const GameNode &p_node, TreeData &p_treeData,
                   const NodeData &p_record) {
  if (p_record.m_outcome < 1) {
    return;
  }
  const int number = KeyNumber(p_record.m_outcome);
  GameOutcome outcome = p_treeData.GetOutcome(number);
  if (outcome) {
    p_node->SetOutcome(outcome);
    return;
  }
  const OutcomeData *block = p_record.m_outcomeData.get();
  Require(block != nullptr);
  const int players = p_efg->NumPlayers();
  Require(static_cast<long long>(block->m_payoffs.size()) >= players);
  outcome = p_efg->NewOutcome();
  outcome->SetLabel(block->m_name);
  p_treeData.m_outcomes.emplace(number, outcome);
  p_node->SetOutcome(outcome);
  for (int pl = 1; pl <= players; ++pl) {
    outcome->SetPayoff(pl, NumberOfText(block->m_payoffs[pl - 1]));
  }
}

// Gives the node its move; p_budget is the number of node lines not yet
// taken by a node, which the new children must not exceed.
void AppendRecordMove(const Game &p_efg, const GameNode &p_node, TreeData &p_treeData,
                      const NodeData &p_record, long long p_budget) {
  if (p_record.m_player < 0) {
    return;
  }
  PlayerData *data;
  GamePlayer player;
  if (p_record.m_player == 0) {
    data = &p_treeData.m_chancePlayer;
    player = p_efg->GetChance();
  } else {
    Require(p_record.m_player <= p_efg->NumPlayers());
    const int pl = static_cast<int>(p_record.m_player);
    data = &p_treeData.m_players[pl - 1];
    player = p_efg->GetPlayer(pl);
  }
  const int number = KeyNumber(p_record.m_infoset);
  GameInfoset infoset = data->GetInfoset(number);
  if (infoset) {
    Require(infoset->NumActions() <= p_budget);
    p_node->AppendMove(infoset);
    return;
  }
  const InfosetData *block = p_record.m_infosetData.get();
  Require(block != nullptr);
  const int actions = static_cast<int>(block->m_actions.size());
  Require(actions <= p_budget);
  const bool chance = (p_record.m_player == 0);
  Require(!chance || static_cast<int>(block->m_probs.size()) == actions);
  infoset = p_node->AppendMove(player, actions);
  infoset->SetLabel(block->m_name);
  for (int act = 1; act <= actions; ++act) {
    infoset->GetAction(act)->SetLabel(block->m_actions[act - 1]);
    if (chance) {
      infoset->SetActionProb(act, block->m_probs[act - 1]);
    }
  }
  data->AddInfoset(number, infoset);
}

// Grows the tree below p_node from the records in preorder, with an explicit
// stack so that deep trees need no deep recursion. p_nodeData is the cursor
// into the records: the record of p_node on entry, the first record after
// the subtree on return.
void BuildSubtree(const Game &p_efg, const GameNode &p_node, TreeData &p_treeData,
                  size_t &p_nodeData) {
  std::vector<GameNode> pending{p_node};
  while (!pending.empty()) {
    Require(p_nodeData < p_treeData.m_nodes.size());
    GameNode node = pending.back();
    pending.pop_back();
    const NodeData &record = p_treeData.m_nodes[p_nodeData++];
    node->SetLabel(record.m_name);
    AttachOutcome(p_efg, node, p_treeData, record);
    // Every pending node and every new child needs a line of its own.
    const long long budget = static_cast<long long>(p_treeData.m_nodes.size() - p_nodeData) -
                             static_cast<long long>(pending.size());
    AppendRecordMove(p_efg, node, p_treeData, record, budget);
    for (int child = node->NumChildren(); child >= 1; --child) {
      pending.push_back(node->GetChild(child));
    }
  }
}

// Sizes the lookup tables by the lines that may use them, so that they
// never rehash while the tree grows.
void ReserveLookups(TreeData &p_treeData) {
  std::vector<size_t> lines(p_treeData.m_players.size() + 1, 0);
  size_t outcomes = 0;
  for (const NodeData &node : p_treeData.m_nodes) {
    if (node.m_player >= 0 &&
        node.m_player <= static_cast<long long>(p_treeData.m_players.size())) {
      ++lines[static_cast<size_t>(node.m_player)];
    }
    outcomes += (node.m_outcomeData != nullptr);
  }
  p_treeData.m_chancePlayer.m_infosets.reserve(lines[0]);
  for (size_t pl = 1; pl < lines.size(); ++pl) {
    p_treeData.m_players[pl - 1].m_infosets.reserve(lines[pl]);
  }
  p_treeData.m_outcomes.reserve(outcomes);
}

Game ReadEfg(GameParserState &p_state) {
  Game efg(new GameRep());
  TreeData treeData;
  ParseEfg(p_state, treeData);
  efg->SetTitle(treeData.m_title);
  efg->SetComment(treeData.m_comment);
  for (const PlayerData &player : treeData.m_players) {
    efg->NewPlayer()->SetLabel(player.m_name);
  }
  ReserveLookups(treeData);
  size_t cursor = 0;
  BuildSubtree(efg, efg->GetRoot(), treeData, cursor);
  efg->Canonicalize();
  return efg;
}

Game ReadNfg(GameParserState &p_state, long p_maxCells) {
  TableFileGame data;
  ParseNfgHeader(p_state, data);
  CheckTableSize(data, p_maxCells);
  return BuildNfg(p_state, data);
}

} // namespace

//========================================================================
//                          TableFileGameRep
//========================================================================

TableFileGameRep::TableFileGameRep(const Array<int> &p_dim) : TableFileGameRep(p_dim, true) {}

TableFileGameRep::TableFileGameRep(const Array<int> &p_dim, bool p_blankOutcomes) : GameRep(p_dim) {
  if (p_blankOutcomes) {
    AddBlankOutcomes();
  }
}

void TableFileGameRep::AddBlankOutcomes() {
  const int cells = m_results.Length();
  m_outcomes.Reserve(static_cast<size_t>(cells));
  while (NumOutcomes() < cells) {
    NewOutcome();
  }
}

void TableFileGameRep::TruncateOutcomes(int p_nOutcomes) {
  const int keep = (p_nOutcomes < 0) ? 0 : p_nOutcomes;
  if (keep >= NumOutcomes()) {
    return;
  }
  for (int i = keep + 1; i <= NumOutcomes(); ++i) {
    m_outcomes[i]->Invalidate();
  }
  m_outcomes.Items().resize(static_cast<size_t>(keep));
}

//========================================================================
//                              ReadGame
//========================================================================

Game ReadGame(std::istream &p_file) { return ReadGame(p_file, GameRep::MaxTableCells); }

Game ReadGame(std::istream &p_file, long p_maxCells) {
  try {
    GameParserState state(p_file);
    if (state.GetNextToken() == TOKEN_SYMBOL) {
      if (state.GetLastText() == "NFG") {
        return ReadNfg(state, p_maxCells);
      }
      if (state.GetLastText() == "EFG") {
        return ReadEfg(state);
      }
    }
  } catch (const TableSizeException &) {
    throw;
  } catch (...) {
    // Grammar, game model, number conversion and memory failures alike.
  }
  throw InvalidFileException();
}

} // namespace Zelvon
