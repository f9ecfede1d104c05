#pragma once

#include "scene/ProgramStatus.h"
#include "shaders/GlShaderMgr.h"

#include <GL/glew.h>

#include <string>

// Links the named blocks of the loaded shader file, in order, into a new
// program, or returns 0 without linking when any of them does not compile
// (the shader manager reports each failure; every block is compiled, so a
// save shows all its errors at once). On failure `firstError` is what the
// manager said first about this program (GlShaderMgr::lastFailure), and
// `firstMissing`, when given, the block whose absence was that first failure
// (else null). Needs a current context.
template <int N>
GLuint BuildProgram(const char* const (&blocks)[N], std::string& firstError, const char** firstMissing = nullptr)
{
    GLuint shaders[N];
    bool allCompiled = true;
    firstError.clear();
    if (firstMissing != nullptr) {
        *firstMissing = nullptr;
    }
    for (int i = 0; i < N; i++) {
        shaders[i] = GlShaderMgr::CompileShader(blocks[i]);
        if (shaders[i] == 0 && allCompiled) {
            firstError = GlShaderMgr::lastFailure;
            if (firstMissing != nullptr && GlShaderMgr::FindShdrInfo(blocks[i]) == nullptr) {
                *firstMissing = blocks[i];
            }
        }
        allCompiled = allCompiled && shaders[i] != 0;
    }
    if (!allCompiled) {
        return 0;
    }
    const GLuint program = GlShaderMgr::LinkShaders(N, shaders);
    if (program == 0) {
        firstError = GlShaderMgr::lastFailure;
    }
    return program;
}

// BuildProgram for scene program `id`, whose blocks are read from
// `fileName`, with `firstError` as its status tells it: a first failure that
// is a missing block in the words of the file (MissingBlockError), not the
// manager's, which the console keeps.
template <int N>
GLuint BuildProgramFor(SceneProgramId id, const char* const (&blocks)[N], const std::string& fileName,
                       std::string& firstError)
{
    const char* missing = nullptr;
    const GLuint program = BuildProgram(blocks, firstError, &missing);
    if (missing != nullptr) {
        firstError = MissingBlockError(id, fileName, missing);
    }
    return program;
}

// Whether any of the named blocks is missing from the loaded shader file.
template <int N>
bool AnyBlockMissing(const char* const (&blocks)[N])
{
    for (const char* block : blocks) {
        if (GlShaderMgr::FindShdrInfo(block) == nullptr) {
            return true;
        }
    }
    return false;
}

// The location of uniform `name` in `program`, or -1 for a program that was
// not built (0): asking program 0 would only raise a GL error.
inline GLint UniformLocation(GLuint program, const char* name)
{
    return program != 0 ? glGetUniformLocation(program, name) : -1;
}
