/*
 * Does arithmetic on numbers held as a float mantissa times a power of ten. Computed results go
 * through the two-argument constructor, whose Check restores the normal form, so an operator may
 * hand it a mantissa out of range. The ordering operators in the header all rest on the operator>
 * defined here.
 */
#include "framework/numbers/RBigNumber.h"

#include <cmath>

#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "framework/numbers/ShortestText.h"

namespace Ruvan {
namespace {

float PowF(float base, int exponent) {
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

}  // namespace

RBigNumber::RBigNumber(float mantissa, int exponent) : f(mantissa), digit(exponent) {
    Check();
}

const RBigNumber& RBigNumber::Zero() {
    static const RBigNumber zero;
    return zero;
}

RBigNumber& RBigNumber::Check() {
    // An infinite or NaN mantissa becomes zero too, with nothing logged.
    if (f == 0.0f || !std::isfinite(f)) {
        f = 0.0f;
        digit = 0;
        return *this;
    }
    // Floor, not truncation, is what makes fractions work: 0.05 gives k = -2, so f becomes 5 and
    // digit drops by 2.
    const int k = static_cast<int>(std::floor(std::log10(std::fabs(f))));
    if (k != 0) {
        f = f * PowF(0.1f, k);
        digit += k;
    }
    // Below 1000 the number is whole. A value below 1 has a negative exponent and no rounding.
    if (digit >= 0 && digit <= 2) {
        const double scale = std::pow(10.0, digit);
        f = static_cast<float>(std::round(static_cast<double>(f) * scale) / scale);
        // Rounding can carry into the next power of ten (9.995 -> 10.0).
        if (std::fabs(f) >= 10.0f) Check();
    }
    return *this;
}

RBigNumber& RBigNumber::Negate() {
    f = -f;
    return *this;
}

RBigNumber& RBigNumber::SetToZero() {
    f = 0.0f;
    digit = 0;
    return *this;
}

RBigNumber::operator float() const {
    return f * PowF(10.0f, digit);
}

std::string RBigNumber::ToString() const {
    return ShortestText(f) + " * 10^" + std::to_string(digit);
}

RBigNumber RBigNumber::GetRandom(const RBigNumber& bn1, const RBigNumber& bn2) {
    const RBigNumber& lo = bn1 <= bn2 ? bn1 : bn2;
    const RBigNumber& hi = bn1 <= bn2 ? bn2 : bn1;
    // Both ends are put on the smaller number's exponent: 5 * 10^2 and 2 * 10^4 give a draw from 5
    // to 200 at exponent 2.
    const float top = hi.f * PowF(10.0f, hi.digit - lo.digit);
    return RBigNumber(engine::Random::Range(lo.f, top), lo.digit);
}

RBigNumber operator+(const RBigNumber& a, const RBigNumber& b) {
    const int g = a.digit - b.digit;
    // Within the gap b is scaled to a's exponent: 1.5 * 10^4 + 5 * 10^3 is (1.5 + 0.5) * 10^4.
    if (g > RBigNumber::Precision) return a;
    if (-g > RBigNumber::Precision) return b;
    return RBigNumber(a.f + b.f * PowF(10.0f, -g), a.digit);
}

RBigNumber operator-(const RBigNumber& a, const RBigNumber& b) {
    const int g = a.digit - b.digit;
    if (g > RBigNumber::Precision) return a;
    if (-g > RBigNumber::Precision) return RBigNumber(-b.f, b.digit);
    return RBigNumber(a.f - b.f * PowF(10.0f, -g), a.digit);
}

RBigNumber operator*(const RBigNumber& a, const RBigNumber& b) {
    return RBigNumber(a.f * b.f, a.digit + b.digit);
}

RBigNumber operator*(const RBigNumber& a, float x) {
    return RBigNumber(a.f * x, a.digit);
}

RBigNumber operator/(const RBigNumber& a, const RBigNumber& b) {
    if (b.f == 0.0f) {
        engine::Log::Error("bn2 is zero");
        return RBigNumber::Zero();
    }
    return RBigNumber(a.f / b.f, a.digit - b.digit);
}

bool operator>(const RBigNumber& left, const RBigNumber& right) {
    // Exponents rank magnitudes only in normal form, and the public fields may hold 20 * 10^1, so
    // normalised copies are compared.
    RBigNumber a = left;
    RBigNumber b = right;
    a.Check();
    b.Check();
    if (a.f > 0.0f) {
        if (b.f <= 0.0f) return true;
        return a.digit > b.digit || (a.digit == b.digit && a.f > b.f);
    }
    if (a.f == 0.0f) return b.f < 0.0f;
    if (b.f >= 0.0f) return false;
    // Both are negative here, so the smaller exponent wins: -2 * 10^3 > -5 * 10^4.
    return a.digit < b.digit || (a.digit == b.digit && a.f > b.f);
}

}  // namespace Ruvan
