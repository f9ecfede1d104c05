#include "geom/GlGeomCylinder.h"
#include "geom/GlGeomSphere.h"
#include "geom/GlGeomTorus.h"
#include "geom/MeshCount.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>

namespace {

// The counts come out exact wherever an int formula wrapped (the first rows
// would have wrapped to small, wrong sizes), stay as they were for counts
// below 1, and are held at the ceiling, not overflowed, for any int counts
// (the sanitizer run checks there is no signed overflow on the way).
TEST(ShapeCounts, ExactPastTheIntRangeAndHeldAtTheCeiling)
{
    const std::int64_t top = geom::kCountCeiling;
    struct Case {
        const char* name;
        std::function<void(std::function<void(const GlGeomBase&)>)> with;
        std::int64_t indices, textured, plain;
    };
    const Case cases[] = {
        {"torus 92682 x 92682", [](auto f) { f(GlGeomTorus(92682, 92682, 0.05f)); },
         51539718744, 8590138489, 8589953124},
        {"torus 46341 x 46341, just past 2^31 vertices",
         [](auto f) { f(GlGeomTorus(46341, 46341, 0.05f)); }, 12884929686, 2147580964,
         2147488281},
        {"sphere 2^30 x 3", [](auto f) { f(GlGeomSphere(1 << 30, 3)); }, 12884901888,
         2147483652, 2147483650},
        {"cylinder 255, 255, 255", [](auto f) { f(GlGeomCylinder(255, 255, 255)); }, 1168920,
         195588, 195332},
        {"cylinder 3, -9, 1", [](auto f) { f(GlGeomCylinder(3, -9, 1)); }, -144, -24, -16},
        {"torus INT_MAX x INT_MAX", [](auto f) { f(GlGeomTorus(INT_MAX, INT_MAX, 0.05f)); }, top,
         top, top},
        {"torus INT_MIN x INT_MAX", [](auto f) { f(GlGeomTorus(INT_MIN, INT_MAX, 0.05f)); }, -top,
         -top, -top},
        {"sphere INT_MAX x INT_MAX", [](auto f) { f(GlGeomSphere(INT_MAX, INT_MAX)); }, top,
         top + 2, top + 2},
        {"cylinder INT_MAX, INT_MAX, INT_MAX",
         [](auto f) { f(GlGeomCylinder(INT_MAX, INT_MAX, INT_MAX)); }, top, 3 * top + 2, top + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.with([&](const GlGeomBase& shape) {
            EXPECT_EQ(shape.NumIndices(), c.indices);
            EXPECT_EQ(shape.NumVerticesTextured(), c.textured);
            EXPECT_EQ(shape.NumVerticesPlain(), c.plain);
        });
    }
}

}  // namespace
