/*
 * Runs ReloadScenePrograms against real GL programs and checks what a good or a failed reload
 * leaves behind. The fixture first builds the scene from the shipped shader file, so a test starts
 * with working plain and normals programs, but no lit one yet. A test then writes its own variant
 * of Lumivex.glsl, reloads with the console captured, and compares handles, uniform locations,
 * program status and messages. The programs are globals, so whatever a test wants to compare has
 * to be read before the reload. The file is opened by its bare name, so the working directory has
 * to be the one dir writes to.
 */
#include "scene/ScenePrograms.h"

#include "scene/AppState.h"
#include "scene/LitProgram.h"
#include "scene/ProgramStatus.h"
#include "scene/Projection.h"
#include "scene/SceneObjects.h"
#include "tests/support/ProgramsUnderTest.h"
#include "tests/support/SceneGlTest.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Replaces the first occurrence of from and no later one. If the text is not found, the test fails
// and the input comes back unchanged, so rewording the shipped shaders shows up here and not as a
// puzzling result further on. EXPECT is used because gtest's ASSERT macros need a function that
// returns void.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The shipped file with every program's uniforms declared in another order,
// and an extra active uniform in front, so that no location can stay the same
// by chance.
std::string ReorderedUniforms()
{
    std::string glsl = ShippedShaderFile();
    glsl = Replaced(glsl, "uniform mat4 projectionMatrix;\nuniform mat4 modelviewMatrix;\n",
                    "uniform float lumivexTestPad;\nuniform mat4 modelviewMatrix;\nuniform mat4 projectionMatrix;\n");
    // The pad has to take part in the result: a GLSL compiler may drop a uniform that nothing
    // uses, and it would then take up no location.
    glsl = Replaced(glsl, "gl_Position = ", "gl_Position = lumivexTestPad * ");
    // The first replacement dealt with the place where projectionMatrix is followed by
    // modelviewMatrix. This one swaps the pair where it is followed by drawEdges.
    glsl = Replaced(glsl, "uniform mat4 projectionMatrix;\nuniform int drawEdges;",
                    "uniform int drawEdges;\nuniform mat4 projectionMatrix;");
    return glsl;
}

// Makes a lit fragment shader that compiles but has no entry point, so the failure comes at the
// link step.
std::string LitFragmentWithoutMain(std::string glsl)
{
    // The search for main starts at the header of the lit block, which leaves the main of any
    // block before it alone. If the header is missing, the inner find gives npos, the outer one
    // then finds nothing either, and the expectation below fails.
    const size_t at = glsl.find("void main()", glsl.find("#beginglsl fragmentshader fragmentShader_Lit"));
    EXPECT_NE(at, std::string::npos);
    // 11 is the length of "void main()", so the old signature is replaced whole.
    return at == std::string::npos ? glsl : glsl.replace(at, 11, "void notMain()");
}

// Runs the action with both output streams captured. What went to stderr is returned, and what
// went to stdout is handed over through out if the caller wants it.
std::string Capture(const std::function<void()>& action, std::string* out = nullptr)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    action();
    // Fetched even when out is null, because this call is also what ends the capture. gtest allows
    // one stdout capture at a time, so one left open would break the next Capture.
    const std::string printed = testing::internal::GetCapturedStdout();
    if (out != nullptr) {
        *out = printed;
    }
    return testing::internal::GetCapturedStderr();
}

class SceneProgramsReloadTest : public SceneGlTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns from that function alone. The macro passes it
        // on, so no scene is built on a context that did not come up.
        ASSERT_NO_FATAL_FAILURE(SceneGlTest::SetUp());
        SetUpScene(ShippedShaderFile());
        OnResize(nullptr, 1600, 600);
    }

    // Reads a uniform back from GL. The count must cover the whole uniform, 16 for a mat4, since
    // glGetUniformfv is not told how large the buffer is. The values start at -99, so if GL
    // refuses the query and writes nothing, the comparison fails.
    static std::vector<float> UniformFloats(GLuint program, GLint location, int count)
    {
        std::vector<float> values(static_cast<size_t>(count), -99.0f);
        glGetUniformfv(program, location, values.data());
        return values;
    }
};

// Uniform values belong to a program object and are lost with it. A reload therefore has to look
// up the locations again and send the projection and the culling switch to the new programs.
TEST_F(SceneProgramsReloadTest, NewProgramsGetFreshLocationsTheProjectionAndTheCullingState)
{
    const GLuint oldPlain = plainProgram.handle, oldNormals = normalsProgram.handle;
    const GLint oldProjLocPlain = plainProgram.projection, oldProjLocNormals = normalsProgram.projection;
    // Assigned directly, without a key press, so it is up to the reload to bring the value to the
    // new normals program, where it is read back as 0 at the end.
    cullEnabled = false;
    dir.Write("Lumivex.glsl", ReorderedUniforms());

    std::string out;
    const std::string err = Capture([] { EXPECT_TRUE(ReloadScenePrograms("Lumivex.glsl")); }, &out);
    EXPECT_EQ(err, "");
    EXPECT_EQ(out, "Reloaded the shaders from Lumivex.glsl.\n");

    // GL keeps a program that is deleted while in use until it is no longer current, so this also
    // shows that neither old program is still bound. As the new handles are valid below, they must
    // differ from the old ones.
    EXPECT_FALSE(glIsProgram(oldPlain));
    EXPECT_FALSE(glIsProgram(oldNormals));
    ASSERT_TRUE(glIsProgram(plainProgram.handle));
    ASSERT_TRUE(glIsProgram(normalsProgram.handle));
    const struct {
        GLuint program;
        GLint location;
        const char* name;
    } uniforms[] = {
        {plainProgram.handle, plainProgram.projection, "projectionMatrix"},
        {plainProgram.handle, plainProgram.modelview, "modelviewMatrix"},
        {normalsProgram.handle, normalsProgram.projection, "projectionMatrix"},
        {normalsProgram.handle, normalsProgram.modelview, "modelviewMatrix"},
        {normalsProgram.handle, NormalsSwitches().drawEdges, "drawEdges"},
        {normalsProgram.handle, NormalsSwitches().cullBackFaces, "cullBackFaces"},
    };
    for (const auto& u : uniforms) {
        // Checked first because glGetUniformLocation also answers -1 for a name it does not know,
        // and two values of -1 would agree in the next line.
        EXPECT_NE(u.location, -1) << u.name;
        EXPECT_EQ(u.location, glGetUniformLocation(u.program, u.name)) << u.name;
    }
    // The reordering moved them, so stale locations would not pass.
    EXPECT_TRUE(plainProgram.projection != oldProjLocPlain || normalsProgram.projection != oldProjLocNormals);
    const float* expected = projMatrix.ToFloats();
    const std::vector<float> projection(expected, expected + 16);
    EXPECT_EQ(UniformFloats(plainProgram.handle, plainProgram.projection, 16), projection);
    EXPECT_EQ(UniformFloats(normalsProgram.handle, normalsProgram.projection, 16), projection);
    // Starts at -1, so the 0 expected below has to come from GL.
    GLint cull = -1;
    glGetUniformiv(normalsProgram.handle, NormalsSwitches().cullBackFaces, &cull);
    EXPECT_EQ(cull, 0);
}

// A broken, missing or unreadable file leaves the running programs, and
// their locations, exactly as they were; it says what the same file says at
// start-up.
TEST_F(SceneProgramsReloadTest, AFailedReloadKeepsTheRunningPrograms)
{
    const GLuint plain = plainProgram.handle, normals = normalsProgram.handle;
    const GLint locations[] = {plainProgram.projection, plainProgram.modelview, normalsProgram.projection, normalsProgram.modelview,
                               NormalsSwitches().drawEdges, NormalsSwitches().cullBackFaces};
    // Without the equals sign the assignment is a syntax error in the vertex shader of the plain
    // program. The normals program still builds, yet the old pair stays together.
    const std::string broken = Replaced(ShippedShaderFile(), "gl_Position =", "gl_Position");
    const char* const fileStates[] = {"broken", "missing", "directory"};
    for (const char* state : fileStates) {
        SCOPED_TRACE(state);
        // Clears away the shipped file or what the previous round left. For "missing" this is all
        // the preparation there is.
        std::remove("Lumivex.glsl");
        if (std::string(state) == "broken") {
            dir.Write("Lumivex.glsl", broken);
        } else if (std::string(state) == "directory") {
            ASSERT_TRUE(std::filesystem::create_directory("Lumivex.glsl"));
        }
        std::string out;
        const std::string err = Capture([] { EXPECT_FALSE(ReloadScenePrograms("Lumivex.glsl")); }, &out);
        EXPECT_NE(err, "");
        EXPECT_EQ(out, "");
        // Tells how the last build went and not whether programs exist: it is false here while
        // both old handles are still valid.
        EXPECT_FALSE(SceneProgramsBuilt());
        EXPECT_EQ(plainProgram.handle, plain);
        EXPECT_EQ(normalsProgram.handle, normals);
        EXPECT_TRUE(glIsProgram(plain));
        EXPECT_TRUE(glIsProgram(normals));
        const GLint now[] = {plainProgram.projection, plainProgram.modelview, normalsProgram.projection, normalsProgram.modelview,
                             NormalsSwitches().drawEdges, NormalsSwitches().cullBackFaces};
        EXPECT_TRUE(std::equal(std::begin(now), std::end(now), std::begin(locations)));
        // Removes the directory of the last round, so that a file of the same name can be written
        // after the loop. In the other rounds it fails without effect, as rmdir does not remove
        // files and accepts a missing path with an error.
        rmdir("Lumivex.glsl");
    }
    // Fixed again: built anew.
    dir.Write("Lumivex.glsl", ShippedShaderFile());
    Capture([] { EXPECT_TRUE(ReloadScenePrograms("Lumivex.glsl")); });
    EXPECT_TRUE(SceneProgramsBuilt());
    EXPECT_NE(plainProgram.handle, plain);
}

// Broken saves of every kind, alternating with good ones, leave exactly the
// objects one good reload leaves: nothing that failed stays alive.
TEST_F(SceneProgramsReloadTest, FailedReloadsLeaveNoShaderOrProgramBehind)
{
    const std::string shipped = ShippedShaderFile();
    const std::string broken[] = {
        // compiled twice per build, once for each program
        Replaced(shipped, "outputColor = vec4(fragColor, 1.0);", "outputColor = vec4(fragColor, 1.0)"),
        Replaced(shipped, "const float shininess = 16.0;", "const float shininess = 16.0 +;"),
        Replaced(shipped, "#beginglsl geometryshader geomShaderNormals", "#beginglsl geometryshader geomShaderNormal"),
        // compiles, but the lit program does not link: no main
        LitFragmentWithoutMain(shipped),
    };
    dir.Write("Lumivex.glsl", shipped);
    Capture([] { EXPECT_TRUE(ReloadScenePrograms("Lumivex.glsl")); });
    // The baseline is taken after a reload and not after start-up, because a reload also builds
    // the lit program, which adds objects of its own.
    const int afterOneGoodReload = LiveShadersAndPrograms();
    // Twenty rounds with round % 4 use each of the four breakages five times, so even one object
    // left behind by one kind of failure would add up to a clear difference.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        dir.Write("Lumivex.glsl", broken[round % 4]);
        Capture([] { EXPECT_FALSE(ReloadScenePrograms("Lumivex.glsl")); });
        dir.Write("Lumivex.glsl", shipped);
        Capture([] { EXPECT_TRUE(ReloadScenePrograms("Lumivex.glsl")); });
    }
    EXPECT_EQ(LiveShadersAndPrograms(), afterOneGoodReload);
}

// A typo in the lit block, with lighting never turned on: the reload builds
// the lit program anyway and says that it failed, the others are replaced,
// lighting stays off and L no longer finds a lit program to turn on.
TEST_F(SceneProgramsReloadTest, ALitBlockTypoFailsTheReloadWithoutLighting)
{
    // The misspelt name is undeclared, so the lit fragment shader does not compile, while the
    // plain and normals programs do not use that block.
    const std::string typo = Replaced(ShippedShaderFile(), "max(dot(normal, toLight)", "max(dot(normal, toLigh)");
    const GLuint plain = plainProgram.handle;
    dir.Write("Lumivex.glsl", typo);
    std::string out;
    const std::string err = Capture([] { EXPECT_FALSE(ReloadScenePrograms("Lumivex.glsl")); }, &out);
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find("\n   Above errors from compiling: fragmentShader_Lit.\nLumivex.glsl:228:"), std::string::npos)
        << err;
    EXPECT_EQ(err.find("looked for"), std::string::npos) << "the file was found and read";
    const std::string failed = "Lumivex.glsl: the lit program did not build; there is none, so lighting stays off.\n";
    // The sizes are unsigned: with a shorter text the subtraction below would wrap around and
    // substr would throw. The same guard stands before the other comparisons of a message's end.
    ASSERT_GE(err.size(), failed.size());
    EXPECT_EQ(err.substr(err.size() - failed.size()), failed);
    EXPECT_NE(plainProgram.handle, plain) << "the plain and normals programs built and replace the old ones";
    EXPECT_FALSE(litShading);
    EXPECT_EQ(litProgram.handle, 0u);
    EXPECT_EQ(StatusOfProgram(kPlainProgram).state, ProgramState::Built);
    EXPECT_EQ(StatusOfProgram(kNormalsProgram).state, ProgramState::Built);
    EXPECT_EQ(StatusOfProgram(kLitProgram).state, ProgramState::Failed);
    // rfind with position 0 can match at the start alone, so a result of 0 means "begins with".
    EXPECT_EQ(StatusOfProgram(kLitProgram).firstError.rfind("Lumivex.glsl:228:", 0), 0u)
        << StatusOfProgram(kLitProgram).firstError;
    // Null stands for no error, as the end of this test shows, so the pointer has to be checked
    // before it is read.
    ASSERT_NE(FirstShaderFileError(), nullptr);
    EXPECT_EQ(*FirstShaderFileError(), StatusOfProgram(kLitProgram).firstError);
    EXPECT_EQ(Capture([] { EXPECT_FALSE(EnsureLitProgram()); }), "") << "reported once, at the save";

    // Fixed: every program builds, lighting is still off but L now has its program.
    dir.Write("Lumivex.glsl", ShippedShaderFile());
    EXPECT_EQ(Capture([] { EXPECT_TRUE(ReloadScenePrograms("Lumivex.glsl")); }, &out), "");
    EXPECT_EQ(out, "Reloaded the shaders from Lumivex.glsl.\n");
    EXPECT_FALSE(litShading);
    EXPECT_NE(litProgram.handle, 0u);
    EXPECT_EQ(StatusOfProgram(kLitProgram).state, ProgramState::Built);
    EXPECT_EQ(FirstShaderFileError(), nullptr);
    EXPECT_TRUE(EnsureLitProgram());
}

// The "looked for" line only where it helps: a missing block or file, not a
// file that was read and fails to compile.
TEST_F(SceneProgramsReloadTest, SaysWhereTheFileIsLookedForOnlyWhenABlockIsMissing)
{
    const std::string shipped = ShippedShaderFile();
    const struct {
        const char* what;
        std::string glsl;  // empty: no file
        bool hinted;
        const char* said;        // on the console
        const char* failedLine;  // the console's last line
        const char* firstError;  // its start, as the panel and the banner show it
    } cases[] = {
        {"a syntax error", Replaced(shipped, "gl_Position =", "gl_Position"), false, "\nLumivex.glsl:25:",
         "Lumivex.glsl: the plain program did not build; the last good one stays, and so does the last good normals "
         "program.\n",
         "Lumivex.glsl:25:"},
        // The banner and the panel name the block and who needs it; the
        // console keeps the manager's words.
        {"no geometry block",
         Replaced(shipped, "#beginglsl geometryshader geomShaderNormals", "#beginglsl geometryshader other"), true,
         "GlShaderMgr::CompileShader: No shader with name 'geomShaderNormals.\n"
         "Lumivex: the shader file Lumivex.glsl is looked for in the working directory",
         "Lumivex.glsl: the normals program did not build; the last good one stays, and so does the last good plain "
         "program.\n",
         "Lumivex.glsl: error: the block geomShaderNormals is missing; the normals program needs it"},
        {"no fragment block, which both need",
         Replaced(shipped, "#beginglsl fragmentshader fragmentShader_simple", "#beginglsl fragmentshader other"), true,
         "GlShaderMgr::CompileShader: No shader with name 'fragmentShader_simple.\n",
         "Lumivex.glsl: the plain program did not build; the last good one stays; the normals program did not build; "
         "the last good one stays.\n",
         "Lumivex.glsl: error: the block fragmentShader_simple is missing; the plain program needs it"},
        // The lit program was built by the reloads before, so it is missed too.
        {"no file", "", true, "GlShaderMgr::LoadShaderSource: Failed to open shader source file Lumivex.glsl.\n",
         "Lumivex.glsl: the plain program did not build; the last good one stays; the normals program did not build; "
         "the last good one stays; the lit program did not build; the last good one stays.\n",
         "GlShaderMgr::LoadShaderSource: Failed to open shader source file Lumivex.glsl."},
    };
    // The cases run in order on one scene, and the first three already build the lit program,
    // which the last one counts on. The expected last lines also show that the plain and normals
    // programs are replaced as a pair: if one fails, the good build of the other is not taken
    // over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove("Lumivex.glsl");
        if (!c.glsl.empty()) {
            dir.Write("Lumivex.glsl", c.glsl);
        }
        const std::string err = Capture([] { EXPECT_FALSE(ReloadScenePrograms("Lumivex.glsl")); });
        // Compares two truth values, so a hint that is printed where it does not help fails just
        // like one that is missing.
        EXPECT_EQ(err.find("is looked for in the working directory") != std::string::npos, c.hinted) << err;
        EXPECT_NE(err.find(c.said), std::string::npos) << err;
        const std::string failed = c.failedLine;
        ASSERT_GE(err.size(), failed.size()) << err;
        EXPECT_EQ(err.substr(err.size() - failed.size()), failed) << err;
        ASSERT_NE(FirstShaderFileError(), nullptr);
        EXPECT_EQ(FirstShaderFileError()->rfind(c.firstError, 0), 0u) << *FirstShaderFileError();
    }
    // Reads the state left by the last round, so the case without a file has to stay last in the
    // table.
    EXPECT_EQ(StatusOfProgram(kLitProgram).firstError, *FirstShaderFileError()) << "the lit one misses its file too";
}

}  // namespace
