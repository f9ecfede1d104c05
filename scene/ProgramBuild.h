#pragma once

#include "shaders/GlShaderMgr.h"

#include <GL/glew.h>

// Links the named blocks of the loaded shader file, in order, into a new
// program, or returns 0 without linking when any of them does not compile
// (the shader manager reports each failure). Needs a current context.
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

// The location of uniform `name` in `program`, or -1 for a program that was
// not built (0): asking program 0 would only raise a GL error.
inline GLint UniformLocation(GLuint program, const char* name)
{
    return program != 0 ? glGetUniformLocation(program, name) : -1;
}
