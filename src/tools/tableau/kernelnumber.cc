#include "tools/tableau/kernelnumber.h"

#include <vector>

using namespace Zelvon;

namespace {

// An Integer's digits (base 65536, least significant first) into z.
void IntegerToMpz(const Integer &i, mpz_t z) {
  const IntegerRep *rep = i.rep;
  mpz_import(z, rep->len, -1, sizeof(unsigned short), 0, 0, rep->s);
  if (rep->sgn == 0) {
    mpz_neg(z, z);
  }
}

Integer MpzToInteger(const mpz_t z) {
  if (mpz_sgn(z) == 0) {
    return Integer(0);
  }
  const size_t digits = (mpz_sizeinbase(z, 2) + 15) / 16;
  std::vector<unsigned short> buffer(digits);
  size_t count = 0;
  mpz_export(buffer.data(), &count, -1, sizeof(unsigned short), 0, 0, z);
  return Integer(Ialloc(nullptr, buffer.data(), static_cast<long>(count), mpz_sgn(z) > 0 ? 1 : 0,
                        static_cast<long>(count)));
}

} // namespace

mpq_class ToKernel(const Rational &x) {
  mpq_class q;
  IntegerToMpz(x.numerator(), q.get_num_mpz_t());
  IntegerToMpz(x.denominator(), q.get_den_mpz_t());
  return q;
}

Rational FromKernel(const mpq_class &x) {
  if (sgn(x) == 0) {
    return Rational(0);
  }
  if (mpz_cmp_ui(x.get_den_mpz_t(), 1) == 0) {
    return Rational(MpzToInteger(x.get_num_mpz_t()));
  }
  return Rational(MpzToInteger(x.get_num_mpz_t()), MpzToInteger(x.get_den_mpz_t()));
}
