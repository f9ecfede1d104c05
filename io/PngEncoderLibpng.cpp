#include "io/Screenshot.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

bool EncodePng(FILE* file, const FramePixels& pixels, std::string* reason)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(pixels.width);
    image.height = static_cast<png_uint_32>(pixels.height);
    image.format = PNG_FORMAT_RGB;
    errno = 0;
    // A negative stride tells libpng that the bottom row comes first.
    if (png_image_write_to_stdio(&image, file, 0, pixels.rgb.data(), -pixels.rowBytes, nullptr) != 0) {
        return true;
    }
    // libpng says only "Write Error" when the stream failed; the stream's
    // errno says why.
    const int code = errno;
    *reason = std::ferror(file) != 0 && code != 0 ? std::strerror(code) : image.message;
    return false;
}
