/*
 * Feeds argument lists to ParseCommandLine and compares the options, the exit status and the text
 * on both streams, mostly from tables with one command line a row. The later tests pass the parsed
 * options on to ApplyOptions and look at the application's global state and at the follow-up flags
 * it returns. That state survives from one call to the next, so the fixtures reset it, and some
 * tests use what an earlier call left. The shape lab's options come last, as their bounds and
 * their effect depend on the chosen shape.
 */
#include "io/Options.h"

#include "control/Controls.h"
#include "control/KeyHelp.h"
#include "scene/AppState.h"
#include "scene/ShapeLab.h"
#include "scene/Viewer.h"

#include "support/FreshStateTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One parse with all it produced: the result and the text written to each of the two streams.
struct Parse {
    ParsedCommandLine result;
    std::string out;
    std::string err;
};

// Puts a program name in front, as main's argv has one, and catches both streams. The pointers
// refer to the strings in args, which stay alive and unchanged throughout the call.
Parse ParseArgs(const std::vector<std::string>& args)
{
    std::vector<const char*> argv = {"lumivex"};
    for (const std::string& a : args) {
        argv.push_back(a.c_str());
    }
    std::ostringstream out, err;
    Parse p;
    p.result = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    p.out = out.str();
    p.err = err.str();
    return p;
}

// Accepted command lines and what they give.
TEST(Options, EachOptionGivesItsValue)
{
    struct Case {
        std::vector<std::string> args;
        // Run only on a successful parse, so it may dereference the optional values its own
        // arguments set.
        std::function<void(const Options&)> check;
    };
    // Values at the limits are here on purpose, as the limits themselves are allowed: resolution 3
    // and 80, distance 25 and 37, speed 0.0001 and 0.5, size 16 and 8192. The row that picks
    // 1279,0 gives --size after --pick, so the pixel has to be judged against the final window
    // size, not the default 800x600.
    const Case cases[] = {
        {{}, [](const Options& o) {
             // Values that may be missing are empty optionals, so that "not given" stays distinct
             // from a given 0; plain switches are just false.
             EXPECT_FALSE(o.shaderFile || o.resolution || o.normalsMode || o.yaw || o.pitch || o.distance);
             EXPECT_FALSE(o.fill || o.noCull || o.paused || o.lighting || o.panel || o.texCoords);
             EXPECT_FALSE(o.uvChecker || o.vertexNumbers || o.flat);
             EXPECT_EQ(o.width, 800);
             EXPECT_EQ(o.height, 600);
             EXPECT_EQ(o.screenshotFile, "");
             EXPECT_EQ(o.frames, 1);
             EXPECT_EQ(o.exportDir, "");
         }},
        {{"--shaders", "other dir/my.glsl"}, [](const Options& o) { EXPECT_EQ(*o.shaderFile, "other dir/my.glsl"); }},
        {{"--resolution", "3"}, [](const Options& o) { EXPECT_EQ(*o.resolution, 3); }},
        {{"--resolution=80"}, [](const Options& o) { EXPECT_EQ(*o.resolution, 80); }},
        // Decimal, whatever the leading zeros: never octal.
        {{"--resolution", "010", "--normals", "+00"}, [](const Options& o) {
             // Read as octal, 010 would be 8.
             EXPECT_EQ(*o.resolution, 10);
             EXPECT_EQ(*o.normalsMode, 0);
         }},
        {{"--screenshot", "a.png", "--frames", "0012"}, [](const Options& o) { EXPECT_EQ(o.frames, 12); }},
        {{"--size", "0800x0600"}, [](const Options& o) {
             EXPECT_EQ(o.width, 800);
             EXPECT_EQ(o.height, 600);
         }},
        {{"--normals", "2"}, [](const Options& o) { EXPECT_EQ(*o.normalsMode, 2); }},
        {{"--fill", "--no-cull", "--paused", "--lighting", "--panel"},
         [](const Options& o) { EXPECT_TRUE(o.fill && o.noCull && o.paused && o.lighting && o.panel); }},
        {{"--uv-checker", "--vertex-numbers", "--flat"},
         [](const Options& o) { EXPECT_TRUE(o.uvChecker && o.vertexNumbers && o.flat); }},
        {{"--yaw", "-3.141592653589793", "--pitch", "1.5207963267948965", "--distance", "37"},
         [](const Options& o) {
             // Compared exactly: the argument and this literal have the same digits, so they have
             // to become the same double.
             EXPECT_EQ(*o.yaw, -3.141592653589793);
             // The text must convert to exactly kMaxPitch. One step above it would already be out
             // of range.
             EXPECT_EQ(*o.pitch, kMaxPitch);
             EXPECT_EQ(*o.distance, 37.0);
         }},
        {{"--distance", "25", "--pitch", "-0.5"}, [](const Options& o) {
             EXPECT_EQ(*o.distance, 25.0);
             EXPECT_EQ(*o.pitch, -0.5);
         }},
        {{"--speed", "0.0001"}, [](const Options& o) { EXPECT_EQ(*o.speed, 0.0001); }},
        {{"--speed", "0.5"}, [](const Options& o) { EXPECT_EQ(*o.speed, 0.5); }},
        // Reals in any decimal form: a sign, no digit before or after the
        // point, an exponent.
        {{"--yaw", "+.5", "--pitch", "-1.", "--distance", "3e1", "--speed", "1.25E-2"}, [](const Options& o) {
             EXPECT_EQ(*o.yaw, 0.5);
             EXPECT_EQ(*o.pitch, -1.0);
             EXPECT_EQ(*o.distance, 30.0);
             EXPECT_EQ(*o.speed, 0.0125);
         }},
        {{"--size", "1024x768"}, [](const Options& o) {
             EXPECT_EQ(o.width, 1024);
             EXPECT_EQ(o.height, 768);
         }},
        {{"--size", "16x8192"}, [](const Options& o) {
             EXPECT_EQ(o.width, 16);
             EXPECT_EQ(o.height, 8192);
         }},
        {{"--screenshot", "a.png"}, [](const Options& o) {
             // A screenshot without --frames keeps the default of one frame.
             EXPECT_EQ(o.screenshotFile, "a.png");
             EXPECT_EQ(o.frames, 1);
         }},
        {{"--screenshot", "a.png", "--frames", "12"}, [](const Options& o) { EXPECT_EQ(o.frames, 12); }},
        {{"--first-triangles", "0"}, [](const Options& o) { EXPECT_EQ(*o.firstTriangles, 0); }},
        {{"--first-triangles", "2147483647"}, [](const Options& o) { EXPECT_EQ(*o.firstTriangles, 2147483647); }},
        {{"--pick", "0,599"}, [](const Options& o) { EXPECT_EQ(*o.pick, std::make_pair(0, 599)); }},
        {{"--pick", "1279,0", "--size", "1280x720", "--screenshot", "a.png"},
         [](const Options& o) { EXPECT_EQ(*o.pick, std::make_pair(1279, 0)); }},
        {{"--export", "out", "--texcoords", "--resolution", "7"}, [](const Options& o) {
             EXPECT_EQ(o.exportDir, "out");
             EXPECT_TRUE(o.texCoords);
             EXPECT_EQ(*o.resolution, 7);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const Parse p = ParseArgs(c.args);
        // Ends the test if the line was refused, since the checks dereference values that would
        // then not be there. The parser's own message is shown.
        ASSERT_TRUE(p.result.run) << p.err;
        // A successful parse is silent on both streams.
        EXPECT_EQ(p.out, "");
        EXPECT_EQ(p.err, "");
        c.check(p.result.options);
    }
}

// Usage errors: exit status 2, and a message that names the option and what
// it accepts.
TEST(Options, UsageErrorsExitWithTwoAndNameTheOptionAndItsValues)
{
    // Both texts are looked for anywhere in the error message, so this table doesn't fix the
    // wording around them.
    struct Case {
        std::vector<std::string> args;
        const char* option;
        const char* allowed;
    };
    // Numbers just outside each limit, malformed values, and options that conflict or lack a
    // partner: --frames needs --screenshot, --texcoords needs --export, and --export goes with
    // neither --screenshot nor --pick. Pixels count from 0, so in a window 800 wide the column 800
    // is already outside, as is row 30 in a 40x30 one. A nan needs care in a range check, because
    // each ordered comparison with it is false.
    const Case cases[] = {
        {{"--resolution", "2"}, "--resolution", "3 to 80"},
        {{"--resolution", "81"}, "--resolution", "3 to 80"},
        {{"--resolution", "four"}, "--resolution", "not a whole number"},
        {{"--normals", "3"}, "--normals", "0 to 2"},
        {{"--normals", "-1"}, "--normals", "0 to 2"},
        {{"--yaw", "3.2"}, "--yaw", "-pi to pi"},
        {{"--yaw", "nan"}, "--yaw", "-pi to pi"},
        {{"--pitch", "1.53"}, "--pitch", "1.5207963267948965"},
        {{"--distance", "24.9"}, "--distance", "25 to 37"},
        {{"--distance", "37.1"}, "--distance", "25 to 37"},
        {{"--speed", "0.00009"}, "--speed", "0.0001 to 0.5"},
        {{"--speed", "0.51"}, "--speed", "0.0001 to 0.5"},
        {{"--speed", "0"}, "--speed", "0.0001 to 0.5"},
        {{"--speed", "inf"}, "--speed", "0.0001 to 0.5"},
        {{"--size", "15x600"}, "--size", "16 to 8192"},
        {{"--size", "800x8193"}, "--size", "16 to 8192"},
        {{"--size", "800"}, "--size", "WxH"},
        {{"--size", "800x"}, "--size", "WxH"},
        {{"--size", "x600"}, "--size", "WxH"},
        {{"--size", "800x600x2"}, "--size", "WxH"},
        {{"--size", "800X600"}, "--size", "WxH"},
        {{"--size", "-800x600"}, "--size", "WxH"},
        {{"--size", "800x 600"}, "--size", "WxH"},
        {{"--first-triangles", "-1"}, "--first-triangles", "0 to"},
        {{"--first-triangles", "many"}, "--first-triangles", "not a whole number"},
        {{"--pick", "400"}, "--pick", "X,Y"},
        {{"--pick", "-1,5"}, "--pick", "X,Y"},
        {{"--pick", "4,5,6"}, "--pick", "X,Y"},
        {{"--pick", "800,10"}, "--pick", "outside the 800x600 window"},
        {{"--pick", "10,30", "--size", "40x30"}, "--pick", "outside the 40x30 window"},
        {{"--export", "d", "--pick", "1,1"}, "--pick", "--export"},
        {{"--screenshot", "a.png", "--frames", "0"}, "--frames", "1 to"},
        {{"--frames", "3"}, "--frames", "--screenshot"},
        {{"--texcoords"}, "--texcoords", "--export"},
        {{"--export", "d", "--screenshot", "a.png"}, "--screenshot", "--export"},
        {{"--resolution"}, "--resolution", ""},
        // Empty values are usage errors, not "not given".
        {{"--screenshot", ""}, "--screenshot", "Value is empty"},
        {{"--export", ""}, "--export", "Value is empty"},
        {{"--shaders", ""}, "--shaders", "Value is empty"},
        {{"--size", ""}, "--size", "Value is empty"},
        {{"--resolution="}, "--resolution", "missing"},
        // Integers in decimal digits only, and no option with blanks around it.
        {{"--resolution", "0x10"}, "--resolution", "not a whole number in decimal digits"},
        {{"--resolution", "0X10"}, "--resolution", "not a whole number in decimal digits"},
        {{"--resolution", "-0x10"}, "--resolution", "not a whole number in decimal digits"},
        {{"--resolution", "1e1"}, "--resolution", "not a whole number"},
        {{"--screenshot", "a.png", "--frames", "0x3"}, "--frames", "not a whole number in decimal digits"},
        // Reals too: the hexadecimal forms that the conversion would read.
        {{"--yaw", "0x1"}, "--yaw", "not a number in decimal digits"},
        {{"--speed", "0x1p-4"}, "--speed", "not a number in decimal digits"},
        {{"--pitch", "-0X.8"}, "--pitch", "not a number in decimal digits"},
        {{"--distance", "0x1Ep0"}, "--distance", "not a number in decimal digits"},
        {{"--distance", "30e"}, "--distance", "25 to 37"},
        {{"--yaw", "."}, "--yaw", "-pi to pi"},
        {{"--resolution", " 5"}, "--resolution", "' 5' has blanks around it"},
        {{"--resolution", "5 "}, "--resolution", "'5 ' has blanks around it"},
        {{"--normals", "\t1"}, "--normals", "has blanks around it"},
        {{"--yaw", " 0.5"}, "--yaw", "has blanks around it"},
        {{"--distance", "30 "}, "--distance", "has blanks around it"},
        {{"--speed", " 0.02"}, "--speed", "has blanks around it"},
        {{"--size", " 800x600"}, "--size", "has blanks around it"},
        {{"--shaders", "x.glsl "}, "--shaders", "has blanks around it"},
        {{"--screenshot", " a.png"}, "--screenshot", "has blanks around it"},
        {{"--export", "out\n"}, "--export", "has blanks around it"},
        {{"--bogus"}, "--bogus", ""},
        {{"picture.png"}, "picture.png", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const Parse p = ParseArgs(c.args);
        EXPECT_FALSE(p.result.run);
        // 2 marks a usage error, while --help and --version also stop the program but with 0.
        EXPECT_EQ(p.result.exitStatus, 2);
        // Errors go to the error stream alone, so output that is piped on stays free of them.
        EXPECT_EQ(p.out, "");
        EXPECT_NE(p.err.find(c.option), std::string::npos) << p.err;
        EXPECT_NE(p.err.find(c.allowed), std::string::npos) << p.err;
    }
}

// What each kind of mistake is called, as the whole message.
TEST(Options, UsageMessagesSayWhatIsWrong)
{
    // Here the message is compared whole, unlike in the table of usage errors above.
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // A value with a fraction is refused, never cut to an integer, even for 1.0. -99999999999
    // doesn't fit an int but is a whole number, so it is reported as out of range. An unknown
    // option is named first wherever it stands, so "-r 5" and "5 -r" give one message, and further
    // unknown ones such as -q are listed with the leftovers.
    const Case cases[] = {
        {{"--resolution", "abc"}, "--resolution: Value abc is not a whole number; allowed: 3 to 80"},
        {{"--resolution", "2.5"}, "--resolution: Value 2.5 is not a whole number; allowed: 3 to 80"},
        {{"--resolution", "-"}, "--resolution: Value - is not a whole number; allowed: 3 to 80"},
        {{"--normals", "1.0"}, "--normals: Value 1.0 is not a whole number; allowed: 0 to 2"},
        {{"--screenshot", "a.png", "--frames", "many"},
         "--frames: Value many is not a whole number; allowed: 1 to 2147483647"},
        {{"--resolution", "81"}, "--resolution: Value 81 not in range 3 to 80"},
        {{"--resolution", "-99999999999"}, "--resolution: Value -99999999999 not in range 3 to 80"},
        {{"--speed", "0x1p-4"}, "--speed: Value 0x1p-4 is not a number in decimal digits"},
        {{"-r", "5"}, "Unknown option -r; not expected either: 5"},
        {{"5", "-r"}, "Unknown option -r; not expected either: 5"},
        {{"-r", "-q", "5"}, "Unknown option -r; not expected either: -q 5"},
        {{"--bogus"}, "Unknown option --bogus"},
        {{"a.png", "b.png"}, "The following arguments were not expected: a.png b.png"},
        {{"a.png"}, "The following argument was not expected: a.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const Parse p = ParseArgs(c.args);
        EXPECT_FALSE(p.result.run);
        EXPECT_EQ(p.result.exitStatus, 2);
        // Each message ends with the same pointer to --help, and nothing may follow it.
        EXPECT_EQ(p.err, std::string(c.message) + "\nRun with --help for more information.\n");
    }
}

// Both options stop the program with status 0 and write to the output stream. The key list is
// compared row by row with kKeyHelp, the table it has to agree with.
TEST(Options, HelpListsEveryOptionAndVersionNamesTheProgram)
{
    const Parse help = ParseArgs({"--help"});
    EXPECT_FALSE(help.result.run);
    EXPECT_EQ(help.result.exitStatus, 0);
    EXPECT_EQ(help.err, "");
    // Searched as plain text, so this shows that an option is mentioned, not how it is described.
    for (const char* option : {"--help", "--version", "--shaders", "--resolution", "--normals", "--fill", "--no-cull",
                               "--lighting", "--panel", "--paused", "--yaw", "--pitch", "--distance", "--speed", "--size", "--screenshot", "--frames",
                               "--export", "--texcoords", "--uv-checker", "--vertex-numbers", "--flat"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    // It ends with every key and mouse gesture, one a line, the
    // descriptions in one column.
    const size_t keys = help.out.find("\n\nKeys:\n");
    // Must stop the test here: the heading is 8 characters long, and npos + 8 would wrap round to
    // 7 and read rows from the middle of the help.
    ASSERT_NE(keys, std::string::npos) << help.out;
    std::istringstream list(help.out.substr(keys + 8));
    std::string row;
    std::set<size_t> columns;
    for (const KeyHelpLine& line : kKeyHelp) {
        ASSERT_TRUE(std::getline(list, row)) << line.keys;
        // Strictly longer than the indent, the keys and the description together, so at least one
        // blank parts them. It also keeps the subtraction below from wrapping.
        ASSERT_GT(row.size(), 2 + std::strlen(line.keys) + std::strlen(line.does)) << row;
        // Found from the row's end: a row of 11 characters with a description of 4 has it at
        // column 7.
        const size_t column = row.size() - std::strlen(line.does);
        EXPECT_EQ(row.substr(0, 2 + std::strlen(line.keys)), std::string("  ") + line.keys);
        EXPECT_EQ(row.substr(column), line.does);
        // The first character after the keys that isn't a blank must be the description's first,
        // so nothing but blanks fills the gap.
        EXPECT_EQ(row.find_first_not_of(' ', 2 + std::strlen(line.keys)), column) << row;
        columns.insert(column);
    }
    // A set keeps each column once, so a size of 1 means that all rows line up.
    EXPECT_EQ(columns.size(), 1u);
    // No row may be left over, which makes the key list the end of the help.
    EXPECT_FALSE(std::getline(list, row)) << row;

    const Parse version = ParseArgs({"--version"});
    EXPECT_FALSE(version.result.run);
    EXPECT_EQ(version.result.exitStatus, 0);
    // The macro has to be a string literal, as it is joined to its neighbours at compile time.
    EXPECT_EQ(version.out, "Lumivex " LUMIVEX_VERSION "\n");
    EXPECT_EQ(version.err, "");
}

// ApplyOptions writes to global state, so each test starts from the reset one; within a test,
// repeated calls build on each other.
class ApplyOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAppState(); }
};

// No option leaves the start state exactly as it is.
TEST_F(ApplyOptionsTest, NoOptionChangesNothing)
{
    // With nothing given there is no follow-up either, and the expectations below are the
    // program's start values.
    EXPECT_EQ(ApplyOptions(ParseArgs({}).result.options), kNoFollowUp);
    EXPECT_EQ(shaderFilePath, "Lumivex.glsl");
    EXPECT_EQ(meshResolution, 4);
    EXPECT_EQ(normalsMode, 0);
    EXPECT_FALSE(fillMode);
    EXPECT_TRUE(cullEnabled);
    EXPECT_TRUE(animRunning);
    EXPECT_FALSE(singleStep);
    EXPECT_EQ(cameraYaw, 0.0);
    EXPECT_EQ(cameraPitch, 0.25);
    EXPECT_EQ(cameraDistanceOffset, 0.0);
    EXPECT_FALSE(uvChecker || vertexNumbers || flatShading);
}

TEST_F(ApplyOptionsTest, EachOptionSetsItsState)
{
    // Each value differs from its start value, so an option that was ignored would show. The
    // result joins one flag for each kind of work left to do; --paused, --normals and --speed add
    // none.
    const unsigned followUps = ApplyOptions(ParseArgs({"--shaders", "x.glsl", "--resolution", "80", "--normals", "2", "--fill", "--no-cull",
                      "--paused", "--lighting", "--yaw", "-3.141592653589793", "--pitch", "-1.5207963267948965",
                      "--distance", "25", "--speed", "0.125", "--uv-checker", "--vertex-numbers", "--flat"})
                     .result.options);
    // Start-up carries them out after set-up, as the keys' would be.
    EXPECT_EQ(followUps, kCullChanged | kFillChanged | kViewChanged | kMeshResolution | kLightingChanged |
                             kUvCheckerChanged | kFlatChanged);
    EXPECT_TRUE(uvChecker && vertexNumbers && flatShading);
    // The file is where set-up reads from, which main sets before it.
    EXPECT_EQ(shaderFilePath, "Lumivex.glsl");
    EXPECT_EQ(meshResolution, 80);
    EXPECT_EQ(normalsMode, 2);
    EXPECT_TRUE(fillMode);
    EXPECT_FALSE(cullEnabled);
    EXPECT_FALSE(animRunning);
    // Pausing only stops the animation; it doesn't ask for a single step.
    EXPECT_FALSE(singleStep);
    EXPECT_TRUE(litShading);
    EXPECT_EQ(cameraYaw, -3.141592653589793);
    // The lowest pitch is the highest one negated, and it is accepted exactly.
    EXPECT_EQ(cameraPitch, -kMaxPitch);
    // The offset runs against the distance: the nearest, 25, is the largest offset, and the
    // farthest, 37, is the smallest, as checked further down.
    EXPECT_EQ(cameraDistanceOffset, kMaxDistanceOffset);
    EXPECT_EQ(animIncrement, 0.125);

    // The count within the largest mesh's at the option's resolution (the
    // cylinder's 48 at 3), and the inspector that --pick reads.
    EXPECT_EQ(ApplyOptions(ParseArgs({"--resolution", "3", "--first-triangles", "1000", "--pick", "3,4"}).result.options),
              kMeshResolution);
    // Neither switch has an option in this command line: --first-triangles turns playback on, and
    // --pick turns the inspector on.
    EXPECT_TRUE(playbackOn && vertexInspector);
    // 1000 is cut to the cylinder's count with 3 slices, stacks and rings: 2 * 3 * 3 = 18 on the
    // side, and 3 + 6 + 6 = 15 on each of the two ends.
    EXPECT_EQ(playbackTriangles, 48);

    // Without a reset, the mode goes from 2 to 1 and then to 0. The last step shows that a given 0
    // is applied and not mistaken for an option that is missing.
    for (int mode : {1, 0}) {
        ApplyOptions(ParseArgs({"--normals", std::to_string(mode), "--distance", "37"}).result.options);
        EXPECT_EQ(normalsMode, mode);
        EXPECT_EQ(cameraDistanceOffset, kMinDistanceOffset);
    }
}

}  // namespace

namespace {

// The shape lab's options: each shape's own, checked against that shape's
// bounds, and refused without --shape or for a shape that lacks them, the
// message naming the shape's own options.
TEST(ShapeLabOptions, UsageErrorsNameTheShapesOwnOptionsAndBounds)
{
    // The full message is expected, as it has to name the options that the chosen shape does take.
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // One option has different limits from shape to shape: a sphere needs 3 stacks, a cylinder
    // only 1. The minor radius is checked after rounding to float as well: 0.999999999 is below 1
    // as a double but becomes 1 as a float, whose nearest smaller value is about 0.99999994. Text
    // that isn't a number is answered with the whole range of an int, not with the shape's own
    // bounds.
    const Case cases[] = {
        {{"--shape", "cube"},
         "--shape: Value cube is no shape; allowed: scene, sphere, cylinder, torus, cone, box, plane, icosphere"},
        {{"--slices", "5"}, "--slices is an option of the shape lab: it needs --shape sphere, cylinder, cone or plane"},
        {{"--shape", "scene", "--segments", "2"},
         "--segments is an option of the shape lab: it needs --shape box"},
        {{"--shape", "box", "--slices", "5"},
         "--shape box takes --segments and --smooth-normals; --slices is for the sphere, cylinder, cone or plane"},
        {{"--shape", "sphere", "--smooth-normals"},
         "--shape sphere takes --slices and --stacks; --smooth-normals is for the box"},
        {{"--shape", "icosphere", "--minor-radius", "0.5"},
         "--shape icosphere takes --subdivisions; --minor-radius is for the torus"},
        {{"--shape", "sphere", "--stacks", "2"}, "--stacks: Value 2 not in range 3 to 255 (the sphere's stacks)"},
        {{"--shape", "cylinder", "--stacks", "0"}, "--stacks: Value 0 not in range 1 to 255 (the cylinder's stacks)"},
        {{"--shape", "torus", "--sides", "256"}, "--sides: Value 256 not in range 3 to 255 (the torus's sides)"},
        {{"--shape", "box", "--segments", "65"}, "--segments: Value 65 not in range 1 to 64 (the box's segments)"},
        {{"--shape", "icosphere", "--subdivisions", "7"},
         "--subdivisions: Value 7 not in range 0 to 6 (the icosphere's subdivisions)"},
        {{"--shape", "plane", "--slices", "0"}, "--slices: Value 0 not in range 1 to 255 (the plane's slices)"},
        {{"--shape", "torus", "--minor-radius", "1"}, "--minor-radius: Value 1 not in range strictly between 0 and 1"},
        {{"--shape", "torus", "--minor-radius", "0"}, "--minor-radius: Value 0 not in range strictly between 0 and 1"},
        {{"--shape", "torus", "--minor-radius", "0.999999999"},
         "--minor-radius: Value 0.999999999 not in range strictly between 0 and 1 (as a float it is 1)"},
        {{"--shape", "torus", "--minor-radius", "1.5"}, "--minor-radius: Value 1.5 not in range strictly between 0 and 1"},
        {{"--shape", "cone", "--slices", "many"},
         "--slices: Value many is not a whole number; allowed: -2147483648 to 2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const Parse p = ParseArgs(c.args);
        EXPECT_FALSE(p.result.run);
        EXPECT_EQ(p.result.exitStatus, 2);
        EXPECT_EQ(p.err, std::string(c.message) + "\nRun with --help for more information.\n");
    }
}

using ShapeLabApplyOptionsTest = FreshStateTest;

// With --shape, --resolution fills the shape's counts, and a count's own option overrides it. For
// the cylinder, 5 goes to slices, stacks and rings, then --rings 2 gives 5, 5, 2. A resolution
// beyond a shape's limit is lowered to it, as 80 becomes 64 for the box.
TEST_F(ShapeLabApplyOptionsTest, ShapeOptionsSetTheLabAndResolutionItsCounts)
{
    const struct {
        std::vector<std::string> args;
        LabShape shape;
        int counts[3];
    } cases[] = {
        {{"--shape", "sphere", "--slices", "4", "--stacks", "3"}, LabShape::Sphere, {4, 3, 0}},
        {{"--shape", "cylinder", "--resolution", "5", "--rings", "2"}, LabShape::Cylinder, {5, 5, 2}},
        {{"--shape", "box", "--resolution", "80"}, LabShape::Box, {64, 0, 0}},
        {{"--shape", "icosphere", "--subdivisions", "0"}, LabShape::Icosphere, {0, 0, 0}},
        {{"--shape", "plane", "--slices", "1", "--stacks", "255"}, LabShape::Plane, {1, 255, 0}},
        {{"--shape", "scene"}, LabShape::Scene, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        // The application's state and the lab's are reset separately, and both are needed so that
        // no row sees the counts or resolution of the one before.
        ResetAppState();
        ResetLabState();
        const Parse p = ParseArgs(c.args);
        ASSERT_TRUE(p.result.run) << p.err;
        ApplyOptions(p.result.options);
        EXPECT_EQ(labState.shape, c.shape);
        // Only the counts that the shape really has are compared; the zeros filling up a row of
        // the table are not looked at.
        for (int i = 0; i < ParametersOf(c.shape).countCount; ++i) {
            EXPECT_EQ(labState.counts[static_cast<int>(c.shape)][i], c.counts[i]) << i;
        }
        // Matters for the rows that give --resolution: with a shape chosen it must not reach the
        // scene's meshes, which stay at the start value 4.
        EXPECT_EQ(meshResolution, 4) << "the scene keeps its resolution";
    }
    ApplyOptions(ParseArgs({"--shape", "torus", "--minor-radius", "0.25", "--sides", "3"}).result.options);
    // 0.25 is exact as a float, so the option's double converts without rounding and can be
    // compared with ==.
    EXPECT_EQ(labState.minorRadius, 0.25f);
    // Sides are the torus's first count, rings its second.
    EXPECT_EQ(labState.counts[static_cast<int>(LabShape::Torus)][0], 3);
    ApplyOptions(ParseArgs({"--shape", "box", "--smooth-normals"}).result.options);
    // The flag belongs to the lab as a whole, not to a row of counts.
    EXPECT_TRUE(labState.smoothNormals);
    // Without --shape, --resolution is the scene's.
    ResetLabState();
    ApplyOptions(ParseArgs({"--resolution", "7"}).result.options);
    EXPECT_EQ(meshResolution, 7);
    // Giving a resolution alone must not select a shape; the box chosen above was cleared by the
    // reset just before.
    EXPECT_EQ(labState.shape, LabShape::Scene);
}

}  // namespace
