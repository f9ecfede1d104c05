#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An RGB screenshot.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // row-major, 3 bytes a pixel

    const uint8_t* At(int x, int y) const { return &rgb[3 * (static_cast<size_t>(y) * width + x)]; }
    // Pixels whose colour is within `tolerance` (per channel) of (r, g, b).
    int CountNear(int r, int g, int b, int tolerance) const;
    // Pixels that are not black.
    int CountLit() const;
    // The rows from `firstRow` down (none when it is past the last): what
    // lies below the error banner's band.
    Image RowsFrom(int firstRow) const;
    bool operator==(const Image& o) const
    {
        return width == o.width && height == o.height && rgb == o.rgb;
    }
};

// Whether two screenshots of the same size differ in at most `fraction` of
// their pixels (for views reached again through rounded arithmetic).
bool NearlySame(const Image& a, const Image& b, double fraction = 0.002);

// An image from binary PPM bytes; empty when they are not a whole 8-bit PPM.
Image ParsePpm(const std::string& ppm);
