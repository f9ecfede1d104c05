#pragma once

#include <cstdint>

// Vertex and index counts of the shapes, computed in 64 bits from their int
// subdivision counts, so that no counts a constructor accepts make them wrap.
namespace geom {

// The most vertices or indices a shape builds: glDrawElements takes the
// index count as a GLsizei, and every vertex number must fit a 32-bit index.
constexpr std::int64_t kMaxMeshCount = 2147483647;

// Where CountProduct stops: far beyond kMaxMeshCount, and far enough below
// the 64-bit limit that a formula may still add a few such products.
constexpr std::int64_t kCountCeiling = std::int64_t(1) << 40;

// a times b, exact while its magnitude is at most kCountCeiling and held at
// plus or minus kCountCeiling beyond. The factors are the formulas' sums of
// a few ints times small constants, well inside 64 bits.
inline std::int64_t CountProduct(std::int64_t a, std::int64_t b)
{
    const std::int64_t magA = a < 0 ? -a : a;
    const std::int64_t magB = b < 0 ? -b : b;
    if (magA != 0 && magB > kCountCeiling / magA) {
        return (a < 0) != (b < 0) ? -kCountCeiling : kCountCeiling;
    }
    return a * b;
}

}  // namespace geom
