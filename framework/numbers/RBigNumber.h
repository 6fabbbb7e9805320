#pragma once

#include <string>

namespace Ruvan {

// A number far beyond the range of a 64-bit integer: a float mantissa times a power of ten.
// A normalised number has 1 <= |f| < 10, or is zero with exponent 0; below 1000 it is whole.
// Values, not references: an operation returns a new number and leaves its operands alone.
class RBigNumber {
  public:
    // The largest exponent gap across which addition and subtraction still combine two numbers.
    static constexpr int Precision = 9;

    float f = 0.0f;
    int digit = 0;

    RBigNumber() = default;
    RBigNumber(float mantissa, int exponent);

    static const RBigNumber& Zero();

    // Normalises in place; returns the number itself.
    RBigNumber& Check();
    RBigNumber& Negate();
    RBigNumber& SetToZero();

    explicit operator float() const;
    bool Equals(const RBigNumber& other) const { return *this == other; }
    // "1.2345 * 10^4".
    std::string ToString() const;

    // Uniform between the two (either order), with the smaller one's exponent.
    static RBigNumber GetRandom(const RBigNumber& bn1, const RBigNumber& bn2);

    friend RBigNumber operator+(const RBigNumber& a, const RBigNumber& b);
    friend RBigNumber operator-(const RBigNumber& a, const RBigNumber& b);
    friend RBigNumber operator*(const RBigNumber& a, const RBigNumber& b);
    friend RBigNumber operator/(const RBigNumber& a, const RBigNumber& b);
    friend RBigNumber operator*(const RBigNumber& a, float x);
    friend RBigNumber operator*(float x, const RBigNumber& a) { return a * x; }
    friend RBigNumber operator+(const RBigNumber& a, float x) { return a + RBigNumber(x, 0); }
    friend RBigNumber operator+(float x, const RBigNumber& a) { return RBigNumber(x, 0) + a; }
    friend RBigNumber operator-(const RBigNumber& a, float x) { return a - RBigNumber(x, 0); }
    friend RBigNumber operator-(float x, const RBigNumber& a) { return RBigNumber(x, 0) - a; }
    friend RBigNumber operator/(const RBigNumber& a, float x) { return a / RBigNumber(x, 0); }
    friend RBigNumber operator/(float x, const RBigNumber& a) { return RBigNumber(x, 0) / a; }

    friend bool operator>(const RBigNumber& a, const RBigNumber& b);
    friend bool operator<(const RBigNumber& a, const RBigNumber& b) { return b > a; }
    friend bool operator>=(const RBigNumber& a, const RBigNumber& b) { return !(a < b); }
    friend bool operator<=(const RBigNumber& a, const RBigNumber& b) { return !(a > b); }
    friend bool operator>(const RBigNumber& a, float x) { return a > RBigNumber(x, 0); }
    friend bool operator>(float x, const RBigNumber& a) { return RBigNumber(x, 0) > a; }
    friend bool operator<(const RBigNumber& a, float x) { return a < RBigNumber(x, 0); }
    friend bool operator<(float x, const RBigNumber& a) { return RBigNumber(x, 0) < a; }
    friend bool operator>=(const RBigNumber& a, float x) { return a >= RBigNumber(x, 0); }
    friend bool operator>=(float x, const RBigNumber& a) { return RBigNumber(x, 0) >= a; }
    friend bool operator<=(const RBigNumber& a, float x) { return a <= RBigNumber(x, 0); }
    friend bool operator<=(float x, const RBigNumber& a) { return RBigNumber(x, 0) <= a; }
    // Mantissa and exponent as stored, without normalising.
    friend bool operator==(const RBigNumber& a, const RBigNumber& b) {
        return a.f == b.f && a.digit == b.digit;
    }
};

}  // namespace Ruvan
