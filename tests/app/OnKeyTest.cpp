/*
 * Runs the real key callback, OnKey, against a live GL context and checks what reaches GL, the
 * window and the console. SetUpScene comes first, because the follow-ups of a key work on linked
 * programs. The tests then send presses, repeats and releases by hand and read the result back
 * from GL queries, the view matrix, the close flag or captured output. Lighting has a second
 * fixture, which feeds in shader files whose lit program cannot be built.
 */
#include "app/KeyControls.h"

#include "scene/AppState.h"
#include "scene/LitProgram.h"
#include "scene/ProgramStatus.h"
#include "scene/SceneObjects.h"
#include "scene/ScenePrograms.h"
#include "shaders/GlShaderMgr.h"
#include "tests/support/ProgramsUnderTest.h"
#include "ui/ControlPanel.h"
#include "tests/support/SceneGlTest.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

namespace {

class OnKeyTest : public SceneGlTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp only returns from that function; this macro makes it
        // end here too, before any GL call is made without a context.
        ASSERT_NO_FATAL_FAILURE(SceneGlTest::SetUp());
        SetUpScene(ShippedShaderFile());
        // GL itself starts with culling off and filled polygons, while the application state
        // starts with culling on and wireframe. The two are brought in step so that the first
        // toggle really changes GL.
        glEnable(GL_CULL_FACE);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    }
    static GLint CullBackFaces()
    {
        // Neither 0 nor 1, so a query that writes nothing cannot pass for an answer.
        GLint value = -1;
        glGetUniformiv(normalsProgram.handle, NormalsSwitches().cullBackFaces, &value);
        return value;
    }
};

TEST_F(OnKeyTest, CullingKeyTogglesGlCullingAndTellsTheNormalsProgram)
{
    EXPECT_EQ(CullBackFaces(), 1);  // linked in step with culling, which starts on
    OnKey(Window(), GLFW_KEY_C, 0, GLFW_PRESS, 0);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(CullBackFaces(), 0);
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    // glUniform writes to the program in use, so the callback has to bind the normals program, and
    // it stays bound afterwards.
    EXPECT_EQ(static_cast<GLuint>(current), normalsProgram.handle);

    // A repeat counts like a press here, and Shift makes no difference to a toggle.
    OnKey(Window(), GLFW_KEY_C, 0, GLFW_REPEAT, GLFW_MOD_SHIFT);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(CullBackFaces(), 1);
}

TEST_F(OnKeyTest, WireframeKeyTogglesThePolygonMode)
{
    // Room for two values, as GL may report the front and back modes separately; the tests compare
    // the first.
    GLint mode[2];
    OnKey(Window(), GLFW_KEY_W, 0, GLFW_PRESS, 0);
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_FILL);
    OnKey(Window(), GLFW_KEY_W, 0, GLFW_RELEASE, 0);  // ignored
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_FILL);
    OnKey(Window(), GLFW_KEY_W, 0, GLFW_PRESS, 0);
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_LINE);
}

TEST_F(OnKeyTest, ViewKeysRebuildTheViewMatrixAndEscapeAsksToClose)
{
    const Matrix4d before = viewMatrix;
    OnKey(Window(), GLFW_KEY_HOME, 0, GLFW_PRESS, 0);
    EXPECT_EQ(cameraDistanceOffset, 0.2);
    EXPECT_NE(viewMatrix.m[14], before.m[14]);

    EXPECT_FALSE(glfwWindowShouldClose(Window()));
    OnKey(Window(), GLFW_KEY_ESCAPE, 0, GLFW_PRESS, 0);
    EXPECT_TRUE(glfwWindowShouldClose(Window()));
    glfwSetWindowShouldClose(Window(), GLFW_FALSE);
}

TEST_F(OnKeyTest, LightingKeyBuildsTheLitProgramOnTheFirstPressOnly)
{
    ASSERT_EQ(litProgram.handle, 0u);
    // Compared again at the end: three presses may add just one program, so switching lighting
    // back on must reuse the first build.
    const size_t linked = GlShaderMgr::linkedPrograms.size();
    OnKey(Window(), GLFW_KEY_L, 0, GLFW_PRESS, 0);
    EXPECT_TRUE(litShading);
    EXPECT_TRUE(glIsProgram(litProgram.handle));
    const GLuint built = litProgram.handle;
    OnKey(Window(), GLFW_KEY_L, 0, GLFW_PRESS, GLFW_MOD_SHIFT);
    EXPECT_FALSE(litShading);
    OnKey(Window(), GLFW_KEY_L, 0, GLFW_REPEAT, 0);
    EXPECT_TRUE(litShading);
    EXPECT_EQ(litProgram.handle, built);
    EXPECT_EQ(GlShaderMgr::linkedPrograms.size(), linked + 1);
}

// A lit program that cannot be built is reported at the first press; the
// key then leaves lighting off and says nothing more.
struct LitBuildFailure {
    // Also becomes the end of the test's name, so it may hold only letters and digits.
    const char* what;
    // A function and not a string, so the shader file is read when the test runs and not when its
    // parameters are listed.
    std::string (*glsl)();
    const char* err;
    bool hinted;             // where the file is looked for: only for a missing block
    const char* firstError;  // its start, as the panel and the banner show it
};

class OnKeyLitFailureTest : public SceneGlTest, public testing::WithParamInterface<LitBuildFailure> {};

TEST_P(OnKeyLitFailureTest, IsReportedOnceAndLeavesLightingOff)
{
    SetUpScene(GetParam().glsl());
    for (int press = 0; press < 3; press++) {
        SCOPED_TRACE(testing::Message() << "press " << press);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        OnKey(Window(), GLFW_KEY_L, 0, GLFW_PRESS, 0);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // no GL error
        if (press == 0) {
            EXPECT_NE(err.find(GetParam().err), std::string::npos) << err;
            // Compares two truth values, so the hint is required for a missing block and forbidden
            // for a compile error.
            EXPECT_EQ(err.find("is looked for in the working directory") != std::string::npos, GetParam().hinted)
                << err;
            const std::string off = "Lumivex.glsl: the lit program did not build; lighting goes off.\n";
            // Keeps the subtraction in the next line from wrapping round when the output is too
            // short.
            ASSERT_GE(err.size(), off.size());
            EXPECT_EQ(err.substr(err.size() - off.size()), off);
            EXPECT_EQ(StatusOfProgram(kLitProgram).state, ProgramState::Failed);
            // rfind with position 0 can match only at the start, so this asks whether the error
            // begins with the expected text.
            EXPECT_EQ(StatusOfProgram(kLitProgram).firstError.rfind(GetParam().firstError, 0), 0u)
                << StatusOfProgram(kLitProgram).firstError;
        } else {
            EXPECT_EQ(err, "");
        }
        EXPECT_FALSE(litShading);
        EXPECT_FALSE(LitShadingActive());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lighting, OnKeyLitFailureTest,
    testing::Values(
        LitBuildFailure{"MissingBlock", [] { return WithoutBlock(ShippedShaderFile(), "fragmentShader_Lit"); },
                        "GlShaderMgr::CompileShader: No shader with name 'fragmentShader_Lit.\n", true,
                        "Lumivex.glsl: error: the block fragmentShader_Lit is missing; the lit program needs it"},
        LitBuildFailure{"CompileError",
                        [] {
                            std::string glsl = ShippedShaderFile();
                            const std::string call = "normalize(eyeNormal)";
                            const size_t at = glsl.find(call);
                            if (at != std::string::npos) {
                                // GLSL has no function spelled this way, so the block is present
                                // but does not compile.
                                glsl.replace(at, call.size(), "normalise(eyeNormal)");
                            }
                            return glsl;
                        },
                        "   Above errors from compiling: fragmentShader_Lit.\n", false, "Lumivex.glsl:"}),
    [](const testing::TestParamInfo<LitBuildFailure>& info) { return std::string(info.param.what); });

// The panel's states are kept in variables and checked after the capture ends, since a failure
// message printed in between would land in the output that must be empty.
TEST_F(OnKeyTest, HShowsAndHidesThePanelOnPressOnlyAndPrintsNothing)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    OnKey(Window(), GLFW_KEY_H, 0, GLFW_PRESS, 0);
    const bool shown = ControlPanelVisible();
    // Unlike the culling and lighting keys, H ignores repeats, or holding it down would make the
    // panel flicker.
    OnKey(Window(), GLFW_KEY_H, 0, GLFW_REPEAT, 0);
    OnKey(Window(), GLFW_KEY_H, 0, GLFW_RELEASE, 0);
    const bool stillShown = ControlPanelVisible();
    OnKey(Window(), GLFW_KEY_H, 0, GLFW_PRESS, GLFW_MOD_SHIFT);
    const bool hidden = !ControlPanelVisible();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(shown);
    EXPECT_TRUE(stillShown);
    EXPECT_TRUE(hidden);
    ReleaseControlPanel();
}

}  // namespace
