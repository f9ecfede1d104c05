#pragma once

#include "tests/support/TestImage.h"

#include <string>

// Reads a PNG file with libpng into an RGB image, rows top to bottom. Empty
// (width 0) when it cannot be read; *hadAlpha, when given, tells whether the
// file itself has an alpha channel.
Image ReadPngFile(const std::string& path, bool* hadAlpha = nullptr);
