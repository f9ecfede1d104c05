/*
 * Checks what scene set-up leaves in GL and in the scene's globals, first with the shipped shader
 * file, then with a block removed, then with no file at all. The last test follows a change of
 * mesh resolution: the key handler rebuilds the floor and surface buffers at once, while the
 * shapes are merely marked stale and rebuilt by the next DrawShapes. Buffer sizes and vertex
 * layouts are read back from GL, so they show what was really uploaded.
 */
#include "scene/AppState.h"
#include "app/KeyControls.h"
#include "geom/FloorMesh.h"
#include "scene/SceneDraw.h"
#include "scene/SceneObjects.h"
#include "geom/SurfaceMesh.h"
#include "scene/ScenePrograms.h"
#include "tests/support/ProgramsUnderTest.h"
#include "tests/support/SceneGlTest.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <filesystem>

namespace {

// Gives the size in bytes, or -1 if GL refuses the query. The copy-read target is used because
// binding an index buffer to its usual target would change the vertex array that is bound at the
// time.
GLint BufferSize(GLuint buffer)
{
    GLint size = -1;
    glBindBuffer(GL_COPY_READ_BUFFER, buffer);
    glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &size);
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    return size;
}

// Attribute settings are stored in the vertex array, so it has to be bound for the query.
// Afterwards none is bound, whatever was bound before.
GLint VertexArrayAttrib(GLuint vao, GLuint index, GLenum what)
{
    GLint value = -1;
    glBindVertexArray(vao);
    glGetVertexAttribiv(index, what, &value);
    glBindVertexArray(0);
    return value;
}

using SceneSetupTest = SceneGlTest;

TEST_F(SceneSetupTest, WithTheShippedFileEverythingExistsAndIsQuiet)
{
    const Console console = SetUpScene(ShippedShaderFile());
    EXPECT_EQ(console.out, "");
    EXPECT_EQ(console.err, "");

    EXPECT_TRUE(glIsProgram(plainProgram.handle));
    EXPECT_TRUE(glIsProgram(normalsProgram.handle));
    EXPECT_NE(plainProgram.projection, -1);
    EXPECT_NE(plainProgram.modelview, -1);
    EXPECT_NE(normalsProgram.projection, -1);
    EXPECT_NE(normalsProgram.modelview, -1);
    EXPECT_NE(NormalsSwitches().drawEdges, -1);
    EXPECT_NE(NormalsSwitches().cullBackFaces, -1);

    // Floor and surface at the start resolution, laid out as the shaders expect.
    EXPECT_EQ(BufferSize(floorVbo), 300);
    // At resolution 4 the floor has 25 vertices of three floats, 25 * 12 = 300 bytes, and 40
    // indices of four bytes.
    EXPECT_EQ(BufferSize(floorEbo), 160);
    // A surface vertex has six floats: 408 / 24 = 17 vertices, and 144 / 4 = 36 indices below.
    EXPECT_EQ(BufferSize(surfaceVbo), 408);
    EXPECT_EQ(BufferSize(surfaceEbo), 144);
    EXPECT_EQ(VertexArrayAttrib(floorVao, 0, GL_VERTEX_ATTRIB_ARRAY_STRIDE), 12);
    EXPECT_EQ(VertexArrayAttrib(floorVao, 2, GL_VERTEX_ATTRIB_ARRAY_ENABLED), 0);
    EXPECT_EQ(VertexArrayAttrib(surfaceVao, 0, GL_VERTEX_ATTRIB_ARRAY_STRIDE), 24);
    EXPECT_EQ(VertexArrayAttrib(surfaceVao, 2, GL_VERTEX_ATTRIB_ARRAY_ENABLED), 1);
    EXPECT_EQ(VertexArrayAttrib(surfaceVao, 2, GL_VERTEX_ATTRIB_ARRAY_STRIDE), 24);
    EXPECT_EQ(VertexArrayAttrib(surfaceVao, 1, GL_VERTEX_ATTRIB_ARRAY_ENABLED), 0);

    // The shapes follow the mesh resolution and were built once: their
    // first draw has nothing to rebuild.
    EXPECT_EQ(sphereShape.sliceCount, 4);
    EXPECT_EQ(cylinderShape.ringCount, 4);
    EXPECT_EQ(torusShape.sideCount, 4);
    EXPECT_FALSE(sphereShape.Stale());
    EXPECT_FALSE(cylinderShape.Stale());
    EXPECT_FALSE(torusShape.Stale());
    // A shape that is not stale must also own a vertex array, as name 0 means that none was made.
    EXPECT_NE(sphereShape.vao, 0u);
}

// What set-up adds to the shader manager's messages when a program failed:
// the folder as the system writes it (backslashes on Windows).
std::string WhereTheFileIsLookedFor(const std::string& dir)
{
    const std::string native = std::filesystem::u8path(dir).make_preferred().u8string();
    return "Lumivex: the shader file Lumivex.glsl is looked for in the working directory, " + native + ".\n";
}

TEST_F(SceneSetupTest, WithoutTheGeometryBlockOnlyThePlainProgramIsBuilt)
{
    const Console console = SetUpScene(WithoutBlock(ShippedShaderFile(), "geomShaderNormals"));
    // The whole text is compared: one message for the missing block, then the hint with the
    // folder, and nothing else.
    EXPECT_EQ(console.err, "GlShaderMgr::CompileShader: No shader with name 'geomShaderNormals.\n" +
                               WhereTheFileIsLookedFor(dir.Path()));

    EXPECT_TRUE(glIsProgram(plainProgram.handle));
    EXPECT_NE(plainProgram.projection, -1);
    EXPECT_NE(plainProgram.modelview, -1);
    EXPECT_EQ(normalsProgram.handle, 0u);
    // -1 is what GL itself answers for a uniform that is not active, and glUniform calls ignore
    // that location.
    EXPECT_EQ(normalsProgram.projection, -1);
    EXPECT_EQ(normalsProgram.modelview, -1);
    EXPECT_EQ(NormalsSwitches().drawEdges, -1);
    EXPECT_EQ(NormalsSwitches().cullBackFaces, -1);
    // Program 0 is not asked for uniforms: no GL error.
    EXPECT_EQ(console.out, "");
}

TEST_F(SceneSetupTest, WithNoFileBothProgramsAreZeroAndSetUpRaisesNoGlError)
{
    const Console console = SetUpScene(nullptr);
    const std::string open = "GlShaderMgr::LoadShaderSource: Failed to open shader source file Lumivex.glsl.\n";
    const std::string hint = WhereTheFileIsLookedFor(dir.Path());
    // The beginning and the end of the text are pinned down. What the shader manager says in
    // between is left open.
    EXPECT_EQ(console.err.rfind(open, 0), 0u) << console.err;
    ASSERT_GE(console.err.size(), hint.size());
    EXPECT_EQ(console.err.substr(console.err.size() - hint.size()), hint);
    // The first "Lumivex:" is the one that opens the closing hint, so two failed programs still
    // give one hint. The file name does not match, as a dot follows it there.
    EXPECT_EQ(console.err.find("Lumivex:"), console.err.size() - hint.size()) << "hinted once";
    EXPECT_EQ(console.out, "");
    EXPECT_EQ(plainProgram.handle, 0u);
    EXPECT_EQ(normalsProgram.handle, 0u);
    for (GLint loc : {plainProgram.projection, plainProgram.modelview, normalsProgram.projection, normalsProgram.modelview, NormalsSwitches().drawEdges,
                      NormalsSwitches().cullBackFaces}) {
        EXPECT_EQ(loc, -1);
    }
}

TEST_F(SceneSetupTest, ResolutionKeysRebuildFloorAndSurfaceAtOnceAndShapesAtTheirNextDraw)
{
    SetUpScene(ShippedShaderFile());
    glUseProgram(plainProgram.handle);
    // A first draw, so that the shapes are known to be up to date before the key makes them stale.
    DrawShapes(plainProgram);
    ASSERT_FALSE(sphereShape.Stale());

    testing::internal::CaptureStdout();
    // M without Shift takes the resolution from 4 down to 3, which is also its lower bound.
    OnKey(Window(), GLFW_KEY_M, 0, GLFW_PRESS, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(meshResolution, 3);
    EXPECT_EQ(BufferSize(floorVbo), 12 * FloorVertexCount(3));
    EXPECT_EQ(BufferSize(floorEbo), 4 * FloorIndexCount(3));
    EXPECT_EQ(BufferSize(surfaceVbo), 24 * SurfaceVertexCount(3));
    EXPECT_EQ(BufferSize(surfaceEbo), 4 * SurfaceIndexCount(3));
    // The shapes are only stale...
    EXPECT_TRUE(sphereShape.Stale());
    EXPECT_TRUE(cylinderShape.Stale());
    EXPECT_TRUE(torusShape.Stale());
    // The buffers still hold the old mesh here, as nothing has been drawn since the key press. The
    // sizes are kept to prove that the next draw uploads new data.
    const GLint oldSphereSize = BufferSize(sphereShape.vbo);
    const GLint oldCylinderSize = BufferSize(cylinderShape.vbo);

    // ...and rebuilt by the next draw, reusing their names.
    const GLuint cylinderVbo = cylinderShape.vbo;
    DrawShapes(plainProgram);
    EXPECT_FALSE(sphereShape.Stale());
    EXPECT_FALSE(cylinderShape.Stale());
    EXPECT_FALSE(torusShape.Stale());
    EXPECT_EQ(BufferSize(sphereShape.vbo), 24 * sphereShape.NumVerticesPlain());
    EXPECT_NE(BufferSize(sphereShape.vbo), oldSphereSize);
    EXPECT_EQ(cylinderShape.vbo, cylinderVbo);
    EXPECT_EQ(BufferSize(cylinderShape.vbo), 24 * cylinderShape.NumVerticesPlain());
    EXPECT_NE(BufferSize(cylinderShape.vbo), oldCylinderSize);

    // At the bound the floor and surface are rebuilt again, the shapes are not.
    OnKey(Window(), GLFW_KEY_M, 0, GLFW_REPEAT, 0);
    EXPECT_EQ(meshResolution, 3);
    // Setting a count to the value it already has does not make a shape stale, so a key held down
    // at the bound costs the shapes no rebuild.
    EXPECT_FALSE(sphereShape.Stale());
    EXPECT_FALSE(cylinderShape.Stale());
    EXPECT_FALSE(torusShape.Stale());

    // A release changes nothing.
    OnKey(Window(), GLFW_KEY_M, 0, GLFW_RELEASE, GLFW_MOD_SHIFT);
    EXPECT_EQ(meshResolution, 3);
}

}  // namespace
