#pragma once

#include "platform/GlApiChoice.h"
#include "shaders/CompileLogLocations.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One shader file for every platform: a block is written for desktop
// OpenGL 3.3 ("#version 330 core"), and on OpenGL ES 3.0 (WebGL2) the loader
// hands the driver what ES needs instead: the version line "#version 300 es"
// and, in a fragment shader, default precisions, which ES requires and the
// desktop does not know. The driver's line numbers still lead back to the
// learner's own lines: the text is described as pieces of the file
// (shaders/CompileLogLocations.h). GL-free.

// What the ES fragment shader gets after its version line (and after any
// #extension lines that follow it, which must come first).
inline constexpr std::string_view kEsFragmentPrecision = "precision highp float;\nprecision highp int;\n";

struct DialectSource {
    std::string text;                 // as handed to the driver
    std::vector<SourcePiece> pieces;  // views into `text`, in order, covering all of it
};

// The text of block `source` (whole lines, each ending in "\n"; its first
// line is line `firstLine` of `fileName`; `typeIndex` as ShdrInfo's: 1 is a
// fragment shader) for `api`, into `out` (replaced). On the desktop the text
// is the block as written. On ES the block's version line (its first line
// that is neither blank nor a // comment, when it is a #version line) becomes
// "#version 300 es" unless it already names "es"; a block without one is left
// as written, as the desktop leaves it, for the driver to report. The
// precision lines are inserted into a fragment shader that has a version
// line; they count as lines of the version line for diagnostics, which
// never point there in practice.
void AdaptBlockForApi(std::string_view source, int typeIndex, std::string_view fileName, uint64_t firstLine,
                      GlApi api, DialectSource& out);
