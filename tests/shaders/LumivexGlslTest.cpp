// The scene's shader file, data/Lumivex.glsl, built and drawn with on the
// real driver.

#include "tests/shaders/ShaderTestSupport.h"
#include "tests/support/GlTestContext.h"

#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The build must define LUMIVEX_SOURCE_DIR as a string; the shader file is read from there.
const std::string shaderFile = std::string(LUMIVEX_SOURCE_DIR) + "/data/Lumivex.glsl";

// Width and height of the square drawing target. The viewport, the pixel indexing and ToImage must
// all use this same size.
const int imageSize = 256;

// Column by column, as uploaded.
using Mat4 = std::array<float, 16>;

// The frustum x, y in [-1, 1] at near 2, far 10: at the depth 4 used below
// one scene unit spans a quarter of the image (64 pixels).
const Mat4 projection = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, -1.5f, -1, 0, 0, -5, 0};
// With this modelview, model space is eye space, so triangles drawn with it carry their depth of
// about -4 in their own positions.
const Mat4 identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

struct Vec3 {
    float x, y, z;
};

// Uploaded as it lies in memory: position at byte 0, normal at byte 12, 24 bytes a vertex. The
// attribute pointers in Draw depend on this layout.
struct Vertex {
    Vec3 position;
    Vec3 normal;
};

// In 8 bits this is 255, 102, 102, the numbers IsObjectColor compares with; the two must change
// together.
const Vec3 objectColor = {1.0f, 0.4f, 0.4f};  // the floor's

struct Pixel {
    int r, g, b;
};

// Accepts cyan with some slack. Neither the black background nor the object colour, with its red
// of 255, can pass.
bool IsNormalColor(Pixel p)
{
    return p.r < 40 && p.g > 215 && p.b > 215;
}

// The margin of 30 allows for rounding yet keeps out black and the cyan of the normals.
bool IsObjectColor(Pixel p)
{
    return std::abs(p.r - 255) < 30 && std::abs(p.g - 102) < 30 && std::abs(p.b - 102) < 30;
}

// An image read back from GL: four bytes a pixel, rows from the bottom up, imageSize pixels in
// each.
struct Image {
    std::vector<unsigned char> rgba;
    Pixel At(int x, int y) const
    {
        // x and y must lie in 0 to imageSize - 1. Pixel (5, 5) starts at byte 4 * (5 * 256 + 5) =
        // 5140; its alpha is not returned.
        const unsigned char* p = &rgba[4 * (static_cast<size_t>(y) * imageSize + x)];
        return {p[0], p[1], p[2]};
    }
    // Callers only compare the result with zero, as they ask whether a colour appears at all.
    int Count(bool (*is)(Pixel)) const
    {
        int n = 0;
        for (int y = 0; y < imageSize; ++y) {
            for (int x = 0; x < imageSize; ++x) {
                n += is(At(x, y)) ? 1 : 0;
            }
        }
        return n;
    }
    // Whether a pixel within one of (x, y) passes `is`; lines are thin.
    bool Near(float x, float y, bool (*is)(Pixel)) const
    {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                // Rounded down before the cast, since a cast alone would turn -0.5 into 0 and move
                // a point outside the image onto its edge.
                const int px = static_cast<int>(std::floor(x)) + dx;
                const int py = static_cast<int>(std::floor(y)) + dy;
                if (px >= 0 && py >= 0 && px < imageSize && py < imageSize && is(At(px, py))) {
                    return true;
                }
            }
        }
        return false;
    }
};

// Image coordinates (origin bottom left) of an eye-space point.
void ToImage(Vec3 eye, float& x, float& y)
{
    // The projection makes w = -z, so the point must lie in front of the eye, z below 0. Eye (0.5,
    // -0.5, -4) gives 2 * 0.5 / 4 = 0.25, then 1.25 * 128 = 160 for x and 0.75 * 128 = 96 for y.
    const float w = -eye.z;
    x = (2 * eye.x / w + 1) * 0.5f * imageSize;
    y = (2 * eye.y / w + 1) * 0.5f * imageSize;
}

// Builds the three programs anew for each test and keeps what the build wrote to stderr, both to
// check that it is empty and to explain a failed setup.
class LumivexGlslTest : public GlTest {
protected:
    void SetUp() override
    {
        // A fatal failure inside the base SetUp returns only from that function; this macro ends
        // this one too, before any further GL call.
        ASSERT_NO_FATAL_FAILURE(GlTest::SetUp());
        ClearShaderRegistry();
        // No assertion may return between here and GetCapturedStderr, or the capture would stay
        // on. The checks therefore wait until the text has been fetched.
        testing::internal::CaptureStderr();
        loaded = GlShaderMgr::LoadShaderSource(shaderFile.c_str());
        // Built as the scene builds them.
        const GLuint plainShaders[] = {GlShaderMgr::CompileShader("vertexShader_PosColorOnly2"),
                                       GlShaderMgr::CompileShader("fragmentShader_simple")};
        // Links only when each block compiled. Otherwise the program stays 0, and the assertions
        // below report it together with the diagnostics.
        if (plainShaders[0] != 0 && plainShaders[1] != 0) {
            programPlain = GlShaderMgr::LinkShaders(2, plainShaders);
        }
        const GLuint normalsShaders[] = {GlShaderMgr::CompileShader("vertexShader_PosColorNormalInfo"),
                                         GlShaderMgr::CompileShader("geomShaderNormals"),
                                         GlShaderMgr::CompileShader("fragmentShader_simple")};
        if (normalsShaders[0] != 0 && normalsShaders[1] != 0 && normalsShaders[2] != 0) {
            programNormals = GlShaderMgr::LinkShaders(3, normalsShaders);
        }
        const GLuint litShaders[] = {GlShaderMgr::CompileShader("vertexShader_Lit"),
                                     GlShaderMgr::CompileShader("fragmentShader_Lit")};
        if (litShaders[0] != 0 && litShaders[1] != 0) {
            programLit = GlShaderMgr::LinkShaders(2, litShaders);
        }
        diagnostics = testing::internal::GetCapturedStderr();
        // Checked first, since a file that did not load would explain the failed programs as well.
        ASSERT_TRUE(loaded) << diagnostics;
        ASSERT_NE(programPlain, 0u) << diagnostics;
        ASSERT_NE(programNormals, 0u) << diagnostics;
        ASSERT_NE(programLit, 0u) << diagnostics;
    }

    // Draws one triangle, given in model space, into a fresh black image.
    Image Draw(GLuint program, const std::array<Vertex, 3>& triangle, const Mat4& modelview, int drawEdges = 0,
               int cullBackFaces = 0, bool glCulling = false)
    {
        // These objects live for one call only, so no draw sees the pixels or attributes of an
        // earlier one.
        GLuint framebuffer = 0, colorBuffer = 0, vao = 0, vbo = 0;
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &colorBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
        // Eight bits a channel, off screen: the values read back do not depend on the window's
        // format or size.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, imageSize, imageSize);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
        // Not an ASSERT, which needs a function returning void.
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        glViewport(0, 0, imageSize, imageSize);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);

        glGenVertexArrays(1, &vao);
        // Must be bound before the attribute calls below, which record their setup in it.
        glBindVertexArray(vao);
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof(triangle), triangle.data(), GL_STATIC_DRAW);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(sizeof(Vec3)));
        glEnableVertexAttribArray(2);
        // No array is enabled for attribute 1, so each vertex takes this constant as its colour.
        glVertexAttrib3f(1, objectColor.x, objectColor.y, objectColor.z);

        // The glUniform calls act on the program in use, so this comes before them. GL_FALSE below
        // fits matrices already stored column by column.
        glUseProgram(program);
        glUniformMatrix4fv(glGetUniformLocation(program, "projectionMatrix"), 1, GL_FALSE, projection.data());
        glUniformMatrix4fv(glGetUniformLocation(program, "modelviewMatrix"), 1, GL_FALSE, modelview.data());
        if (program == programLit) {
            // The modelviews drawn with here rotate and scale uniformly, if at
            // all, so normals go through unchanged.
            const float unchanged[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
            glUniformMatrix3fv(glGetUniformLocation(program, "normalMatrix"), 1, GL_FALSE, unchanged);
        }
        // Only this program is given these two switches; for the others the arguments have no
        // effect.
        if (program == programNormals) {
            glUniform1i(glGetUniformLocation(program, "drawEdges"), drawEdges);
            glUniform1i(glGetUniformLocation(program, "cullBackFaces"), cullBackFaces);
        }
        if (glCulling) {
            // Relies on GL's defaults: counter-clockwise is the front, and back faces are culled.
            glEnable(GL_CULL_FACE);
        }
        glDrawArrays(GL_TRIANGLES, 0, 3);
        // Culling is context state, so it is switched off again before the next draw.
        glDisable(GL_CULL_FACE);

        Image image;
        image.rgba.resize(4 * imageSize * imageSize);
        // Reads from the framebuffer still bound here, so it must come before the clean-up. Rows
        // of 1024 bytes are a multiple of 4 and get no padding under the default pack alignment.
        glReadPixels(0, 0, imageSize, imageSize, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());

        glUseProgram(0);
        glBindVertexArray(0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteBuffers(1, &vbo);
        glDeleteVertexArrays(1, &vao);
        glDeleteRenderbuffers(1, &colorBuffer);
        glDeleteFramebuffers(1, &framebuffer);
        return image;
    }

    bool loaded = false;
    // 0 until SetUp has linked it. Draw compares its argument with these handles to choose which
    // uniforms to set.
    GLuint programPlain = 0;
    GLuint programNormals = 0;
    GLuint programLit = 0;
    std::string diagnostics;
};

TEST_F(LumivexGlslTest, EveryProgramBuildsSilentlyWithTheInterfaceTheSceneUses)
{
    // Any text fails here, a mere warning included.
    EXPECT_EQ(diagnostics, "");
    const struct {
        GLuint program;
        std::vector<std::pair<const char*, GLenum>> uniforms;
        // The locations Draw feeds: 0 position, 1 colour, 2 normal. GL lists active attributes
        // only, so an input that a shader no longer uses fails too.
        std::vector<GLint> attributeLocations;
    } cases[] = {
        {programPlain, {{"projectionMatrix", GL_FLOAT_MAT4}, {"modelviewMatrix", GL_FLOAT_MAT4}}, {0, 1}},
        {programNormals,
         {{"projectionMatrix", GL_FLOAT_MAT4},
          {"modelviewMatrix", GL_FLOAT_MAT4},
          {"drawEdges", GL_INT},
          {"cullBackFaces", GL_INT}},
         {0, 1, 2}},
        {programLit,
         {{"projectionMatrix", GL_FLOAT_MAT4}, {"modelviewMatrix", GL_FLOAT_MAT4}, {"normalMatrix", GL_FLOAT_MAT3}},
         {0, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program == programPlain ? "plain" : c.program == programNormals ? "normals" : "lit");
        for (const auto& [name, type] : c.uniforms) {
            const GLint location = glGetUniformLocation(c.program, name);
            EXPECT_NE(location, -1) << name;
            GLuint index = GL_INVALID_INDEX;
            glGetUniformIndices(c.program, 1, &name, &index);
            // Fatal, because the type query below needs a valid index.
            ASSERT_NE(index, GL_INVALID_INDEX) << name;
            GLint uniformType = 0;
            glGetActiveUniformsiv(c.program, 1, &index, GL_UNIFORM_TYPE, &uniformType);
            EXPECT_EQ(static_cast<GLenum>(uniformType), type) << name;
        }
        GLint count = 0;
        glGetProgramiv(c.program, GL_ACTIVE_ATTRIBUTES, &count);
        std::vector<GLint> locations;
        for (GLint i = 0; i < count; ++i) {
            char name[64];
            GLint size = 0;
            GLenum type = 0;
            glGetActiveAttrib(c.program, i, sizeof(name), nullptr, &size, &type, name);
            EXPECT_EQ(type, static_cast<GLenum>(GL_FLOAT_VEC3)) << name;
            locations.push_back(glGetAttribLocation(c.program, name));
        }
        // GL numbers active attributes in an order of its own, so the locations are sorted before
        // comparing.
        std::sort(locations.begin(), locations.end());
        EXPECT_EQ(locations, c.attributeLocations);
    }

    GLint input = 0, output = 0;
    glGetProgramiv(programNormals, GL_GEOMETRY_INPUT_TYPE, &input);
    glGetProgramiv(programNormals, GL_GEOMETRY_OUTPUT_TYPE, &output);
    EXPECT_EQ(input, GL_TRIANGLES);
    EXPECT_EQ(output, GL_LINE_STRIP);
    // The order is that in which SetUp links them, with nothing left over from another test.
    EXPECT_EQ(GlShaderMgr::linkedPrograms, (std::vector<GLuint>{programPlain, programNormals, programLit}));
}

TEST_F(LumivexGlslTest, PlainProgramFillsTheMeshWithItsAttributeColour)
{
    const std::array<Vertex, 3> triangle = {{{{-0.5f, -0.5f, -4}, {0, 0, 1}},
                                             {{0.5f, -0.5f, -4}, {0, 0, 1}},
                                             {{0, 0.5f, -4}, {0, 0, 1}}}};
    const Image image = Draw(programPlain, triangle, identity);
    const Pixel centre = image.At(imageSize / 2, imageSize / 2);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 102);
    EXPECT_EQ(centre.b, 102);
    // The triangle's lower left corner is at pixel (96, 96), so (5, 5) shows that the drawing
    // stays within the triangle.
    EXPECT_FALSE(IsObjectColor(image.At(5, 5)));
}

// The lit program shades by the normal: a face whose normal turns to the
// headlight shows more than the ambient share of its colour, one whose normal
// turns away shows that share alone. Seen from behind (culling off), a face is
// lit by its flipped normal, so its inside is not lit from behind.
TEST_F(LumivexGlslTest, LitProgramLightsEachSideByTheNormalItShows)
{
    const Vec3 toViewer = {0, 0, 1}, away = {0, 0, -1};
    auto triangle = [](Vec3 n, bool front) {
        const Vec3 a = {-0.5f, -0.5f, -4}, b = {0.5f, -0.5f, -4}, c = {0, 0.5f, -4};
        // Swapping b and c reverses the winding: the same triangle shows its back while its
        // normals stay as given.
        return front ? std::array<Vertex, 3>{{{a, n}, {b, n}, {c, n}}}
                     : std::array<Vertex, 3>{{{a, n}, {c, n}, {b, n}}};
    };
    auto centre = [&](Vec3 n, bool front) {
        return Draw(programLit, triangle(n, front), identity).At(imageSize / 2, imageSize / 2);
    };
    const Pixel lit = centre(toViewer, true);
    const Pixel ambient = centre(away, true);
    // Ambient alone: a quarter of the colour (1.0, 0.4, 0.4).
    EXPECT_NEAR(ambient.r, 64, 1);
    // 0.4 / 4 * 255 is 25.5, which may round either way, hence the tolerance of 1.
    EXPECT_NEAR(ambient.g, 26, 1);
    EXPECT_NEAR(ambient.b, 26, 1);
    EXPECT_GT(lit.r, 200);
    EXPECT_GT(lit.g, 2 * ambient.g);

    // Seen from behind, a normal pointing away is flipped towards the viewer. The shading must
    // then equal the lit front exactly, and the opposite case below must equal the ambient one.
    const Pixel insideLit = centre(away, false);
    EXPECT_EQ(insideLit.r, lit.r);
    EXPECT_EQ(insideLit.g, lit.g);
    EXPECT_EQ(insideLit.b, lit.b);
    const Pixel insideDark = centre(toViewer, false);
    EXPECT_EQ(insideDark.r, ambient.r);
    EXPECT_EQ(insideDark.g, ambient.g);
}

// The normals program leaves out a triangle exactly when GL's own culling
// does, with drawEdges deciding whether its edges come too.
TEST_F(LumivexGlslTest, NormalsProgramCullsAsGlDoesAndDrawsEdgesOnRequest)
{
    // One normal for all cases, so which side shows can follow only from the corner order and the
    // projection. It lies across the view, so its line is not foreshortened to a dot.
    const Vec3 up = {0, 1, 0};
    const struct {
        const char* what;
        std::array<Vertex, 3> triangle;
        bool front;
    } cases[] = {
        {"facing the viewer", {{{{-0.5f, -0.5f, -4}, up}, {{0.5f, -0.5f, -4}, up}, {{0, 0.5f, -4}, up}}}, true},
        {"facing away", {{{{-0.5f, -0.5f, -4}, up}, {{0, 0.5f, -4}, up}, {{0.5f, -0.5f, -4}, up}}}, false},
        // Its plane holds the view direction of an orthographic view, so
        // only the perspective decides that its front shows.
        {"side wall facing the axis",
         {{{{1.2f, -0.5f, -3.5f}, up}, {{1.2f, 0.5f, -4}, up}, {{1.2f, -0.5f, -4.5f}, up}}},
         true},
        {"side wall facing away",
         {{{{1.2f, -0.5f, -3.5f}, up}, {{1.2f, -0.5f, -4.5f}, up}, {{1.2f, 0.5f, -4}, up}}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // GL's own culling gives the reference answer, and a wrong `front` in the table stops the
        // test before the shader is judged by it.
        const bool glDraws = Draw(programPlain, c.triangle, identity, 0, 0, true).Count(IsObjectColor) > 0;
        ASSERT_EQ(glDraws, c.front) << "GL itself sees this triangle otherwise";
        for (const int cull : {0, 1}) {
            for (const int edges : {0, 1}) {
                SCOPED_TRACE("cullBackFaces " + std::to_string(cull) + ", drawEdges " + std::to_string(edges));
                const Image image = Draw(programNormals, c.triangle, identity, edges, cull);
                // Without culling both sides are shown; with it, only the front.
                const bool shown = c.front || cull == 0;
                EXPECT_EQ(image.Count(IsNormalColor) > 0, shown);
                // This program emits lines only, so the object colour can come from nothing but
                // the edges.
                EXPECT_EQ(image.Count(IsObjectColor) > 0, shown && edges == 1);
            }
        }
    }
}

TEST_F(LumivexGlslTest, NormalLinesKeepTheirLengthAndStayPerpendicularUnderNonUniformScaling)
{
    // Stretched twice in x: a normal at 45 degrees in the model leans
    // towards y on screen (inverse transpose), not towards x.
    const Mat4 modelview = {2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -4, 1};
    const float s = 1 / std::sqrt(2.0f);
    const Vec3 normal = {s, s, 0};
    const std::array<Vertex, 3> triangle = {
        {{{-0.5f, -0.5f, 0}, normal}, {{0.5f, -0.5f, 0}, normal}, {{0, 0.5f, 0}, normal}}};
    // Edges and culling are off by default, so the image holds the normal lines alone.
    const Image image = Draw(programNormals, triangle, modelview);

    // The expected length in eye space: 16 pixels at depth 4.
    const float length = 0.25f;
    // Serves both directions below, as (1/2, 1) and (1, 1/2) have the same length, the root of
    // 1.25.
    const float inv = 1 / std::sqrt(0.25f + 1.0f);
    const Vec3 right = {0.5f * inv, 1.0f * inv, 0};     // (1/2, 1, 0), unit
    const Vec3 wrong = {1.0f * inv, 0.5f * inv, 0};     // the modelview's own (2, 1, 0)
    for (const Vertex& v : triangle) {
        // The modelview applied by hand: (-0.5, -0.5, 0) becomes (-1, -0.5, -4).
        const Vec3 eye = {2 * v.position.x, v.position.y, v.position.z - 4};
        SCOPED_TRACE("vertex at x " + std::to_string(eye.x) + ", y " + std::to_string(eye.y));
        auto along = [&](Vec3 d, float fraction, float& x, float& y) {
            ToImage({eye.x + fraction * length * d.x, eye.y + fraction * length * d.y, eye.z}, x, y);
        };
        float x = 0, y = 0;
        // Samples stay clear of both ends, where the last pixel drawn depends on rasterization.
        for (const float fraction : {0.1f, 0.5f, 0.9f}) {
            along(right, fraction, x, y);
            EXPECT_TRUE(image.Near(x, y, IsNormalColor)) << "missing at " << fraction << " of the length";
        }
        // 0.3 of the length past the end is 4.8 pixels, beyond the one pixel that Near allows.
        along(right, 1.3f, x, y);
        EXPECT_FALSE(image.Near(x, y, IsNormalColor)) << "the line is too long";
        // At 0.9 of the length the two directions lie about 6 pixels apart in both x and y, so
        // Near cannot mistake one for the other.
        along(wrong, 0.9f, x, y);
        EXPECT_FALSE(image.Near(x, y, IsNormalColor)) << "the normal was transformed as a point";
    }
}

}  // namespace
