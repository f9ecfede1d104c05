// The texture-coordinate view on the real driver: built on first use only,
// and drawing each shape with both seam colours from the side its seam faces.
#include "scene/UvCheckerProgram.h"

#include "control/Controls.h"
#include "scene/AppState.h"
#include "scene/MeshSizes.h"
#include "scene/Projection.h"
#include "scene/SceneDraw.h"
#include "scene/SceneObjects.h"
#include "scene/ScenePrograms.h"
#include "scene/Viewer.h"
#include "tests/support/OffscreenFramebuffer.h"
#include "tests/support/ProgramsUnderTest.h"
#include "tests/support/SceneGlTest.h"

#include <GL/glew.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

const int width = 400, height = 300;

using UvCheckerProgramTest = SceneGlTest;

TEST_F(UvCheckerProgramTest, IsBuiltByTheFirstRequestOnly)
{
    SetUpScene(ShippedShaderFile());
    EXPECT_EQ(checkerProgram.handle, 0u);
    EXPECT_EQ(uvSphereShape.vao, 0u);  // no GL object before the view is used

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(EnsureUvChecker());
    const GLuint built = checkerProgram.handle;
    EXPECT_TRUE(EnsureUvChecker());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(glIsProgram(built));
    EXPECT_EQ(checkerProgram.handle, built);
    EXPECT_NE(checkerProgram.projection, -1);
    for (const GlGeomBase* shape : {static_cast<const GlGeomBase*>(&uvSphereShape),
                                    static_cast<const GlGeomBase*>(&uvCylinderShape),
                                    static_cast<const GlGeomBase*>(&uvTorusShape)}) {
        EXPECT_NE(shape->vao, 0u);
        EXPECT_EQ(shape->texLoc, 3);
    }
    EXPECT_FALSE(UvCheckerActive());  // built, but the view is still off
    uvChecker = true;
    EXPECT_TRUE(UvCheckerActive());
}

// A save rebuilds the checker only once it has been asked for; a save
// whose checker does not build keeps the running one.
TEST_F(UvCheckerProgramTest, ReloadsRebuildItOnceAskedForAndKeepItWhenTheNewOneFails)
{
    SetUpScene(ShippedShaderFile());
    dir.Write("Lumivex.glsl", ShippedShaderFile());
    testing::internal::CaptureStdout();
    ASSERT_TRUE(ReloadScenePrograms("Lumivex.glsl"));
    EXPECT_EQ(checkerProgram.handle, 0u);  // never asked for: not built by a reload

    ASSERT_TRUE(EnsureUvChecker());
    const GLuint first = checkerProgram.handle;
    ASSERT_TRUE(ReloadScenePrograms("Lumivex.glsl"));
    const GLuint second = checkerProgram.handle;
    EXPECT_NE(second, first);
    EXPECT_TRUE(glIsProgram(second));
    EXPECT_FALSE(glIsProgram(first));  // the old one is deleted
    GLfloat projection[16];
    glGetUniformfv(second, checkerProgram.projection, projection);
    EXPECT_EQ(projection[0], projMatrix.ToFloats()[0]);

    testing::internal::CaptureStderr();
    dir.Write("Lumivex.glsl", WithoutBlock(ShippedShaderFile(), "vertexShader_UvChecker"));
    EXPECT_FALSE(ReloadScenePrograms("Lumivex.glsl"));  // the scene's programs build, the checker not
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("vertexShader_UvChecker"), std::string::npos) << err;
    EXPECT_NE(err.find("Lumivex.glsl: the checker program did not build; the last good one stays.\n"), std::string::npos)
        << err;
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(checkerProgram.handle, second);
}

// Missing blocks: said once, however often T is pressed; the view stays off
// and holds no buffers.
TEST_F(UvCheckerProgramTest, MissingBlocksAreReportedOnceAndTurnTheViewOff)
{
    SetUpScene(WithoutBlock(ShippedShaderFile(), "fragmentShader_UvChecker"));
    testing::internal::CaptureStderr();
    for (int press = 0; press < 3; press++) {
        CarryOut(SetUvChecker(true));
        EXPECT_FALSE(uvChecker);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    const size_t first = err.find("fragmentShader_UvChecker");
    EXPECT_NE(first, std::string::npos) << err;
    EXPECT_EQ(err.find("fragmentShader_UvChecker", first + 1), std::string::npos) << err;
    EXPECT_EQ(checkerProgram.handle, 0u);
    EXPECT_EQ(uvSphereShape.vao, 0u);
}

// The panel's mesh sizes count the layout that is drawn: with the checker
// drawing the shapes the seam copies count, as the vertex numbers number
// them; in mode 1, which draws the plain shapes' edges, and with the view
// off, they do not. The triangles stay the same.
TEST_F(UvCheckerProgramTest, MeshSizesCountTheVerticesOfTheLayoutDrawn)
{
    SetUpScene(ShippedShaderFile());
    CarryOut(SetMeshResolution(3));
    const struct {
        bool checker;
        int mode;
        std::int64_t sphere, cylinder, torus;  // vertices
    } cases[] = {
        {false, 0, 8, 32, 9},  {true, 0, 10, 36, 16}, {true, 1, 8, 32, 9},
        {true, 2, 10, 36, 16}, {false, 2, 8, 32, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "checker " << c.checker << ", mode " << c.mode);
        CarryOut(SetUvChecker(c.checker) | SetNormalsMode(c.mode));
        ASSERT_EQ(uvChecker, c.checker);
        const std::array<MeshSize, kSceneMeshCount> sizes = DrawnMeshSizes();
        const struct {
            const char* name;
            std::int64_t vertices, triangles;
        } expected[] = {{"floor", 16, 18}, {"surface", 10, 15}, {"sphere", c.sphere, 12},
                        {"cylinder", c.cylinder, 48}, {"torus", c.torus, 18}};
        for (int i = 0; i < kSceneMeshCount; i++) {
            EXPECT_STREQ(sizes[i].name, expected[i].name);
            EXPECT_EQ(sizes[i].vertices, expected[i].vertices) << expected[i].name;
            EXPECT_EQ(sizes[i].triangles, expected[i].triangles) << expected[i].name;
        }
    }
}

// The seams (s = 0 at column 0) face -z; from yaw pi the viewer is on that
// side, so each shape drawn alone shows the magenta column at s = 0 and the
// blue one at s = 1.
TEST_F(UvCheckerProgramTest, EachShapeShowsBothSeamColoursFromTheSeamSide)
{
    SetUpScene(ShippedShaderFile());
    OffscreenFramebuffer target(width, height);
    ASSERT_TRUE(target.Complete());

    CarryOut(SetViewerYaw(3.14159) | SetViewerDistance(25.0) | SetFillMode(true) | SetUvChecker(true));
    OnResize(nullptr, width, height);
    ASSERT_TRUE(UvCheckerActive());
    glEnable(GL_DEPTH_TEST);

    const Matrix4d group = ShapeGroupTransform(viewMatrix);
    const struct {
        const char* name;
        GlGeomBase* shape;
        Matrix4d modelview;
        void (*draw)();
    } shapes[] = {
        {"bar", &uvCylinderShape, BarModelview(group, false), [] { uvCylinderShape.Draw(); }},
        {"ring", &uvTorusShape, RingModelview(group), [] { uvTorusShape.Draw(); }},
        {"ellipsoid", &uvSphereShape, EllipsoidModelview(group, 0.0), [] { uvSphereShape.Draw(); }},
    };
    // Drawing the whole group once brings the textured copies to the scene's
    // counts and leaves the checker program in use.
    DrawUvCheckedShapes(false);
    const GLint modelviewLoc = glGetUniformLocation(checkerProgram.handle, "modelviewMatrix");
    for (const auto& s : shapes) {
        SCOPED_TRACE(s.name);
        const float black[4] = {0, 0, 0, 0};
        const float far = 1.0f;
        glClearBufferfv(GL_COLOR, 0, black);
        glClearBufferfv(GL_DEPTH, 0, &far);
        glUniformMatrix4fv(modelviewLoc, 1, GL_FALSE, s.modelview.ToFloats());
        s.draw();
        const std::vector<unsigned char> rgb = target.ReadRgb();
        int magenta = 0, blue = 0;
        for (size_t i = 0; i < rgb.size(); i += 3) {
            const int r = rgb[i], g = rgb[i + 1], b = rgb[i + 2];
            // Light and dark squares of each seam column (unlit: exact).
            magenta += (r == b && r >= 127 && g == 0) ? 1 : 0;
            blue += (r == 0 && b >= 127 && std::abs(2 * g - 4 * b / 5) <= 2) ? 1 : 0;
        }
        EXPECT_GT(magenta, 10);
        EXPECT_GT(blue, 10);
    }
}

}  // namespace
