/*
 * Counts and compares the pixels of packed RGB screenshots. ParsePpm turns a PPM byte string into
 * an image, and the other functions walk its bytes three at a time. A picture that cannot be
 * parsed comes back empty, and both comparisons treat empty pictures as different, so a missing
 * screenshot does not pass for a match.
 */
#include "tests/support/TestImage.h"

#include <cstdlib>
#include <sstream>

int Image::CountNear(int r, int g, int b, int tolerance) const
{
    int count = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
        if (std::abs(rgb[i] - r) <= tolerance && std::abs(rgb[i + 1] - g) <= tolerance &&
            std::abs(rgb[i + 2] - b) <= tolerance) {
            count++;
        }
    }
    return count;
}

int Image::CountLit() const
{
    int count = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
        if (rgb[i] | rgb[i + 1] | rgb[i + 2]) {
            count++;
        }
    }
    return count;
}

Image Image::RowsFrom(int firstRow) const
{
    Image below;
    below.width = width;
    below.height = firstRow < height ? height - firstRow : 0;
    // Skips the smaller of firstRow and height, in rows: of 600 rows, firstRow 40 keeps 560, while
    // 700 skips all 600 and leaves no bytes. firstRow must not be negative.
    below.rgb.assign(rgb.begin() + 3 * static_cast<size_t>(height - below.height) * width, rgb.end());
    return below;
}

bool NearlySame(const Image& a, const Image& b, double fraction)
{
    if (a.width != b.width || a.height != b.height || a.rgb.empty()) {
        return false;
    }
    size_t differing = 0;
    for (size_t i = 0; i < a.rgb.size(); i += 3) {
        differing += (a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2]) ? 1 : 0;
    }
    // With the default 0.002, a 64 x 64 picture has a limit of 8.192 pixels, so 8 differing pixels
    // pass and 9 fail.
    return static_cast<double>(differing) <= fraction * static_cast<double>(a.rgb.size() / 3);
}

double DifferingCellShare(const Image& a, const Image& b)
{
    if (a.width != b.width || a.height != b.height || a.width < 4 || a.height < 4) {
        return 1.0;
    }
    const int cell = 4;
    long cells = 0;
    long differing = 0;
    for (int y0 = 0; y0 + cell <= a.height; y0 += cell) {
        for (int x0 = 0; x0 + cell <= a.width; x0 += cell) {
            int sums[3] = {0, 0, 0};
            for (int y = y0; y < y0 + cell; y++) {
                for (int x = x0; x < x0 + cell; x++) {
                    for (int c = 0; c < 3; c++) {
                        // The differences keep their sign, so a line that moves within its cell
                        // cancels out.
                        sums[c] += a.At(x, y)[c] - b.At(x, y)[c];
                    }
                }
            }
            bool differs = false;
            for (const int sum : sums) {
                // Compares sums instead of means: over 16 pixels the limit is 48 * 16 = 768, and
                // exactly 768 still passes.
                differs = differs || std::abs(sum) > 48 * cell * cell;
            }
            differing += differs ? 1 : 0;
            cells++;
        }
    }
    return static_cast<double>(differing) / static_cast<double>(cells);
}

Image ParsePpm(const std::string& ppm)
{
    Image image;
    // Binary PPM: "P6", width, height, maxval, one whitespace byte, pixels.
    std::istringstream header(ppm);
    std::string magic;
    int maxval = 0;
    header >> magic >> image.width >> image.height >> maxval;
    if (magic != "P6" || maxval != 255 || !header) {
        return Image{};
    }
    // Reading maxval stops right after its digits, so the 1 steps over the single whitespace byte;
    // skipping more could swallow pixels whose values look like whitespace.
    const size_t start = static_cast<size_t>(header.tellg()) + 1;
    const size_t bytes = 3 * static_cast<size_t>(image.width) * image.height;
    if (ppm.size() < start + bytes) {
        return Image{};
    }
    image.rgb.assign(ppm.begin() + static_cast<std::ptrdiff_t>(start),
                     ppm.begin() + static_cast<std::ptrdiff_t>(start + bytes));
    return image;
}
