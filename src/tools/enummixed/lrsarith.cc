// One arithmetic of lrslib 7.1, compiled three times: with -DLRSLONG for the
// 64-bit instance (names ending in _1), -DLRSLONG -DB128 for the 128-bit one
// (_2), -DGMP for the GMP one (_gmp); LRS_SEARCH_FACTORY names the factory.
// lrslib's headers define macros with common names (copy, zero, pivot, ...),
// so nothing else may be included after them.

#include "tools/enummixed/lrsarith.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <gmp.h>
#include <gmpxx.h>

#include "libzelvon/libzelvon.h"

// lrslong.h declares calloc and malloc without parameters, which C++ reads
// as other functions than the C library's; the names are moved aside while
// it is read (the C library's own declarations are already in).
#include <stdlib.h>
#define calloc lrs_unused_calloc
#define malloc lrs_unused_malloc
extern "C" {
#include "lrsrestart.h"
#include "lrslib.h"
}
#undef calloc
#undef malloc

using namespace Zelvon;

namespace {

#ifdef LRSLONG
// Where lrslib's overflow report jumps: the innermost guarded call.
sigjmp_buf *g_overflowTarget = nullptr;
#endif

} // namespace

#ifdef LRSLONG
// Replaces lrslib's own report, which ends the process: every call into a
// fixed-width instance is guarded, so there is always a call to return to.
extern "C" void lrs_overflow(int) {
  if (g_overflowTarget == nullptr) {
    std::abort();
  }
  siglongjmp(*g_overflowTarget, 1);
}
#endif

namespace {

// Runs one lrslib call; in a fixed-width instance an overflow inside it
// ends the call and throws LrsOverflow. The call must own nothing that
// needs releasing: only lrslib's frames are left by the jump.
template <class Call> [[gnu::noinline]] auto Guarded(Call call) -> decltype(call()) {
#ifdef LRSLONG
  sigjmp_buf here;
  sigjmp_buf *const outer = g_overflowTarget;
  if (sigsetjmp(here, 0) != 0) {
    g_overflowTarget = outer;
    throw LrsOverflow();
  }
  g_overflowTarget = &here;
  if constexpr (std::is_void_v<decltype(call())>) {
    call();
    g_overflowTarget = outer;
  } else {
    auto result = call();
    g_overflowTarget = outer;
    return result;
  }
#else
  return call();
#endif
}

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
  if (sink == nullptr || !Guarded([sink]() { return lrs_mp_init(0, stdin, sink); })) {
    throw LrsSetupException();
  }
  initialised = true;
}

#ifdef GMP
void FromMpz(lrs_mp target, const mpz_class &value) { mpz_set(target, value.get_mpz_t()); }
void ToMpz(mpz_class &target, lrs_mp value) { mpz_set(target.get_mpz_t(), value); }
#else
#ifdef B128
using Word = __int128;
#else
using Word = long long;
#endif
static_assert(GMP_NUMB_BITS == 64, "limbs of 64 bits");

void FromMpz(lrs_mp target, const mpz_class &value) {
  mpz_srcptr z = value.get_mpz_t();
  if (mpz_sizeinbase(z, 2) > 8 * sizeof(Word) - 1) {
    throw LrsOverflow();
  }
  unsigned __int128 magnitude = 0;
  for (size_t k = mpz_size(z); k-- > 0;) {
    magnitude = (magnitude << 64) | mpz_getlimbn(z, static_cast<mp_size_t>(k));
  }
  const Word word = static_cast<Word>(magnitude);
  *target = mpz_sgn(z) < 0 ? -word : word;
}

void ToMpz(mpz_class &target, lrs_mp value) {
  const Word word = *value;
  const unsigned __int128 magnitude =
      word < 0 ? -static_cast<unsigned __int128>(word) : static_cast<unsigned __int128>(word);
  mpz_ptr z = target.get_mpz_t();
  mpz_set_ui(z, static_cast<unsigned long>(magnitude >> 64));
  mpz_mul_2exp(z, z, 64);
  mpz_add_ui(z, z, static_cast<unsigned long>(magnitude));
  if (word < 0) {
    mpz_neg(z, z);
  }
}
#endif

// n + 1 numbers with indices 0..n.
class MpVector {
public:
  explicit MpVector(long n) : m_n(n), m_v(Guarded([n]() { return lrs_alloc_mp_vector(n); })) {
    if (m_v == nullptr) {
      throw LrsSetupException();
    }
  }
  ~MpVector() { lrs_clear_mp_vector(m_v, m_n); }
  MpVector(const MpVector &) = delete;
  MpVector &operator=(const MpVector &) = delete;

  lrs_mp_vector Raw() const { return m_v; }

private:
  long m_n;
  lrs_mp_vector m_v;
};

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

void Pivot(lrs_dic *P, lrs_dat *Q, long i, long k) {
  Guarded([=]() {
    long row = i, column = k;
    pivot(P, Q, row, column);
    update(P, Q, &row, &column);
  });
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

class Search final : public LrsSearch {
public:
  Search(long numRows, long numVars) : m(numRows), d(numVars) {}
  ~Search() override {
    for (lrs_dic *P : {scratch, saved}) {
      if (P != nullptr) {
        Q->Qhead = Q->Qtail = P;
        lrs_free_dic(P, Q);
      }
    }
    if (Q != nullptr) {
      lrs_free_dat(Q);
    }
  }
  Search(const Search &) = delete;
  Search &operator=(const Search &) = delete;

  void Load(const std::vector<std::vector<mpz_class>> &rows);
  void Prepare() override;
  void Export(LrsDictionaryCopy &into) const override;
  void Import(const LrsDictionaryCopy &from) override;
  void EnumerateFace(const std::vector<int> &equations, long skip, long &reported,
                     const LrsPolyhedron::Visitor &visit) override;

private:
  const long m, d;
  lrs_dat *Q = nullptr;
  // Every decision variable basic; after each face, the basis in which that
  // face's equations were cobasic, so that the next face only pivots the
  // equations it does not share.
  lrs_dic *saved = nullptr;
  // Where a face's equations are pivoted and its feasibility is decided:
  // most faces are empty, and this way they need no dictionary of their own.
  lrs_dic *scratch = nullptr;

  Dictionary EnterFace(std::vector<int> &equations);
  LrsPolyhedron::Vertex ReadVertex(const lrs_dic *P, lrs_mp_vector output) const;
};

// Allocates the problem and a dictionary holding the rows; every row an
// inequality, every slack basic.
void Search::Load(const std::vector<std::vector<mpz_class>> &rows) {
  EnsureLrsInitialised();
  Q = Guarded([]() { return lrs_alloc_dat("LRS globals"); });
  if (Q == nullptr) {
    throw LrsSetupException();
  }
  Q->m = m;
  Q->n = d + 1;
  // lrslib's fixed-width copy of a dictionary copies entry by entry only
  // for this kind of problem.
  Q->nash = TRUE;
  saved = Guarded([this]() { return lrs_alloc_dic(Q); });
  if (saved == nullptr) {
    throw LrsSetupException();
  }
  MpVector row(d), ones(d);
  for (long j = 0; j <= d; ++j) {
    itomp(ONE, ones.Raw()[j]);
  }
  for (long r = 1; r <= m; ++r) {
    for (long j = 0; j <= d; ++j) {
      FromMpz(row.Raw()[j], rows[r - 1][j]);
    }
    Guarded([&]() { lrs_set_row_mp(saved, Q, r, row.Raw(), ones.Raw(), GE); });
  }
}

// Pivots every decision variable into the basis, so that each face starts
// from a basis of slacks only.
void Search::Prepare() {
  lrs_dic *P = saved;
  for (long j = 0; j <= P->d; ++j) {
    itomp(ZERO, P->A[0][j]);
  }
  const long numVars = d;
  for (long r = 1; r <= m; ++r) {
    const long i = BasicPosition(P, numVars + r);
    if (i == 0) {
      continue;
    }
    const long k = PivotColumn(P, i, [numVars](long index) { return index <= numVars; });
    if (k >= 0) {
      Pivot(P, Q, i, k);
    }
  }
  for (long k = 0; k < P->d; ++k) {
    if (P->C[k] <= numVars) {
      throw LrsSetupException(); // the rows leave a variable free
    }
  }
  P->depth = 0;
}

void Search::Export(LrsDictionaryCopy &into) const {
  lrs_dic *P = saved;
  into.m = P->m;
  into.m_A = P->m_A;
  into.d = P->d;
  into.d_orig = P->d_orig;
  into.lexflag = P->lexflag;
  into.depth = P->depth;
  into.i = P->i;
  into.j = P->j;
  into.B.assign(P->B, P->B + P->m + 1);
  into.Row.assign(P->Row, P->Row + P->m + 1);
  into.C.assign(P->C, P->C + P->d + 1);
  into.Col.assign(P->Col, P->Col + P->d + 1);
  into.A.assign(static_cast<size_t>((P->m + 1) * (P->d + 1)), mpz_class());
  for (long r = 0; r <= P->m; ++r) {
    for (long c = 0; c <= P->d; ++c) {
      ToMpz(into.A[static_cast<size_t>(r * (P->d + 1) + c)], P->A[r][c]);
    }
  }
  ToMpz(into.det, P->det);
  ToMpz(into.objnum, P->objnum);
  ToMpz(into.objden, P->objden);
}

void Search::Import(const LrsDictionaryCopy &from) {
  lrs_dic *P = saved;
  if (from.m != P->m || from.d != P->d || from.d_orig != P->d_orig) {
    throw LrsSetupException();
  }
  P->m_A = from.m_A;
  P->lexflag = from.lexflag;
  P->depth = from.depth;
  P->i = from.i;
  P->j = from.j;
  for (long i = 0; i <= P->m; ++i) {
    P->B[i] = from.B[static_cast<size_t>(i)];
    P->Row[i] = from.Row[static_cast<size_t>(i)];
  }
  for (long k = 0; k <= P->d; ++k) {
    P->C[k] = from.C[static_cast<size_t>(k)];
    P->Col[k] = from.Col[static_cast<size_t>(k)];
  }
  for (long r = 0; r <= P->m; ++r) {
    for (long c = 0; c <= P->d; ++c) {
      FromMpz(P->A[r][c], from.A[static_cast<size_t>(r * (P->d + 1) + c)]);
    }
  }
  FromMpz(P->det, from.det);
  FromMpz(P->objnum, from.objnum);
  FromMpz(P->objden, from.objden);
}

// A copy of the saved dictionary restricted to the face of `equations`, set
// up as lrslib's first basis for a reverse search, or nullptr when the face
// is empty. Equations implied by the others are removed from `equations`.
// Entering the same face again from the dictionary this saves pivots
// nothing and gives the same dictionary.
Dictionary Search::EnterFace(std::vector<int> &equations) {
  if (scratch == nullptr) {
    scratch = Guarded([this]() { return lrs_getdic(Q); });
    if (scratch == nullptr) {
      throw LrsSetupException();
    }
  }
  lrs_dic *P = scratch;
  Guarded([&]() { copy_dict(Q, P, saved); });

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
    const long i = BasicPosition(P, numVars + r);
    if (i > 0) {
      const long k = PivotColumn(P, i, [&](long index) { return !isEquation[index]; });
      if (k < 0) {
        if (!zero(P->A[P->Row[i]][0])) {
          return Dictionary(nullptr, DictionaryRelease{Q});
        }
        continue;
      }
      Pivot(P, Q, i, k);
    }
    kept.push_back(r);
  }
  equations = kept;
  Guarded([&]() { copy_dict(Q, saved, P); });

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
    Guarded([&]() { removecobasicindex(P, Q, k); });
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

  if (!Guarded([&]() { return primalfeasible(P, Q); })) {
    return Dictionary(nullptr, DictionaryRelease{Q});
  }
  Dictionary face(Guarded([this]() { return lrs_getdic(Q); }), DictionaryRelease{Q});
  if (!face) {
    throw LrsSetupException();
  }
  Guarded([&]() { copy_dict(Q, face.get(), scratch); });
  P = face.get();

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
    const long i = C[0];
    const long j = inequality[B[i] - lastdv];
    inequality[B[i] - lastdv] = inequality[C[0] - lastdv];
    inequality[C[0] - lastdv] = j;
    C[0] = B[i];
    B[i] = i;
    reorder1(C, P->Col, ZERO, P->d);
  }
  if (P->d < Q->inputd) {
    P = Guarded([&]() { return resize(face.get(), Q); });
    face.release();
    face.reset(P);
  }
  P->depth = 0;
  P->lexflag = Guarded([&]() { return lexmin(P, Q, ZERO); });
  return face;
}

// The vertex in `output` with the rows it leaves slack: those of the basic
// slacks whose value is not zero (the decision variables are the first
// lastdv basic indices; every other row's slack is cobasic, so zero).
LrsPolyhedron::Vertex Search::ReadVertex(const lrs_dic *P, lrs_mp_vector output) const {
  LrsPolyhedron::Vertex vertex;
  for (long i = Q->lastdv + 1; i <= P->m; ++i) {
    if (!zero(P->A[P->Row[i]][0])) {
      vertex.slackRows.push_back(static_cast<int>(Q->inequality[P->B[i] - Q->lastdv]));
    }
  }
  std::sort(vertex.slackRows.begin(), vertex.slackRows.end());
  vertex.numerators.assign(static_cast<size_t>(d), mpz_class());
  for (long j = 1; j <= d; ++j) {
    ToMpz(vertex.numerators[static_cast<size_t>(j - 1)], output[j]);
  }
  ToMpz(vertex.denominator, output[0]);
  return vertex;
}

void Search::EnumerateFace(const std::vector<int> &requested, long skip, long &reported,
                           const LrsPolyhedron::Visitor &visit) {
  std::vector<int> equations = requested;
  Dictionary face = EnterFace(equations);
  if (!face) {
    return;
  }
  MpVector output(Q->n);
  bool more = true;
  while (more) {
    const long prune = Guarded([&]() { return lrs_checkbound(face.get(), Q); });
    if (!prune && Guarded([&]() { return lrs_getsolution(face.get(), Q, output.Raw(), ZERO); })) {
      if (reported >= skip) {
        visit(ReadVertex(face.get(), output.Raw()));
      }
      ++reported;
    }
    // The search may move on to another dictionary of the face's ring, the
    // one its caller releases: after an overflow the ring is released from
    // its head, which the search keeps at the face's first dictionary.
    lrs_dic *current = face.release();
    try {
      more = Guarded([&]() { return lrs_getnextbasis(&current, Q, prune); });
    } catch (const LrsOverflow &) {
      DictionaryRelease{Q}(Q->Qhead);
      throw;
    }
    face.reset(current);
  }
}

} // namespace

std::unique_ptr<LrsSearch> LRS_SEARCH_FACTORY(const std::vector<std::vector<mpz_class>> &rows) {
  const long numVars = static_cast<long>(rows.front().size()) - 1;
  auto search = std::make_unique<Search>(static_cast<long>(rows.size()), numVars);
  search->Load(rows);
  return search;
}

#ifdef GMP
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
#endif
