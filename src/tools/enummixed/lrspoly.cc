// The program's only translation unit that includes lrslib. Built with
// -DMA -DGMP so that the names resolve to the GMP instance of lrslib 7.1;
// lrslib's headers define macros with common names (copy, zero, pivot, ...),
// so nothing else may be included after them.

#include "tools/enummixed/lrspoly.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gmp.h>

extern "C" {
#include "lrsrestart.h"
#include "lrslib.h"
}

using namespace Zelvon;

namespace {

// lrslib's message stream: everything it would print goes to a null device,
// so that result lines on standard output are never interleaved with it.
FILE *LrsMessageStream() {
  static FILE *sink = std::fopen("/dev/null", "w");
  return sink;
}

void EnsureLrsInitialised() {
  static bool initialised = false;
  if (initialised) {
    return;
  }
  FILE *sink = LrsMessageStream();
  if (sink == nullptr || !lrs_mp_init(0, stdin, sink)) {
    throw LrsSetupException();
  }
  initialised = true;
}

// n + 1 multiple-precision integers with indices 0..n.
class MpVector {
public:
  explicit MpVector(long n) : m_n(n), m_v(lrs_alloc_mp_vector(n)) {
    if (m_v == nullptr) {
      throw LrsSetupException();
    }
  }
  ~MpVector() {
    if (m_v != nullptr) {
      lrs_clear_mp_vector(m_v, m_n);
    }
  }
  MpVector(const MpVector &) = delete;
  MpVector &operator=(const MpVector &) = delete;
  MpVector(MpVector &&other) noexcept : m_n(other.m_n), m_v(other.m_v) { other.m_v = nullptr; }

  mpz_ptr operator[](long i) { return m_v[i]; }
  mpz_srcptr operator[](long i) const { return m_v[i]; }
  lrs_mp_vector Raw() { return m_v; }

private:
  long m_n;
  lrs_mp_vector m_v;
};

struct Mpq {
  mpq_t q;
  Mpq() { mpq_init(q); }
  ~Mpq() { mpq_clear(q); }
  Mpq(const Mpq &) = delete;
  Mpq &operator=(const Mpq &) = delete;
};

struct Mpz {
  mpz_t z;
  Mpz() { mpz_init(z); }
  ~Mpz() { mpz_clear(z); }
  Mpz(const Mpz &) = delete;
  Mpz &operator=(const Mpz &) = delete;
};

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

void ParseFraction(const std::string &text, mpq_t q) {
  if (!IsFractionText(text) || mpq_set_str(q, text.c_str(), 10) != 0 ||
      mpz_sgn(mpq_denref(q)) == 0) {
    throw ValueException();
  }
  mpq_canonicalize(q);
}

std::string FractionText(mpz_srcptr num, mpz_srcptr den) {
  Mpq value;
  mpq_set_num(value.q, num);
  mpq_set_den(value.q, den);
  mpq_canonicalize(value.q);
  char *text = mpq_get_str(nullptr, 10, value.q);
  std::string result(text);
  void (*release)(void *, size_t);
  mp_get_memory_functions(nullptr, nullptr, &release);
  release(text, result.size() + 1);
  return result;
}

// Position 1..m of basic index `index` in the dictionary, or 0 when the
// index is cobasic.
long BasicPosition(const lrs_dic *P, long index) {
  for (long i = 1; i <= P->m; ++i) {
    if (P->B[i] == index) {
      return i;
    }
  }
  return 0;
}

// The first cobasic position k < d whose index is accepted by `eligible` and
// whose entry in the row of basic position i is nonzero, or -1.
template <class Eligible> long PivotColumn(const lrs_dic *P, long i, Eligible eligible) {
  for (long k = 0; k < P->d; ++k) {
    if (eligible(P->C[k]) && !zero(P->A[P->Row[i]][P->Col[k]])) {
      return k;
    }
  }
  return -1;
}

} // namespace

std::string LrsVersion() {
  // lrslib announces its release only through its message stream, which is
  // borrowed for the call; this needs no set-up and never throws.
  char *buffer = nullptr;
  size_t length = 0;
  FILE *memory = open_memstream(&buffer, &length);
  if (memory == nullptr) {
    return VERSION;
  }
  FILE *saved = lrs_ofp;
  lrs_ofp = memory;
  lrs_print_header("");
  lrs_ofp = saved;
  std::fclose(memory);
  std::string header(buffer, length);
  std::free(buffer);
  // The header reads "lrslib v.7.1 2021.6.2(64bit,...)".
  const std::string title = "lrslib ";
  size_t start = header.find(title);
  if (start == std::string::npos) {
    return VERSION;
  }
  start += title.size();
  size_t end = header.find_first_of("(\n", start);
  return header.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string LrsNotice() {
  // AUTHOR reads "*Copyright (C) 1995,2020, David Avis   avis@cs.mcgill.ca ".
  std::string notice = AUTHOR;
  size_t first = notice.find_first_not_of("* ");
  size_t last = notice.find_last_not_of(' ');
  notice = notice.substr(first, last - first + 1);
  size_t gap = notice.find("   ");
  if (gap != std::string::npos) {
    notice = notice.substr(0, gap) + " (" + notice.substr(gap + 3) + ")";
  }
  return notice;
}

// Releases a dictionary of the problem Q, as lrslib's own cleanup does.
struct DictionaryRelease {
  lrs_dat *Q;
  void operator()(lrs_dic *P) const {
    Q->Qhead = Q->Qtail = P;
    lrs_free_dic(P, Q);
  }
};
using Dictionary = std::unique_ptr<lrs_dic, DictionaryRelease>;

struct LrsPolyhedron::Impl {
  long m, d;
  std::vector<MpVector> rows; // integer rows, entries 0..d
  lrs_dat *Q = nullptr;
  // Every decision variable basic, every row an inequality; after each face,
  // the basis in which that face's equations were cobasic, so that the next
  // face only pivots the equations it does not share.
  lrs_dic *saved = nullptr;
  bool prepared = false;

  Impl(long numRows, long numVars) : m(numRows), d(numVars) {
    rows.reserve(m);
    for (long r = 0; r < m; ++r) {
      rows.emplace_back(d);
    }
  }

  ~Impl() {
    if (saved != nullptr) {
      Q->Qhead = Q->Qtail = saved;
      lrs_free_dic(saved, Q);
    }
    if (Q != nullptr) {
      lrs_free_dat(Q);
    }
  }

  void Prepare();
  void EnumerateFace(const std::vector<int> &equations, const Visitor &visit);
  Dictionary EnterFace(std::vector<int> &equations);
  bool Report(const MpVector &output, const std::vector<int> &equations,
              const Visitor &visit) const;
};

// Loads the rows into a fresh dictionary and pivots every decision variable
// into the basis, so that each face starts from a basis of slacks only.
void LrsPolyhedron::Impl::Prepare() {
  EnsureLrsInitialised();
  Q = lrs_alloc_dat("LRS globals");
  if (Q == nullptr) {
    throw LrsSetupException();
  }
  Q->m = m;
  Q->n = d + 1;
  saved = lrs_alloc_dic(Q);
  if (saved == nullptr) {
    throw LrsSetupException();
  }
  MpVector ones(d);
  for (long j = 0; j <= d; ++j) {
    mpz_set_si(ones[j], 1);
  }
  for (long r = 1; r <= m; ++r) {
    lrs_set_row_mp(saved, Q, r, rows[r - 1].Raw(), ones.Raw(), GE);
  }

  lrs_dic *P = saved;
  for (long j = 0; j <= P->d; ++j) {
    itomp(ZERO, P->A[0][j]);
  }
  const long numVars = d;
  for (long r = 1; r <= m; ++r) {
    long i = BasicPosition(P, numVars + r);
    if (i == 0) {
      continue;
    }
    long k = PivotColumn(P, i, [numVars](long index) { return index <= numVars; });
    if (k >= 0) {
      pivot(P, Q, i, k);
      update(P, Q, &i, &k);
    }
  }
  for (long k = 0; k < P->d; ++k) {
    if (P->C[k] <= numVars) {
      throw LrsSetupException(); // the rows leave a variable free
    }
  }
  P->depth = 0;
  prepared = true;
}

// A copy of the saved dictionary restricted to the face of `equations`, set
// up as lrslib's first basis for a reverse search, or nullptr when the face
// is empty. Equations implied by the others are removed from `equations`.
Dictionary LrsPolyhedron::Impl::EnterFace(std::vector<int> &equations) {
  Dictionary face(lrs_getdic(Q), DictionaryRelease{Q});
  if (!face) {
    throw LrsSetupException();
  }
  lrs_dic *P = face.get();
  copy_dict(Q, P, saved);

  const long numVars = d;
  std::vector<char> isEquation(m + numVars + 2, 0);
  for (int r : equations) {
    isEquation[numVars + r] = 1;
  }
  // Pivot each equation's slack into the cobasis. On the face every slack
  // of an equation is zero, so a slack whose row has no other cobasic
  // support is the constant of its row: a nonzero constant empties the face,
  // a zero one makes the equation redundant.
  std::vector<int> kept;
  for (int r : equations) {
    long i = BasicPosition(P, numVars + r);
    if (i > 0) {
      long k = PivotColumn(P, i, [&](long index) { return !isEquation[index]; });
      if (k < 0) {
        if (!zero(P->A[P->Row[i]][0])) {
          return Dictionary(nullptr, DictionaryRelease{Q});
        }
        continue;
      }
      pivot(P, Q, i, k);
      update(P, Q, &i, &k);
    }
    kept.push_back(r);
  }
  equations = kept;
  copy_dict(Q, saved, P);

  // Remove the equations' columns, highest index first so that the indices
  // still to be removed keep their values.
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
    long k = 0;
    while (k < P->d && P->C[k] != numVars + *it) {
      ++k;
    }
    if (k == P->d) {
      throw LrsSetupException();
    }
    removecobasicindex(P, Q, k);
  }

  // The problem data lrslib's search reads: slack index lastdv + k stands
  // for the k-th row that is not an equation.
  Q->nlinearity = static_cast<long>(kept.size());
  for (size_t j = 0; j < kept.size(); ++j) {
    Q->linearity[j] = kept[j];
  }
  Q->lastdv = numVars;
  Q->nredundcol = 0;
  long position = 1;
  for (long r = 1, next = 0; r <= m; ++r) {
    if (next < static_cast<long>(kept.size()) && kept[next] == r) {
      ++next;
      continue;
    }
    Q->inequality[position++] = r;
  }

  if (!primalfeasible(P, Q)) {
    return Dictionary(nullptr, DictionaryRelease{Q});
  }

  // lrslib's default objective for plain vertex enumeration.
  for (long j = 1; j <= P->d; ++j) {
    copy(P->A[0][j], P->det);
    storesign(P->A[0][j], NEG);
  }
  itomp(ZERO, P->A[0][0]);

  // Renumber so that the basis is 0..m and the cobasis m+1..m+d, as
  // lrslib's own first basis does.
  long *B = P->B;
  long *C = P->C;
  long *inequality = Q->inequality;
  const long lastdv = Q->lastdv;
  while (C[0] <= P->m) {
    long i = C[0];
    long j = inequality[B[i] - lastdv];
    inequality[B[i] - lastdv] = inequality[C[0] - lastdv];
    inequality[C[0] - lastdv] = j;
    C[0] = B[i];
    B[i] = i;
    reorder1(C, P->Col, ZERO, P->d);
  }
  if (P->d < Q->inputd) {
    P = resize(face.release(), Q);
    face.reset(P);
  }
  P->depth = 0;
  P->lexflag = lexmin(P, Q, ZERO);
  return face;
}

// Checks the vertex in `output` against the rows and reports it; false when
// it violates a row, which then suppresses it.
bool LrsPolyhedron::Impl::Report(const MpVector &output, const std::vector<int> &equations,
                                 const Visitor &visit) const {
  const int denominatorSign = mpz_sgn(output[0]);
  if (denominatorSign == 0) {
    return false;
  }
  Vertex vertex;
  Mpz value, term;
  std::vector<int> rowSign(m + 1, 0);
  for (long r = 1; r <= m; ++r) {
    const MpVector &row = rows[r - 1];
    mpz_mul(value.z, row[0], output[0]);
    for (long j = 1; j <= d; ++j) {
      mpz_mul(term.z, row[j], output[j]);
      mpz_add(value.z, value.z, term.z);
    }
    rowSign[r] = mpz_sgn(value.z) * denominatorSign;
    if (rowSign[r] < 0) {
      return false;
    }
    if (rowSign[r] > 0) {
      vertex.slackRows.push_back(static_cast<int>(r));
    }
  }
  for (int r : equations) {
    if (rowSign[r] != 0) {
      return false;
    }
  }
  vertex.coordinates.reserve(d);
  for (long j = 1; j <= d; ++j) {
    vertex.coordinates.push_back(FractionText(output[j], output[0]));
  }
  visit(vertex);
  return true;
}

void LrsPolyhedron::Impl::EnumerateFace(const std::vector<int> &requested, const Visitor &visit) {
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
  if (!prepared) {
    if (Q != nullptr) {
      throw LrsSetupException(); // an earlier preparation failed
    }
    Prepare();
  }
  const std::vector<int> allNamed = equations;
  Dictionary face = EnterFace(equations);
  if (!face) {
    return;
  }
  MpVector output(Q->n);
  bool more = true;
  while (more) {
    const long prune = lrs_checkbound(face.get(), Q);
    if (!prune && lrs_getsolution(face.get(), Q, output.Raw(), ZERO)) {
      Report(output, allNamed, visit);
    }
    // The search may move on to another dictionary.
    lrs_dic *current = face.release();
    more = lrs_getnextbasis(&current, Q, prune);
    face.reset(current);
  }
}

LrsPolyhedron::LrsPolyhedron(int numRows, int numVars) {
  if (numRows < 1 || numVars < 1) {
    throw DimensionException();
  }
  m_impl = std::make_unique<Impl>(numRows, numVars);
}

LrsPolyhedron::~LrsPolyhedron() = default;

int LrsPolyhedron::NumRows() const { return static_cast<int>(m_impl->m); }
int LrsPolyhedron::NumVars() const { return static_cast<int>(m_impl->d); }

void LrsPolyhedron::SetRow(int row, const std::vector<std::string> &coefficients) {
  Impl &impl = *m_impl;
  if (row < 1 || row > impl.m) {
    throw IndexException();
  }
  if (static_cast<long>(coefficients.size()) != impl.d + 1) {
    throw DimensionException();
  }
  if (impl.Q != nullptr) {
    throw LrsSetupException();
  }
  // Scale to integers: multiply by the common denominator, then divide by
  // the common factor of the numerators. A positive factor keeps the
  // inequality.
  std::vector<Mpq> values(coefficients.size());
  Mpz scale, common;
  mpz_set_si(scale.z, 1);
  for (size_t j = 0; j < coefficients.size(); ++j) {
    ParseFraction(coefficients[j], values[j].q);
    mpz_lcm(scale.z, scale.z, mpq_denref(values[j].q));
  }
  MpVector &target = impl.rows[row - 1];
  for (size_t j = 0; j < values.size(); ++j) {
    mpz_divexact(target[j], scale.z, mpq_denref(values[j].q));
    mpz_mul(target[j], target[j], mpq_numref(values[j].q));
    mpz_gcd(common.z, common.z, target[j]);
  }
  if (mpz_cmp_si(common.z, 1) > 0) {
    for (size_t j = 0; j < values.size(); ++j) {
      mpz_divexact(target[j], target[j], common.z);
    }
  }
}

void LrsPolyhedron::EnumerateFace(const std::vector<int> &equations, const Visitor &visit) {
  m_impl->EnumerateFace(equations, visit);
}
