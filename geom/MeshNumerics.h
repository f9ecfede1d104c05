#pragma once

#include <cmath>

// Rounding rules shared by the shape generators. Kept in one place so that
// every shape computes the same bits: the seam copies must equal the first
// column exactly, and the tests recompute these values independently.
namespace geom {

constexpr float kTwoPi = 6.2831855f;  // 2 pi rounded to float
constexpr float kPi = 3.1415927f;     // pi rounded to float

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

// Values that depend only on a step k (a stack, ring or side) and repeat in
// every column, so the inner loops read them instead of dividing or calling
// sin/cos. Steps 0 to 255 cover every count the shapes keep and are
// tabulated; larger steps (a shape constructed with larger counts) are
// computed on the spot, so no count can run past the table.
template <class Value, class Make>
class StepTable {
public:
    static constexpr int kSize = 256;

    // Tabulates make(k) for k from 0 to last (at most kSize - 1).
    StepTable(int last, Make make) : make_(make)
    {
        const int end = last < kSize - 1 ? last : kSize - 1;
        for (int k = 0; k <= end; ++k) {
            table_[k] = make_(k);
        }
    }

    // Calls f(value of k) for k from first to last (at most the
    // constructor's last), in order.
    template <class F>
    void ForEach(int first, int last, F&& f) const
    {
        const int tableLast = last < kSize - 1 ? last : kSize - 1;
        int k = first;
        for (; k <= tableLast; ++k) {
            f(table_[k]);
        }
        for (; k <= last; ++k) {
            f(make_(k));
        }
    }

private:
    Value table_[kSize];
    Make make_;
};

template <class Make>
auto MakeStepTable(int last, Make make)
{
    return StepTable<decltype(make(0)), Make>(last, make);
}

}  // namespace geom
