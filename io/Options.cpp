#include "io/Options.h"

#include "control/Controls.h"
#include "control/Playback.h"
#include "control/KeyHelp.h"
#include "control/ShapeLabControls.h"
#include "core/DecimalText.h"
#include "core/MathConstants.h"
#include "scene/AppState.h"
#include "scene/Viewer.h"

#include <CLI/CLI.hpp>

#include <charconv>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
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
    return std::string(text, ShortestFixed(text, value));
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

// The shortest decimal that reads back as `value`.
std::string ShortestFloat(float value)
{
    char text[64];
    return std::string(text, ShortestDecimal(text, value));
}

// A real number strictly between low and high.
CLI::Validator RealStrictlyBetween(double low, double high)
{
    const std::string range = "strictly between " + ExactDecimal(low) + " and " + ExactDecimal(high);
    return CLI::Validator(
        [low, high, range](std::string& input) -> std::string {
            double value = 0.0;
            if (!CLI::detail::lexical_cast(input, value) || !(value > low && value < high)) {
                return "Value " + input + " not in range " + range;
            }
            return std::string();
        },
        range);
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

// "X,Y": two decimal numbers, 0 or more, joined by one comma.
bool ParsePickPoint(const std::string& text, int* x, int* y)
{
    const size_t comma = text.find(',');
    if (comma == std::string::npos || comma == 0 || comma + 1 == text.size()) {
        return false;
    }
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto a = std::from_chars(begin, begin + comma, *x);
    const auto b = std::from_chars(begin + comma + 1, end, *y);
    return a.ec == std::errc() && a.ptr == begin + comma && b.ec == std::errc() && b.ptr == end && *x >= 0 && *y >= 0;
}

CLI::Validator PickPoint()
{
    return CLI::Validator(
        [](std::string& input) -> std::string {
            int x = 0, y = 0;
            return ParsePickPoint(input, &x, &y) ? std::string()
                                                 : "Value " + input + " is not X,Y with X and Y whole numbers from 0";
        },
        "X,Y");
}

// The shape options as given: name, and value when it is a count.
struct GivenShapeOption {
    const char* name;  // "slices", as in LabCount::name
    const std::optional<int>* count;
    bool given;
};

std::vector<GivenShapeOption> ShapeOptionsOf(const Options& o)
{
    return {{"slices", &o.slices, o.slices.has_value()},
            {"stacks", &o.stacks, o.stacks.has_value()},
            {"rings", &o.rings, o.rings.has_value()},
            {"sides", &o.sides, o.sides.has_value()},
            {"segments", &o.segments, o.segments.has_value()},
            {"subdivisions", &o.subdivisions, o.subdivisions.has_value()},
            {"minor-radius", nullptr, o.minorRadius.has_value()},
            {"smooth-normals", nullptr, o.smoothNormals}};
}

// "--slices and --stacks": the options `shape` takes.
std::string OptionsOfShape(LabShape shape)
{
    const LabShapeParameters& p = ParametersOf(shape);
    std::vector<std::string> names;
    for (int i = 0; i < p.countCount; ++i) {
        names.push_back(std::string("--") + p.counts[i].name);
    }
    if (p.minorRadius) {
        names.push_back("--minor-radius");
    }
    if (p.smoothNormals) {
        names.push_back("--smooth-normals");
    }
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    }
    return text;
}

// The shapes that take option `name`, "sphere, cylinder, cone or plane".
std::string ShapesTaking(const std::string& name)
{
    std::vector<std::string> shapes;
    for (int k = 1; k < kLabShapeCount; ++k) {
        const LabShape shape = static_cast<LabShape>(k);
        const LabShapeParameters& p = ParametersOf(shape);
        bool takes = (name == "minor-radius" && p.minorRadius) || (name == "smooth-normals" && p.smoothNormals);
        for (int i = 0; i < p.countCount; ++i) {
            takes = takes || name == p.counts[i].name;
        }
        if (takes) {
            shapes.push_back(LabShapeName(shape));
        }
    }
    std::string text;
    for (size_t i = 0; i < shapes.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == shapes.size() ? " or " : ", ") + shapes[i];
    }
    return text;
}

// The first problem of the shape options against --shape, or "".
std::string ShapeOptionsProblem(const Options& o)
{
    LabShape shape = LabShape::Scene;
    if (o.shape) {
        LabShapeNamed(o.shape->c_str(), &shape);  // checked by its validator
    }
    const LabShapeParameters& p = ParametersOf(shape);
    for (const GivenShapeOption& given : ShapeOptionsOf(o)) {
        if (!given.given) {
            continue;
        }
        const std::string option = std::string("--") + given.name;
        if (shape == LabShape::Scene) {
            return option + " is an option of the shape lab: it needs --shape " + ShapesTaking(given.name);
        }
        int index = -1;
        for (int i = 0; i < p.countCount; ++i) {
            if (given.name == std::string(p.counts[i].name)) {
                index = i;
            }
        }
        const bool takes = index >= 0 || (given.count == nullptr && given.name == std::string("minor-radius") && p.minorRadius) ||
                           (given.count == nullptr && given.name == std::string("smooth-normals") && p.smoothNormals);
        if (!takes) {
            return "--shape " + std::string(LabShapeName(shape)) + " takes " + OptionsOfShape(shape) + "; " + option +
                   " is for the " + ShapesTaking(given.name);
        }
        if (index >= 0) {
            const LabCount& count = p.counts[index];
            const int value = **given.count;
            if (value < count.min || value > count.max) {
                return option + ": Value " + std::to_string(value) + " not in range " + std::to_string(count.min) +
                       " to " + std::to_string(count.max) + " (the " + LabShapeName(shape) + "'s " + count.name + ")";
            }
        }
    }
    // Checked again as the float the torus keeps: 0.999999999 rounds to 1.
    const float radius = o.minorRadius ? static_cast<float>(*o.minorRadius) : 0.5f;
    if (!(radius > kLabMinorRadiusLow && radius < kLabMinorRadiusHigh)) {
        char value[32];
        std::snprintf(value, sizeof value, "%.15g", *o.minorRadius);  // as typed, to 15 digits
        return std::string("--minor-radius: Value ") + value + " not in range strictly between " +
               ExactDecimal(kLabMinorRadiusLow) + " and " + ExactDecimal(kLabMinorRadiusHigh) + " (as a float it is " +
               ShortestFloat(radius) + ")";
    }
    return std::string();
}

// "sphere 3 to 255 (start 8), cylinder 3 to 255 (start 8), ...": the
// bounds of count `name` on each shape that takes it.
std::string CountBounds(const std::string& name)
{
    std::string text;
    for (int k = 1; k < kLabShapeCount; ++k) {
        const LabShapeParameters& p = ParametersOf(static_cast<LabShape>(k));
        for (int i = 0; i < p.countCount; ++i) {
            if (name == p.counts[i].name) {
                text += (text.empty() ? "" : "; ") + std::string(LabShapeName(static_cast<LabShape>(k))) + " " +
                        std::to_string(p.counts[i].min) + " to " + std::to_string(p.counts[i].max) + ", start " +
                        std::to_string(p.counts[i].start);
            }
        }
    }
    return text;
}

CLI::Validator ShapeName()
{
    return CLI::Validator(
        [](std::string& input) -> std::string {
            LabShape shape;
            if (LabShapeNamed(input.c_str(), &shape)) {
                return std::string();
            }
            std::string names;
            for (int k = 0; k < kLabShapeCount; ++k) {
                names += std::string(k == 0 ? "" : ", ") + LabShapeName(static_cast<LabShape>(k));
            }
            return "Value " + input + " is no shape; allowed: " + names;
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
                       "--resolution (with --shape, that shape's NAME.obj alone) and exit, without a window")
            ->type_name("DIR")
            ->check(PlainValue())
            ->excludes(screenshot);
    app.add_flag("--texcoords", o.texCoords, "The shapes in their textured layout")->needs(exportDir);
    app.add_option("--first-triangles", o.firstTriangles,
                   "Each mesh draws only its first K triangles in index order, the last highlighted, as [ and ] "
                   "step them (K beyond a mesh's count: all of it)")
        ->type_name("K")
        ->transform(DecimalInteger())
        ->check(WholeNumberBetween(0, std::numeric_limits<int>::max()))
        ->excludes(exportDir);
    std::string pick;
    app.add_option("--pick", pick,
                   "Print the vertex the inspector picks at window pixel X,Y (from the top left) and exit; "
                   "with --screenshot after its frame")
        ->type_name("X,Y")
        ->check(PlainValue())
        ->check(PickPoint())
        ->excludes(exportDir);
    app.add_option("--shape", o.shape,
                   "Start in the shape lab with one shape alone: scene (the default), sphere, cylinder, "
                   "torus, cone, box, plane or icosphere")
        ->type_name("NAME")
        ->check(PlainValue())
        ->check(ShapeName());
    const auto count = [&](const char* name, std::optional<int>& value, const std::string& what) {
        app.add_option(name, value, what)
            ->type_name("N")
            ->transform(DecimalInteger())
            ->check(WholeNumberBetween(std::numeric_limits<int>::min(), std::numeric_limits<int>::max())
                        .description(""));  // the shape's own bounds are checked after parsing
    };
    count("--slices", o.slices, "Shape lab: slices around the axis (" + CountBounds("slices") + ")");
    count("--stacks", o.stacks, "Shape lab: stacks (" + CountBounds("stacks") + ")");
    count("--rings", o.rings, "Shape lab: rings (" + CountBounds("rings") + ")");
    count("--sides", o.sides, "Shape lab: sides around the tube (" + CountBounds("sides") + ")");
    count("--segments", o.segments, "Shape lab: segments per edge (" + CountBounds("segments") + ")");
    count("--subdivisions", o.subdivisions, "Shape lab: subdivisions (" + CountBounds("subdivisions") + ")");
    app.add_option("--minor-radius", o.minorRadius,
                   "Shape lab: the torus' tube radius, strictly between " + ExactDecimal(kLabMinorRadiusLow) +
                       " and " + ExactDecimal(kLabMinorRadiusHigh) + " (start: " + ShortestFloat(kLabMinorRadiusStart) + ")")
        ->type_name("R")
        ->check(DecimalReal())
        ->check(RealStrictlyBetween(kLabMinorRadiusLow, kLabMinorRadiusHigh));
    app.add_flag("--smooth-normals", o.smoothNormals,
                 "Shape lab: the box's corners shared with averaged normals (the mesh changes; D changes only "
                 "the shading)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        result.exitStatus = app.exit(e, out, err) == 0 ? 0 : 2;
        return result;
    }
    if (!size.empty()) {
        ParseSize(size, &o.width, &o.height);  // checked by WindowSize
    }
    if (!pick.empty()) {
        int x = 0, y = 0;
        ParsePickPoint(pick, &x, &y);  // checked by PickPoint
        if (x >= o.width || y >= o.height) {
            err << "--pick: " << pick << " lies outside the " << o.width << "x" << o.height << " window\nRun with --help for more information.\n";
            result.exitStatus = 2;
            return result;
        }
        o.pick = std::make_pair(x, y);
    }
    const std::string shapeProblem = ShapeOptionsProblem(o);
    if (!shapeProblem.empty()) {
        err << shapeProblem << "\nRun with --help for more information.\n";
        result.exitStatus = 2;
        return result;
    }
    result.run = true;
    return result;
}

unsigned ApplyOptions(const Options& o)
{
    unsigned followUps = kNoFollowUp;
    LabShape shape = LabShape::Scene;
    if (o.shape && LabShapeNamed(o.shape->c_str(), &shape)) {
        followUps |= SetLabShape(shape);
    }
    // In the shape lab --resolution sets the shape's counts, and the scene
    // keeps its own.
    if (o.resolution && shape != LabShape::Scene) {
        followUps |= SetLabCounts(*o.resolution);
    } else if (o.resolution) {
        followUps |= SetMeshResolution(*o.resolution);
    }
    const LabShapeParameters& parameters = ParametersOf(shape);
    for (const GivenShapeOption& given : ShapeOptionsOf(o)) {
        for (int i = 0; i < parameters.countCount && given.count != nullptr && given.given; ++i) {
            if (given.name == std::string(parameters.counts[i].name)) {
                followUps |= SetLabCount(shape, i, **given.count);
            }
        }
    }
    if (o.minorRadius) {
        followUps |= SetLabMinorRadius(static_cast<float>(*o.minorRadius));
    }
    if (o.smoothNormals) {
        followUps |= SetLabSmoothNormals(true);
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
    if (o.firstTriangles) {
        followUps |= SetFirstTriangles(*o.firstTriangles);
    }
    if (o.pick) {
        followUps |= SetVertexInspector(true);
    }
    return followUps;
}
