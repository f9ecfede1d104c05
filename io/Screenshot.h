#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Screenshots as PNG files, written with libpng.

// An RGB picture as glReadPixels gives it: rows from the bottom of the
// picture to the top, each rowBytes long (width * 3 rounded up to the pack
// alignment).
struct FramePixels {
    int width = 0;
    int height = 0;
    int rowBytes = 0;
    std::vector<uint8_t> rgb;
};

// Reads the colour buffer that is read from (the back buffer, where a frame
// is drawn before it is shown) in the current context, width x height
// pixels from the lower left corner, without its alpha. Allocates the
// picture; changes no GL state. Needs a current context.
FramePixels ReadFramebuffer(int width, int height);

// Writes the picture to `path` as an 8-bit RGB PNG (no alpha channel, so it
// is opaque whatever alpha the frame was cleared to), rows from the top of
// the picture down, through a temporary file renamed into place. False with
// a message naming `path` in *error when it cannot be written. GL-free.
bool WritePng(const std::string& path, const FramePixels& pixels, std::string* error);

// The first of lumivex-001.png, lumivex-002.png, ... (three digits at least)
// that does not exist in the folder `dir`, with `dir` and a slash before it
// unless `dir` is "" (the working directory).
std::string FirstFreeScreenshotName(const std::string& dir = "");
