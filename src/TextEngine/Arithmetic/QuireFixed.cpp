#include "QuireFixed.h"

#include "QuireSupport.h"

#include <cstdlib>
#include <limits>

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

constexpr quire_fixed kE = 178145;
constexpr quire_fixed kLn32768 = 681391;
constexpr quire_fixed kMinusLn65536 = -726817;
// ln 2 with 32 fraction bits, for reducing the exponential's argument.
constexpr std::int64_t kLn2Wide = 2977044472;
// Quarter turns as the arc tangent adds them: truncated like pi itself.
constexpr std::int64_t kQuarterPi = 51471;
constexpr std::int64_t kThreeQuarterPi = 154415;

constexpr std::int32_t kCacheSize = 4096;

struct Cache
{
    std::int32_t keys[kCacheSize];
    std::int32_t results[kCacheSize];
};

struct PairCache
{
    std::int32_t first_keys[kCacheSize];
    std::int32_t second_keys[kCacheSize];
    std::int32_t results[kCacheSize];
};

// Zeroed at start and kept for the process. A zero key answers 0, which is
// right for the functions that reach their cache with a zero argument.
Cache gExpCache;
Cache gSqrtCache;
Cache gSinCache;
PairCache gAtanCache;

std::int32_t SaturateFixed(std::int64_t value)
{
    return value > kMax ? kMax : value < kMin ? kMin : static_cast<std::int32_t>(value);
}

// The fixed multiply on 64-bit values, for powers that outgrow 32 bits.
std::int64_t WideMultiply(std::int64_t a, std::int64_t b)
{
    return (a * b + 0x8000) >> 16;
}

// 1 + x + x^2/2! + ... + x^11/11!, close to e^x only for small x.
std::int32_t ExpSeries(quire_fixed x)
{
    std::int32_t sum = kQuireFixedOne + x;
    std::int64_t power = x;
    std::int64_t factorial = 1;
    for (std::int64_t n = 2; n <= 11; ++n) {
        power = WideMultiply(power, x);
        factorial *= n;
        sum += static_cast<std::int32_t>(power / factorial);
    }
    return sum;
}

std::int32_t CacheIndex(std::int32_t hash)
{
    return hash & (kCacheSize - 1);
}

} // namespace

quire_fixed quire_fixed_ratio(std::int32_t a, std::int32_t b)
{
    const auto numerator = static_cast<std::int16_t>(a);
    const auto denominator = static_cast<std::int16_t>(b);
    const double ratio = static_cast<double>(numerator) / (denominator ? denominator : 1);
    const double scaled = ratio * 65536.0 + 0.5;
    // Only -32768 / -1 falls outside.
    if (scaled >= 2147483648.0)
        return kMax;
    return static_cast<quire_fixed>(scaled);
}

quire_fixed quire_fixed_multiply(quire_fixed a, quire_fixed b)
{
    return static_cast<quire_fixed>(WideMultiply(a, b));
}

quire_fixed quire_fixed_multiply_saturating(quire_fixed a, quire_fixed b)
{
    return SaturateFixed(WideMultiply(a, b));
}

quire_fixed quire_fixed_divide(quire_fixed a, quire_fixed b)
{
    if (b == 0)
        return a < 0 ? kMin : kMax;
    return static_cast<quire_fixed>((std::int64_t{a} * 65536 + (b >> 1)) / b);
}

std::int32_t quire_saturating_add(std::int32_t a, std::int32_t b)
{
    return SaturateFixed(std::int64_t{a} + b);
}

quire_fixed quire_fixed_exp(quire_fixed x)
{
    if (x == kQuireFixedOne)
        return kE;
    if (x == 0)
        return kQuireFixedOne;
    if (x > kLn32768)
        return kMax;
    if (x < kMinusLn65536)
        return 0;
    const std::int32_t slot = CacheIndex(x ^ (x >> 4));
    if (gExpCache.keys[slot] == x)
        return gExpCache.results[slot];
    quire_fixed result;
    if (std::abs(x) <= kQuireFixedOne) {
        result = ExpSeries(x);
    } else {
        // Past 1.0 the eleven terms drift from e^x (and below -4 go negative):
        // e^x = 2^k e^r with |r| at most ln 2 / 2, where the series holds.
        const std::int64_t wide = std::int64_t{x} << 16;
        const std::int64_t k = (wide + (wide < 0 ? -kLn2Wide : kLn2Wide) / 2) / kLn2Wide;
        const auto r = static_cast<quire_fixed>((wide - k * kLn2Wide + 0x8000) >> 16);
        const std::int64_t base = ExpSeries(r);
        result = k >= 0 ? SaturateFixed(base << k)
                        : static_cast<quire_fixed>((base + (std::int64_t{1} << (-k - 1))) >> -k);
    }
    gExpCache.keys[slot] = x;
    gExpCache.results[slot] = result;
    return result;
}

quire_fixed quire_fixed_sqrt(std::uint32_t x)
{
    const std::int32_t slot = CacheIndex(static_cast<std::int32_t>((x >> 16) ^ (x >> 4)));
    if (gSqrtCache.keys[slot] == static_cast<std::int32_t>(x))
        return gSqrtCache.results[slot];
    // Two radicand bits a step, from the top of x * 65536.
    std::uint64_t radicand = std::uint64_t{x} << 16;
    std::uint64_t root = 0;
    std::uint64_t bit = std::uint64_t{1} << 46;
    while (bit > radicand)
        bit >>= 2;
    while (bit) {
        if (radicand >= root + bit) {
            radicand -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    const auto result = static_cast<quire_fixed>(root);
    gSqrtCache.keys[slot] = static_cast<std::int32_t>(x);
    gSqrtCache.results[slot] = result;
    return result;
}

quire_fixed quire_fixed_sin(quire_fixed x)
{
    const std::int32_t slot = CacheIndex(x >> 5);
    if (gSinCache.keys[slot] == x)
        return gSinCache.results[slot];
    std::int64_t r = x % kQuireFixedTwoPi;
    if (r >= kQuireFixedPi + 1)
        r -= kQuireFixedTwoPi;
    else if (r < -kQuireFixedPi)
        r += kQuireFixedTwoPi;
    // r - r^3/3! + r^5/5! - ... - r^11/11!; the powers of pi pass 32 bits.
    std::int64_t sum = r;
    std::int64_t power = r;
    std::int64_t factorial = 1;
    for (std::int64_t n = 2; n <= 11; ++n) {
        power = WideMultiply(power, r);
        factorial *= n;
        if (n % 2 == 1)
            sum += (n % 4 == 3 ? -1 : 1) * (power / factorial);
    }
    const auto result = static_cast<quire_fixed>(sum);
    gSinCache.keys[slot] = x;
    gSinCache.results[slot] = result;
    return result;
}

quire_fixed quire_fixed_cos(quire_fixed x)
{
    // Reduced first so that adding the quarter turn cannot overflow; the sine
    // reduces by the same period, so the answer is that of x + pi/2.
    return quire_fixed_sin(x % kQuireFixedTwoPi + kQuireFixedHalfPi);
}

quire_fixed quire_fixed_tan(quire_fixed x)
{
    return quire_fixed_divide_saturating(quire_fixed_sin(x), quire_fixed_cos(x));
}

quire_fixed quire_fixed_atan2(quire_fixed a, quire_fixed b)
{
    const std::int64_t magnitude = std::abs(std::int64_t{a});
    const std::int64_t sum = magnitude + std::abs(std::int64_t{b});
    if (sum == 0)
        return kQuireFixedHalfPi;
    const std::int32_t slot = CacheIndex(a ^ b ^ (a >> 20) ^ (b >> 20));
    if (gAtanCache.first_keys[slot] == a && gAtanCache.second_keys[slot] == b)
        return gAtanCache.results[slot];
    // r runs over [-1, 1]; the angle is an octant's middle less atan r, with
    // atan r ~ pi/4 r + r (1 - |r|)(0.2447 + 0.0663 |r|).
    const std::int64_t r = ((b >= 0 ? b - magnitude : b + magnitude) << 16) / sum;
    const std::int64_t r_magnitude = r < 0 ? -r : r;
    const std::int64_t linear = (51472 * r + 0x8000) >> 16;
    const std::int64_t bend = (r * (kQuireFixedOne - r_magnitude)) >> 16;
    const std::int64_t correction = (bend * (16037 + ((4345 * r_magnitude) >> 16))) >> 16;
    std::int64_t angle = (b >= 0 ? kQuarterPi : kThreeQuarterPi) - (linear + correction);
    if (angle < 0)
        angle = 0;
    const auto result = static_cast<quire_fixed>(a < 0 ? -angle : angle);
    gAtanCache.first_keys[slot] = a;
    gAtanCache.second_keys[slot] = b;
    gAtanCache.results[slot] = result;
    return result;
}

quire_fixed quire_fixed_atan(quire_fixed x)
{
    return quire_fixed_atan2(x, kQuireFixedOne);
}

quire_fixed quire_fixed_asin(quire_fixed x)
{
    if (x < -kQuireFixedOne || x > kQuireFixedOne)
        return 0;
    // At the ends the formula divides by zero; its limits are the answers.
    if (x == kQuireFixedOne || x == -kQuireFixedOne)
        return x > 0 ? kQuireFixedHalfPi : -kQuireFixedHalfPi;
    const quire_fixed root =
        quire_fixed_sqrt(static_cast<std::uint32_t>(kQuireFixedOne - quire_fixed_multiply(x, x)));
    return quire_fixed_atan(quire_fixed_divide(x, root));
}

quire_fixed quire_fixed_acos(quire_fixed x)
{
    return kQuireFixedHalfPi - quire_fixed_asin(x);
}
