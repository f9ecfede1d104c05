// The learner uniforms: found by name in a program that declares them,
// uploaded before its pass, absent (and never uploaded) from the shipped file.
#include "scene/LearnerUniforms.h"

#include "app/FrameLoop.h"
#include "scene/AppState.h"
#include "scene/LitProgram.h"
#include "scene/ProgramStatus.h"
#include "scene/Projection.h"
#include "scene/ScenePrograms.h"
#include "scene/SceneObjects.h"
#include "scene/SceneSetup.h"
#include "shaders/GlShaderMgr.h"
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
    // The text must match the shipped block to the letter, line breaks included. EXPECT and not
    // ASSERT, because ASSERT needs a function returning void; after a miss, replace gets npos and
    // throws std::out_of_range, which ends the test.
    const size_t at = glsl.find(from);
    EXPECT_NE(at, std::string::npos);
    // Declaring the uniforms is not enough: a linker may drop one that does not affect the output,
    // and its location would then be -1. So the colour depends on all four, with the large values
    // scaled down: 800 + 30 adds only 0.00083.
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
    // A program that failed to build would have no learner uniforms either, so the handles are
    // checked first to keep the two checks below from passing for the wrong reason.
    ASSERT_NE(plainProgram.handle, 0u);
    ASSERT_NE(normalsProgram.handle, 0u);
    EXPECT_FALSE(plainProgram.learner.Any());
    EXPECT_FALSE(normalsProgram.learner.Any());
}

// Sets the values by hand, draws one frame in each mode and reads the uniforms back from the
// program that the mode uses, so it tests the upload and not only the lookup.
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
    // With the animation stopped, the phase set below is still the same when the frame uploads it.
    // The phase goes in through animPhase, not learnerValues, and 0.375 is exact in a float, so
    // equality can be asked for.
    animRunning = false;
    animPhase = 0.375;
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        normalsMode = mode;
        DrawFrame();
        const GLuint program = mode == 0 ? plainProgram.handle : normalsProgram.handle;
        const LearnerUniformLocations& l = mode == 0 ? plainProgram.learner : normalsProgram.learner;
        // Two floats, because glGetUniformfv writes as many components as the uniform has; the
        // float uniforms fill only the first.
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

// fragmentShader_simple declaring all four, each as `declarations` gives it
// (the right one where it gives none) and used as the float `uses` gives.
struct Declaration {
    const char* name;
    const char* declaration;
    // An expression of type float that reads the uniform, so that it stays active in the linked
    // program whatever its declared type.
    const char* use;
};
// Builds the block from the four right declarations, with the one of the same name replaced by the
// argument. With lumivexTime declared int, the sum becomes 0.0 + float(lumivexTime) + lumivexPhase
// + lumivexResolution.x + lumivexMouse.y. Passing a right declaration gives a file with nothing
// wrong in it.
std::string Declaring(const Declaration& wrong)
{
    const Declaration right[] = {
        {"lumivexTime", "uniform float lumivexTime;", "lumivexTime"},
        {"lumivexPhase", "uniform float lumivexPhase;", "lumivexPhase"},
        {"lumivexResolution", "uniform vec2 lumivexResolution;", "lumivexResolution.x"},
        {"lumivexMouse", "uniform vec2 lumivexMouse;", "lumivexMouse.y"},
    };
    // Starting from "0.0" lets each term be appended with a leading plus, the first one included.
    std::string declarations, sum = "0.0";
    for (const Declaration& d : right) {
        // Converting one side to std::string makes this compare the text of the names and not
        // their addresses.
        const Declaration& used = std::string(d.name) == wrong.name ? wrong : d;
        declarations += std::string(used.declaration) + "\n";
        sum += std::string(" + ") + used.use;
    }
    std::string glsl = ShippedShaderFile();
    const std::string from = "out vec4 outputColor;\n\nvoid main()\n{\n    outputColor = vec4(fragColor, 1.0);";
    const size_t at = glsl.find(from);
    EXPECT_NE(at, std::string::npos);
    glsl.replace(at, from.size(),
                 "out vec4 outputColor;\n" + declarations + "\nvoid main()\n{\n    outputColor = vec4(fragColor + vec3(" +
                     sum + ") * 1e-9, 1.0);");
    return glsl;
}

// A learner uniform of another type than Lumivex sets is left unset, said
// once on the console and in the banner, and never raises a GL error; the
// others still get their values.
TEST_F(LearnerUniformsTest, OneDeclaredWithAnotherTypeStaysUnsetAndIsNamedOnce)
{
    // Each use reaches a part that the wrong type has: .z of the vec3, [3][3] of the mat4. Reading
    // element 1 of the array matters most, since a linker may shorten an array to the highest
    // element used, and the expected message names the size 2.
    const struct {
        Declaration wrong;
        const char* said;
    } cases[] = {
        {{"lumivexResolution", "uniform vec3 lumivexResolution;", "lumivexResolution.z"},
         "lumivexResolution is declared vec3; Lumivex sets it as vec2, so it stays unset."},
        {{"lumivexTime", "uniform int lumivexTime;", "float(lumivexTime)"},
         "lumivexTime is declared int; Lumivex sets it as float, so it stays unset."},
        {{"lumivexPhase", "uniform mat4 lumivexPhase;", "lumivexPhase[3][3]"},
         "lumivexPhase is declared mat4; Lumivex sets it as float, so it stays unset."},
        {{"lumivexMouse", "uniform vec2 lumivexMouse[2];", "lumivexMouse[1].y"},
         "lumivexMouse is declared vec2[2]; Lumivex sets it as vec2, so it stays unset."},
        {{"lumivexMouse", "uniform vec4 lumivexMouse;", "lumivexMouse.w"},
         "lumivexMouse is declared vec4; Lumivex sets it as vec2, so it stays unset."},
        {{"lumivexTime", "uniform bool lumivexTime;", "float(lumivexTime)"},
         "lumivexTime is declared bool; Lumivex sets it as float, so it stays unset."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wrong.declaration);
        // All cases run inside one test, so what the case before left in the registry and the
        // status is cleared here; otherwise the first error read below could be an older one.
        GlShaderMgr::ResetRegistry();
        ResetProgramStatus();
        const Console console = SetUpScene(Declaring(c.wrong));
        ASSERT_NE(plainProgram.handle, 0u) << console.err;
        ASSERT_NE(normalsProgram.handle, 0u) << console.err;
        const std::string line = std::string("Lumivex.glsl: ") + c.said;
        // Both programs share the block: one line.
        EXPECT_EQ(console.err, line + "\n");
        // Stops the test before the pointer is dereferenced. The banner holds the same sentence as
        // the console, without the newline.
        ASSERT_NE(FirstShaderFileError(), nullptr);
        EXPECT_EQ(*FirstShaderFileError(), line);

        learnerValues.time = 2.5f;
        animRunning = false;
        animPhase = 0.25;  // each frame's phase
        learnerValues.resolution[0] = 640.0f;
        learnerValues.resolution[1] = 480.0f;
        learnerValues.mouse[0] = 7.0f;
        learnerValues.mouse[1] = 9.0f;
        for (int mode : {0, 1, 2}) {
            normalsMode = mode;
            testing::internal::CaptureStdout();  // where a frame reports GL errors
            // Several frames in each mode, so that an error raised only after the first draw is
            // captured too.
            for (int frame = 0; frame < 3; frame++) {
                DrawFrame();
            }
            EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "mode " << mode;
        }
        for (const GLuint program : {plainProgram.handle, normalsProgram.handle}) {
            const LearnerUniformLocations& l = program == plainProgram.handle ? plainProgram.learner : normalsProgram.learner;
            const struct {
                const char* name;
                GLint location;
                float value;
            } uniforms[] = {{"lumivexTime", l.time, 2.5f},
                            {"lumivexPhase", l.phase, 0.25f},
                            {"lumivexResolution", l.resolution, 640.0f},
                            {"lumivexMouse", l.mouse, 7.0f}};
            for (const auto& u : uniforms) {
                // The mistyped uniform is active in the program, yet its stored location must be
                // -1, the value GL itself uses for no such uniform. The other three must have a
                // location and hold their value; of a vec2 only x is compared.
                if (std::string(u.name) == c.wrong.name) {
                    EXPECT_EQ(u.location, -1) << u.name;
                    continue;
                }
                ASSERT_NE(u.location, -1) << u.name;
                float value[2] = {0, 0};
                glGetUniformfv(program, u.location, value);
                EXPECT_EQ(value[0], u.value) << u.name;
            }
        }
        ReleaseSceneShapes();
    }
}

// A reload says it again for the new file; one that fixes it takes the
// banner's line away, and one that changes only the lit program does not
// check the scene's programs again.
TEST_F(LearnerUniformsTest, AReloadChecksTheProgramsItBuiltOnly)
{
    const std::string wrong = Declaring({"lumivexResolution", "uniform vec3 lumivexResolution;", "lumivexResolution.z"});
    const std::string said = "Lumivex.glsl: lumivexResolution is declared vec3; Lumivex sets it as vec2, so it stays unset.\n";
    EXPECT_EQ(SetUpScene(wrong).err, said);

    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // The file has not changed, but the reload builds the programs anew, so the same complaint is
    // expected a second time.
    EXPECT_TRUE(ReloadScenePrograms("Lumivex.glsl"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), said);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Reloaded the shaders from Lumivex.glsl.\n");
    ASSERT_NE(FirstShaderFileError(), nullptr);

    // The lit program alone changes: its first build, the scene's pair
    // broken by a typo and kept.
    std::string litOnly = wrong;
    // The 13 characters of "gl_Position =" lose their space and equals sign, which leaves a syntax
    // error. Only the first occurrence changes, so a later shader that also sets gl_Position still
    // compiles.
    litOnly.replace(litOnly.find("gl_Position ="), 13, "gl_Position");
    dir.Write("Lumivex.glsl", litOnly);
    ASSERT_TRUE(EnsureLitProgram());
    testing::internal::CaptureStderr();
    // False, because the scene's programs do not compile. Compile errors may fill the console, but
    // the uniform's name must not be among them: the kept programs were checked when they were
    // built.
    EXPECT_FALSE(ReloadScenePrograms("Lumivex.glsl"));
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("lumivexResolution"), std::string::npos);
    EXPECT_EQ(plainProgram.learner.resolution, -1) << "still the old program, still unset";

    // The argument equals the right declaration, so this file has all four types correct and also
    // has its gl_Position line back.
    dir.Write("Lumivex.glsl", Declaring({"lumivexTime", "uniform float lumivexTime;", "lumivexTime"}));
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_TRUE(ReloadScenePrograms("Lumivex.glsl"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Only ends the capture begun above; the text is not compared.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(FirstShaderFileError(), nullptr);
    EXPECT_NE(plainProgram.learner.resolution, -1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A size of 1 adds no brackets, while 2 gives "[2]". A type without a known name still yields
// readable text, its GL number in hexadecimal.
TEST(GlslTypeName, NamesTheTypeAndAnArraysSize)
{
    EXPECT_EQ(GlslTypeName(GL_FLOAT_VEC3, 1), "vec3");
    EXPECT_EQ(GlslTypeName(GL_FLOAT_MAT3x4, 1), "mat3x4");
    EXPECT_EQ(GlslTypeName(GL_FLOAT_VEC2, 2), "vec2[2]");
    EXPECT_EQ(GlslTypeName(GL_IMAGE_2D, 1), "a type of number 0x904D");
}

// Window coordinates (origin top left, screen units) to gl_FragCoord's
// pixels (origin bottom left), on a plain and a double-density screen.
TEST(PointerInFramebuffer, TurnsWindowCoordinatesIntoFragCoordPixels)
{
    // On the double-density row both axes scale by 1600 / 800 = 2, and y is flipped as well: (600
    // - 150) * 2 = 900. With a window of size zero there is nothing to divide by, so the scale is
    // 1 and y becomes 0 - 5 = -5.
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
        // No row expects -1, so an output left unwritten fails the comparison.
        float out[2] = {-1.0f, -1.0f};
        PointerInFramebuffer(c.x, c.y, c.window[0], c.window[1], c.framebuffer[0], c.framebuffer[1], out);
        EXPECT_EQ(out[0], c.expected[0]) << c.x << ", " << c.y;
        EXPECT_EQ(out[1], c.expected[1]) << c.x << ", " << c.y;
    }
}

}  // namespace
