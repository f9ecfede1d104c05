#include "core/DecimalText.h"
#include "core/ShortestFloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#ifndef LUMIVEX_NO_FLOAT_TO_CHARS
#include <charconv>
#endif

namespace {

// What ShortestFloat writes, or "null" where it leaves the float over.
std::string Written(float value)
{
    char text[32];
    const char* end = ShortestFloat(text, value);
    return end == nullptr ? "null" : std::string(text, static_cast<size_t>(end - text));
}

std::string Decimal(float value)
{
    char text[32];
    return std::string(text, ShortestDecimal(text, value));
}

// The edges (the texts are std::to_chars's): powers of two, with their
// narrower gap below; the notations' switch, fixed on a tie of lengths;
// whole numbers past 2^24, written exactly; an exact tie between two
// shortest texts, to the even digit either way; the largest and the
// smallest it writes, and what it leaves to ShortestDecimal.
TEST(ShortestFloat, WritesTheEdgesAsTheLibraryDoes)
{
    const float infinity = std::numeric_limits<float>::infinity();
    const struct {
        float value;
        const char* text;     // from ShortestFloat; null: left over
        const char* decimal;  // from ShortestDecimal, when it differs
    } cases[] = {
        {1.0f, "1", nullptr},
        {0.5f, "0.5", nullptr},
        {std::ldexp(1.0f, -10), "0.0009765625", nullptr},
        {std::ldexp(1.0f, 90), "1.2379401e+27", nullptr},
        {std::ldexp(1.0f, -20), "9.536743e-07", nullptr},
        {16777216.0f, "16777216", nullptr},
        {134217728.0f, "134217728", nullptr},
        {4294967296.0f, "4294967296", nullptr},
        {16777218.0f, "16777218", nullptr},
        {123456792.0f, "123456792", nullptr},
        {1e8f, "1e+08", nullptr},
        {1e10f, "1e+10", nullptr},
        {1.6777216e+13f, "1.6777216e+13", nullptr},
        {3e20f, "3e+20", nullptr},
        {1e-5f, "1e-05", nullptr},
        {1.5e-5f, "1.5e-05", nullptr},
        {1e-4f, "1e-04", nullptr},
        {0.00015f, "0.00015", nullptr},
        {0.001f, "0.001", nullptr},
        {999999.94f, "999999.94", nullptr},
        {1.00390625f, "1.0039062", nullptr},
        {4.01171875f, "4.0117188", nullptr},
        {-0.70710677f, "-0.70710677", nullptr},
        {0.1f, "0.1", nullptr},
        {0.3f, "0.3", nullptr},
        {123.456f, "123.456", nullptr},
        {0.0f, "0", nullptr},
        {-0.0f, "-0", nullptr},
        {std::numeric_limits<float>::max(), "3.4028235e+38", nullptr},
        {-std::numeric_limits<float>::max(), "-3.4028235e+38", nullptr},
        {std::numeric_limits<float>::min(), "null", "1.1754944e-38"},
        {std::ldexp(1.0f, -119), "1.5046328e-36", nullptr},
        {2.5e-36f, "2.5e-36", nullptr},
        {std::ldexp(1.0f, -120), "null", "7.523164e-37"},
        {std::numeric_limits<float>::denorm_min(), "null", "1e-45"},
        {infinity, "null", "inf"},
        {-infinity, "null", "-inf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Written(c.value), c.text);
        EXPECT_EQ(Decimal(c.value), c.decimal != nullptr ? c.decimal : c.text);
    }
    EXPECT_EQ(Written(std::numeric_limits<float>::quiet_NaN()), "null");
}

#ifndef LUMIVEX_NO_FLOAT_TO_CHARS
std::string Reference(float value)
{
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}
constexpr uint32_t kStride = 2053;  // about two million floats of every exponent
#else
// No float std::to_chars here (emcc's library): the rounding search, which
// reads the text back, is the reference; it is slow, so fewer floats.
std::string Reference(float value)
{
    char text[32];
    return std::string(text, ShortestDecimalByRounding(text, value));
}
constexpr uint32_t kStride = 2053 * 61;
#endif

// Bit patterns a prime stride apart, so that every exponent and mantissas
// of every shape come up: each text as the reference writes it, and null
// exactly for the floats left over (not finite, or nonzero below 2^-119).
TEST(ShortestFloat, MatchesTheReferenceOverAStrideOfAllFloats)
{
    const float least = std::ldexp(1.0f, -119);
    uint64_t compared = 0;
    for (uint64_t pattern = 7; pattern < (uint64_t{1} << 32); pattern += kStride) {
        const uint32_t bits = static_cast<uint32_t>(pattern);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        const std::string written = Written(value);
        const bool leftOver = !std::isfinite(value) || (value != 0 && std::fabs(value) < least);
        if (leftOver) {
            ASSERT_EQ(written, "null") << "bits " << bits;
            continue;
        }
        ASSERT_EQ(written, Reference(value)) << "bits " << bits;
        compared++;
    }
    EXPECT_GT(compared, (uint64_t{1} << 32) / kStride * 3 / 5);
}

}  // namespace
