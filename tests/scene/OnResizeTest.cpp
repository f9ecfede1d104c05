/*
 * Drives the resize callback on a real context and reads the results back from GL. SetUpScene has
 * to run first, since it builds the programs whose handles and uniform locations are checked. Each
 * expected matrix comes from FrustumProjection for the same size, so these tests cover the upload
 * and ProjectionTest covers the values.
 */
#include "scene/Projection.h"

#include "scene/AppState.h"
#include "scene/LitProgram.h"
#include "scene/SceneObjects.h"
#include "tests/support/ProgramsUnderTest.h"
#include "tests/support/SceneGlTest.h"

#include <GL/glew.h>

namespace {

class OnResizeTest : public SceneGlTest {
protected:
    static void ExpectProjection(GLuint program, GLint location, int width, int height)
    {
        float uploaded[16];
        glGetUniformfv(program, location, uploaded);
        const Matrix4d expected = FrustumProjection(width, height);
        // Exact equality holds because the expected double is narrowed to float just as the
        // uniform stores it; comparing by index also catches a transposed upload.
        for (int i = 0; i < 16; i++) {
            EXPECT_EQ(uploaded[i], static_cast<float>(expected.m[i])) << "entry " << i;
        }
    }
};

TEST_F(OnResizeTest, SetsTheViewportAndLoadsTheSameProjectionIntoBothPrograms)
{
    SetUpScene(ShippedShaderFile());
    const struct {
        int width, height;
    } sizes[] = {{800, 600}, {1600, 600}, {800, 1200}, {1600, 600}, {0, 0}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        testing::internal::CaptureStdout();
        OnResize(nullptr, size.width, size.height);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // no GL error
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], size.width);
        EXPECT_EQ(viewport[3], size.height);
        ExpectProjection(plainProgram.handle, plainProgram.projection, size.width, size.height);
        ExpectProjection(normalsProgram.handle, normalsProgram.projection, size.width, size.height);
    }
}

TEST_F(OnResizeTest, AProgramThatWasNotBuiltIsSkippedAndTheOtherStillServed)
{
    SetUpScene(WithoutBlock(ShippedShaderFile(), "geomShaderNormals"));
    ASSERT_EQ(normalsProgram.handle, 0u);
    testing::internal::CaptureStdout();
    OnResize(nullptr, 1920, 1080);
    // Setting a uniform with no valid program in use raises a GL error, so silence shows the
    // unbuilt program was skipped.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ExpectProjection(plainProgram.handle, plainProgram.projection, 1920, 1080);
}

// The lit program is built after start-up, so it takes the projection in
// force at its build, and then follows every resize like the others.
TEST_F(OnResizeTest, TheLitProgramGetsTheProjectionWhenBuiltAndOnEveryResize)
{
    SetUpScene(ShippedShaderFile());
    // Resized before the build to a shape unlike the 800x600 start, so a lit program given the
    // start-up projection would fail the first check.
    OnResize(nullptr, 800, 1200);
    ASSERT_TRUE(BuildLitProgram());
    ExpectProjection(litProgram.handle, litProgram.projection, 800, 1200);
    OnResize(nullptr, 1600, 600);
    ExpectProjection(litProgram.handle, litProgram.projection, 1600, 600);
    ExpectProjection(plainProgram.handle, plainProgram.projection, 1600, 600);
}

}  // namespace
