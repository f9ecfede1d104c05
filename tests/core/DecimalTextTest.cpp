#include "core/DecimalText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#if __has_include(<charconv>)
#include <charconv>
#endif

// The search trusts the C library's %e and strtod to round correctly, as
// glibc's and musl's (emcc's, where the search is used) do; the Windows
// build's C runtime, under Wine at least, reads some doubles a digit short,
// and there the program writes through std::to_chars anyway.
#if (defined(__cpp_lib_to_chars) || (defined(__GLIBCXX__) && __GLIBCXX__ >= 20210427)) && !defined(_WIN32)
#define LIBRARY_TO_COMPARE_WITH 1
#else
#define LIBRARY_TO_COMPARE_WITH 0
#endif

namespace {

std::string Shortest(float value, char* (*write)(char*, float))
{
    char text[64];
    return std::string(text, write(text, value));
}

std::string Shortest(double value, char* (*write)(char*, double))
{
    char text[400];
    return std::string(text, write(text, value));
}

// The texts that the OBJ files, the options and the inspector show, in both
// notations, and the edges: powers of two (a narrower gap below), the
// smallest and largest, zeros, infinities.
TEST(DecimalText, WritesTheShortestTextThatReadsBack)
{
    const struct {
        float value;
        const char* text;
    } floats[] = {
        {0.5f, "0.5"}, {0.1f, "0.1"}, {-0.70710677f, "-0.70710677"}, {1.0f, "1"}, {100.0f, "100"},
        {1e-5f, "1e-05"}, {1.5e-7f, "1.5e-07"}, {3e20f, "3e+20"}, {123456.0f, "123456"},
        {1234567.0f, "1234567"}, {1e7f, "1e+07"}, {16777216.0f, "16777216"}, {0.0001f, "1e-04"}, {134217728.0f, "134217728"},
        {std::numeric_limits<float>::min(), "1.1754944e-38"}, {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"}, {0.0f, "0"}, {-0.0f, "-0"},
        {std::numeric_limits<float>::infinity(), "inf"}, {-std::numeric_limits<float>::infinity(), "-inf"},
        {std::ldexp(1.0f, -10), "0.0009765625"}, {std::ldexp(1.0f, 90), "1.2379401e+27"},
    };
    for (const auto& c : floats) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Shortest(c.value, ShortestDecimalByRounding), c.text);
        EXPECT_EQ(Shortest(c.value, ShortestDecimal), c.text);
    }
    const struct {
        double value;
        const char* shortest;
        const char* fixed;
    } doubles[] = {
        {0.0001, "1e-04", "0.0001"}, {25.0, "25", "25"}, {-3.141592653589793, "-3.141592653589793", "-3.141592653589793"},
        {1e-7, "1e-07", "0.0000001"}, {1e21, "1e+21", "1000000000000000000000"}, {0.1, "0.1", "0.1"},
        {5e-324, "5e-324", nullptr}, {1.7976931348623157e308, "1.7976931348623157e+308", nullptr},
    };
    for (const auto& c : doubles) {
        SCOPED_TRACE(c.shortest);
        EXPECT_EQ(Shortest(c.value, ShortestDecimalByRounding), c.shortest);
        EXPECT_EQ(Shortest(c.value, ShortestDecimal), c.shortest);
        if (c.fixed != nullptr) {
            EXPECT_EQ(Shortest(c.value, ShortestFixedByRounding), c.fixed);
            EXPECT_EQ(Shortest(c.value, ShortestFixed), c.fixed);
        }
    }
}

#if LIBRARY_TO_COMPARE_WITH
// `count` values of type Number from random bit patterns, the first ones
// every power of two of both signs (exponent field k, mantissa 0), each
// written by the rounding search and by std::to_chars (also in fixed
// notation, for doubles of moderate size). The number compared.
template <class Number, class Bits, class Random>
int CompareWithLibrary(Random random, int count, int mantissaBits, int exponents)
{
    int compared = 0;
    for (int k = 0; k < count; k++) {
        Bits bits = static_cast<Bits>(random());
        if (k < 2 * exponents) {
            bits = static_cast<Bits>(static_cast<Bits>(k / 2 + 1) << mantissaBits) |
                   (k % 2 == 0 ? Bits(0) : static_cast<Bits>(Bits(1) << (8 * sizeof(Bits) - 1)));
        }
        Number value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) {
            continue;
        }
        char expected[400];
        const std::string library(expected, std::to_chars(expected, expected + sizeof expected, value).ptr);
        EXPECT_EQ(Shortest(value, ShortestDecimalByRounding), library) << "bits " << bits;
        if (sizeof(Number) == sizeof(double) && std::fabs(value) > 1e-30 && std::fabs(value) < 1e30) {
            const std::string fixed(
                expected, std::to_chars(expected, expected + sizeof expected, value, std::chars_format::fixed).ptr);
            EXPECT_EQ(Shortest(static_cast<double>(value), ShortestFixedByRounding), fixed) << "bits " << bits;
        }
        compared++;
        if (testing::Test::HasFailure()) {
            break;  // one wrong text tells it all
        }
    }
    return compared;
}
#endif

// Where the library has them, the rounding search gives std::to_chars's
// text byte for byte: every power of two and a spread of random bit
// patterns of both widths.
TEST(DecimalText, TheRoundingSearchMatchesTheLibrary)
{
#if LIBRARY_TO_COMPARE_WITH
    const int floats = CompareWithLibrary<float, uint32_t>(std::mt19937(31), 150000, 23, 254);
    const int doubles = CompareWithLibrary<double, uint64_t>(std::mt19937_64(31), 50000, 52, 2046);
    EXPECT_GT(floats + doubles, 150000);
#else
    GTEST_SKIP() << "no std::to_chars and exactly rounding C conversions here to compare with";
#endif
}

}  // namespace
