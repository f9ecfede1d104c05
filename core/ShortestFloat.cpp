#include "core/ShortestFloat.h"

#include <cstdint>
#include <cstring>

// The float is m 2^e exactly (m < 2^24). Every decimal that rounds back to
// it lies in its rounding interval, which reaches halfway to each
// neighbour: (m -+ 1/2) 2^e, or only a quarter below where m is a power of
// two above the smallest exponent (the float below is nearer). A midpoint
// rounds to the even mantissa, so the ends belong to the interval when m is
// even. The shortest text is the fewest digits of a decimal in that
// interval, the nearest to m 2^e of them (the even one on a tie).
//
// Counted in units of 10^g, g = floor(log10 of the interval's width), the
// interval is 1 to 10 units wide: it holds a whole number of units, and at
// most one multiple of ten units. If it holds one, that is the text (less
// its trailing zeros: a shorter one would be a multiple of ten too);
// otherwise the nearest whole number of units in it. In units, the float
// m 2^e / 10^g is 4 m 5^-g / 2^(2 + g - e) for g <= 0 (4 m 5^-g 2^(e - g) / 4
// where e > g), and 4 m 2^(e - g) / (4 5^g) for g > 0, its interval's ends
// likewise with 4 m +- 2 (or 4 m - 1): integers over a power of two, so a
// shift, or for the few floats from 2^27 up a division, gives each one's
// whole units and whether a fraction is left.
namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr int kMostFive = 43;  // 4 (2^24 + 1/2) 5^43 < 2^128
constexpr int kLeastExponent = -142;  // the least e with g >= -43
constexpr int kMostFiveIn64 = 16;  // 4 (2^24 + 1/2) 5^16 < 2^64

struct PowersOfFive {
    Wide of[kMostFive + 1];
};

constexpr PowersOfFive MakePowersOfFive()
{
    PowersOfFive powers{};
    Wide power = 1;
    for (int k = 0; k <= kMostFive; k++) {
        powers.of[k] = power;
        power *= 5;
    }
    return powers;
}

constexpr PowersOfFive kFive = MakePowersOfFive();

// floor(e log10 2) and floor(e log10 2 + log10 3/4), exact for e of
// -149 .. 104 (checked against exact logarithms); an arithmetic shift.
int FloorLog10Pow2(int e) { return (e * 78913) >> 18; }
int FloorLog10ThreeQuartersPow2(int e) { return (e * 78913 - 32752) >> 18; }

// Digits of a number below 10^9, by comparisons rather than divisions.
int DigitCount(uint32_t number)
{
    return 1 + (number >= 10) + (number >= 100) + (number >= 1000) + (number >= 10000) + (number >= 100000) +
           (number >= 1000000) + (number >= 10000000) + (number >= 100000000);
}

int DigitCount(uint64_t number)
{
    int count = 1;
    for (; number >= 10; number /= 10) {
        count++;
    }
    return count;
}

// The `count` digits of a whole number below 2^64 at `at`.
void WriteWhole(char* at, uint64_t number, int count)
{
    for (char* end = at + count; end > at; number /= 10) {
        *--end = static_cast<char>('0' + number % 10);
    }
}

// The digits are made in an integer, the first in the lowest byte, and
// stored whole: digits stored a pair at a time and read back wider would
// make the reading wait for the stores.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "digits are laid out little-endian");

// The eight digits of `number` (below 10^8), zeros in front, as ASCII, the
// first in the lowest byte: halves of four digits, pairs, digits, each
// split at once in lanes of one integer (x * 10486 >> 20 is x / 100 for
// x < 10^4; x * 103 >> 10 is x / 10 for x < 100).
uint64_t EightDigits(uint32_t number)
{
    const uint64_t halves = (number / 10000) | (uint64_t{number % 10000} << 32);
    const uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000007f0000007full;
    const uint64_t pairs = hundreds | ((halves - hundreds * 100) << 16);
    const uint64_t tens = ((pairs * 103) >> 10) & 0x000f000f000f000full;
    return (tens | ((pairs - tens * 10) << 8)) + 0x3030303030303030ull;
}

void Store(char* at, uint64_t characters) { std::memcpy(at, &characters, sizeof characters); }

// A number of units: `whole` ones and whether no fraction of one is left.
struct Units {
    uint64_t whole;
    bool exact;
};

// The float, 4 m `unit`, and its interval's ends, 2 `unit` above and 2
// (or 1) below, over 2^shift: each one's whole units, and the nearest.
template <class Integer>
void Split(Integer unit, int shift, uint64_t m, bool narrowBelow, Units* upper, Units* lower, uint64_t* nearest)
{
    const Integer scaled = 4 * m * unit;
    const Integer above = scaled + 2 * unit;
    const Integer below = scaled - (narrowBelow ? 1 : 2) * unit;
    const Integer fractionMask = (Integer{1} << shift) - 1;
    *upper = {static_cast<uint64_t>(above >> shift), (above & fractionMask) == 0};
    *lower = {static_cast<uint64_t>(below >> shift), (below & fractionMask) == 0};
    const Integer half = Integer{1} << (shift - 1);
    *nearest = static_cast<uint64_t>((scaled + half - 1 + ((scaled >> shift) & 1)) >> shift);
}

}  // namespace

char* ShortestFloat(char* first, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const uint32_t field = (bits >> 23) & 0xffu;
    const uint32_t fraction = bits & 0x7fffffu;
    const int e = static_cast<int>(field) - 150;
    const bool zero = field == 0 && fraction == 0;
    if (!zero && (field == 0 || field == 0xffu || e < kLeastExponent)) {
        return nullptr;
    }
    char* at = first;
    if (bits >> 31) {
        *at++ = '-';
    }
    if (zero) {
        *at = '0';
        return at + 1;
    }
    const uint64_t m = fraction | (uint32_t{1} << 23);
    const bool narrowBelow = fraction == 0 && field > 1;
    const bool endsBelong = (m & 1) == 0;
    const int g = narrowBelow ? FloorLog10ThreeQuartersPow2(e) : FloorLog10Pow2(e);

    // The float, the interval's ends and its nearest whole number of units
    // (the even one of two equally near). In 64 bits where they fit: from
    // about 1e-9 to 1e8, nearly all the floats a mesh holds.
    Units upper, lower;
    uint64_t nearest;
    if (g >= -kMostFiveIn64 && g <= 0) {
        Split(static_cast<uint64_t>(kFive.of[-g]) << (e > g ? e - g : 0), 2 + (g > e ? g - e : 0), m, narrowBelow,
              &upper, &lower, &nearest);
    } else if (g <= 0) {
        Split(kFive.of[-g], 2 + g - e, m, narrowBelow, &upper, &lower, &nearest);
    } else {
        const Wide unit = Wide{1} << (e - g);
        const Wide divisor = 4 * kFive.of[g];
        const Wide scaled = 4 * m * unit;
        const Wide above = scaled + 2 * unit;
        const Wide below = scaled - (narrowBelow ? 1 : 2) * unit;
        upper = {static_cast<uint64_t>(above / divisor), above % divisor == 0};
        lower = {static_cast<uint64_t>(below / divisor), below % divisor == 0};
        nearest = static_cast<uint64_t>(scaled / divisor);
        const Wide rest = scaled % divisor;
        nearest += (2 * rest > divisor || (2 * rest == divisor && (nearest & 1))) ? 1 : 0;
    }

    // The fewest and most units in the interval.
    auto least = [endsBelong](Units end) { return end.whole + (end.exact && endsBelong ? 0 : 1); };
    auto most = [endsBelong](Units end) { return end.whole - (end.exact && !endsBelong ? 1 : 0); };
    const Units upper10{upper.whole / 10, upper.exact && upper.whole % 10 == 0};
    const Units lower10{lower.whole / 10, lower.exact && lower.whole % 10 == 0};
    // Both candidates, then the one that holds (no branch to mispredict);
    // the nearest units end in no zero, or ten units would fit.
    const bool tenFit = least(lower10) <= most(upper10);
    uint64_t units = nearest;
    const uint64_t fewest = least(lower);
    const uint64_t greatest = most(upper);
    units = units < fewest ? fewest : (units > greatest ? greatest : units);
    uint32_t digits = static_cast<uint32_t>(tenFit ? least(lower10) : units);
    int exponent = g + (tenFit ? 1 : 0);  // of the last digit
    while (digits % 10 == 0) {  // seldom, but for short texts ("0.5", "1")
        digits /= 10;
        exponent++;
    }

    // d1.d2...dn 10^exponent: fixed or scientific, whichever is shorter,
    // fixed on a tie. Fixed, a whole number past its digits is written
    // exactly ("134217728", not "134217730").
    const int count = DigitCount(digits);
    exponent += count - 1;
    const int scientificLength = count + (count > 1 ? 1 : 0) + 4;
    uint64_t whole = 0;
    int fixedLength;
    if (exponent < 0) {
        fixedLength = count + 1 - exponent;
    } else if (exponent < count - 1) {
        fixedLength = count + 1;
    } else if (exponent == count - 1) {
        fixedLength = count;
    } else if (exponent + 1 <= scientificLength) {  // and then below 2^64
        whole = e >= 0 ? m << e : m >> -e;
        fixedLength = DigitCount(whole);
    } else {
        fixedLength = exponent + 1;
    }
    // The digits after the first, eight at most, as characters; the
    // first alone. Stored eight bytes at a time (past the text's end,
    // within the room the caller gives), later stores over earlier ones.
    const bool nine = count == 9;
    const uint64_t eight = EightDigits(nine ? digits % 100000000 : digits);
    const char lead = static_cast<char>(nine ? '0' + digits / 100000000 : eight >> (8 * (8 - count)));
    const uint64_t rest = nine ? eight : (eight >> (8 * (8 - count))) >> 8;  // the digits after the first
    if (fixedLength <= scientificLength) {
        if (exponent < 0) {
            std::memcpy(at, "0.000000", 8);  // "0." and the zeros: three at most, 1e-05 is shorter
            at[1 - exponent] = lead;
            Store(at + 2 - exponent, rest);
        } else if (exponent < count - 1) {
            at[0] = lead;
            Store(at + 1, rest);
            at[exponent + 1] = '.';
            Store(at + exponent + 2, rest >> (8 * exponent));
        } else if (exponent == count - 1) {
            at[0] = lead;
            Store(at + 1, rest);
        } else {
            WriteWhole(at, whole, fixedLength);
        }
        return at + fixedLength;
    }
    at[0] = lead;
    at[1] = '.';
    Store(at + 2, rest);
    at += count > 1 ? count + 1 : 1;
    const int magnitude = exponent < 0 ? -exponent : exponent;
    const uint32_t exponentText = 'e' | (static_cast<uint32_t>(exponent < 0 ? '-' : '+') << 8) |
                                  (static_cast<uint32_t>('0' + magnitude / 10) << 16) |
                                  (static_cast<uint32_t>('0' + magnitude % 10) << 24);
    std::memcpy(at, &exponentText, sizeof exponentText);
    return at + 4;
}
