#pragma once

#include "drive.h"

#include <array>
#include <bit>
#include <cstdint>
#include <memory>

// The number a float column's value stands for, the same double floatAsWritten gives, reckoned
// without the maths library: the decimal exponent from the float's own exponent bits, and
// the rounding to a whole number by the arithmetic's own (ties to even, as nearbyint in the
// default rounding mode). Some five times as fast, which a day of 16-bit values needs. Zero,
// a subnormal float, infinity and NaN go to floatAsWritten itself.
inline double fastFloatAsWritten(float f)
{
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
    const int exponentBits = int((bits >> 23) & 0xFF);
    if (exponentBits == 0 || exponentBits == 0xFF)
        return floatAsWritten(f);
    // 10^k for k from -50 to 50, each the double nearest to it (as floatAsWritten's table).
    static constexpr double p10[101] = {
        1e-50, 1e-49, 1e-48, 1e-47, 1e-46, 1e-45, 1e-44, 1e-43, 1e-42, 1e-41, 1e-40, 1e-39, 1e-38, 1e-37, 1e-36,
        1e-35, 1e-34, 1e-33, 1e-32, 1e-31, 1e-30, 1e-29, 1e-28, 1e-27, 1e-26, 1e-25, 1e-24, 1e-23, 1e-22, 1e-21,
        1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9,  1e-8,  1e-7,  1e-6,
        1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,   1e3,   1e4,   1e5,   1e6,   1e7,   1e8,   1e9,
        1e10,  1e11,  1e12,  1e13,  1e14,  1e15,  1e16,  1e17,  1e18,  1e19,  1e20,  1e21,  1e22,  1e23,  1e24,
        1e25,  1e26,  1e27,  1e28,  1e29,  1e30,  1e31,  1e32,  1e33,  1e34,  1e35,  1e36,  1e37,  1e38,  1e39,
        1e40,  1e41,  1e42,  1e43,  1e44,  1e45,  1e46,  1e47,  1e48,  1e49,  1e50};
    constexpr int lowest = -50;
    const double v = f;
    const double a = v < 0 ? -v : v;
    // The decimal exponent e (10^e <= a < 10^(e+1)): 1233 / 4096 is just above log10(2).
    int e = ((exponentBits - 127) * 1233) >> 12;
    while (e > lowest && a < p10[e - lowest])
        --e;
    while (e < 49 && a >= p10[e + 1 - lowest])
        ++e;
    // Six significant digits: the whole number n = v * 10^k rounded, then n / 10^k, divided
    // (or multiplied) by an exact power of ten.
    // 1.5 * 2^52: adding it leaves no fraction; exact IEEE arithmetic (the build never allows
    // reassociating) keeps the two steps apart.
    constexpr double kRound = 6755399441055744.0;
    const int k = 5 - e;
    if (k >= 0 && k <= 22) {
        const double scaled = v * p10[k - lowest] + kRound;
        return (scaled - kRound) / p10[k - lowest];
    }
    if (k < 0 && k >= -22) {
        const double scaled = v / p10[-k - lowest] + kRound;
        return (scaled - kRound) * p10[-k - lowest];
    }
    return v;
}

// A column's values by row as the file wrote them, for loops over a day of rows: a double
// column's as they are, a float column's made into the decimals they stand for. That costs
// more than the loop around it; a status value takes few distinct numbers (the box sends
// bytes), so the last conversion of each is kept in a small table by its bits, and a whole
// number needs none. A loop gets
// the reader that fits its column from withColumnValues, so no value asks which it is.
struct TDoubleValues {
    const double *data;
    // The value of `row`; NaN when missing.
    double operator()(qsizetype row) const { return data[row]; }
};

class TFloatValues
{
public:
    explicit TFloatValues(const float *data)
        : m_data(data)
    {
        m_cache.fill(Entry{kNoBits, 0});
    }

    // The value of `row`; NaN when missing.
    double operator()(qsizetype row)
    {
        const float f = m_data[row];
        // A whole number below a million (a switch, a count, RPM) is its own decimal.
        if (f > -1e6f && f < 1e6f && float(int(f)) == f)
            return f;
        if (f != f)
            return kMissing;
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
        Entry &e = m_cache[(bits * 0x9E3779B1u) >> (32 - kCacheBits)];
        return e.bits == bits ? e.value : convert(e, f, bits);
    }

private:
    struct Entry;
    // Out of the loop's way, so that the loop keeps the lookup inline.
    [[gnu::noinline]] static double convert(Entry &e, float f, std::uint32_t bits)
    {
        e.bits = bits;
        e.value = fastFloatAsWritten(f);
        return e.value;
    }

    static constexpr int kCacheBits = 8;
    // A NaN's bits: a missing value never reaches the table, so an empty entry never matches.
    static constexpr std::uint32_t kNoBits = 0xFFFFFFFFu;
    struct Entry {
        std::uint32_t bits;
        double value;
    };
    const float *m_data;
    std::array<Entry, size_t(1) << kCacheBits> m_cache;
};

// Calls `work` with the reader of the column's values (rows below column.size()).
template <class Work> decltype(auto) withColumnValues(const TDriveColumn &column, Work &&work)
{
    if (column.isFloat()) {
        auto values = std::make_unique<TFloatValues>(column.floats.data());
        return work(*values);
    }
    TDoubleValues values{column.doubles.data()};
    return work(values);
}
