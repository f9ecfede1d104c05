#pragma once

#include "shaders/GlShaderMgr.h"

#include <GL/glew.h>

#include <string>

// Links the named blocks of the loaded shader file, in order, into a new
// program, or returns 0 without linking when any of them does not compile
// (the shader manager reports each failure; every block is compiled, so a
// save shows all its errors at once). On failure `firstError` is what the
// manager said first about this program (GlShaderMgr::lastFailure). Needs a
// current context.
template <int N>
GLuint BuildProgram(const char* const (&blocks)[N], std::string& firstError)
{
    GLuint shaders[N];
    bool allCompiled = true;
    firstError.clear();
    for (int i = 0; i < N; i++) {
        shaders[i] = GlShaderMgr::CompileShader(blocks[i]);
        if (shaders[i] == 0 && allCompiled) {
            firstError = GlShaderMgr::lastFailure;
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
