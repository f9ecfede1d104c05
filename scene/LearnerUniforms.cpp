#include "scene/LearnerUniforms.h"

#include "scene/ProgramBuild.h"

LearnerValues learnerValues;

LearnerUniformLocations LookUpLearnerUniforms(GLuint program)
{
    LearnerUniformLocations l;
    l.time = UniformLocation(program, "lumivexTime");
    l.phase = UniformLocation(program, "lumivexPhase");
    l.resolution = UniformLocation(program, "lumivexResolution");
    l.mouse = UniformLocation(program, "lumivexMouse");
    return l;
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
    out[1] = static_cast<float>(framebufferHeight - cursorY * sy);
}
