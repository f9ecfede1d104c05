#include "scene/SceneSetup.h"

#include "core/GlDiagnostics.h"
#include "scene/Viewer.h"
#include "scene/FloorMesh.h"
#include "scene/SceneObjects.h"
#include "scene/SurfaceMesh.h"
#include "shaders/GlShaderMgr.h"

#include <GL/glew.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

const char* const shaderFileName = "Lumivex.glsl";

// Attribute locations shared by every mesh and shader.
const GLuint positionLoc = 0;
const GLuint normalLoc = 2;

const void* ByteOffset(uintptr_t bytes)
{
    return reinterpret_cast<const void*>(bytes);
}

// Links the named blocks in order, or returns 0 without linking when any of
// them does not compile (each failure is reported by the manager).
template <int N>
GLuint BuildProgram(const char* const (&blocks)[N])
{
    GLuint shaders[N];
    bool allCompiled = true;
    for (int i = 0; i < N; i++) {
        shaders[i] = GlShaderMgr::CompileShader(blocks[i]);
        allCompiled = allCompiled && shaders[i] != 0;
    }
    return allCompiled ? GlShaderMgr::LinkShaders(N, shaders) : 0;
}

// A program that was not built has no uniforms; asking program 0 for one
// would only raise a GL error.
GLint UniformLocation(GLuint program, const char* name)
{
    return program != 0 ? glGetUniformLocation(program, name) : -1;
}

// After a program could not be built: where the file was looked for, which
// is what a user who started the binary from another folder needs to know.
void HintWhereTheShaderFileIsRead()
{
    std::error_code error;
    const std::string dir = std::filesystem::current_path(error).string();
    const std::string hint = std::string("Lumivex: the shader file ") + shaderFileName +
                             " is looked for in the working directory" + (error ? "" : ", " + dir) + ".\n";
    std::fputs(hint.c_str(), stderr);
    std::fflush(stderr);
}

const char* const plainBlocks[] = {"vertexShader_PosColorOnly2", "fragmentShader_simple"};
const char* const normalsBlocks[] = {"vertexShader_PosColorNormalInfo", "geomShaderNormals",
                                     "fragmentShader_simple"};

}  // namespace

void SetupScene()
{
    GLuint vaos[2], vbos[2], ebos[2];
    glGenVertexArrays(2, vaos);
    glGenBuffers(2, vbos);
    glGenBuffers(2, ebos);
    floorVao = vaos[0], surfaceVao = vaos[1];
    floorVbo = vbos[0], surfaceVbo = vbos[1];
    floorEbo = ebos[0], surfaceEbo = ebos[1];

    glBindVertexArray(floorVao);
    glBindBuffer(GL_ARRAY_BUFFER, floorVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, floorEbo);
    glVertexAttribPointer(positionLoc, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), ByteOffset(0));
    glEnableVertexAttribArray(positionLoc);

    glBindVertexArray(surfaceVao);
    glBindBuffer(GL_ARRAY_BUFFER, surfaceVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, surfaceEbo);
    glVertexAttribPointer(positionLoc, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), ByteOffset(0));
    glEnableVertexAttribArray(positionLoc);
    glVertexAttribPointer(normalLoc, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), ByteOffset(3 * sizeof(float)));
    glEnableVertexAttribArray(normalLoc);

    BuildFloorMesh();
    BuildSurfaceMesh();
    ReportGlErrors();

    ApplyMeshResolution();
    sphereShape.SetupBuffers(positionLoc, normalLoc, -1);
    cylinderShape.SetupBuffers(positionLoc, normalLoc, -1);
    torusShape.SetupBuffers(positionLoc, normalLoc, -1);
    ReportGlErrors();
    RebuildViewMatrix();
    ReportGlErrors();

    // The result does not matter here: whatever blocks were registered are
    // compiled below, and every missing one is reported by name.
    GlShaderMgr::LoadShaderSource(shaderFileName);
    programPlain = BuildProgram(plainBlocks);
    programNormals = BuildProgram(normalsBlocks);
    if (programPlain == 0 || programNormals == 0) {
        HintWhereTheShaderFileIsRead();
    }

    projLocPlain = UniformLocation(programPlain, "projectionMatrix");
    modelviewLocPlain = UniformLocation(programPlain, "modelviewMatrix");
    projLocNormals = UniformLocation(programNormals, "projectionMatrix");
    modelviewLocNormals = UniformLocation(programNormals, "modelviewMatrix");
    drawEdgesLoc = UniformLocation(programNormals, "drawEdges");
    cullBackFacesLoc = UniformLocation(programNormals, "cullBackFaces");
    ReportGlErrors();
}
