#include "geom/GlGeomCylinder.h"
#include "geom/GlGeomSphere.h"
#include "geom/GlGeomTorus.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

namespace {

// This process never loads GL entry points, as a program that failed to
// create its window: any GL call below would go through a null pointer.
TEST(ShapeLifetime, NoGlCallWithoutNamesOrWithoutLoadedEntryPoints)
{
    ASSERT_EQ(glDeleteVertexArrays, nullptr) << "this test needs a process without GLEW";
    {
        GlGeomSphere neverBuilt(6, 6);
        neverBuilt.Release();
        GlGeomCylinder cylinder(3, 1, 1);
        GlGeomTorus torus(6, 6, 0.05f);
    }
    {
        // Names held at exit, after the context and its entry points are gone.
        GlGeomTorus held(6, 6, 0.05f);
        held.vao = 1;
        held.vbo = 2;
        held.ebo = 3;
    }
    SUCCEED() << "no shape called through the null entry points";
}

}  // namespace
