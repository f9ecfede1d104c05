#include "scene/Projection.h"

#include <gtest/gtest.h>

namespace {

TEST(FrustumProjection, KeepsTheEightBySixBoxWholeAtAnyAspect)
{
    const struct {
        int width, height;
        double halfWidth, halfHeight;
    } cases[] = {
        {800, 600, 8, 6},          {1600, 600, 16, 6},       {1920, 1080, 32.0 / 3.0, 6},
        {800, 1200, 8, 12},        {0, 0, 8, 8},             {0, 600, 8, 4800},
        {600, 0, 3600, 6},         {1, 1, 8, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const Matrix4d p = FrustumProjection(c.width, c.height);
        EXPECT_DOUBLE_EQ(p(0, 0), 20.0 / c.halfWidth);
        EXPECT_DOUBLE_EQ(p(1, 1), 20.0 / c.halfHeight);
        EXPECT_DOUBLE_EQ(p(2, 2), -58.0 / 18.0);
        EXPECT_DOUBLE_EQ(p(2, 3), -1520.0 / 18.0);
        EXPECT_EQ(p(3, 2), -1.0);
        // Everything else is zero, m(3,3) included.
        for (int i = 0; i < 16; i++) {
            if (i != 0 && i != 5 && i != 10 && i != 11 && i != 14) {
                EXPECT_EQ(p.m[i], 0.0) << "entry " << i;
            }
        }
    }
}

TEST(FrustumProjection, ExactValuesAtTheStartSize)
{
    const Matrix4d p = FrustumProjection(800, 600);
    EXPECT_EQ(p(0, 0), 2.5);
    EXPECT_EQ(p(1, 1), 20.0 / 6.0);
    // The near and far planes map to -1 and +1 in normalised depth.
    const auto ndcDepth = [&](double z) { return (p(2, 2) * z + p(2, 3)) / (p(3, 2) * z); };
    EXPECT_NEAR(ndcDepth(-20.0), -1.0, 1e-12);
    EXPECT_NEAR(ndcDepth(-38.0), 1.0, 1e-12);
}

}  // namespace
