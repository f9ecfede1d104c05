#pragma once

#include "core/MathConstants.h"

#include <cmath>

// Rounding rules shared by the shape generators. Kept in one place so that
// every shape computes the same bits: the seam copies must equal the first
// column exactly, and the tests recompute these values independently.
namespace geom {

// Pi and 2 pi rounded to float from core's double pi. The meshes' bits
// depend on these exact floats, which the tests write out as literals.
constexpr float kPi = static_cast<float>(::kPi);
constexpr float kTwoPi = static_cast<float>(2 * ::kPi);
static_assert(kPi == 3.1415927f && kTwoPi == 6.2831855f, "the meshes' float pi and 2 pi");

// Angle of column i of n around an axis, in float, multiplied first and
// divided second. The modulo gives the seam copy (i == n) exactly angle 0.
inline float ColumnAngle(int i, int n)
{
    return (static_cast<float>(i % n) * kTwoPi) / static_cast<float>(n);
}

struct SinCos {
    float s;
    float c;
};

// Sine and cosine taken in double on the float angle, rounded to float.
inline SinCos SinCosOf(float angle)
{
    const double a = angle;
    return {static_cast<float>(std::sin(a)), static_cast<float>(std::cos(a))};
}

// k / n in float: texture coordinates and fractions along a column.
inline float Fraction(int k, int n)
{
    return static_cast<float>(k) / static_cast<float>(n);
}

// Values that depend only on a step (a stack, ring or side) repeat in every
// column; the generators compute them once into plain arrays of this many
// steps, which hold every count that Remesh keeps, so that a sine, cosine or
// division is done once a step rather than once a vertex. The values are the
// same either way. Larger counts, which only the unchecked constructors can
// give, compute the steps past the array where they are used.
constexpr int kTabulatedSteps = 256;

}  // namespace geom
