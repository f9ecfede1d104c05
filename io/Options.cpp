#include "io/Options.h"

#include "control/Controls.h"
#include "control/KeyHelp.h"
#include "core/AppState.h"
#include "core/MathConstants.h"
#include "scene/Viewer.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <vector>

#ifndef LUMIVEX_VERSION
#error "LUMIVEX_VERSION must be the project's version"
#endif

namespace {

// A bound as the shortest decimal that reads back to it, without an
// exponent: "0.0001", "25", "-3.141592653589793".
std::string ExactDecimal(double value)
{
    char text[400];  // the longest double in fixed notation has 309 digits before the point
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return std::string(text, written.ptr);
}

// A real number in [low, high]. The message shows the allowed values as
// `form` with "{}" replaced by "low to high", the bounds written exactly,
// since CLI11's own range text rounds them.
CLI::Validator RealBetween(double low, double high, const std::string& form = "{}")
{
    std::string range = form;
    range.replace(range.find("{}"), 2, ExactDecimal(low) + " to " + ExactDecimal(high));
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

// A whole number in [low, high]. Text that is no whole number ("abc", "2.5")
// says so, where CLI11's range check would call it out of range; a whole
// number too long for an int is out of range.
CLI::Validator WholeNumberBetween(int low, int high)
{
    const std::string range = std::to_string(low) + " to " + std::to_string(high);
    return CLI::Validator(
        [low, high, range](std::string& input) -> std::string {
            int value = 0;
            if (CLI::detail::lexical_cast(input, value)) {
                return value >= low && value <= high ? std::string() : "Value " + input + " not in range " + range;
            }
            const size_t sign = !input.empty() && (input[0] == '+' || input[0] == '-') ? 1 : 0;
            const bool allDigits = input.size() > sign && std::all_of(input.begin() + sign, input.end(), [](char c) {
                                       return std::isdigit(static_cast<unsigned char>(c)) != 0;
                                   });
            return "Value " + input + (allDigits ? " not in range " : " is not a whole number; allowed: ") + range;
        },
        "INT in [" + std::to_string(low) + " - " + std::to_string(high) + "]");
}

// CLI11 lists the arguments it did not expect last to first, so in "-r 5"
// the stray 5 came first. Named in the order given instead, an unknown
// option ahead of the rest, since that is what the user most likely mistook.
std::string UnexpectedArguments(const std::vector<std::string>& arguments)
{
    const auto option = std::find_if(arguments.begin(), arguments.end(),
                                     [](const std::string& a) { return a.size() > 1 && a[0] == '-'; });
    std::string others;
    for (auto a = arguments.begin(); a != arguments.end(); ++a) {
        if (a != option) {
            others += (others.empty() ? "" : " ") + *a;
        }
    }
    if (option == arguments.end()) {
        return (arguments.size() > 1 ? "The following arguments were not expected: "
                                     : "The following argument was not expected: ") + others;
    }
    return "Unknown option " + *option + (others.empty() ? "" : "; not expected either: " + others);
}

// The "Keys:" list that ends --help, from the one key table.
std::string KeysEpilogue()
{
    size_t width = 0;
    for (const KeyHelpLine& line : kKeyHelp) {
        width = std::max(width, std::strlen(line.keys));
    }
    std::string text = "Keys:";
    for (const KeyHelpLine& line : kKeyHelp) {
        text += "\n  " + std::string(line.keys) + std::string(width + 2 - std::strlen(line.keys), ' ') + line.does;
    }
    return text;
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

// A value as people type it: not empty ("" is a usage error, not "not
// given"), and no blanks around it, which CLI11 would skip at the front of a
// number but not at its end.
std::string PlainValueProblem(const std::string& input)
{
    if (input.empty()) {
        return "Value is empty";
    }
    if (std::isspace(static_cast<unsigned char>(input.front())) != 0 ||
        std::isspace(static_cast<unsigned char>(input.back())) != 0) {
        return "Value '" + input + "' has blanks around it";
    }
    return std::string();
}

CLI::Validator PlainValue()
{
    return CLI::Validator(PlainValueProblem, "");
}

// A whole number as people write it, in decimal digits: its leading zeros
// go before CLI11 converts it, which would read 010 as octal, and a form
// that CLI11 would read in another base (0x10) is refused.
// Whatever is no number at all is left to WholeNumberBetween to say so.
CLI::Validator DecimalInteger()
{
    return CLI::Validator(
        [](std::string& input) -> std::string {
            const std::string problem = PlainValueProblem(input);
            if (!problem.empty()) {
                return problem;
            }
            const size_t digits = input[0] == '-' || input[0] == '+' ? 1 : 0;
            if (input.size() > digits && input.find_first_not_of("0123456789", digits) == std::string::npos) {
                const size_t first = std::min(input.find_first_not_of('0', digits), input.size() - 1);
                input.erase(digits, first - digits);
                return std::string();
            }
            long long value = 0;
            if (CLI::detail::lexical_cast(input, value)) {
                return "Value " + input + " is not a whole number in decimal digits";
            }
            return std::string();
        },
        "");
}

// Whether `text` is a real number in decimal digits: an optional sign, digits
// with at most one point among them (at least one digit), and an optional
// exponent of decimal digits.
bool IsDecimalReal(const std::string& text)
{
    size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    const auto digitsFrom = [&text, &i]() {  // skips a run of digits, says how long
        const size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0) {
            i++;
        }
        return i - start;
    };
    size_t digits = digitsFrom();
    if (i < text.size() && text[i] == '.') {
        i++;
        digits += digitsFrom();
    }
    if (digits == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        i += i + 1 < text.size() && (text[i + 1] == '-' || text[i + 1] == '+') ? 2 : 1;
        if (digitsFrom() == 0) {
            return false;
        }
    }
    return i == text.size();
}

// A real number as people write it, in decimal digits: CLI11 reads reals
// with strtold, which would also take hexadecimal (0x1, 0x1p-4); such a form
// is refused, as the whole numbers refuse 0x10. Words that strtold reads
// (nan, inf) and what is no number at all are left to RealBetween, which
// calls them out of range.
CLI::Validator DecimalReal()
{
    return CLI::Validator(
        [](std::string& input) -> std::string {
            const std::string problem = PlainValueProblem(input);
            if (!problem.empty()) {
                return problem;
            }
            double value = 0.0;
            if (!IsDecimalReal(input) && CLI::detail::lexical_cast(input, value) && std::isfinite(value)) {
                return "Value " + input + " is not a number in decimal digits";
            }
            return std::string();
        },
        "");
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
                 "listed below.",
                 "lumivex");
    app.footer(KeysEpilogue());
    // CLI11's own message, with the first line of its ExtrasError replaced.
    app.failure_message([](const CLI::App* failed, const CLI::Error& e) {
        std::string text = CLI::FailureMessage::simple(failed, e);
        if (dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr) {
            text.replace(0, std::strlen(e.what()), UnexpectedArguments(failed->remaining()));
        }
        return text;
    });
    app.set_version_flag("--version", VersionLine(), "Print \"Lumivex\" and the version, then exit");
    app.add_option("--shaders", o.shaderFile, "Read the shader blocks from FILE instead of Lumivex.glsl")
        ->type_name("FILE")
        ->check(PlainValue());
    app.add_option("--resolution", o.resolution,
                   "Mesh resolution of every mesh (start: " + std::to_string(kStartResolution) + ")")
        ->type_name("N")
        ->transform(DecimalInteger())
        ->check(WholeNumberBetween(kMinResolution, kMaxResolution));
    app.add_option("--normals", o.normalsMode, "Normal-vector mode (start: 0)")
        ->type_name("0|1|2")
        ->transform(DecimalInteger())
        ->check(WholeNumberBetween(0, 2));
    app.add_flag("--fill", o.fill, "Filled polygons instead of wireframe");
    app.add_flag("--no-cull", o.noCull, "Back faces not culled");
    app.add_flag("--paused", o.paused, "The animation starts paused");
    app.add_flag("--lighting", o.lighting, "Lit shading of the meshes, as the L key turns on");
    app.add_flag("--panel", o.panel, "The control panel shown, as the H key shows it");
    app.add_flag("--uv-checker", o.uvChecker, "The shapes drawn with a checker on their texture coordinates, as T");
    app.add_flag("--vertex-numbers", o.vertexNumbers, "The shapes' vertex numbers shown, as V");
    app.add_flag("--flat", o.flat, "Lit meshes shaded by face normals, as D");
    app.add_option("--yaw", o.yaw, "Viewer's turn around the scene, radians (start: " + ExactDecimal(kStartYaw) + ")")
        ->type_name("RAD")
        ->check(DecimalReal())
        ->check(RealBetween(-kPi, kPi, "-pi to pi ({})"));
    app.add_option("--pitch", o.pitch, "Viewer's height angle, radians (start: " + ExactDecimal(kStartPitch) + ")")
        ->type_name("RAD")
        ->check(DecimalReal())
        ->check(RealBetween(-kMaxPitch, kMaxPitch, "{} (pi/2 - 0.05)"));
    app.add_option("--distance", o.distance,
                   "Viewer's distance from the point it looks at (start: " +
                       ExactDecimal(kBaseDistance + kStartDistanceOffset) + ")")
        ->type_name("D")
        ->check(DecimalReal())
        ->check(RealBetween(kBaseDistance - kMaxDistanceOffset, kBaseDistance - kMinDistanceOffset));
    app.add_option("--speed", o.speed,
                   "Animation phase per step, as the panel's \"phase per step\" (start: " +
                       ExactDecimal(kStartSpeed) + ")")
        ->type_name("STEP")
        ->check(DecimalReal())
        ->check(RealBetween(kMinSpeed, kMaxSpeed));
    std::string size;
    app.add_option("--size", size, "Window size in pixels (start: 800x600)")->type_name("WxH")->check(PlainValue())->check(WindowSize());
    CLI::Option* screenshot =
        app.add_option("--screenshot", o.screenshotFile, "Draw the frames, write the last one to FILE as PNG, exit")
            ->type_name("FILE")
            ->check(PlainValue());
    app.add_option("--frames", o.frames, "Frames to draw before --screenshot writes (default: 1)")
        ->type_name("N")
        ->transform(DecimalInteger())
        ->check(WholeNumberBetween(1, std::numeric_limits<int>::max()))
        ->needs(screenshot);
    CLI::Option* exportDir =
        app.add_option("--export", o.exportDir,
                       "Write floor.obj, surface.obj, sphere.obj, cylinder.obj and torus.obj into DIR at "
                       "--resolution and exit, without a window")
            ->type_name("DIR")
            ->check(PlainValue())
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
    if (o.uvChecker) {
        followUps |= SetUvChecker(true);
    }
    if (o.vertexNumbers) {
        followUps |= SetVertexNumbers(true);
    }
    if (o.flat) {
        followUps |= SetFlatShading(true);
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
