#pragma once

#include <GL/glew.h>

#include <string>

// Uniforms for shaders that learners write themselves. Any program that
// declares them, by exactly these names, gets them before each pass it
// draws:
//   float lumivexTime        seconds since the window opened
//   float lumivexPhase       the animation phase, animPhase, in [0, 1)
//   vec2  lumivexResolution  the framebuffer size in pixels
//   vec2  lumivexMouse       the pointer in framebuffer pixels, origin bottom
//                            left, as gl_FragCoord
// The locations are looked up once per program build; a uniform that a
// program does not declare (location -1) gets no upload, so the shipped
// shader file, which declares none, costs only the four look-ups a build.
// One that is declared with another type or as an array is left unset: an
// upload to it would raise a GL error every frame.

struct LearnerUniformLocations {
    GLint time = -1;
    GLint phase = -1;
    GLint resolution = -1;
    GLint mouse = -1;

    bool Any() const { return time >= 0 || phase >= 0 || resolution >= 0 || mouse >= 0; }
};

// The values of the current frame, set by the frame loop before it draws.
struct LearnerValues {
    float time = 0.0f;
    float phase = 0.0f;
    float resolution[2] = {0.0f, 0.0f};
    float mouse[2] = {0.0f, 0.0f};
};
extern LearnerValues learnerValues;

// The four locations in `program`; all -1 for program 0, without a GL call.
// Each one that the program declares has its type and size checked, once;
// one that does not match is left at -1, and one line on standard error
// says so, e.g. "Lumivex.glsl: lumivexResolution is declared vec3; Lumivex
// sets it as vec2, so it stays unset." (the file as shaderFilePath names
// it), once for each read of the file (GlShaderMgr::reportedPlaces).
// `firstMismatch`, when given, gets the first such line without its line
// end, or is emptied. Needs a current context for a program other than 0.
LearnerUniformLocations LookUpLearnerUniforms(GLuint program, std::string* firstMismatch = nullptr);

// The GLSL name of a uniform type that glGetActiveUniform reports, such as
// "vec3" for GL_FLOAT_VEC3, with "[size]" after it for an array of more
// than one; a type without a name here is told by its number. No GL.
std::string GlslTypeName(GLenum type, GLint size);

// Uploads learnerValues to the locations that are not -1, into the program
// in use; no GL call when there are none.
void UploadLearnerUniforms(const LearnerUniformLocations& locations);

// The pointer as lumivexMouse wants it: window coordinates (origin top left,
// in the window's screen units) scaled to the framebuffer and turned upside
// down. No GL.
void PointerInFramebuffer(double cursorX, double cursorY, int windowWidth, int windowHeight,
                          int framebufferWidth, int framebufferHeight, float out[2]);
