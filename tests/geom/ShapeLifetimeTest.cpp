#include "geom/GlGeomCylinder.h"
#include "geom/GlGeomSphere.h"
#include "geom/GlGeomTorus.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// (In the browser build GL entry points are functions, always there, and
// no child process can be made: nothing of this applies.)
#ifndef __EMSCRIPTEN__
// This process never loads GL entry points, as a program that failed to
// create its window: any GL call below would go through a null pointer. The
// shapes live and die in a child process, which must end by its own exit, not
// by the signal such a call gives.
TEST(ShapeLifetime, NoGlCallWithoutNamesOrWithoutLoadedEntryPoints)
{
    ASSERT_EQ(glDeleteVertexArrays, nullptr) << "this test needs a process without GLEW";
    EXPECT_EXIT(
        {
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
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
