// The learner uniforms: found by name in a program that declares them,
// uploaded before its pass, absent (and never uploaded) from the shipped file.
#include "scene/LearnerUniforms.h"

#include "app/FrameLoop.h"
#include "core/AppState.h"
#include "scene/Projection.h"
#include "scene/ScenePrograms.h"
#include "scene/SceneObjects.h"
#include "tests/support/ProgramsUnderTest.h"
#include "tests/support/SceneGlTest.h"

#include <GL/glew.h>

#include <string>

namespace {

using LearnerUniformsTest = SceneGlTest;

// fragmentShader_simple, which both scene programs share, declaring all four.
std::string DeclaringAll()
{
    std::string glsl = ShippedShaderFile();
    const std::string from = "out vec4 outputColor;\n\nvoid main()\n{\n    outputColor = vec4(fragColor, 1.0);";
    const size_t at = glsl.find(from);
    EXPECT_NE(at, std::string::npos);
    glsl.replace(at, from.size(),
                 "out vec4 outputColor;\nuniform float lumivexTime;\nuniform float lumivexPhase;\n"
                 "uniform vec2 lumivexResolution;\nuniform vec2 lumivexMouse;\n\nvoid main()\n{\n"
                 "    outputColor = vec4(fragColor * fract(lumivexTime + lumivexPhase) + "
                 "vec3(lumivexResolution + lumivexMouse, 0.0) * 1e-6, 1.0);");
    return glsl;
}

TEST_F(LearnerUniformsTest, TheShippedFileDeclaresNone)
{
    SetUpScene(ShippedShaderFile());
    ASSERT_NE(plainProgram.handle, 0u);
    ASSERT_NE(normalsProgram.handle, 0u);
    EXPECT_FALSE(plainProgram.learner.Any());
    EXPECT_FALSE(normalsProgram.learner.Any());
}

TEST_F(LearnerUniformsTest, AProgramThatDeclaresThemGetsThisFramesValues)
{
    SetUpScene(DeclaringAll());
    OnResize(nullptr, 800, 600);
    for (const LearnerUniformLocations* l : {&plainProgram.learner, &normalsProgram.learner}) {
        EXPECT_NE(l->time, -1);
        EXPECT_NE(l->phase, -1);
        EXPECT_NE(l->resolution, -1);
        EXPECT_NE(l->mouse, -1);
    }
    learnerValues.time = 12.5f;
    learnerValues.resolution[0] = 800.0f;
    learnerValues.resolution[1] = 600.0f;
    learnerValues.mouse[0] = 30.0f;
    learnerValues.mouse[1] = 570.0f;
    animRunning = false;
    animPhase = 0.375;
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        normalsMode = mode;
        DrawFrame();
        const GLuint program = mode == 0 ? plainProgram.handle : normalsProgram.handle;
        const LearnerUniformLocations& l = mode == 0 ? plainProgram.learner : normalsProgram.learner;
        float value[2] = {0, 0};
        glGetUniformfv(program, l.time, value);
        EXPECT_EQ(value[0], 12.5f);
        glGetUniformfv(program, l.phase, value);
        EXPECT_EQ(value[0], 0.375f);  // the frame's phase
        glGetUniformfv(program, l.resolution, value);
        EXPECT_EQ(value[0], 800.0f);
        EXPECT_EQ(value[1], 600.0f);
        glGetUniformfv(program, l.mouse, value);
        EXPECT_EQ(value[0], 30.0f);
        EXPECT_EQ(value[1], 570.0f);
    }
}

// Window coordinates (origin top left, screen units) to gl_FragCoord's
// pixels (origin bottom left), on a plain and a double-density screen.
TEST(PointerInFramebuffer, TurnsWindowCoordinatesIntoFragCoordPixels)
{
    const struct {
        double x, y;
        int window[2], framebuffer[2];
        float expected[2];
    } cases[] = {
        {0.0, 0.0, {800, 600}, {800, 600}, {0.0f, 600.0f}},
        {100.5, 599.5, {800, 600}, {800, 600}, {100.5f, 0.5f}},
        {100.0, 150.0, {800, 600}, {1600, 1200}, {200.0f, 900.0f}},
        {5.0, 5.0, {0, 0}, {0, 0}, {5.0f, -5.0f}},  // iconified: no scale
    };
    for (const auto& c : cases) {
        float out[2] = {-1.0f, -1.0f};
        PointerInFramebuffer(c.x, c.y, c.window[0], c.window[1], c.framebuffer[0], c.framebuffer[1], out);
        EXPECT_EQ(out[0], c.expected[0]) << c.x << ", " << c.y;
        EXPECT_EQ(out[1], c.expected[1]) << c.x << ", " << c.y;
    }
}

}  // namespace
