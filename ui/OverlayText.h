#pragma once

struct ImGuiContext;
struct ImDrawList;

// Text and marks drawn over the scene with the panel library's draw lists, in
// a UI context of its own, so that they show whether or not the panel does:
// the vertex numbers, the playback's corner numbers and the inspector's ring.
// Its font follows the window's scale (ui/UiFont.h), so on a high-density
// screen the text is as large in window units as at scale 1, and crisp.
//
// Holds nothing, no context and no GL object, until Create; Destroy gives
// everything back. Needs a current GL context for both.
class OverlayText {
public:
    // Makes the context and its GL objects. On failure says `failureLine` on
    // the console, keeps nothing, and is false.
    bool Create(const char* failureLine);
    void Destroy();
    bool Exists() const { return context_ != nullptr; }

    // Makes the overlay's context current, with the font fitted to the
    // current window's scale (its texture made again when the scale changed),
    // so that text can be measured. Leave restores the context before.
    void Enter();
    // Starts a frame of width x height framebuffer pixels, between Enter and
    // Leave; what is added to the list is drawn by Leave.
    ImDrawList* BeginFrame(int width, int height);
    void Leave();

    // Framebuffer pixels per window unit, as of the last Enter.
    float PixelsPerUnit() const { return pixelsPerUnit_; }

private:
    ImGuiContext* context_ = nullptr;
    ImGuiContext* previous_ = nullptr;
    bool framed_ = false;
    float pixelsPerUnit_ = 1.0f;
};
