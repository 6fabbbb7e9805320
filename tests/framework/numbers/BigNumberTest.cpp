/*
 * Checks a number kept as a float mantissa f and a decimal exponent digit, worth f * 10^digit,
 * along with the helper that turns it into short text. Construction normalises the mantissa, and
 * the arithmetic, comparison and text cases rest on that form. The table-driven suites pair each
 * input with its expected results, and LogCapture picks up the messages for refused input. Plain
 * 64-bit integers have their own text forms, with letter or Chinese units.
 */
#include <gtest/gtest.h>

#include "engine/services/Log.h"
#include "framework/numbers/RBigNumber.h"
#include "framework/numbers/RBigNumberHelper.h"

namespace {

using Ruvan::RBigNumber;
using Ruvan::RBigNumberHelper;

TEST(BigNumberTest, Normalises) {
    const RBigNumber a(12345.0f, 0);
    EXPECT_NEAR(a.f, 1.2345f, 1e-6f);
    EXPECT_EQ(a.digit, 4);
    // 888.888 becomes 8.88888 * 10^2 and is rounded to 8.89, so the value reads back as 889.
    const RBigNumber b(888.888f, 0);
    EXPECT_FLOAT_EQ(b.f, 8.89f);
    EXPECT_EQ(b.digit, 2);
    EXPECT_FLOAT_EQ(static_cast<float>(b), 889.0f);
    // Zero has no leading digit to scale by, so its exponent goes to 0 whatever was passed; NaN is
    // turned into zero as well.
    const RBigNumber c(0.0f, 7);
    EXPECT_EQ(c.digit, 0);
    const RBigNumber nan(std::numeric_limits<float>::quiet_NaN(), 3);
    EXPECT_EQ(nan.f, 0.0f);
    // Below 1 the exponent goes negative and no rounding is asked for.
    const RBigNumber small(0.25f, 0);
    EXPECT_FLOAT_EQ(small.f, 2.5f);
    EXPECT_EQ(small.digit, -1);
    EXPECT_EQ(RBigNumber(12345.0f, 0).ToString(), "1.2345 * 10^4");
}

TEST(BigNumberTest, ArithmeticAcrossExponents) {
    const RBigNumber big(1.0f, 20);
    const RBigNumber far(5.0f, 10);
    const RBigNumber near(5.0f, 11);
    EXPECT_EQ(big + far, big);  // gap 10: the first operand, unchanged
    const RBigNumber sum = big + near;
    EXPECT_EQ(sum.digit, 20);
    // A gap of 9 is still added: 5 * 10^11 is 0.000000005 of 10^20, less than a float can show
    // next to 1, hence the tolerance.
    EXPECT_NEAR(sum.f, 1.000000005f, 1e-6f);
    // With the larger operand on the right, the small one drops out and the result is the larger
    // one negated.
    EXPECT_EQ(far - big, RBigNumber(-1.0f, 20));
    const RBigNumber product = RBigNumber(2.0f, 30) * RBigNumber(6.0f, 40);
    EXPECT_FLOAT_EQ(product.f, 1.2f);
    EXPECT_EQ(product.digit, 71);
    EXPECT_EQ((RBigNumber(3.0f, 5) * 4.0f).digit, 6);
    // Operands are values: nothing changes them.
    RBigNumber left(3.0f, 3);
    const RBigNumber right(1.0f, 3);
    const RBigNumber diff = left - right;
    EXPECT_EQ(left, RBigNumber(3.0f, 3));
    EXPECT_EQ(diff, RBigNumber(2.0f, 3));
}

TEST(BigNumberTest, DivisionByZeroIsLogged) {
    engine::LogCapture log;
    const RBigNumber q = RBigNumber(5.0f, 3) / RBigNumber();
    EXPECT_EQ(q, RBigNumber::Zero());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bn2 is zero"));
}

struct CompareCase {
    RBigNumber a;
    RBigNumber b;
    bool greater;
    bool less;
};

class BigNumberCompareTest : public testing::TestWithParam<CompareCase> {};

TEST_P(BigNumberCompareTest, OrdersAcrossExponentsAndSigns) {
    const CompareCase& c = GetParam();
    EXPECT_EQ(c.a > c.b, c.greater);
    EXPECT_EQ(c.a < c.b, c.less);
    EXPECT_EQ(c.a >= c.b, !c.less);
    EXPECT_EQ(c.a <= c.b, !c.greater);
}

// Below zero the exponent works the other way round: -1 * 10^3 is greater than -1 * 10^5. The zero
// case has exponent 0 and must still beat a negative number with a larger one.
INSTANTIATE_TEST_SUITE_P(Cases, BigNumberCompareTest,
                         testing::Values(CompareCase{RBigNumber(1.0f, 10), RBigNumber(9.0f, 9), true, false},
                                         CompareCase{RBigNumber(2.0f, 5), RBigNumber(3.0f, 5), false, true},
                                         CompareCase{RBigNumber(2.0f, 5), RBigNumber(2.0f, 5), false, false},
                                         CompareCase{RBigNumber(0.0f, 0), RBigNumber(-1.0f, 3), true, false},
                                         CompareCase{RBigNumber(-1.0f, 3), RBigNumber(1.0f, 0), false, true},
                                         CompareCase{RBigNumber(-1.0f, 3), RBigNumber(-1.0f, 5), true, false},
                                         CompareCase{RBigNumber(-5.0f, 4), RBigNumber(-2.0f, 4), false,
                                                     true}));

TEST(BigNumberTest, ComparesWithFloats) {
    EXPECT_TRUE(RBigNumber(1.0f, 4) > 9999.0f);
    EXPECT_TRUE(5.0f < RBigNumber(6.0f, 0));
    EXPECT_TRUE(RBigNumber(5.0f, 0) >= 5.0f);
}

TEST(BigNumberTest, RandomLiesBetween) {
    const RBigNumber lo(2.0f, 3);
    const RBigNumber hi(5.0f, 4);
    for (int i = 0; i < 50; ++i) {
        // The larger bound is passed first, and both bounds count as inside.
        const RBigNumber r = RBigNumber::GetRandom(hi, lo);
        EXPECT_TRUE(r >= lo && r <= hi) << r.ToString();
    }
}

struct TextCase {
    RBigNumber n;
    const char* d2;
    const char* d3;
};

class BigNumberTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(BigNumberTextTest, ShortForms) {
    EXPECT_EQ(RBigNumberHelper::ToStringD2(GetParam().n), GetParam().d2);
    EXPECT_EQ(RBigNumberHelper::ToStringD3(GetParam().n), GetParam().d3);
}

// Digits are cut, not rounded: 456780 gives 456K in three digits, and 0.45678M gives 0.4M in two.
// Two digits cannot show 889, so that form moves up a unit to 0.8K, while three digits can.
INSTANTIATE_TEST_SUITE_P(Cases, BigNumberTextTest,
                         testing::Values(TextCase{RBigNumber(12345.0f, 0), "12K", "12.3K"},
                                         TextCase{RBigNumber(1.23f, 5), "0.1M", "123K"},
                                         TextCase{RBigNumber(4.5678f, 5), "0.4M", "456K"},
                                         TextCase{RBigNumber(4.56f, 3), "4.5K", "4.56K"},
                                         TextCase{RBigNumber(889.0f, 0), "0.8K", "889"},
                                         TextCase{RBigNumber(42.0f, 0), "42", "42"},
                                         TextCase{RBigNumber(1.0f, 6), "1M", "1M"}));

TEST(BigNumberTextTest, TooBigIsRefused) {
    engine::LogCapture log;
    EXPECT_EQ(RBigNumberHelper::ToStringD3(RBigNumber(1.0f, 138)), "");
    EXPECT_EQ(RBigNumberHelper::ToStringD2(RBigNumber(1.0f, 140)), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("The BigNumber is Too Big"));
    // 10^137 is 100 * 10^135, still written with the unit AA; one exponent more is refused above
    // with an empty text.
    EXPECT_EQ(RBigNumberHelper::ToStringD3(RBigNumber(1.0f, 137)), "100AA");
}

struct LongCase {
    std::int64_t n;
    const char* text;
};

class LongTextEnTest : public testing::TestWithParam<LongCase> {};
class LongTextCnTest : public testing::TestWithParam<LongCase> {};

TEST_P(LongTextEnTest, LetterSuffixes) {
    EXPECT_EQ(RBigNumberHelper::ToStringD3EN(GetParam().n), GetParam().text);
}
TEST_P(LongTextCnTest, ChineseUnits) {
    EXPECT_EQ(RBigNumberHelper::ToStringD3CN(GetParam().n), GetParam().text);
}

// 9998 is the last number written plainly, and 9999 already reads as 10K. The negative value is
// written out in full despite its size.
INSTANTIATE_TEST_SUITE_P(Cases, LongTextEnTest,
                         testing::Values(LongCase{9998, "9998"}, LongCase{9999, "10K"},
                                         LongCase{12345, "12.3K"}, LongCase{1234567, "1.23M"},
                                         LongCase{-123456789, "-123456789"}, LongCase{INT64_MAX, "9.22E"}));
// The units step by 10^4: 123456 is 12.3 of 10^4, 123456789 is 1.23 of 10^8 and 1234567890123 is
// 1.23 of 10^12. Plain digits last up to 99998.
INSTANTIATE_TEST_SUITE_P(Cases, LongTextCnTest,
                         testing::Values(LongCase{99998, "99998"}, LongCase{99999, "10万"},
                                         LongCase{123456, "12.3万"}, LongCase{123456789, "1.23亿"},
                                         LongCase{1234567890123, "1.23兆"},
                                         LongCase{-99999999, "-99999999"}));

TEST(LongTextTest, DefaultFormIsChinese) {
    // Called with an integer, ToStringD3 uses the Chinese units; called with an RBigNumber it uses
    // letters.
    EXPECT_EQ(RBigNumberHelper::ToStringD3(123456), "12.3万");
}

}  // namespace
