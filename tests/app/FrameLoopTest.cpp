#include "app/FrameLoop.h"

#include "core/AppState.h"
#include "scene/LitProgram.h"
#include "scene/Projection.h"
#include "scene/SceneObjects.h"
#include "tests/support/SceneGlTest.h"

#include <GL/glew.h>

namespace {

class FrameLoopTest : public SceneGlTest {
protected:
    void SetUp() override
    {
        SceneGlTest::SetUp();
        SetUpScene(ShippedShaderFile());
        OnResize(nullptr, 64, 64);
    }
    static GLint DrawEdges()
    {
        GLint value = -1;
        glGetUniformiv(programNormals, drawEdgesLoc, &value);
        return value;
    }
};

TEST_F(FrameLoopTest, EachPassAdvancesARunningAnimationOnce)
{
    const struct {
        int mode;
        double advance;
    } cases[] = {{0, 0.01}, {1, 0.01}, {2, 0.02}};
    for (const auto& c : cases) {
        normalsMode = c.mode;
        animPhase = 0.5;
        testing::internal::CaptureStdout();
        DrawFrame();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "mode " << c.mode;
        EXPECT_NEAR(animPhase, 0.5 + c.advance, 1e-12) << "mode " << c.mode;
    }
}

TEST_F(FrameLoopTest, APendingSingleStepIsTakenByTheFirstPassOnly)
{
    normalsMode = 2;
    singleStep = true;
    animRunning = true;
    DrawFrame();
    EXPECT_DOUBLE_EQ(animPhase, 0.01);
    EXPECT_FALSE(animRunning);
    DrawFrame();
    EXPECT_DOUBLE_EQ(animPhase, 0.01);
}

TEST_F(FrameLoopTest, NormalsPassesSetDrawEdges)
{
    normalsMode = 1;
    DrawFrame();
    EXPECT_EQ(DrawEdges(), 1);
    normalsMode = 2;
    DrawFrame();
    EXPECT_EQ(DrawEdges(), 0);
    normalsMode = 0;  // the plain pass leaves it alone
    DrawFrame();
    EXPECT_EQ(DrawEdges(), 0);
}

// Lighting stands in for the plain pass only: the program left in use is the
// one of the frame's last pass, and only the lit pass takes a normal matrix.
TEST_F(FrameLoopTest, LightingReplacesThePlainPassAndLeavesTheNormalsPassAlone)
{
    ASSERT_TRUE(BuildLitProgram());
    const struct {
        bool lit;
        int mode;
        GLuint lastProgram;
        int normalMatrixLoc;
    } cases[] = {
        {true, 0, programLit, normalMatrixLocLit},   {true, 1, programNormals, -1},
        {true, 2, programLit, normalMatrixLocLit},   {false, 0, programPlain, -1},
        {false, 2, programPlain, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "lit " << c.lit << ", mode " << c.mode);
        litShading = c.lit;
        normalsMode = c.mode;
        testing::internal::CaptureStdout();
        DrawFrame();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // no GL error
        GLint current = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &current);
        EXPECT_EQ(static_cast<GLuint>(current), c.lastProgram);
        EXPECT_EQ(currentNormalMatrixLoc, c.normalMatrixLoc);
    }
}

}  // namespace
