#include "scene/SceneDraw.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Vector3d Point(const Matrix4d& m, double x, double y, double z)
{
    return Vector3d{m(0, 0) * x + m(0, 1) * y + m(0, 2) * z + m(0, 3),
                    m(1, 0) * x + m(1, 1) * y + m(1, 2) * z + m(1, 3),
                    m(2, 0) * x + m(2, 1) * y + m(2, 2) * z + m(2, 3)};
}

void ExpectPoint(const Vector3d& p, double x, double y, double z)
{
    EXPECT_NEAR(p.x, x, 1e-12);
    EXPECT_NEAR(p.y, y, 1e-12);
    EXPECT_NEAR(p.z, z, 1e-12);
}

// With an identity view the modelviews are the model transforms themselves.
TEST(SceneModelviews, PlaceEachObjectWhereTheSceneWantsIt)
{
    const Matrix4d view;
    const Matrix4d group = ShapeGroupTransform(view);
    ExpectPoint(Point(group, 0, 0, 0), -2.5, 2.0, -2.5);

    // The surface: scaled (0.35, 0.8, 0.35) about its pole, moved to (2.5, 0.8, 2.5).
    const Matrix4d surface = SurfaceModelview(view);
    ExpectPoint(Point(surface, 0, 0, 0), 2.5, 0.8, 2.5);
    ExpectPoint(Point(surface, 1, 1, 1), 2.85, 1.6, 2.85);

    // The bars: the cylinder's top (0, 1, 0) scaled to height 2 and tilted
    // by -pi/6 (first) and +pi/6 (second) about z, 0.3 in front of / behind the centre.
    const double s = std::sin(0.5235987755982988) * 2.0, c = std::cos(0.5235987755982988) * 2.0;
    ExpectPoint(Point(BarModelview(group, false), 0, 1, 0), -2.5 + s, 2.0 + c, -2.2);
    ExpectPoint(Point(BarModelview(group, true), 0, 1, 0), -2.5 - s, 2.0 + c, -2.8);

    ExpectPoint(Point(RingModelview(group), 1, 0, 0), -1.7, 2.0, -2.5);
}

TEST(SceneModelviews, TheEllipsoidOrbitsTheGroupCentreCounterClockwiseFromAbove)
{
    const Matrix4d group = ShapeGroupTransform(Matrix4d());
    // Phase 0: 1.8 along +z from the group centre; a quarter later, along +x.
    ExpectPoint(Point(EllipsoidModelview(group, 0.0), 0, 0, 0), -2.5, 2.0, -0.7);
    ExpectPoint(Point(EllipsoidModelview(group, 0.25), 0, 0, 0), -0.7, 2.0, -2.5);
    // Its long axis (z, scale 1.0) points along the orbit's radius.
    ExpectPoint(Point(EllipsoidModelview(group, 0.0), 0, 0, 1), -2.5, 2.0, 0.3);
    ExpectPoint(Point(EllipsoidModelview(group, 0.0), 0, 1, 0), -2.5, 2.2, -0.7);
}

}  // namespace
