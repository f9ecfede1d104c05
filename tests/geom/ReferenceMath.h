#pragma once

#include <cmath>

// The generators' rounding rules, written out plainly for the tests'
// reference meshes: float angles (multiplied, then divided), sine and cosine
// in double rounded to float, every other step in float.
namespace reference {

inline float Angle(int i, int n)
{
    return (float(i % n) * 6.2831855f) / float(n);
}

inline float Sin(float a)
{
    return float(std::sin(double(a)));
}

inline float Cos(float a)
{
    return float(std::cos(double(a)));
}

inline float Ratio(int k, int n)
{
    return float(k) / float(n);
}

}  // namespace reference
