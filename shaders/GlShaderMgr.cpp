/*
 * Turns registered blocks into shader objects on demand and links those into programs.
 * CompileShader looks a block up in the registry, adapts its text on ES, compiles it and caches
 * the object in the block's record, so a later request makes no GL call. LinkShaders takes the
 * resulting names and lets check_ok_to_link vet them before it creates a program. Failures return
 * 0, write a message and leave a one-line reason in lastFailure. The tables are static and
 * unlocked, and GL work needs a current context.
 */
#include "shaders/GlShaderMgr.h"

#include "shaders/EditorDiagnostics.h"
#include "shaders/ShaderDialect.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// ShdrInfo keeps its shader object as the type GLuint is.
static_assert(std::is_same_v<GLuint, unsigned>, "GLuint is unsigned int");

// Indexed by a block's typeIndex, so the order must match the first three of shaderTypeNames:
// "fragmentshader" is 1 and gives GL_FRAGMENT_SHADER.
const GLenum GlShaderMgr::glShaderTypes[3] = {
    GL_VERTEX_SHADER,
    GL_FRAGMENT_SHADER,
    GL_GEOMETRY_SHADER,
};

std::vector<GLuint> GlShaderMgr::linkedPrograms;
std::string GlShaderMgr::lastFailure;
std::set<std::string> GlShaderMgr::reportedPlaces;

namespace {

const int32_t geometryType = 2;
const int32_t codeBlockType = 3;

void WriteError(std::string_view text)
{
    GlShaderMgr::WriteDiagnostic(text);
}

// Asks glIsShader first because glGetShaderiv on another name raises a GL error and writes no
// status.
bool IsCompiledShader(GLuint shader)
{
    if (!glIsShader(shader)) {
        return false;
    }
    GLint status = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    return status != 0;
}

// The info log of a shader or a program, up to its first NUL: the two kinds
// of object differ only in the functions that read it.
template <typename GetParameter, typename GetLog>
std::string InfoLog(GLuint object, GetParameter getParameter, GetLog getLog)
{
    // GL's length counts the closing NUL and is 0 when there is no log. The buffer holds one more,
    // so it is never empty and the NUL set below is in range: a length of 12 gives 13 chars, the
    // last at index 12.
    GLint logLength = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &logLength);
    logLength = logLength < 0 ? 0 : logLength;
    std::vector<GLchar> log(static_cast<size_t>(logLength) + 1);
    if (logLength > 0) {
        getLog(object, logLength, nullptr, log.data());
    }
    log[logLength] = '\0';
    return std::string(log.data());
}

// Empty for a name that is no shader.
std::string ShaderInfoLog(GLuint shader)
{
    return glIsShader(shader) ? InfoLog(shader, glGetShaderiv, glGetShaderInfoLog) : std::string();
}

}  // namespace

void GlShaderMgr::ResetRegistry()
{
    // The records hold the names to delete, so this loop must run before the list is cleared.
    // lastFailure is not reset here and outlives the registry.
    for (const ShdrInfo& info : shdrInfoList) {
        if (info.shader != 0) {
            glDeleteShader(info.shader);
        }
    }
    shdrInfoList.clear();
    linkedPrograms.clear();
    firstDiagnostic.clear();
    reportedPlaces.clear();
}

GLuint GlShaderMgr::CompileShader(const char* name)
{
    if (name == nullptr || name[0] == '\0') {
        lastFailure = "GlShaderMgr::CompileShader: Null shader name not permitted.";
        WriteError(lastFailure + "\n");
        return 0;
    }
    const std::string blockName(name);
    // Points into the registry's own record, so no block may be registered or cleared between here
    // and the assignment to info->shader.
    ShdrInfo* info = FindShdrInfo(blockName);
    if (info == nullptr) {
        lastFailure = "GlShaderMgr::CompileShader: No shader with name '" + blockName + ".";
        WriteError(lastFailure + "\n");
        return 0;
    }
    // Also keeps the index into glShaderTypes in range: a code block's 3 would lie past its last
    // entry.
    if (info->typeIndex == codeBlockType) {
        lastFailure = "GlShaderMgr::CompileShader: Cannot compile code block '" + blockName + "' by itself!";
        WriteError(lastFailure + "\n");
        return 0;
    }
    // The registry keeps ownership of the cached object, so callers must not delete it.
    if (info->shader != 0) {
        return info->shader;
    }

    // The place named is the #beginglsl line, one before the block's first line: firstLine 41
    // reports 40. A firstLine of 0 stays 0, as the unsigned subtraction would wrap.
    if (info->typeIndex == geometryType && OnGlEs()) {
        // ES has no geometry shaders, and WebGL ends the page at the first
        // call on one: refused before any GL call.
        lastFailure = info->fileName + ":" + std::to_string(info->firstLine > 0 ? info->firstLine - 1 : 0) +
                      ": error: " + blockName +
                      " is a geometry shader, which OpenGL ES 3.0 (WebGL2) does not have; it is not compiled here.";
        WriteError(lastFailure + "\n");
        return 0;
    }
    // On the desktop the block goes to the driver as written; ES gets its
    // version line and precision (shaders/ShaderDialect.h).
    DialectSource adapted;
    const std::string* source = &info->source;
    if (OnGlEs()) {
        AdaptBlockForApi(info->source, info->typeIndex, info->fileName, info->firstLine, GlApi::kEs3, adapted);
        source = &adapted.text;
    }

    const GLuint shader = glCreateShader(glShaderTypes[info->typeIndex]);
    // One string with its explicit length: the text needs no terminator and
    // may hold any bytes.
    const GLchar* text = source->data();
    const GLint length = static_cast<GLint>(source->size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    if (!check_compile_status(shader)) {
        // Read before the delete, after which the name is no shader and the log would come back
        // empty.
        const std::string log = ShaderInfoLog(shader);
        glDeleteShader(shader);  // not cached: the next request compiles again and reports again
        WriteError("   Above errors from compiling: " + blockName + ".\n");
        // The driver counts lines in the text it was given: the block
        // alone, or on ES the pieces of its adapted text.
        const SourcePiece pieces[] = {{info->source, info->fileName, info->firstLine}};
        const std::vector<EditorDiagnostic> diagnostics =
            OnGlEs() ? EditorDiagnosticsOfLog(log, adapted.pieces.data(), adapted.pieces.size())
                     : EditorDiagnosticsOfLog(log, pieces, 1);
        std::string lines;
        for (const EditorDiagnostic& diagnostic : diagnostics) {
            // insert tells whether the place is new, so a block that fails again repeats no editor
            // line, while lastFailure below is still set from the first diagnostic.
            if (reportedPlaces.insert(EditorLocation(diagnostic)).second) {
                lines += EditorLine(diagnostic) + "\n";
            }
        }
        if (!lines.empty()) {
            WriteError(lines);
        }
        // Without a diagnostic the log's first line stands in; a log with no line feed is taken
        // whole, as find then gives npos.
        lastFailure = !diagnostics.empty() ? EditorLine(diagnostics.front())
                                           : info->fileName + ": error: " + blockName + " did not compile: " +
                                                 log.substr(0, log.find('\n'));
        return 0;
    }
    info->shader = shader;
    return shader;
}

// Writes the driver's log but leaves lastFailure to the caller. A 0 from a failed glCreateShader
// ends in the first branch.
bool GlShaderMgr::check_compile_status(GLuint shader)
{
    if (!glIsShader(shader)) {
        WriteError("GlShaderMgr compilation: Not a shader! Possibly an allocation error.\n");
        return false;
    }
    GLint status = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status != 0) {
        return true;
    }
    WriteError("GlShaderMgr compilation::Shader compilation failed!\n" + ShaderInfoLog(shader) + "\n");
    return false;
}

// Types are asked of GL, not of the registry. Vertex, fragment, vertex fails at the third. A count
// of 0 passes, even with a null array.
bool GlShaderMgr::check_ok_to_link(int32_t count, const GLuint* shaders)
{
    std::vector<GLint> seenTypes;
    for (int32_t i = 0; i < count; ++i) {
        if (shaders == nullptr || !IsCompiledShader(shaders[i])) {
            lastFailure = "GlShaderMgr::check_ok_to_link: Shader is not valid or did not compile.";
            WriteError("GlShaderMgr::check_ok_to_link: Shader is not valid or did not compile. \n");
            return false;
        }
        GLint type = 0;
        glGetShaderiv(shaders[i], GL_SHADER_TYPE, &type);
        for (GLint seen : seenTypes) {
            if (seen == type) {
                lastFailure = "GlShaderMgr::check_ok_to_link: Cannot link with two shaders of the same type!";
                WriteError(lastFailure + "\n");
                return false;
            }
        }
        seenTypes.push_back(type);
    }
    return true;
}

GLuint GlShaderMgr::LinkShaders(int32_t count, const GLuint* shaders)
{
    if (!check_ok_to_link(count, shaders)) {
        return 0;
    }
    const GLuint program = glCreateProgram();
    for (int32_t i = 0; i < count; ++i) {
        glAttachShader(program, shaders[i]);
    }
    glLinkProgram(program);
    if (!glIsProgram(program)) {
        WriteError("GlShaderMgr linking: Not a shader program! Possibly an allocation error.\n");
        lastFailure = "GlShaderMgr linking: Not a shader program!";
        return 0;
    }
    GLint status = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status == 0) {
        // The log must be read before the program is deleted. Deleting it detaches the shaders,
        // which stay cached for another link.
        const std::string log = InfoLog(program, glGetProgramiv, glGetProgramInfoLog);
        WriteError("GlShaderMgr linking: Shader program link failed!\n" + log + "\n");
        glDeleteProgram(program);
        lastFailure = "link failed: " + log.substr(0, log.find('\n'));
        return 0;
    }
    linkedPrograms.push_back(program);
    return program;
}
