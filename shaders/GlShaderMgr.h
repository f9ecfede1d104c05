#pragma once

#include <GL/glew.h>

#include "shaders/ShaderSource.h"

#include <cstdint>
#include <set>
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
    // 0 on any failure (reported). A shader that fails to compile is
    // deleted. After a failed compile's log, one line in editor form for
    // each place in the file that the log names and that no failed compile
    // since the last ResetRegistry has named yet, e.g.
    // "Lumivex.glsl:228:37: error: `toLigh' undeclared" (shaders/EditorDiagnostics.h).
    static GLuint CompileShader(const char* name);

    // Links `count` compiled shaders of distinct types into a new program;
    // 0 on any failure (reported). A program that fails to link is deleted.
    static GLuint LinkShaders(int32_t count, const GLuint* shaders);

    // Empties the registry, linkedPrograms, firstDiagnostic and reportedPlaces and deletes the shader object
    // of every compiled block, so that a file can be read afresh (the same
    // names register again) and nothing of the old one stays alive longer
    // than needed. A shader still attached to a program lives on until that
    // program is deleted, so programs linked before keep working; they are
    // not deleted here: they belong to whoever linked them. Needs a current
    // context when a block was compiled; makes no GL call otherwise.
    static void ResetRegistry();

    static const GLenum glShaderTypes[3];
    static std::vector<GLuint> linkedPrograms;
    // What the last failed CompileShader or LinkShaders said first, as one
    // line without its line end: the first editor-form diagnostic of a
    // compile log ("<file>: error: <block> did not compile: <first log
    // line>" when the log names no place), "link failed: " and the first line
    // of a link log, or the manager's own message. Each failure replaces it.
    static std::string lastFailure;
    // The places that failed compiles have named since the last
    // ResetRegistry, so that a block that fails in two programs names each
    // place once; the scene's learner uniform check keeps its lines here too.
    static std::set<std::string> reportedPlaces;

    // Internal checking steps, public so that tests can reach them.
    static bool check_compile_status(GLuint shader);
    static bool check_ok_to_link(int32_t count, const GLuint* shaders);
};
