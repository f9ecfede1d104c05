/*
 * Finds the four learner uniforms of a program and feeds them the frame's values. A look-up asks
 * for each location, then checks its declared type and sets a mismatch back to -1; the upload
 * relies on that and tests nothing but the sign. The locations belong to one program build, while
 * the values are a single global shared by all programs, so it must be filled before a frame's
 * first upload.
 */
#include "scene/LearnerUniforms.h"

#include "scene/AppState.h"
#include "scene/ProgramBuild.h"
#include "shaders/GlShaderMgr.h"

#include <cstdio>

LearnerValues learnerValues;

namespace {

// Leaves `location` at -1 unless uniform `name` of `program` is a single
// `expected`; a mismatch is said once for each read of the file and is the
// first mismatch unless one came before.
void Check(GLuint program, const char* name, GLenum expected, GLint& location, std::string* firstMismatch)
{
    if (location < 0) {
        return;  // not declared: no GL call
    }
    GLuint index = GL_INVALID_INDEX;
    // glGetActiveUniform wants an index, which is not the location, so the name is looked up a
    // second time. If that fails, type stays GL_NONE and size 0, and the uniform counts as a
    // mismatch.
    glGetUniformIndices(program, 1, &name, &index);
    GLint size = 0;
    GLenum type = GL_NONE;
    if (index != GL_INVALID_INDEX) {
        // The name is known already; two bytes take its first letter and the end mark.
        GLchar unused[2];
        glGetActiveUniform(program, index, sizeof unused, nullptr, &size, &type, unused);
    }
    if (type == expected && size == 1) {
        return;
    }
    location = -1;
    const std::string line = shaderFilePath + ": " + name + " is declared " + GlslTypeName(type, size) +
                             "; Lumivex sets it as " + GlslTypeName(expected, 1) + ", so it stays unset.";
    if (firstMismatch != nullptr && firstMismatch->empty()) {
        *firstMismatch = line;
    }
    // The whole line is the key, so the same mismatch is printed once, though firstMismatch above
    // can get it on every look-up.
    if (GlShaderMgr::reportedPlaces.insert(line).second) {
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
    }
}

}  // namespace

LearnerUniformLocations LookUpLearnerUniforms(GLuint program, std::string* firstMismatch)
{
    // Check writes only into an empty string, so a line left from an earlier look-up would hide
    // this one's.
    if (firstMismatch != nullptr) {
        firstMismatch->clear();
    }
    LearnerUniformLocations l;
    l.time = UniformLocation(program, "lumivexTime");
    l.phase = UniformLocation(program, "lumivexPhase");
    l.resolution = UniformLocation(program, "lumivexResolution");
    l.mouse = UniformLocation(program, "lumivexMouse");
    Check(program, "lumivexTime", GL_FLOAT, l.time, firstMismatch);
    Check(program, "lumivexPhase", GL_FLOAT, l.phase, firstMismatch);
    Check(program, "lumivexResolution", GL_FLOAT_VEC2, l.resolution, firstMismatch);
    Check(program, "lumivexMouse", GL_FLOAT_VEC2, l.mouse, firstMismatch);
    return l;
}

std::string GlslTypeName(GLenum type, GLint size)
{
    static const struct {
        GLenum type;
        const char* name;
    } names[] = {
        {GL_FLOAT, "float"}, {GL_FLOAT_VEC2, "vec2"}, {GL_FLOAT_VEC3, "vec3"}, {GL_FLOAT_VEC4, "vec4"},
        {GL_DOUBLE, "double"}, {GL_DOUBLE_VEC2, "dvec2"}, {GL_DOUBLE_VEC3, "dvec3"}, {GL_DOUBLE_VEC4, "dvec4"},
        {GL_INT, "int"}, {GL_INT_VEC2, "ivec2"}, {GL_INT_VEC3, "ivec3"}, {GL_INT_VEC4, "ivec4"},
        {GL_UNSIGNED_INT, "uint"}, {GL_UNSIGNED_INT_VEC2, "uvec2"}, {GL_UNSIGNED_INT_VEC3, "uvec3"},
        {GL_UNSIGNED_INT_VEC4, "uvec4"}, {GL_BOOL, "bool"}, {GL_BOOL_VEC2, "bvec2"}, {GL_BOOL_VEC3, "bvec3"},
        {GL_BOOL_VEC4, "bvec4"}, {GL_FLOAT_MAT2, "mat2"}, {GL_FLOAT_MAT3, "mat3"}, {GL_FLOAT_MAT4, "mat4"},
        {GL_FLOAT_MAT2x3, "mat2x3"}, {GL_FLOAT_MAT2x4, "mat2x4"}, {GL_FLOAT_MAT3x2, "mat3x2"},
        {GL_FLOAT_MAT3x4, "mat3x4"}, {GL_FLOAT_MAT4x2, "mat4x2"}, {GL_FLOAT_MAT4x3, "mat4x3"},
        {GL_SAMPLER_1D, "sampler1D"}, {GL_SAMPLER_2D, "sampler2D"}, {GL_SAMPLER_3D, "sampler3D"},
        {GL_SAMPLER_CUBE, "samplerCube"}, {GL_SAMPLER_2D_SHADOW, "sampler2DShadow"},
        {GL_SAMPLER_2D_ARRAY, "sampler2DArray"}, {GL_SAMPLER_BUFFER, "samplerBuffer"},
        {GL_INT_SAMPLER_2D, "isampler2D"}, {GL_UNSIGNED_INT_SAMPLER_2D, "usampler2D"},
    };
    std::string name;
    for (const auto& entry : names) {
        if (entry.type == type) {
            name = entry.name;
        }
    }
    if (name.empty()) {
        char number[32];
        // At most 19 characters, 8 hex digits and the end mark: 28 of the 32 bytes.
        std::snprintf(number, sizeof number, "a type of number 0x%X", static_cast<unsigned>(type));
        name = number;
    }
    // GL_FLOAT with size 3 gives "float[3]"; sizes 0 and 1 add nothing, so an array of one reads
    // like a plain uniform.
    return size > 1 ? name + "[" + std::to_string(size) + "]" : name;
}

void UploadLearnerUniforms(const LearnerUniformLocations& l)
{
    if (l.time >= 0) {
        glUniform1f(l.time, learnerValues.time);
    }
    if (l.phase >= 0) {
        glUniform1f(l.phase, learnerValues.phase);
    }
    if (l.resolution >= 0) {
        glUniform2fv(l.resolution, 1, learnerValues.resolution);
    }
    if (l.mouse >= 0) {
        glUniform2fv(l.mouse, 1, learnerValues.mouse);
    }
}

void PointerInFramebuffer(double cursorX, double cursorY, int windowWidth, int windowHeight,
                          int framebufferWidth, int framebufferHeight, float out[2])
{
    // On a high-density screen the framebuffer has more pixels than the
    // window has screen units; a zero-sized (iconified) window scales by 1.
    const double sx = windowWidth > 0 ? double(framebufferWidth) / windowWidth : 1.0;
    const double sy = windowHeight > 0 ? double(framebufferHeight) / windowHeight : 1.0;
    // A pixel's centre is at half-integers in gl_FragCoord; the pointer at
    // the top-left pixel's corner (0, 0) is at y = height there.
    out[0] = static_cast<float>(cursorX * sx);
    // With an 800 x 600 window on a 1600 x 1200 framebuffer, the cursor at (100, 50) gives (200,
    // 1200 - 100 = 1100). Nothing is clamped: a cursor above the window gives a y greater than the
    // framebuffer's height.
    out[1] = static_cast<float>(framebufferHeight - cursorY * sy);
}
