/*
 * Checks the engine's 16.16 fixed-point arithmetic, in which 65536 stands for 1.0. Special values
 * are compared exactly: rounding, division by zero, overflow and arguments out of range. The
 * approximating functions are swept over a range and held against the standard library's doubles
 * within a tolerance. Repeated calls then show that caching does not change an answer.
 */
#include "QuireFixed.h"
#include "QuireSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

// As 16.16 values these ends are just under 32768 and exactly -32768; results that do not fit are
// pinned to them.
constexpr std::int32_t kMax = INT32_MAX;
constexpr std::int32_t kMin = INT32_MIN;

// Rounds to the nearest 1/65536, halves away from zero. The value must lie within the 16.16 range,
// or the result does not fit.
quire_fixed Fixed(double value)
{
    return static_cast<quire_fixed>(std::lround(value * 65536.0));
}

TEST(QuireFixedTest, ExactResults)
{
    struct Case
    {
        std::string what;
        std::function<std::int32_t()> compute;
        std::int32_t expected;
    };
    // Some expected values are not the nearest ones. A ratio over 0 answers as if over 1: 3 *
    // 65536 = 196608. The ratio reads only the low 16 bits of each argument, so 0x70002 over
    // 0x50004 is 2 / 4. Minus a half comes out as -32767, one unit above the exact -32768. Half of
    // pi is 102943.7 units and is held as 102943, and the root of 2, 92681.9 units, as 92681. The
    // root takes an unsigned argument, so 0xFFFFFFFF is nearly 65536 and its root nearly 256.
    const Case cases[] = {
        {"ratio 3/0", [] { return quire_fixed_ratio(3, 0); }, 196608},
        {"ratio 1/3", [] { return quire_fixed_ratio(1, 3); }, 21845},
        {"ratio -1/2", [] { return quire_fixed_ratio(-1, 2); }, -32767},
        {"ratio of low halves", [] { return quire_fixed_ratio(0x70002, 0x50004); }, 0x8000},
        {"ratio -32768/-1", [] { return quire_fixed_ratio(-32768, -1); }, kMax},
        {"multiply 2*3", [] { return quire_fixed_multiply(2 << 16, 3 << 16); }, 6 << 16},
        {"multiply rounds", [] { return quire_fixed_multiply(1, 0x8000); }, 1},
        {"multiply -1.5*2", [] { return quire_fixed_multiply(-0x18000, 2 << 16); }, -3 << 16},
        {"saturating multiply high",
         [] { return quire_fixed_multiply_saturating(30000 << 16, 30000 << 16); }, kMax},
        {"saturating multiply low",
         [] { return quire_fixed_multiply_saturating(-30000 << 16, 30000 << 16); }, kMin},
        {"divide 1/3", [] { return quire_fixed_divide(1 << 16, 3 << 16); }, 21845},
        {"divide 2/4", [] { return quire_fixed_divide(2 << 16, 4 << 16); }, 0x8000},
        {"divide -1/2 rounds up", [] { return quire_fixed_divide(-1 << 16, 2 << 16); }, -32767},
        {"divide by 0", [] { return quire_fixed_divide(1 << 16, 0); }, kMax},
        {"saturating add high", [] { return quire_saturating_add(kMax, 1); }, kMax},
        {"saturating add low", [] { return quire_saturating_add(kMin, -1); }, kMin},
        {"add across signs", [] { return quire_saturating_add(kMax, kMin); }, -1},
        {"exp 1", [] { return quire_fixed_exp(1 << 16); }, 178145},
        {"exp 0", [] { return quire_fixed_exp(0); }, 1 << 16},
        {"exp 11", [] { return quire_fixed_exp(11 << 16); }, kMax},
        {"exp -12", [] { return quire_fixed_exp(-12 << 16); }, 0},
        {"cos 0 is sin pi/2", [] { return quire_fixed_cos(0) - quire_fixed_sin(102943); }, 0},
        {"sin 0", [] { return quire_fixed_sin(0); }, 0},
        {"atan2 0,0", [] { return quire_fixed_atan2(0, 0); }, 102943},
        {"atan2 1,0", [] { return quire_fixed_atan2(1 << 16, 0); }, 102943},
        {"atan2 -1,0", [] { return quire_fixed_atan2(-1 << 16, 0); }, -102943},
        {"atan2 0,1", [] { return quire_fixed_atan2(0, 1 << 16); }, 0},
        {"atan2 0,-1", [] { return quire_fixed_atan2(0, -1 << 16); }, 205887},
        {"asin 1.5", [] { return quire_fixed_asin(0x18000); }, 0},
        {"asin -1.5", [] { return quire_fixed_asin(-0x18000); }, 0},
        {"asin 1", [] { return quire_fixed_asin(1 << 16); }, 102943},
        {"asin -1", [] { return quire_fixed_asin(-1 << 16); }, -102943},
        {"acos 1", [] { return quire_fixed_acos(1 << 16); }, 0},
        {"sqrt 4", [] { return quire_fixed_sqrt(4 << 16); }, 2 << 16},
        {"sqrt 0", [] { return quire_fixed_sqrt(0); }, 0},
        {"sqrt 2", [] { return quire_fixed_sqrt(2 << 16); }, 92681},
        {"sqrt largest", [] { return quire_fixed_sqrt(0xFFFFFFFFu); }, 16777215},
        {"tan 0", [] { return quire_fixed_tan(0); }, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.compute(), c.expected) << c.what;
}

TEST(QuireFixedTest, TranscendentalsFollowTheirFunctions)
{
    struct Case
    {
        std::string what;
        std::function<std::int32_t(double)> compute;
        std::function<double(double)> exact;
        double from;
        double to;
        double tolerance; // in units of the last place
    };
    // Ranges stay where the answers are defined: asin stops short of 1 and sqrt starts at 0. The
    // range from 100 to 106 makes the sine reduce an angle of some sixteen turns, hence its wider
    // tolerance.
    const Case cases[] = {
        {"sin", [](double x) { return quire_fixed_sin(Fixed(x)); },
         [](double x) { return std::sin(x); }, -3.0, 3.0, 40},
        {"sin of many turns", [](double x) { return quire_fixed_sin(Fixed(x)); },
         [](double x) { return std::sin(x); }, 100.0, 106.0, 60},
        {"cos", [](double x) { return quire_fixed_cos(Fixed(x)); },
         [](double x) { return std::cos(x); }, -1.5, 1.5, 30},
        {"sqrt", [](double x) { return quire_fixed_sqrt(Fixed(x)); },
         [](double x) { return std::sqrt(x); }, 0.0, 1000.0, 1},
        {"atan", [](double x) { return quire_fixed_atan(Fixed(x)); },
         [](double x) { return std::atan(x); }, -20.0, 20.0, 120},
        {"asin", [](double x) { return quire_fixed_asin(Fixed(x)); },
         [](double x) { return std::asin(x); }, -0.99, 0.99, 120},
        {"exp near 0", [](double x) { return quire_fixed_exp(Fixed(x)); },
         [](double x) { return std::exp(x); }, -1.0, 1.0, 8},
    };
    for (const auto& c : cases) {
        for (int step = 0; step <= 200; ++step) {
            const double x = c.from + (c.to - c.from) * step / 200.0;
            // The exact value is taken at the argument after rounding to 16.16, so the error
            // measured is the function's own and not that of Fixed.
            const double exact = c.exact(Fixed(x) / 65536.0) * 65536.0;
            EXPECT_NEAR(c.compute(x), exact, c.tolerance) << c.what << " of " << x;
        }
    }
}

TEST(QuireFixedTest, TheExponentialStaysCloseFarFromZero)
{
    // Eleven terms of the series alone would answer a negative number at -5
    // and a third too little at 10.
    for (double x = -11.0; x <= 10.3; x += 0.1) {
        // The sweep ends near 10.3, where the result is about 29700; from about 10.4 it would pass
        // 32768 and no longer fit.
        const double exact = std::exp(Fixed(x) / 65536.0) * 65536.0;
        const std::int32_t result = quire_fixed_exp(Fixed(x));
        // The tolerance alone would not catch a wrong sign: at -11 the exact value is about 1
        // unit, so an answer of -1 is still within 3.
        EXPECT_GE(result, 0) << x;
        // Three units decide for small results and one part in ten thousand for large ones; the
        // two meet at 30000 units, a value of about 0.46.
        EXPECT_NEAR(result, exact, std::max(3.0, exact * 1e-4)) << x;
    }
}

TEST(QuireFixedTest, CachedAnswersAreTheComputedOnes)
{
    // The remainder keeps the exponent between -5 and 5, where it does not saturate: 77 becomes 2.
    // For the root, the cast turns -54321 into a large unsigned argument, which is valid there.
    for (quire_fixed x : {12345, -54321, 0x28000, 77 << 16}) {
        const quire_fixed sin = quire_fixed_sin(x);
        const quire_fixed exp = quire_fixed_exp(x % (5 << 16));
        const quire_fixed root = quire_fixed_sqrt(static_cast<std::uint32_t>(x));
        const quire_fixed angle = quire_fixed_atan2(x, 3 << 16);
        // A colliding argument in between replaces the entry, not the answer.
        quire_fixed_sin(x + 1);
        quire_fixed_atan2(x ^ 1, (3 << 16) ^ 1);
        EXPECT_EQ(quire_fixed_sin(x), sin);
        EXPECT_EQ(quire_fixed_exp(x % (5 << 16)), exp);
        EXPECT_EQ(quire_fixed_sqrt(static_cast<std::uint32_t>(x)), root);
        EXPECT_EQ(quire_fixed_atan2(x, 3 << 16), angle);
    }
}

TEST(QuireFixedTest, TangentSaturatesWhereTheCosineIsZero)
{
    // An ordinary angle checks the tangent itself; the zero cosine is then given straight to the
    // divide, once for each sign.
    EXPECT_NEAR(quire_fixed_tan(Fixed(0.5)), std::tan(Fixed(0.5) / 65536.0) * 65536.0, 8);
    // Saturating divide: a zero cosine answers the largest value of the sine's sign.
    EXPECT_EQ(quire_fixed_divide_saturating(65536, 0), kMax);
    EXPECT_EQ(quire_fixed_divide_saturating(-65536, 0), kMin);
}

} // namespace
