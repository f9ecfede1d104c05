#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <string>
#include <vector>

// One named code block read from a shader source file.
struct ShdrInfo {
    int32_t typeIndex;   // index into GlShaderMgr::shaderTypeNames
    std::string name;    // as written in the file, case preserved, may be empty
    std::string source;  // every line of the block, each followed by "\n"
    GLuint shader;       // 0 until the block compiles, then its shader object
};

// The process-wide shader manager: static operations over shared tables.
// All diagnostics go to standard error, flushed at once.
class GlShaderMgr {
public:
    GlShaderMgr() = delete;

    // Reads `fileName` (relative to the working directory) and registers its
    // code blocks. True when the whole file read cleanly and at least one
    // block was registered. Blocks registered before an error stay usable;
    // the registry accumulates over calls. A directory cannot be opened; a
    // read error part-way through fails the call with its own message.
    static bool LoadShaderSource(const char* fileName);

    // The compiled shader of the named block, compiling it on first request;
    // 0 on any failure (reported).
    static GLuint CompileShader(const char* name);

    // Links `count` compiled shaders of distinct types into a new program;
    // 0 on any failure (reported).
    static GLuint LinkShaders(int32_t count, const GLuint* shaders);

    // Registers an empty block. Lower-cases `typeName` in place.
    static bool AllocateShdrInfo(std::string& typeName, const std::string& blockName);
    // The first block whose name equals `name` byte for byte, or null.
    // Found through an index that follows shdrInfoList, so that loading many
    // blocks stays linear; emptying the list (as tests do) is noticed.
    static ShdrInfo* FindShdrInfo(const std::string& name);

    static const char* const shaderTypeNames[4];
    static const GLenum glShaderTypes[3];
    static std::vector<ShdrInfo> shdrInfoList;
    static std::vector<GLuint> linkedPrograms;
    // The start of the first diagnostic written (its first two lines at
    // most, joined by a space), for the control panel; empty while none was
    // written. Clearing it records the next one.
    static std::string firstDiagnostic;

    // Internal checking steps, public so that tests can reach them.
    static bool check_compile_status(GLuint shader);
    static bool check_ok_to_link(int32_t count, const GLuint* shaders);
};
