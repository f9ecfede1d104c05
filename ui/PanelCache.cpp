#include "ui/PanelCache.h"

#include "ui/DrawDataRecord.h"
#include "ui/ImGuiDraw.h"

#include <GL/glew.h>
#include <imgui.h>

#include <cmath>

namespace {

// A framebuffer with one colour texture.
struct Target {
    GLuint framebuffer = 0, colour = 0;
};

// The panel is drawn into `drawn`, then copied into `kept` with its rows
// the other way up, and each frame copied from `kept` into the frame the
// right way up again. A window's frame usually keeps its rows top first
// (the other way up from GL's), and its pixels in the order blue, green,
// red, alpha: with the same layout in `kept` (asked for by handing GL_BGRA
// pixels to an unsized format), the frame's copy is then a straight copy
// of memory on a software renderer, where a copy that turns the rows, or
// changes the layout, draws every pixel as a textured square. Elsewhere it
// is an ordinary copy all the same.
Target drawn, kept;
int cacheWidth = 0, cacheHeight = 0;
DrawDataRecord cached;
bool lastCopied = false;
long drawings = 0;

bool MakeTarget(Target& target, int width, int height)
{
    glGenTextures(1, &target.colour);
    glGenFramebuffers(1, &target.framebuffer);
    if (target.colour == 0 || target.framebuffer == 0) {
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, target.colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colour, 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void DeleteTarget(Target& target)
{
    if (target.framebuffer != 0) {
        glDeleteFramebuffers(1, &target.framebuffer);
    }
    if (target.colour != 0) {
        glDeleteTextures(1, &target.colour);
    }
    target = Target{};
}

// The cache's framebuffers at `width` x `height`, made or remade as needed;
// false when they cannot be (the frame is then drawn directly).
bool FitCache(int width, int height)
{
    if (kept.framebuffer != 0 && width == cacheWidth && height == cacheHeight) {
        return true;
    }
    ReleasePanelCache();
    GLint drawBinding = 0, readBinding = 0, textureBinding = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawBinding);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readBinding);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &textureBinding);
    const bool made = MakeTarget(drawn, width, height) && MakeTarget(kept, width, height);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(textureBinding));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawBinding));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readBinding));
    if (!made) {
        ReleasePanelCache();
        return false;
    }
    cacheWidth = width;
    cacheHeight = height;
    return true;
}

// The first pixel whose centre lies at or past `at`: a filled rectangle
// from a to b covers the pixels FirstCovered(a) up to FirstCovered(b).
int FirstCovered(float at)
{
    return static_cast<int>(std::ceil(at - 0.5f));
}

int Clamp(int value, int limit)
{
    return value < 0 ? 0 : (value > limit ? limit : value);
}

void DrawDirectly(ImDrawData* data)
{
    cached.Forget();
    lastCopied = false;
    DrawImGuiData(data);
}

}  // namespace

void DrawUiData(ImDrawData* data, const OpaqueUiWindow* opaque)
{
    const int width = static_cast<int>(data->DisplaySize.x * data->FramebufferScale.x);
    const int height = static_cast<int>(data->DisplaySize.y * data->FramebufferScale.y);
    if (opaque == nullptr || data->CmdListsCount != 1 || data->CmdLists[0] != opaque->drawList || width <= 0 ||
        height <= 0) {
        DrawDirectly(data);
        return;
    }
    GLint drawBinding = 0, readBinding = 0, samples = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawBinding);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readBinding);
    glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);  // a copy cannot go into a multisampled frame
    if (samples != 0 || !FitCache(width, height)) {
        DrawDirectly(data);
        return;
    }
    // The window's rectangle in framebuffer pixels, rows counted from the
    // top, within the frame; GL's rows go from `low` up to `high`.
    const ImVec2 at = data->DisplayPos, scale = data->FramebufferScale;
    const int x0 = Clamp(FirstCovered((opaque->minX - at.x) * scale.x), width);
    const int x1 = Clamp(FirstCovered((opaque->maxX - at.x) * scale.x), width);
    const int top = Clamp(FirstCovered((opaque->minY - at.y) * scale.y), height);
    const int bottom = Clamp(FirstCovered((opaque->maxY - at.y) * scale.y), height);
    const int low = height - bottom, high = height - top;
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);  // copies are scissored too
    if (!cached.Matches(*data)) {
        // Drawn over whatever the last drawing left: the window's opaque
        // pixels do not depend on what lies below them.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawn.framebuffer);
        DrawImGuiData(data);
        if (scissor) {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawn.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, kept.framebuffer);
        glBlitFramebuffer(x0, low, x1, high, x0, high, x1, low, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawBinding));
        cached.Keep(*data);
        drawings++;
    } else if (scissor) {
        glDisable(GL_SCISSOR_TEST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, kept.framebuffer);
    glBlitFramebuffer(x0, high, x1, low, x0, low, x1, high, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readBinding));
    if (scissor) {
        glEnable(GL_SCISSOR_TEST);
    }
    lastCopied = true;
}

bool LastUiFrameCopied()
{
    return lastCopied;
}

long PanelCacheDrawings()
{
    return drawings;
}

void ReleasePanelCache()
{
    DeleteTarget(drawn);
    DeleteTarget(kept);
    cacheWidth = cacheHeight = 0;
    cached.Forget();
    lastCopied = false;
}
