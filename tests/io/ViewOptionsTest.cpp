/*
 * Checks that the option text written for a view state, parsed and applied again, leads back to
 * that state. Each case starts from the reset globals, runs its operations and takes a snapshot
 * with Current(); ViewOptionsText() then turns the state into text, and ApplyText() resets, parses
 * and applies it before a second snapshot is compared with the first. The snapshot and the text
 * must both be taken before ApplyText(), which wipes the globals they are read from.
 */
#include "io/ViewOptions.h"

#include "control/Controls.h"
#include "control/Playback.h"
#include "control/ShapeLabControls.h"
#include "io/Options.h"
#include "scene/AppState.h"
#include "scene/ShapeLab.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What the options can set, as the operations left it.
struct ViewState {
    int resolution, normals;
    bool fill, cull, running, lit, checker, numbers, flat, playback;
    double yaw, pitch, offset, speed;
    long long triangles;
    // Held by value like the rest, so that a snapshot outlives the reset inside ApplyText().
    LabState lab;
};

ViewState Current()
{
    // Filled by position: the order here must follow the members of ViewState. Two flags swapped
    // would still compile.
    return {meshResolution, normalsMode,  fillMode,     cullEnabled, animRunning,   litShading,
            uvChecker,      vertexNumbers, flatShading, playbackOn,  cameraYaw,     cameraPitch,
            cameraDistanceOffset, animIncrement, playbackTriangles, labState};
}

void ResetAll()
{
    ResetAppState();
    ResetLabState();
}

// The text parsed as a command line and applied from the start state, as
// the page's link gives it to the program.
bool ApplyText(const std::string& text, std::string* messages)
{
    // The first word stands in for the program's name, argv[0]. The empty text of the start case
    // therefore gives an argc of 1, the sphere's seven words one of 8.
    std::vector<std::string> words{"lumivex"};
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    // Pointers are taken only once words is complete: a later push_back could move the strings and
    // leave earlier pointers dangling.
    std::vector<const char*> argv;
    for (const std::string& word : words) {
        argv.push_back(word.c_str());
    }
    std::ostringstream out, err;
    const ParsedCommandLine parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    *messages = out.str() + err.str();
    // Reset even when the parser refuses the text, so what Current() reads next owes nothing to
    // the case's operations.
    ResetAll();
    if (!parsed.run) {
        return false;
    }
    ApplyOptions(parsed.options);
    return true;
}

// States reached by the keys' and the panel's operations (arbitrary steps
// of the viewer and the speed included) come back whole from their text.
TEST(ViewOptions, TheTextGivesBackTheState)
{
    // A text names only what differs from the start state, hence the empty one for the first case.
    const struct {
        const char* name;
        std::function<void()> operations;
        const char* text;  // nullptr: not spelled out here
    } cases[] = {
        {"start", [] {}, ""},
        {"the page's example",
         [] {
             SetFillMode(true);
             SetNormalsMode(2);
             SetLabShape(LabShape::Sphere);
             SetLabCount(LabShape::Sphere, 0, 9);
         },
         "--shape sphere --slices 9 --normals 2 --fill"},
        {"the scene's render state",
         [] {
             SetMeshResolution(7);
             SetCulling(false);
             RunOrPause();
             SetLighting(true);
             SetUvChecker(true);
             SetVertexNumbers(true);
             SetFlatShading(true);
             SetFirstTriangles(5);
         },
         "--resolution 7 --no-cull --paused --lighting --uv-checker --vertex-numbers --flat --first-triangles 5"},
        {"a viewer moved by keys",
         [] {
             // 0.05, 0.3 and 1.1 have no exact binary form, so repeated steps give values that a
             // text with few digits would not bring back.
             for (int k = 0; k < 7; k++) {
                 TurnViewer(-0.05);
                 TiltViewer(0.05);
                 MoveViewer(0.3);
             }
             ScaleSpeed(1.1);
             ScaleSpeed(1.1);
         },
         nullptr},
        {"a box with smooth normals",
         [] {
             SetLabShape(LabShape::Box);
             SetLabSmoothNormals(true);
         },
         "--shape box --smooth-normals"},
        {"a torus",
         [] {
             SetLabShape(LabShape::Torus);
             SetLabMinorRadius(0.2f);
             SetLabCount(LabShape::Torus, 1, 5);
         },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        c.operations();
        const ViewState before = Current();
        const std::string text = ViewOptionsText();
        if (c.text != nullptr) {
            EXPECT_EQ(text, c.text);
        }
        std::string messages;
        ASSERT_TRUE(ApplyText(text, &messages)) << text << "\n" << messages;
        // Accepting the text is not enough: the parser must also print nothing to either stream.
        EXPECT_EQ(messages, "");
        const ViewState after = Current();
        EXPECT_EQ(after.resolution, before.resolution);
        EXPECT_EQ(after.normals, before.normals);
        EXPECT_EQ(std::vector<bool>({after.fill, after.cull, after.running, after.lit, after.checker, after.numbers,
                                     after.flat, after.playback}),
                  std::vector<bool>({before.fill, before.cull, before.running, before.lit, before.checker,
                                     before.numbers, before.flat, before.playback}));
        // Yaw, pitch and speed must return bit for bit; only the distance offset is allowed a
        // difference, of 1e-13.
        EXPECT_EQ(after.yaw, before.yaw);
        EXPECT_EQ(after.pitch, before.pitch);
        EXPECT_NEAR(after.offset, before.offset, 1e-13) << text;
        EXPECT_EQ(after.speed, before.speed);
        EXPECT_EQ(after.triangles, before.triangles);
        EXPECT_EQ(after.lab.shape, before.lab.shape);
        EXPECT_EQ(after.lab.minorRadius, before.lab.minorRadius);
        if (ParametersOf(before.lab.shape).smoothNormals) {  // the box's alone, shown or not
            EXPECT_EQ(after.lab.smoothNormals, before.lab.smoothNormals);
        }
        // Compares the counts of the whole array, not just those of the selected shape, so an
        // option that landed on another shape would show.
        EXPECT_EQ(std::memcmp(after.lab.counts, before.lab.counts, sizeof before.lab.counts), 0);
    }
    ResetAll();
}

}  // namespace
