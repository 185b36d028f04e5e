/*
 * Turns rows of fraction text into integer rows and lists the vertices of the polyhedron's faces
 * by a search whose arithmetic widens on overflow. SetRow fills the rows, and the first
 * EnumerateFace builds and prepares the search from them, after which they can no longer change.
 * An overflow during a face moves the saved dictionary to the next arithmetic and repeats that
 * face without reporting a vertex twice. The wider arithmetic is then kept for later faces.
 */
#include "tools/enummixed/lrspoly.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gmpxx.h>

#include "tools/enummixed/lrsarith.h"

using namespace Zelvon;

namespace {

// Stricter than GMP's own parser, which also lets white space through: "-3/4" passes, while "+1",
// "3/-4" and "3/" do not.
bool IsFractionText(const std::string &text) {
  size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    ++i;
  }
  auto digits = [&]() {
    size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      ++i;
    }
    return i > start;
  };
  if (!digits()) {
    return false;
  }
  if (i < text.size() && text[i] == '/') {
    ++i;
    if (!digits()) {
      return false;
    }
  }
  return i == text.size();
}

mpq_class ParseFraction(const std::string &text) {
  mpq_class q;
  // The zero denominator must be caught before canonicalize, which would divide by it.
  if (!IsFractionText(text) || mpq_set_str(q.get_mpq_t(), text.c_str(), 10) != 0 ||
      sgn(q.get_den()) == 0) {
    throw ValueException();
  }
  q.canonicalize();
  return q;
}

std::unique_ptr<LrsSearch> MakeSearch(LrsArithmetic arithmetic,
                                      const std::vector<std::vector<mpz_class>> &rows) {
  switch (arithmetic) {
  case LrsArithmetic::Int64:
    return MakeLrsSearch64(rows);
  case LrsArithmetic::Int128:
    return MakeLrsSearch128(rows);
  default:
    return MakeLrsSearchGmp(rows);
  }
}

LrsArithmetic Wider(LrsArithmetic arithmetic) {
  return arithmetic == LrsArithmetic::Int64 ? LrsArithmetic::Int128 : LrsArithmetic::Gmp;
}

} // namespace

struct LrsPolyhedron::Impl {
  long m, d;
  std::vector<std::vector<mpz_class>> rows; // integer rows, entries 0..d
  LrsArithmetic arithmetic;
  std::unique_ptr<LrsSearch> search;
  bool failed = false; // the preparation failed

  Impl(long numRows, long numVars, LrsArithmetic start)
      : m(numRows), d(numVars), rows(numRows, std::vector<mpz_class>(numVars + 1)),
        arithmetic(start) {}

  void Prepare();
  void Widen();
  void EnumerateFace(const std::vector<int> &equations, const Visitor &visit);
};

// The search in the narrowest arithmetic that holds the preparation.
void LrsPolyhedron::Impl::Prepare() {
  for (;;) {
    try {
      search = MakeSearch(arithmetic, rows);
      search->Prepare();
      return;
    } catch (const LrsOverflow &) {
      // Nothing has been reported yet, so the wider attempt can simply start again from the
      // integer rows.
      search.reset();
      arithmetic = Wider(arithmetic);
    }
  }
}

// The saved dictionary moved to the next arithmetic.
void LrsPolyhedron::Impl::Widen() {
  LrsDictionaryCopy saved;
  search->Export(saved);
  arithmetic = Wider(arithmetic);
  std::unique_ptr<LrsSearch> wider = MakeSearch(arithmetic, rows);
  // Import stands in for Prepare: the new search continues from the same basis, which keeps the
  // vertex order that skipping relies on.
  wider->Import(saved);
  search = std::move(wider);
}

void LrsPolyhedron::Impl::EnumerateFace(const std::vector<int> &requested, const Visitor &visit) {
  // Marking rows sorts the request and drops repeats, as the search requires: {5, 2, 5} becomes 2,
  // 5.
  std::vector<char> named(m + 1, 0);
  for (int r : requested) {
    if (r < 1 || r > m) {
      throw IndexException();
    }
    named[r] = 1;
  }
  std::vector<int> equations;
  for (long r = 1; r <= m; ++r) {
    if (named[r]) {
      equations.push_back(static_cast<int>(r));
    }
  }
  // Tested before `search`, because a preparation that throws LrsSetupException leaves a non-null
  // but unusable search behind.
  if (failed) {
    throw LrsSetupException();
  }
  if (!search) {
    try {
      Prepare();
    } catch (...) {
      failed = true;
      throw;
    }
  }
  long visited = 0;
  for (;;) {
    long found = 0;
    try {
      search->EnumerateFace(equations, visited, found, visit);
      return;
    } catch (const LrsOverflow &) {
      // `found` restarts at 0 on each attempt. If 64 bits overflow after 7 vertices, the next
      // attempt passes over 7 and visits from the eighth; should it overflow sooner, the maximum
      // still remembers the 7.
      visited = std::max(visited, found);
      Widen();
    }
  }
}

std::vector<std::string> LrsPolyhedron::Vertex::Coordinates() const {
  std::vector<std::string> texts;
  texts.reserve(numerators.size());
  for (const mpz_class &numerator : numerators) {
    // The constructor does not reduce, so 2 over 4 becomes "1/2" only after canonicalize.
    mpq_class value(numerator, denominator);
    value.canonicalize();
    texts.push_back(value.get_str());
  }
  return texts;
}

LrsPolyhedron::LrsPolyhedron(int numRows, int numVars, LrsArithmetic start) {
  if (numRows < 1 || numVars < 1) {
    throw DimensionException();
  }
  m_impl = std::make_unique<Impl>(numRows, numVars, start);
}

LrsPolyhedron::~LrsPolyhedron() = default;

int LrsPolyhedron::NumRows() const { return static_cast<int>(m_impl->m); }
int LrsPolyhedron::NumVars() const { return static_cast<int>(m_impl->d); }
LrsArithmetic LrsPolyhedron::Arithmetic() const { return m_impl->arithmetic; }

void LrsPolyhedron::SetRow(int row, const std::vector<std::string> &coefficients) {
  Impl &impl = *m_impl;
  if (row < 1 || row > impl.m) {
    throw IndexException();
  }
  if (static_cast<long>(coefficients.size()) != impl.d + 1) {
    throw DimensionException();
  }
  // A search holds its own copy of the rows, so a later change would not reach it.
  if (impl.search || impl.failed) {
    throw LrsSetupException();
  }
  // Scale to integers: multiply by the common denominator, then divide by
  // the common factor of the numerators. A positive factor keeps the
  // inequality.
  std::vector<mpq_class> values;
  values.reserve(coefficients.size());
  mpz_class scale = 1, common = 0;
  for (const std::string &text : coefficients) {
    values.push_back(ParseFraction(text));
    mpz_lcm(scale.get_mpz_t(), scale.get_mpz_t(), values.back().get_den_mpz_t());
  }
  // Written only after every text has parsed, so a ValueException leaves the old row intact.
  std::vector<mpz_class> &target = impl.rows[row - 1];
  for (size_t j = 0; j < values.size(); ++j) {
    // The division is exact, `scale` being a multiple of each denominator: 2/3, 4/3 give scale 3,
    // entries 2, 4, common factor 2 and finally 1, 2.
    target[j] = scale / values[j].get_den() * values[j].get_num();
    mpz_gcd(common.get_mpz_t(), common.get_mpz_t(), target[j].get_mpz_t());
  }
  // An all-zero row has common factor 0 and must not be divided.
  if (common > 1) {
    for (mpz_class &entry : target) {
      mpz_divexact(entry.get_mpz_t(), entry.get_mpz_t(), common.get_mpz_t());
    }
  }
}

void LrsPolyhedron::EnumerateFace(const std::vector<int> &equations, const Visitor &visit) {
  m_impl->EnumerateFace(equations, visit);
}
