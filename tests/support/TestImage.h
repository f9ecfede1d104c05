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

// The share (0 to 1) of the 4x4-pixel cells of two same-sized pictures whose
// mean differs by more than 48/255 in a channel: pictures of one state drawn
// by two rasterisers are the same when it is at most 0.05, so that lines
// drawn a pixel apart pass and a missing or misplaced object fails. A size
// mismatch or an empty picture gives 1.
double DifferingCellShare(const Image& a, const Image& b);

// An image from binary PPM bytes; empty when they are not a whole 8-bit PPM.
Image ParsePpm(const std::string& ppm);
