/*
 * Draws single frames against a live GL context and checks them by reading state back: the
 * animation phase, uniforms held by the programs, the program left in use and the number of
 * primitives sent. The render state is set through globals such as normalsMode, litShading and
 * animPhase, which DrawFrame reads, so each test sets them before its frame. Scene and viewport
 * must be set up first, since the program handles and uniform locations come from there. Standard
 * output is captured around many of the frames, because GL errors are reported on it.
 */
#include "app/FrameLoop.h"

#include "app/KeyControls.h"
#include "scene/AppState.h"
#include "scene/LitProgram.h"
#include "scene/Projection.h"
#include "scene/SceneDraw.h"
#include "scene/SceneObjects.h"
#include "scene/ScenePrograms.h"
#include "tests/support/ProgramsUnderTest.h"
#include "tests/support/SceneGlTest.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <vector>

namespace {

class FrameLoopTest : public SceneGlTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns only from that function; without the macro the
        // scene would still be set up after it.
        ASSERT_NO_FATAL_FAILURE(SceneGlTest::SetUp());
        SetUpScene(ShippedShaderFile());
        OnResize(nullptr, 64, 64);
    }
    // Zeros mark "nothing uploaded since". glUniformMatrix4fv writes to the program in use, hence
    // the glUseProgram, and that program stays in use afterwards.
    static void ClearModelview(GLuint program, GLint location)
    {
        const float zeros[16] = {};
        glUseProgram(program);
        glUniformMatrix4fv(location, 1, GL_FALSE, zeros);
    }
    // Starts from -1s, so a query that fails and writes nothing gives neither the zeros of
    // ClearModelview nor a real modelview.
    static std::vector<float> Modelview(GLuint program, GLint location)
    {
        std::vector<float> values(16, -1.0f);
        glGetUniformfv(program, location, values.data());
        return values;
    }
    static std::vector<float> Floats(const Matrix4d& m)
    {
        const float* f = m.ToFloats();
        return std::vector<float>(f, f + 16);
    }
    // Starts at -1, which is neither switch value, so a failed query cannot pass for on or off.
    static GLint DrawEdges()
    {
        GLint value = -1;
        glGetUniformiv(normalsProgram.handle, NormalsSwitches().drawEdges, &value);
        return value;
    }
};

// Mode 2 draws two passes: advancing per pass instead of per frame would give 0.52 there, not
// 0.51.
TEST_F(FrameLoopTest, ARunningAnimationAdvancesOncePerFrameInEveryMode)
{
    for (int mode : {0, 1, 2}) {
        normalsMode = mode;
        animPhase = 0.5;
        testing::internal::CaptureStdout();
        DrawFrame();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "mode " << mode;
        EXPECT_NEAR(animPhase, 0.51, 1e-12) << "mode " << mode;
    }
}

// The ellipsoid is the last object a pass uploads a modelview for, so after a
// frame each program's modelview uniform holds the ellipsoid's of its pass.
TEST_F(FrameLoopTest, BothPassesOfModeTwoDrawTheEllipsoidAtTheFramesOnePhase)
{
    normalsMode = 2;
    const Matrix4d group = ShapeGroupTransform(viewMatrix);
    for (int frame = 1; frame <= 3; frame++) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        // Uniforms keep their values between frames, so without clearing, a pass that uploaded
        // nothing could go unnoticed behind an older matrix.
        ClearModelview(normalsProgram.handle, normalsProgram.modelview);
        ClearModelview(plainProgram.handle, plainProgram.modelview);
        DrawFrame();
        EXPECT_NEAR(animPhase, 0.01 * frame, 1e-12);
        // Uses animPhase as it stands after the frame, so the phase must advance before both
        // passes draw: frame 1 draws at 0.01, not at 0.
        const std::vector<float> expected = Floats(EllipsoidModelview(group, animPhase));
        EXPECT_EQ(Modelview(normalsProgram.handle, normalsProgram.modelview), expected) << "normals pass";
        EXPECT_EQ(Modelview(plainProgram.handle, plainProgram.modelview), expected) << "plain pass";
    }
}

TEST_F(FrameLoopTest, OneSingleStepPressAdvancesOneFrameOnly)
{
    normalsMode = 2;
    for (int press = 1; press <= 2; press++) {
        ApplyKey(GLFW_KEY_S, 0);
        // One press has to last for exactly one of these three frames: the phase stays at 0.01
        // after the first press, where a running animation would reach 0.03.
        for (int frame = 0; frame < 3; frame++) {
            DrawFrame();
        }
        EXPECT_NEAR(animPhase, 0.01 * press, 1e-12) << "press " << press;
        EXPECT_FALSE(animRunning);
    }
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

// Set up from a shader file that is missing or lacks a block: the passes
// whose program was built draw, the others are skipped without a GL error,
// and the culling key leaves a missing normals program alone.
struct MissingProgramCase {
    // Becomes the end of the generated test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    const char* missingBlock;  // null: no shader file at all
    bool plain;                // whether each program is built
    bool normals;
};

class MissingProgramFrameTest : public SceneGlTest, public testing::WithParamInterface<MissingProgramCase> {
protected:
    // Primitives one frame in `mode` sends down the pipeline.
    static GLuint PrimitivesDrawn(int mode)
    {
        normalsMode = mode;
        GLuint query = 0;
        glGenQueries(1, &query);
        // The query counts primitives before clipping and face culling, so the count shows whether
        // a pass drew, whatever ends up visible.
        glBeginQuery(GL_PRIMITIVES_GENERATED, query);
        testing::internal::CaptureStdout();
        DrawFrame();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "mode " << mode;
        glEndQuery(GL_PRIMITIVES_GENERATED);
        GLuint count = 0;
        // Waits until the GPU has finished counting.
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &count);
        glDeleteQueries(1, &query);
        return count;
    }
};

TEST_P(MissingProgramFrameTest, PassesWithAProgramDrawAndTheOthersAreSkippedQuietly)
{
    const MissingProgramCase& c = GetParam();
    if (c.missingBlock != nullptr) {
        SetUpScene(WithoutBlock(ShippedShaderFile(), c.missingBlock));
    } else {
        SetUpScene(nullptr);
    }
    OnResize(nullptr, 64, 64);
    ASSERT_EQ(plainProgram.handle != 0, c.plain);
    ASSERT_EQ(normalsProgram.handle != 0, c.normals);

    const GLuint plainMode = PrimitivesDrawn(0);
    EXPECT_EQ(plainMode > 0, c.plain) << plainMode;
    EXPECT_EQ(PrimitivesDrawn(1) > 0, c.normals);
    const GLuint bothPasses = PrimitivesDrawn(2);
    if (c.normals) {
        // Mode 2 adds the normals pass to the plain one. Without the plain program, plainMode is 0
        // and the normals pass alone makes the difference.
        EXPECT_GT(bothPasses, plainMode);
    } else {
        EXPECT_EQ(bothPasses, plainMode);  // the plain pass alone, or nothing
    }

    // Culling starts enabled, so the key press has to turn it off.
    glEnable(GL_CULL_FACE);
    GLint before = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &before);
    testing::internal::CaptureStdout();
    OnKey(Window(), GLFW_KEY_C, 0, GLFW_PRESS, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    GLint after = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &after);
    // With a normals program the key leaves that one in use; without one, the program in use
    // before the press must still be current.
    EXPECT_EQ(static_cast<GLuint>(after), c.normals ? normalsProgram.handle : static_cast<GLuint>(before));
}

INSTANTIATE_TEST_SUITE_P(ShaderFiles, MissingProgramFrameTest,
                         testing::Values(MissingProgramCase{"NoFile", nullptr, false, false},
                                         MissingProgramCase{"NoGeometryBlock", "geomShaderNormals", true, false},
                                         MissingProgramCase{"NoPlainVertexBlock", "vertexShader_PosColorOnly2",
                                                            false, true}),
                         [](const testing::TestParamInfo<MissingProgramCase>& info) { return info.param.name; });

// Lighting stands in for the plain pass only: the program left in use is the
// one of the frame's last pass, and only the lit pass takes a normal matrix.
TEST_F(FrameLoopTest, LightingReplacesThePlainPassAndLeavesTheNormalsPassAlone)
{
    // Has to come before the table, which copies the program handles when it is initialised.
    ASSERT_TRUE(BuildLitProgram());
    const struct {
        bool lit;
        int mode;
        GLuint lastProgram;
        bool normalMatrixUploaded;
    } cases[] = {
        {true, 0, litProgram.handle, true},   {true, 1, normalsProgram.handle, false},
        {true, 2, litProgram.handle, true},   {false, 0, plainProgram.handle, false},
        {false, 2, plainProgram.handle, false},
    };
    const float zeros[9] = {};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "lit " << c.lit << ", mode " << c.mode);
        litShading = c.lit;
        normalsMode = c.mode;
        // Zeroes the matrix for each case, or the upload of an earlier lit case would still be
        // there. It also leaves the lit program in use, so the unlit cases pass only if the frame
        // switches programs.
        glUseProgram(litProgram.handle);
        glUniformMatrix3fv(litProgram.normalMatrix, 1, GL_FALSE, zeros);
        testing::internal::CaptureStdout();
        DrawFrame();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // no GL error
        GLint current = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &current);
        EXPECT_EQ(static_cast<GLuint>(current), c.lastProgram);
        float normalMatrix[9];
        glGetUniformfv(litProgram.handle, litProgram.normalMatrix, normalMatrix);
        // Still all zeros means the frame uploaded no normal matrix.
        EXPECT_EQ(std::equal(normalMatrix, normalMatrix + 9, zeros), !c.normalMatrixUploaded);
    }
}

}  // namespace
