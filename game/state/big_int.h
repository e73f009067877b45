#pragma once
// Arbitrary-precision signed integer for coins, hit points, damage, costs and large counters.
// Stored as plain decimal text; shown through Utils::formatNumberK.
#include <boost/multiprecision/cpp_int.hpp>
#include <concepts>
#include <cstdint>
#include <string>

class BigInt {
 public:
  using Impl = boost::multiprecision::cpp_int;

  BigInt() = default;
  BigInt(int v) : v_(v) {}
  BigInt(long v) : v_(v) {}
  BigInt(long long v) : v_(v) {}
  BigInt(unsigned v) : v_(v) {}
  BigInt(unsigned long v) : v_(v) {}
  BigInt(unsigned long long v) : v_(v) {}
  // Truncates toward zero. A value that is not finite gives 0: callers that can overflow a
  // double compute in big-number arithmetic instead (see fromDouble users).
  explicit BigInt(double v);
  // Decimal text: an optional '-' and digits; parsing stops at the first non-digit, and text
  // without leading digits reads as 0 (a damaged save must not stop the game).
  explicit BigInt(const std::string& text) { assign(text); }
  explicit BigInt(const char* text) { assign(text ? std::string(text) : std::string()); }
  explicit BigInt(Impl v) : v_(std::move(v)) {}

  BigInt& operator=(const std::string& text) {
    assign(text);
    return *this;
  }
  BigInt& operator=(const char* text) {
    assign(text ? std::string(text) : std::string());
    return *this;
  }

  void assign(const std::string& text);
  // No leading zeros, a leading '-' for negative values, no grouping.
  std::string toString() const;
  // Nearest double (inf when too large for one).
  double toDouble() const;
  // Saturating conversion to int (for counters the game keeps in 32 bits).
  int toInt() const;
  int64_t toInt64() const;

  bool isZero() const { return v_.is_zero(); }
  int sign() const { return v_.sign(); }
  // Number of decimal digits of the absolute value (1 for 0).
  size_t digitCount() const;

  const Impl& impl() const { return v_; }

  BigInt& operator+=(const BigInt& o) {
    v_ += o.v_;
    return *this;
  }
  BigInt& operator-=(const BigInt& o) {
    v_ -= o.v_;
    return *this;
  }
  BigInt& operator*=(const BigInt& o) {
    v_ *= o.v_;
    return *this;
  }
  // Truncates toward zero; a division by zero gives 0 instead of throwing.
  BigInt& operator/=(const BigInt& o);
  BigInt& operator%=(const BigInt& o);

  BigInt operator-() const { return BigInt(Impl(-v_)); }

  friend BigInt operator+(BigInt a, const BigInt& b) { return a += b; }
  friend BigInt operator-(BigInt a, const BigInt& b) { return a -= b; }
  friend BigInt operator*(BigInt a, const BigInt& b) { return a *= b; }
  friend BigInt operator/(BigInt a, const BigInt& b) { return a /= b; }
  friend BigInt operator%(BigInt a, const BigInt& b) { return a %= b; }

  template <std::integral T>
  friend BigInt operator+(BigInt a, T b) {
    return a += BigInt(b);
  }
  template <std::integral T>
  friend BigInt operator+(T a, BigInt b) {
    return b += BigInt(a);
  }
  template <std::integral T>
  friend BigInt operator-(BigInt a, T b) {
    return a -= BigInt(b);
  }
  template <std::integral T>
  friend BigInt operator-(T a, const BigInt& b) {
    return BigInt(a) - b;
  }
  template <std::integral T>
  friend BigInt operator*(BigInt a, T b) {
    return a *= BigInt(b);
  }
  template <std::integral T>
  friend BigInt operator*(T a, BigInt b) {
    return b *= BigInt(a);
  }
  template <std::integral T>
  friend BigInt operator/(BigInt a, T b) {
    return a /= BigInt(b);
  }
  template <std::integral T>
  friend BigInt operator%(BigInt a, T b) {
    return a %= BigInt(b);
  }

  friend bool operator==(const BigInt& a, const BigInt& b) { return a.v_ == b.v_; }
  friend auto operator<=>(const BigInt& a, const BigInt& b) {
    int c = a.v_.compare(b.v_);
    return c <=> 0;
  }
  template <std::integral T>
  friend bool operator==(const BigInt& a, T b) {
    return a.v_ == b;
  }
  template <std::integral T>
  friend auto operator<=>(const BigInt& a, T b) {
    int c = a.v_.compare(Impl(b));
    return c <=> 0;
  }

  // base ^ exp.
  static BigInt pow(const BigInt& base, unsigned exp);
  // 2 ^ log2Value truncated, to about 15 significant digits: the continuation of a double formula
  // past the double's range, where only the leading digits can be shown anyway.
  static BigInt fromLog2(double log2Value);
  BigInt shiftedLeft(unsigned bits) const { return BigInt(Impl(v_ << bits)); }

 private:
  Impl v_;
};

std::ostream& operator<<(std::ostream& os, const BigInt& v);
