#include "io/Options.h"

#include "control/Controls.h"
#include "core/AppState.h"
#include "core/MathConstants.h"
#include "scene/Viewer.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <limits>
#include <ostream>

#ifndef LUMIVEX_VERSION
#error "LUMIVEX_VERSION must be the project's version"
#endif

namespace {

// A real number in [low, high]; the message shows `range` as the allowed
// values, written exactly, since CLI11's own range text rounds the bounds.
CLI::Validator RealBetween(double low, double high, const std::string& range)
{
    return CLI::Validator(
        [low, high, range](std::string& input) -> std::string {
            double value = 0.0;
            if (!CLI::detail::lexical_cast(input, value) || !(value >= low && value <= high)) {
                return "Value " + input + " not in range " + range;
            }
            return std::string();
        },
        "in " + range);
}

// "WxH": two decimal numbers joined by one 'x', nothing else.
bool ParseSize(const std::string& text, int* width, int* height)
{
    const size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 == text.size()) {
        return false;
    }
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto w = std::from_chars(begin, begin + x, *width);
    const auto h = std::from_chars(begin + x + 1, end, *height);
    return w.ec == std::errc() && w.ptr == begin + x && h.ec == std::errc() && h.ptr == end;
}

const std::string sizeRange =
    "WxH with W and H from " + std::to_string(kMinWindowSide) + " to " + std::to_string(kMaxWindowSide);

CLI::Validator WindowSize()
{
    return CLI::Validator(
        [](std::string& input) -> std::string {
            int width = 0, height = 0;
            if (!ParseSize(input, &width, &height) || width < kMinWindowSide || width > kMaxWindowSide ||
                height < kMinWindowSide || height > kMaxWindowSide) {
                return "Value " + input + " is not " + sizeRange;
            }
            return std::string();
        },
        "W and H from " + std::to_string(kMinWindowSide) + " to " + std::to_string(kMaxWindowSide));
}

}  // namespace

std::string VersionLine()
{
    return std::string("Lumivex ") + LUMIVEX_VERSION;
}

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err)
{
    ParsedCommandLine result;
    Options& o = result.options;

    CLI::App app("Lumivex: an animated scene of meshes and their normals, drawn with OpenGL.\n"
                 "With no option it opens its 800x600 window in the start state; the keys are\n"
                 "listed on the console at start.",
                 "lumivex");
    app.set_version_flag("--version", VersionLine(), "Print \"Lumivex\" and the version, then exit");
    app.add_option("--shaders", o.shaderFile, "Read the shader blocks from FILE instead of Lumivex.glsl")
        ->type_name("FILE");
    app.add_option("--resolution", o.resolution, "Mesh resolution of every mesh (start: 4)")
        ->type_name("N")
        ->check(CLI::Range(kMinResolution, kMaxResolution));
    app.add_option("--normals", o.normalsMode, "Normal-vector mode (start: 0)")
        ->type_name("0|1|2")
        ->check(CLI::Range(0, 2));
    app.add_flag("--fill", o.fill, "Filled polygons instead of wireframe");
    app.add_flag("--no-cull", o.noCull, "Back faces not culled");
    app.add_flag("--paused", o.paused, "The animation starts paused");
    app.add_flag("--lighting", o.lighting, "Lit shading of the meshes, as the L key turns on");
    app.add_flag("--panel", o.panel, "The control panel shown, as the H key shows it");
    app.add_option("--yaw", o.yaw, "Viewer's turn around the scene, radians (start: 0)")
        ->type_name("RAD")
        ->check(RealBetween(-kPi, kPi, "-pi to pi (-3.141592653589793 to 3.141592653589793)"));
    app.add_option("--pitch", o.pitch, "Viewer's height angle, radians (start: 0.25)")
        ->type_name("RAD")
        ->check(RealBetween(-kMaxPitch, kMaxPitch, "-1.5207963267948965 to 1.5207963267948965 (pi/2 - 0.05)"));
    app.add_option("--distance", o.distance, "Viewer's distance from the point it looks at (start: 29)")
        ->type_name("D")
        ->check(RealBetween(kBaseDistance - kMaxDistanceOffset, kBaseDistance - kMinDistanceOffset, "25 to 37"));
    app.add_option("--speed", o.speed, "Animation phase per step, as the panel's \"phase per step\" (start: 0.01)")
        ->type_name("STEP")
        ->check(RealBetween(kMinSpeed, kMaxSpeed, "0.0001 to 0.5"));
    std::string size;
    app.add_option("--size", size, "Window size in pixels (start: 800x600)")->type_name("WxH")->check(WindowSize());
    CLI::Option* screenshot =
        app.add_option("--screenshot", o.screenshotFile, "Draw the frames, write the last one to FILE as PNG, exit")
            ->type_name("FILE");
    app.add_option("--frames", o.frames, "Frames to draw before --screenshot writes (default: 1)")
        ->type_name("N")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()))
        ->needs(screenshot);
    CLI::Option* exportDir =
        app.add_option("--export", o.exportDir,
                       "Write floor.obj, surface.obj, sphere.obj, cylinder.obj and torus.obj into DIR at "
                       "--resolution and exit, without a window")
            ->type_name("DIR")
            ->excludes(screenshot);
    app.add_flag("--texcoords", o.texCoords, "The shapes in their textured layout")->needs(exportDir);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        result.exitStatus = app.exit(e, out, err) == 0 ? 0 : 2;
        return result;
    }
    if (!size.empty()) {
        ParseSize(size, &o.width, &o.height);  // checked by WindowSize
    }
    result.run = true;
    return result;
}

unsigned ApplyOptions(const Options& o)
{
    unsigned followUps = kNoFollowUp;
    if (o.resolution) {
        followUps |= SetMeshResolution(*o.resolution);
    }
    if (o.normalsMode) {
        followUps |= SetNormalsMode(*o.normalsMode);
    }
    if (o.fill) {
        followUps |= SetFillMode(true);
    }
    if (o.noCull) {
        followUps |= SetCulling(false);
    }
    if (o.lighting) {
        followUps |= SetLighting(true);
    }
    if (o.paused) {
        followUps |= RunOrPause();  // from the start state, running, to paused
    }
    if (o.yaw) {
        followUps |= SetViewerYaw(*o.yaw);
    }
    if (o.pitch) {
        followUps |= SetViewerPitch(*o.pitch);
    }
    if (o.distance) {
        followUps |= SetViewerDistance(*o.distance);
    }
    if (o.speed) {
        followUps |= SetSpeed(*o.speed);
    }
    return followUps;
}
