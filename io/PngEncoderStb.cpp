#include "io/Screenshot.h"

// The browser build's encoder: libpng and zlib have no port there, and
// stb_image_write deflates on its own.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

struct Sink {
    FILE* file;
    bool failed;
};

void WriteToFile(void* context, void* data, int size)
{
    Sink* sink = static_cast<Sink*>(context);
    if (!sink->failed && std::fwrite(data, 1, static_cast<size_t>(size), sink->file) != static_cast<size_t>(size)) {
        sink->failed = true;
    }
}

}  // namespace

bool EncodePng(FILE* file, const FramePixels& pixels, std::string* reason)
{
    Sink sink{file, false};
    errno = 0;
    stbi_flip_vertically_on_write(1);  // the bottom row comes first
    const int written = stbi_write_png_to_func(WriteToFile, &sink, pixels.width, pixels.height, 3,
                                               pixels.rgb.data(), pixels.rowBytes);
    if (written != 0 && !sink.failed) {
        return true;
    }
    const int code = errno;
    *reason = sink.failed && code != 0 ? std::strerror(code) : "the picture could not be encoded";
    return false;
}
