// A payoff or chance probability: the text it was entered as, beside its
// exact value and that value as a double.
//
// The three fields always describe one number. Setting a Number from a text
// parses first (ToRational), so a rejected text raises ValueException and
// leaves the Number unchanged; the text is kept as given, so game files
// write the number back as it was entered. Header-only.
//
// Cost: 32 bytes. A text that is the value's own (ToText of it, as most
// whole numbers are written) is not stored, and another text of up to seven
// bytes ("1.5", "-0", "3/6") is stored in place; only longer ones have
// storage of their own. Asked for by reference, a text not stored is made
// then and kept; Text() gives it without keeping it.

#ifndef ZELVON_LIBZELVON_NUMBER_H
#define ZELVON_LIBZELVON_NUMBER_H

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "libzelvon/rational.h"

namespace Zelvon {

class Number {
public:
  Number() = default;
  Number(const std::string &text) : m_rational(ToRational(text)) {
    m_double = static_cast<double>(m_rational);
    m_text = TextWord(text, m_rational);
  }
  // The value written its own way.
  explicit Number(Rational value)
      : m_rational(std::move(value)), m_double(static_cast<double>(m_rational)) {}
  // (A long converts to the nearest double, as the exact value does.)
  explicit Number(long value) : m_rational(value), m_double(static_cast<double>(value)) {}
  // A text whose exact value (as ToRational reads it) is known to be value:
  // for readers that have parsed the text themselves.
  Number(std::string_view text, Rational value) : m_rational(std::move(value)) {
    m_double = static_cast<double>(m_rational);
    m_text = TextWord(text, m_rational);
  }
  Number(const Number &other)
      : m_rational(other.m_rational), m_double(other.m_double), m_text(Copy(other.m_text)) {}
  Number(Number &&other) noexcept
      : m_rational(std::move(other.m_rational)), m_double(other.m_double), m_text(other.m_text) {
    other.m_text = 0;
  }
  Number &operator=(const Number &other) {
    if (this != &other) {
      Number copy(other);
      Swap(copy);
    }
    return *this;
  }
  Number &operator=(Number &&other) noexcept {
    Swap(other);
    return *this;
  }
  ~Number() { Release(m_text); }

  Number &operator=(const std::string &text) {
    Number value(text);
    Swap(value);
    return *this;
  }

  operator const double &() const { return m_double; }
  operator const Rational &() const { return m_rational; }
  operator const std::string &() const {
    if (!IsOwned(m_text)) {
      std::string *text = new std::string(Text());
      m_text = reinterpret_cast<std::uintptr_t>(text);
    }
    return *reinterpret_cast<const std::string *>(m_text);
  }
  std::string Text() const {
    if (m_text == 0) {
      return ToText(m_rational);
    }
    if (IsOwned(m_text)) {
      return *reinterpret_cast<const std::string *>(m_text);
    }
    std::string text(static_cast<size_t>((m_text >> 1) & 7), '\0');
    for (size_t i = 0; i < text.size(); i++) {
      text[i] = static_cast<char>((m_text >> (8 * (i + 1))) & 0xFF);
    }
    return text;
  }

private:
  Rational m_rational;
  double m_double = 0.0;
  // The text: 0 for the value's own; with the lowest bit set, its length in
  // the next three bits and its bytes in the higher ones; else a string of
  // its own.
  mutable std::uintptr_t m_text = 0;

  static_assert(sizeof(std::uintptr_t) == 8, "a text of seven bytes in one word");

  static bool IsOwned(std::uintptr_t word) { return word != 0 && (word & 1) == 0; }
  static void Release(std::uintptr_t word) {
    if (IsOwned(word)) {
      delete reinterpret_cast<std::string *>(word);
    }
  }
  static std::uintptr_t Copy(std::uintptr_t word) {
    return IsOwned(word) ? reinterpret_cast<std::uintptr_t>(
                               new std::string(*reinterpret_cast<const std::string *>(word)))
                         : word;
  }
  static std::uintptr_t TextWord(std::string_view text, const Rational &value) {
    if (text.size() <= 7) {
      if (text == ToText(value)) {
        return 0;
      }
      std::uintptr_t word = 1 | (static_cast<std::uintptr_t>(text.size()) << 1);
      for (size_t i = 0; i < text.size(); i++) {
        word |= static_cast<std::uintptr_t>(static_cast<unsigned char>(text[i])) << (8 * (i + 1));
      }
      return word;
    }
    if (text == ToText(value)) {
      return 0;
    }
    return reinterpret_cast<std::uintptr_t>(new std::string(text));
  }
  void Swap(Number &other) noexcept {
    // A Rational's move assignment exchanges the two values, in place.
    m_rational = std::move(other.m_rational);
    std::swap(m_double, other.m_double);
    std::swap(m_text, other.m_text);
  }
};

} // namespace Zelvon

#endif // ZELVON_LIBZELVON_NUMBER_H
