#pragma once

#include <GL/glew.h>

#include "shaders/ShaderSource.h"

#include <cstdint>
#include <string>
#include <vector>

// The process-wide shader manager: compiles the blocks that ShaderSource
// read and links them, static operations over shared tables. Its reading
// (LoadShaderSource, the registry) is ShaderSource's, reached by the same
// names. All diagnostics go to standard error, flushed at once.
class GlShaderMgr : public ShaderSource {
public:
    GlShaderMgr() = delete;

    // The compiled shader of the named block, compiling it on first request;
    // 0 on any failure (reported). After a failed compile's log, each log
    // line that names a readable location gets a line naming the file and
    // the line in it, e.g. "   Lumivex.glsl line 134".
    static GLuint CompileShader(const char* name);

    // Links `count` compiled shaders of distinct types into a new program;
    // 0 on any failure (reported).
    static GLuint LinkShaders(int32_t count, const GLuint* shaders);

    // Empties the registry, linkedPrograms and firstDiagnostic and deletes the shader object
    // of every compiled block, so that a file can be read afresh (the same
    // names register again) and nothing of the old one stays alive longer
    // than needed. A shader still attached to a program lives on until that
    // program is deleted, so programs linked before keep working; they are
    // not deleted here: they belong to whoever linked them. Needs a current
    // context when a block was compiled; makes no GL call otherwise.
    static void ResetRegistry();

    static const GLenum glShaderTypes[3];
    static std::vector<GLuint> linkedPrograms;

    // Internal checking steps, public so that tests can reach them.
    static bool check_compile_status(GLuint shader);
    static bool check_ok_to_link(int32_t count, const GLuint* shaders);
};
