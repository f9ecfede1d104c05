#include "core/DecimalText.h"

#include "core/ShortestFloat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#ifndef LUMIVEX_NO_FLOAT_TO_CHARS
#include <charconv>
#endif

namespace {

// A finite non-zero magnitude as digits d1 d2 ... dn (no trailing zeros)
// times 10^(exponent - n + 1): d1.d2...dn e exponent.
struct Digits {
    char digit[24];
    int count;
    int exponent;
};

bool ReadsBack(const char* text, float value) { return std::strtof(text, nullptr) == value; }
bool ReadsBack(const char* text, double value) { return std::strtod(text, nullptr) == value; }

// `text` as "d.ddde[+-]x" (from %e) into `digits`.
void ParseScientific(const char* text, Digits* digits)
{
    digits->count = 0;
    for (const char* at = text; *at != 'e'; at++) {
        if (*at != '.') {
            digits->digit[digits->count++] = *at;
        }
    }
    digits->exponent = std::atoi(std::strchr(text, 'e') + 1);
}

// The digits as "d.ddde+x", for strtod.
void WriteScientific(const Digits& digits, char* text)
{
    char* at = text;
    *at++ = digits.digit[0];
    *at++ = '.';
    for (int k = 1; k < digits.count; k++) {
        *at++ = digits.digit[k];
    }
    std::snprintf(at, 16, "e%d", digits.exponent);
}

// One unit more in the last digit, carried up.
void Increment(Digits* digits)
{
    int k = digits->count - 1;
    while (k >= 0 && digits->digit[k] == '9') {
        digits->digit[k--] = '0';
    }
    if (k >= 0) {
        digits->digit[k]++;
    } else {
        digits->digit[0] = '1';
        for (int j = 1; j < digits->count; j++) {
            digits->digit[j] = '0';
        }
        digits->exponent++;
    }
}

void DropTrailingZeros(Digits* digits)
{
    while (digits->count > 1 && digits->digit[digits->count - 1] == '0') {
        digits->count--;
    }
}

// The fewest digits that read back as |value|, the nearest of them: for
// each count, the correctly rounded decimal; where a power of two has a
// narrower gap below than above, the one a unit above may read back when
// the rounded one, below, does not.
template <class Number>
Digits ShortestDigits(Number value, int mostDigits)
{
    const Number magnitude = std::fabs(value);
    Digits digits{};
    char text[48];
    for (int count = 1; count <= mostDigits; count++) {
        std::snprintf(text, sizeof text, "%.*e", count - 1, static_cast<double>(magnitude));
        ParseScientific(text, &digits);
        if (ReadsBack(text, magnitude)) {
            break;
        }
        if (std::strtod(text, nullptr) < static_cast<double>(magnitude)) {
            Digits up = digits;
            Increment(&up);
            WriteScientific(up, text);
            if (ReadsBack(text, magnitude)) {
                digits = up;
                break;
            }
        }
    }
    DropTrailingZeros(&digits);
    return digits;
}

// Fixed notation of the digits: "123.45", "0.00012", "1200". Where zeros
// would pad the digits to the point, the number is a whole one, written
// exactly instead: as long or shorter, and nearest ("134217728", not
// "134217730").
char* WriteFixed(char* at, const Digits& digits, double magnitude)
{
    if (digits.exponent + 1 > digits.count) {
        return at + std::snprintf(at, 330, "%.0f", magnitude);
    }
    const int count = digits.count;
    const int exponent = digits.exponent;
    if (exponent < 0) {
        *at++ = '0';
        *at++ = '.';
        for (int k = -1; k > exponent; k--) {
            *at++ = '0';
        }
        std::memcpy(at, digits.digit, static_cast<size_t>(count));
        return at + count;
    }
    for (int k = 0; k < count; k++) {
        if (k == exponent + 1) {
            *at++ = '.';
        }
        *at++ = digits.digit[k];
    }
    return at;
}

// Scientific notation of the digits: "1.5e-07", "3e+20".
char* WriteScientificText(char* at, const Digits& digits)
{
    *at++ = digits.digit[0];
    if (digits.count > 1) {
        *at++ = '.';
        std::memcpy(at, digits.digit + 1, static_cast<size_t>(digits.count - 1));
        at += digits.count - 1;
    }
    const int written = std::snprintf(at, 8, "e%c%02d", digits.exponent < 0 ? '-' : '+', std::abs(digits.exponent));
    return at + written;
}

// Zero, infinities and NaN as std::to_chars writes them; null for the others.
template <class Number>
char* WriteSpecial(char* at, Number value)
{
    if (std::signbit(value)) {
        *at++ = '-';
    }
    if (std::isnan(value)) {
        std::memcpy(at, "nan", 3);
        return at + 3;
    }
    if (std::isinf(value)) {
        std::memcpy(at, "inf", 3);
        return at + 3;
    }
    if (value == 0) {
        *at = '0';
        return at + 1;
    }
    return nullptr;
}

template <class Number>
char* Shortest(char* first, Number value, int mostDigits)
{
    if (!std::isfinite(value) || value == 0) {
        return WriteSpecial(first, value);
    }
    char* at = first;
    if (value < 0) {
        *at++ = '-';
    }
    const Digits digits = ShortestDigits(value, mostDigits);
    char fixed[400];
    char scientific[40];
    const long fixedLength = WriteFixed(fixed, digits, std::fabs(static_cast<double>(value))) - fixed;
    const long scientificLength = WriteScientificText(scientific, digits) - scientific;
    const char* chosen = fixedLength <= scientificLength ? fixed : scientific;
    const long length = fixedLength <= scientificLength ? fixedLength : scientificLength;
    std::memcpy(at, chosen, static_cast<size_t>(length));
    return at + length;
}

}  // namespace

char* ShortestDecimalByRounding(char* first, float value)
{
    return Shortest(first, value, 9);
}

char* ShortestDecimalByRounding(char* first, double value)
{
    return Shortest(first, value, 17);
}

char* ShortestFixedByRounding(char* first, double value)
{
    if (!std::isfinite(value) || value == 0) {
        return WriteSpecial(first, value);
    }
    char* at = first;
    if (value < 0) {
        *at++ = '-';
    }
    return WriteFixed(at, ShortestDigits(value, 17), std::fabs(value));
}

#ifdef LUMIVEX_NO_FLOAT_TO_CHARS
char* ShortestDecimal(char* first, float value)
{
    char* end = ShortestFloat(first, value);
    return end != nullptr ? end : ShortestDecimalByRounding(first, value);
}
char* ShortestDecimal(char* first, double value) { return ShortestDecimalByRounding(first, value); }
char* ShortestFixed(char* first, double value) { return ShortestFixedByRounding(first, value); }
#else
char* ShortestDecimal(char* first, float value)
{
    char* end = ShortestFloat(first, value);
    return end != nullptr ? end : std::to_chars(first, first + 32, value).ptr;
}
char* ShortestDecimal(char* first, double value) { return std::to_chars(first, first + 32, value).ptr; }
char* ShortestFixed(char* first, double value)
{
    return std::to_chars(first, first + 330, value, std::chars_format::fixed).ptr;
}
#endif
