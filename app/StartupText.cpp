/*
 * Writes the version strings of the renderer, GL, GLSL and GLEW and then the key help to standard
 * output.
 */
#include "app/StartupText.h"

#include <GL/glew.h>

#include <cstdio>

namespace {

// glGetString returns null on an error, and a null pointer for printf's %s is undefined behaviour,
// so an empty text takes its place: a failed GLSL query prints "Supported GLSL version is ." The
// text belongs to GL and must not be freed.
const char* GlString(GLenum name)
{
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

void PrintStartupText()
{
    printf("Renderer: %s\n", GlString(GL_RENDERER));
    printf("OpenGL version supported %s\n", GlString(GL_VERSION));
    printf("Supported GLSL version is %s.\n", GlString(GL_SHADING_LANGUAGE_VERSION));
    // This string comes from the GLEW library itself rather than from the context, so it does not
    // go through GlString.
    printf("Using GLEW version %s.\n", reinterpret_cast<const char*>(glewGetString(GLEW_VERSION)));

    printf("------------------------------\n");
    // The first literal ends in three spaces, so the second line is indented.
    printf("Use Arrow Keys to adjust the view angle.\n   ");
    printf("Use Home/End to adjust view distance.\n");
    printf("Press 'r' or 'R' (Run) to toggle(off and on) running the animation.\n");
    printf("Press 's' or 'S' to single - step animation.\n");
    printf("Press 'c' or 'C' (cull) to toggle whether back faces are culled.\n");
    printf("Press 'w' or 'W' (wireframe) to toggle whether wireframe or fill mode.\n");
    printf("Press 'M' (mesh) to increase the mesh resolution.\n");
    printf("Press 'm' (mesh) to decrease the mesh resolution.\n");
    printf("Press 'F'(faster) or 'f' (slower) to speed up or slow down the animation.\n");
    printf("Press 'n' or 'N' to cycle through the three modes of drawing normal vectors.\n");
    printf("Press ESCAPE to exit.\n");
}
