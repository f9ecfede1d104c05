/*
 * Turns OpenGL and window-library errors into text on the standard streams. Reading the GL queue
 * empties it, so an error is reported by whichever check comes first after it, and a frame whose
 * checks are off leaves its errors queued for a later one.
 */
#include "scene/GlDiagnostics.h"

#include <GL/glew.h>

#include <cstdio>

namespace {

// Index 0 is the fallback; 1 to 7 are GL_INVALID_ENUM (0x0500) onwards.
const char* const glErrorNames[8] = {
    "Unknown OpenGL error",
    "GL_INVALID_ENUM",
    "GL_INVALID_VALUE",
    "GL_INVALID_OPERATION",
    "GL_STACK_OVERFLOW",
    "GL_STACK_UNDERFLOW",
    "GL_OUT_OF_MEMORY",
    "GL_INVALID_FRAMEBUFFER_OPERATION",
};

bool frameChecksDue = true;

}  // namespace

void OnGlfwError(int /*error*/, const char* description)
{
    fputs(description, stderr);
}

const char* GlErrorName(unsigned int code)
{
    const unsigned int first = GL_INVALID_ENUM;
    const unsigned int last = GL_INVALID_FRAMEBUFFER_OPERATION;
    // GL_INVALID_OPERATION, 0x0502, gives 0x0502 - 0x0500 + 1 = 3, as entry 0 is taken by the
    // fallback.
    return (code >= first && code <= last) ? glErrorNames[code - first + 1] : glErrorNames[0];
}

bool ReportGlErrors()
{
    int count = 0;
    for (GLenum code = glGetError(); code != GL_NO_ERROR; code = glGetError()) {
        count++;
        printf("OpenGL ERROR: %s.\n", GlErrorName(code));
    }
    return count > 0;
}

bool ReportFrameGlErrors()
{
    return frameChecksDue && ReportGlErrors();
}

void SetFrameErrorChecksDue(bool due)
{
    frameChecksDue = due;
}
