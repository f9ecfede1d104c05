#include "io/Screenshot.h"

#include "core/Platform.h"
#include "io/AtomicFile.h"

#include <GL/glew.h>
#include <png.h>

#include <cstdio>

FramePixels ReadFramebuffer(int width, int height)
{
    FramePixels pixels;
    pixels.width = width;
    pixels.height = height;
    // Read with whatever pack alignment is set, rather than changing it.
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    pixels.rowBytes = (3 * width + alignment - 1) / alignment * alignment;
    pixels.rgb.resize(static_cast<size_t>(pixels.rowBytes) * static_cast<size_t>(height));
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.rgb.data());
    return pixels;
}

bool WritePng(const std::string& path, const FramePixels& pixels, std::string* error)
{
    std::string pngMessage;
    const bool written = WriteFileAtomically(
        path,
        [&](FILE* file) {
            png_image image{};
            image.version = PNG_IMAGE_VERSION;
            image.width = static_cast<png_uint_32>(pixels.width);
            image.height = static_cast<png_uint_32>(pixels.height);
            image.format = PNG_FORMAT_RGB;
            // A negative stride tells libpng that the bottom row comes first.
            if (png_image_write_to_stdio(&image, file, 0, pixels.rgb.data(), -pixels.rowBytes, nullptr) == 0) {
                pngMessage = image.message;
                return false;
            }
            return true;
        },
        error);
    if (!written && !pngMessage.empty()) {
        *error = "cannot write " + path + ": " + pngMessage;
    }
    return written;
}

std::string FirstFreeScreenshotName(const std::string& dir)
{
    const std::string prefix = dir.empty() ? "" : dir + "/";
    for (int number = 1;; number++) {
        char name[32];
        std::snprintf(name, sizeof name, "lumivex-%03d.png", number);
        const std::string path = prefix + name;
        // A name that cannot even be looked up counts as free: writing it
        // then says why it cannot be written.
        if (!FileStampOf(path).present) {
            return path;
        }
    }
}
