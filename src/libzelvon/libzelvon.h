// The base of every error the library reports, and the generic exceptions of
// the numeric and container layer.
//
// An exception carries no data: each class stands for one kind of failure and
// answers GetDescription() with a fixed text. Exception deliberately does not
// derive from std::exception; errors are thrown by value and caught by
// reference as their own class or as Exception.
//
// Also the generic helpers every program uses: max and min, and the text of
// a value (ToText), which never depends on the process locale.

#ifndef ZELVON_LIBZELVON_LIBZELVON_H
#define ZELVON_LIBZELVON_LIBZELVON_H

#include <locale>
#include <sstream>
#include <string>

namespace Zelvon {

class Exception {
public:
  virtual ~Exception() = default;
  virtual std::string GetDescription() const = 0;
};

class IndexException : public Exception {
public:
  std::string GetDescription() const override { return "Index out of range"; }
};

class RangeException : public Exception {
public:
  std::string GetDescription() const override { return "Invalid index range"; }
};

class ValueException : public Exception {
public:
  std::string GetDescription() const override { return "Invalid value"; }
};

class DimensionException : public Exception {
public:
  std::string GetDescription() const override { return "Mismatched dimensions"; }
};

class ZeroDivideException : public Exception {
public:
  // The misspelling is the system's own text, kept letter for letter.
  std::string GetDescription() const override { return "Attmpted division by zero"; }
};

// a when a is greater than b, else b (so b when they are equal or either is
// not a number); min likewise with the smaller.
template <class T> T max(const T &a, const T &b) { return (a > b) ? a : b; }
template <class T> T min(const T &a, const T &b) { return (a < b) ? a : b; }

// The text an output string stream with default settings writes for a value
// (for a double: six significant digits, general notation). The stream uses
// the classic locale, so the text never depends on the process locale.
template <class T> std::string ToText(const T &p_value) {
  std::ostringstream s;
  s.imbue(std::locale::classic());
  s << p_value;
  return s.str();
}

extern template std::string ToText<int>(const int &);
extern template std::string ToText<double>(const double &);

// Fixed-point text with exactly p_prec digits after the decimal point.
std::string ToText(double p_value, int p_prec);

} // namespace Zelvon

#endif // ZELVON_LIBZELVON_LIBZELVON_H
