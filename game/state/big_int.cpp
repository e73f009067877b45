/*
 * Wraps an arbitrary-precision integer so that bad input and zero divisors end in 0 and narrowing
 * to a fixed-width integer clamps at the type's limits. Text and doubles are cut to whole numbers
 * on the way in, and the arithmetic then works on the one stored value.
 */
#include "game/state/big_int.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <ostream>

BigInt::BigInt(double v) {
  if (!std::isfinite(v)) return;
  v_ = Impl(std::trunc(v));
}

// Skips leading whitespace and also takes a '+': "  -0012x9" becomes -12, while "- 5" becomes 0
// because no digit follows the sign directly.
void BigInt::assign(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  size_t start = i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  if (i == start) {
    v_ = 0;
    return;
  }
  // Leading zeros would make the parser read octal.
  while (start + 1 < i && text[start] == '0') ++start;
  v_ = Impl(text.substr(start, i - start));
  if (negative) v_ = -v_;
}

std::string BigInt::toString() const {
  return v_.str();
}

double BigInt::toDouble() const {
  return v_.convert_to<double>();
}

int BigInt::toInt() const {
  if (v_ > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v_ < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return v_.convert_to<int>();
}

int64_t BigInt::toInt64() const {
  if (v_ > std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
  if (v_ < std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::min();
  return v_.convert_to<int64_t>();
}

size_t BigInt::digitCount() const {
  if (v_.is_zero()) return 1;
  std::string s = v_.str();
  // The sign is not a digit: "-120" has four characters but counts 3.
  return s[0] == '-' ? s.size() - 1 : s.size();
}

BigInt& BigInt::operator/=(const BigInt& o) {
  if (o.v_.is_zero()) {
    v_ = 0;
  } else {
    v_ /= o.v_;
  }
  return *this;
}

// The remainder takes the dividend's sign, so -7 % 3 is -1; a zero divisor leaves 0.
BigInt& BigInt::operator%=(const BigInt& o) {
  if (o.v_.is_zero()) {
    v_ = 0;
  } else {
    v_ %= o.v_;
  }
  return *this;
}

BigInt BigInt::pow(const BigInt& base, unsigned exp) {
  return BigInt(Impl(boost::multiprecision::pow(base.v_, exp)));
}

BigInt BigInt::fromLog2(double log2Value) {
  // The negated comparison also catches NaN; a negative exponent means a value below 1, which
  // truncates to 0.
  if (!(log2Value >= 0.0) || !std::isfinite(log2Value)) return BigInt(0);
  double whole = std::floor(log2Value);
  double mantissa = std::exp2(log2Value - whole);  // [1, 2)
  // 3.5 splits into 3 and about 1.414, giving 11.31, stored as 11.
  if (whole < 53.0) return BigInt(std::ldexp(mantissa, static_cast<int>(whole)));
  // Scaling by 2^52 keeps every mantissa bit in an integer; the shift supplies the remaining
  // power, 48 bits when whole is 100.
  auto top = static_cast<uint64_t>(std::ldexp(mantissa, 52));
  return BigInt(static_cast<unsigned long long>(top))
      .shiftedLeft(static_cast<unsigned>(whole - 52));
}

std::ostream& operator<<(std::ostream& os, const BigInt& v) {
  return os << v.toString();
}
