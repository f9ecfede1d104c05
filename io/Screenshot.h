#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Screenshots as PNG files, written with libpng (in the browser build with
// stb_image_write).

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

// Writes the picture to `file` as an 8-bit RGB PNG (no alpha channel, so it
// is opaque whatever alpha the frame was cleared to), rows from the top of
// the picture down. False with the reason in *reason: the errno text of a
// failed write ("No space left on device"), else libpng's message. GL-free.
bool EncodePng(FILE* file, const FramePixels& pixels, std::string* reason);

// Writes the picture as PNG to `path`, safely (io/AtomicFile.h: an unusable
// target is refused and nothing half-written stays). False with a message
// naming `path` in *error. GL-free.
bool WritePng(const std::string& path, const FramePixels& pixels, std::string* error);

// Writes the picture as PNG under the first free name of lumivex-001.png,
// lumivex-002.png, ..., lumivex-999.png, lumivex-1000.png, ... in the folder
// `dir` ("" for the working directory), with `dir` and a slash before it in
// *path. Each name is claimed exclusively, after the file is written in
// full: a name that anything else holds, or takes meanwhile (another
// Lumivex in the same folder), is skipped, never replaced. Named, it is
// offered as a download (platform/Downloads.h; in a browser only). GL-free.
bool WriteNextScreenshot(const std::string& dir, const FramePixels& pixels, std::string* path, std::string* error);
