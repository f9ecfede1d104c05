#pragma once

#include <iosfwd>
#include <optional>
#include <string>

// The command line. Every option that sets the start state names a value in
// the range the keys keep; ApplyOptions sets it through the same operations
// the keys use.
struct Options {
    std::optional<std::string> shaderFile;  // --shaders
    std::optional<int> resolution;          // --resolution, kMinResolution to kMaxResolution
    std::optional<int> normalsMode;         // --normals, 0 to 2
    bool fill = false;                      // --fill
    bool noCull = false;                    // --no-cull
    bool paused = false;                    // --paused
    bool lighting = false;                  // --lighting
    bool panel = false;                     // --panel
    bool uvChecker = false;                 // --uv-checker
    bool vertexNumbers = false;             // --vertex-numbers
    bool flat = false;                      // --flat
    std::optional<double> yaw;              // --yaw, radians, -pi to pi
    std::optional<double> pitch;            // --pitch, radians, within the pitch bound
    std::optional<double> distance;         // --distance, within the viewer's distance bounds
    std::optional<double> speed;            // --speed, phase per step, kMinSpeed to kMaxSpeed
    int width = 800;                        // --size WxH
    int height = 600;
    std::string screenshotFile;             // --screenshot; empty: an interactive run
    int frames = 1;                         // --frames, at least 1
    std::string exportDir;                  // --export; empty: no export
    bool texCoords = false;                 // --texcoords
    // The shape lab (scene/ShapeLab.h): --shape and the shapes' own options,
    // each checked against the bounds of the chosen shape.
    std::optional<std::string> shape;       // --shape NAME
    std::optional<int> slices, stacks, rings, sides, segments, subdivisions;
    std::optional<double> minorRadius;      // --minor-radius, strictly between 0 and 1
    bool smoothNormals = false;             // --smooth-normals
};

// Window sizes that --size accepts, in pixels, each side.
constexpr int kMinWindowSide = 16;
constexpr int kMaxWindowSide = 8192;

struct ParsedCommandLine {
    bool run = false;     // false: stop now with exitStatus
    int exitStatus = 0;   // 0 after --help or --version, 2 after a usage error
    Options options;
};

// Parses argv with CLI11. --help and --version print to `out`; a usage error
// (an unknown option, a value out of range, a malformed size, --frames 0, an
// option without the one it needs) prints a message naming the option and
// what it accepts to `err`. GL-free, touches no state.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// Sets the start state from the options (all but the files) through the
// shared operations of control/Controls.h and returns their follow-ups for
// one CarryOut; kNoFollowUp without options. No GL.
unsigned ApplyOptions(const Options& options);

// "Lumivex <version>", the line --version prints.
std::string VersionLine();
