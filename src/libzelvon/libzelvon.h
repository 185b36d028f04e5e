// The base of every error the library reports, and the generic exceptions of
// the numeric and container layer.
//
// An exception carries no data: each class stands for one kind of failure and
// answers GetDescription() with a fixed text. Exception deliberately does not
// derive from std::exception; errors are thrown by value and caught by
// reference as their own class or as Exception.

#ifndef ZELVON_LIBZELVON_H
#define ZELVON_LIBZELVON_H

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

} // namespace Zelvon

#endif // ZELVON_LIBZELVON_H
