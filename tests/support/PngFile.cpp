/*
 * Decodes a PNG through libpng's simplified API, filling the result only once the whole read has
 * succeeded.
 */
#include "tests/support/PngFile.h"

#include "tests/support/TempDir.h"

#include <png.h>

Image ReadPngFile(const std::string& path, bool* hadAlpha)
{
    Image image;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    // From memory: libpng's own file open takes no UTF-8 path on Windows.
    const std::string bytes = ReadFile(path);
    if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0) {
        return image;
    }
    if (hadAlpha != nullptr) {
        *hadAlpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    }
    // Asks libpng to convert to RGB. This overwrites the file's own format, so the alpha test
    // comes first, and PNG_IMAGE_SIZE below depends on it.
    png.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr) == 0) {
        return image;
    }
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb = std::move(rgb);
    return image;
}
