#pragma once

struct ImDrawData;
struct ImDrawList;

// The panel's last drawing, kept in a framebuffer of its own and copied
// over each frame. On a software renderer most of a shown panel's cost is
// its pixels, each sampled from the font texture and blended; a copy of the
// same rectangle costs a small part of that. A copy can stand in only where
// the panel hides what lies below it: its window drawn fully opaque (an
// opaque background, square corners, not collapsed) and nothing else drawn
// that frame. The faint outer edge of the window's border, the one row of
// pixels outside its rectangle, is then not drawn.

// A window that hides everything in its rectangle (window units): its draw
// list, and where it lies.
struct OpaqueUiWindow {
    const ImDrawList* drawList;
    float minX, minY, maxX, maxY;
};

// Draws `data` over the current frame, leaving the GL state as it found it.
// When `opaque` is given and its draw list is all that `data` draws, the
// drawing goes into the cache only if it differs from the cached one
// (ui/DrawDataRecord.h) and the window's rectangle is copied from there;
// otherwise `data` is drawn directly, as Dear ImGui's OpenGL 3 back end
// draws it, and the cache is forgotten. Needs that back end up.
void DrawUiData(ImDrawData* data, const OpaqueUiWindow* opaque);

// Whether the last DrawUiData copied the cache, and how many times the cache
// has been drawn since the program started: what tests and benchmarks read.
bool LastUiFrameCopied();
long PanelCacheDrawings();

// Deletes the cache's GL objects (with the back end's, while its context is
// current) and forgets its drawing.
void ReleasePanelCache();
