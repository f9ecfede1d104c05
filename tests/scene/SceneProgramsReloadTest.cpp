#include "scene/ScenePrograms.h"

#include "core/AppState.h"
#include "scene/Projection.h"
#include "scene/SceneObjects.h"
#include "tests/support/SceneGlTest.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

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
    glsl = Replaced(glsl, "gl_Position = ", "gl_Position = lumivexTestPad * ");
    glsl = Replaced(glsl, "uniform mat4 projectionMatrix;\nuniform int drawEdges;",
                    "uniform int drawEdges;\nuniform mat4 projectionMatrix;");
    return glsl;
}

std::string Capture(const std::function<void()>& action, std::string* out = nullptr)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    action();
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
        SceneGlTest::SetUp();
        SetUpScene(ShippedShaderFile());
        OnResize(nullptr, 1600, 600);
    }

    static std::vector<float> UniformFloats(GLuint program, GLint location, int count)
    {
        std::vector<float> values(static_cast<size_t>(count), -99.0f);
        glGetUniformfv(program, location, values.data());
        return values;
    }
};

TEST_F(SceneProgramsReloadTest, NewProgramsGetFreshLocationsTheProjectionAndTheCullingState)
{
    const GLuint oldPlain = programPlain, oldNormals = programNormals;
    const GLint oldProjLocPlain = projLocPlain, oldProjLocNormals = projLocNormals;
    cullEnabled = false;
    dir.Write("Lumivex.glsl", ReorderedUniforms());

    std::string out;
    const std::string err = Capture([] { EXPECT_TRUE(ReloadScenePrograms("Lumivex.glsl")); }, &out);
    EXPECT_EQ(err, "");
    EXPECT_EQ(out, "Reloaded the shaders from Lumivex.glsl.\n");

    EXPECT_FALSE(glIsProgram(oldPlain));
    EXPECT_FALSE(glIsProgram(oldNormals));
    ASSERT_TRUE(glIsProgram(programPlain));
    ASSERT_TRUE(glIsProgram(programNormals));
    const struct {
        GLuint program;
        GLint location;
        const char* name;
    } uniforms[] = {
        {programPlain, projLocPlain, "projectionMatrix"},
        {programPlain, modelviewLocPlain, "modelviewMatrix"},
        {programNormals, projLocNormals, "projectionMatrix"},
        {programNormals, modelviewLocNormals, "modelviewMatrix"},
        {programNormals, drawEdgesLoc, "drawEdges"},
        {programNormals, cullBackFacesLoc, "cullBackFaces"},
    };
    for (const auto& u : uniforms) {
        EXPECT_NE(u.location, -1) << u.name;
        EXPECT_EQ(u.location, glGetUniformLocation(u.program, u.name)) << u.name;
    }
    // The reordering moved them, so stale locations would not pass.
    EXPECT_TRUE(projLocPlain != oldProjLocPlain || projLocNormals != oldProjLocNormals);
    const float* expected = projMatrix.ToFloats();
    const std::vector<float> projection(expected, expected + 16);
    EXPECT_EQ(UniformFloats(programPlain, projLocPlain, 16), projection);
    EXPECT_EQ(UniformFloats(programNormals, projLocNormals, 16), projection);
    GLint cull = -1;
    glGetUniformiv(programNormals, cullBackFacesLoc, &cull);
    EXPECT_EQ(cull, 0);
}

// A broken, missing or unreadable file leaves the running programs, and
// their locations, exactly as they were; it says what the same file says at
// start-up.
TEST_F(SceneProgramsReloadTest, AFailedReloadKeepsTheRunningPrograms)
{
    const GLuint plain = programPlain, normals = programNormals;
    const GLint locations[] = {projLocPlain, modelviewLocPlain, projLocNormals, modelviewLocNormals,
                               drawEdgesLoc, cullBackFacesLoc};
    const std::string broken = Replaced(ShippedShaderFile(), "gl_Position =", "gl_Position");
    const char* const fileStates[] = {"broken", "missing", "directory"};
    for (const char* state : fileStates) {
        SCOPED_TRACE(state);
        std::remove("Lumivex.glsl");
        if (std::string(state) == "broken") {
            dir.Write("Lumivex.glsl", broken);
        } else if (std::string(state) == "directory") {
            ASSERT_EQ(mkdir("Lumivex.glsl", 0700), 0);
        }
        std::string out;
        const std::string err = Capture([] { EXPECT_FALSE(ReloadScenePrograms("Lumivex.glsl")); }, &out);
        EXPECT_NE(err, "");
        EXPECT_EQ(out, "");
        EXPECT_FALSE(SceneProgramsBuilt());
        EXPECT_EQ(programPlain, plain);
        EXPECT_EQ(programNormals, normals);
        EXPECT_TRUE(glIsProgram(plain));
        EXPECT_TRUE(glIsProgram(normals));
        const GLint now[] = {projLocPlain, modelviewLocPlain, projLocNormals, modelviewLocNormals,
                             drawEdgesLoc, cullBackFacesLoc};
        EXPECT_TRUE(std::equal(std::begin(now), std::end(now), std::begin(locations)));
        rmdir("Lumivex.glsl");
    }
    // Fixed again: built anew.
    dir.Write("Lumivex.glsl", ShippedShaderFile());
    Capture([] { EXPECT_TRUE(ReloadScenePrograms("Lumivex.glsl")); });
    EXPECT_TRUE(SceneProgramsBuilt());
    EXPECT_NE(programPlain, plain);
}

}  // namespace
