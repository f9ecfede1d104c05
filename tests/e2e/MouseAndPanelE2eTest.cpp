// The mouse and the control panel on the real program under a virtual X
// server.
#include "tests/support/E2eHarness.h"
#include "tests/support/PngFile.h"
#include "tests/support/RunningProgramTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The floor's 8-bit colour.
const int floorR = 255, floorG = 102, floorB = 102;

bool IsFloor(const uint8_t* p)
{
    return std::abs(p[0] - floorR) <= 2 && std::abs(p[1] - floorG) <= 2 && std::abs(p[2] - floorB) <= 2;
}

// The panel's own colours (Dear ImGui's dark style, drawn opaque): slider
// grabs, and the mark in a set checkbox or radio button.
const int grab[3] = {61, 133, 224};
const int mark[3] = {66, 150, 250};
// A section's title bar, drawn over the black background.
const int header[3] = {30, 56, 87};

// Runs of rows holding pixels of one colour, top to bottom: each widget of
// that colour makes one, centred where a click hits it.
struct Band {
    int x, y;  // centre
    int pixels;
};

std::vector<Band> Bands(const Image& image, const int (&rgb)[3])
{
    std::vector<Band> bands;
    bool inBand = false;
    long sumX = 0, sumY = 0;
    int count = 0;
    for (int y = 0; y <= image.height; y++) {
        int rowCount = 0;
        for (int x = 0; y < image.height && x < image.width; x++) {
            const uint8_t* p = image.At(x, y);
            if (p[0] == rgb[0] && p[1] == rgb[1] && p[2] == rgb[2]) {
                rowCount++;
                sumX += x;
                sumY += y;
            }
        }
        count += rowCount;
        if (rowCount == 0 && inBand) {
            bands.push_back({static_cast<int>(sumX / count), static_cast<int>(sumY / count), count});
            sumX = sumY = count = 0;
        }
        inBand = rowCount > 0;
    }
    return bands;
}

// A slider's row of the panel, from the window's left edge to the end of its
// frame: the frame, the grab and the value written in it.
std::vector<uint8_t> SliderRow(const Image& image, const Band& slider)
{
    std::vector<uint8_t> row;
    for (int y = slider.y - 8; y <= slider.y + 8; y++) {
        row.insert(row.end(), image.At(0, y), image.At(140, y));
    }
    return row;
}

// Width and height of the box around the floor's pixels.
struct Size {
    int width = 0, height = 0;
};

Size FloorSize(const Image& image)
{
    int minX = image.width, maxX = -1, minY = image.height, maxY = -1;
    for (int y = 0; y < image.height; y++) {
        for (int x = 0; x < image.width; x++) {
            if (IsFloor(image.At(x, y))) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    return maxX < 0 ? Size{} : Size{maxX - minX, maxY - minY};
}

// The program with its window up and the animation paused (R), so that
// screenshots can be compared; every test ends it with Escape and checks the
// clean exit and a quiet console.
class MouseAndPanelE2e : public RunningProgramTest {
protected:
    void SetUp() override
    {
        RunningProgramTest::SetUp();
        if (!HasFatalFailure()) {
            run.Keys({"r"});
        }
    }

    // Pointer moves in window coordinates.
    void MoveTo(int x, int y) { run.Xdotool({"mousemove", "--window", run.WindowId(), Num(x), Num(y)}, 100); }
    // The pointer off the panel, and time for the frames that show what came
    // before to be drawn, even on a loaded machine.
    void MoveOffThePanel() { run.Xdotool({"mousemove", "--window", run.WindowId(), "700", "550"}, 400); }
    void Drag(int x0, int y0, int x1, int y1)
    {
        MoveTo(x0, y0);
        run.Xdotool({"mousedown", "1"}, 100);
        // The panel reads the pointer once a frame: the button stays down
        // long enough for a frame at the end point, even on a loaded machine,
        // or a slider stops short of where the pointer went.
        run.Xdotool({"mousemove", "--window", run.WindowId(), Num(x1), Num(y1)}, 400);
        run.Xdotool({"mouseup", "1"});
    }
    // A slider's grab dragged along its row to x. The panel reads the
    // pointer once a frame, and a slider drops a move that reaches it in the
    // frame of the button's release: so the press waits for a frame that
    // draws the grab held, and the release for one that draws the slider
    // moved, however loaded the machine (10 s at most each; a drag that
    // moves nothing is then the test's to report).
    void DragSlider(const Band& at, int x)
    {
        MoveTo(at.x, at.y);
        run.Xdotool({"mousedown", "1"}, 0);
        Image held;
        AwaitPicture(&held, [&at](const Image& image) {
            const std::vector<uint8_t> row = SliderRow(image, at);
            for (size_t i = 0; i + 2 < row.size(); i += 3) {
                if (row[i] == mark[0] && row[i + 1] == mark[1] && row[i + 2] == mark[2]) {
                    return true;  // the grab in its held colour
                }
            }
            return false;
        });
        run.Xdotool({"mousemove", "--window", run.WindowId(), Num(x), Num(at.y)}, 0);
        Image moved;
        AwaitPicture(&moved, [&](const Image& image) { return SliderRow(image, at) != SliderRow(held, at); });
        run.Xdotool({"mouseup", "1"});
    }
    // Takes screenshots until one passes `shows` (kept in *image), for 10 s
    // at most.
    template <typename Shows>
    void AwaitPicture(Image* image, const Shows& shows)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            *image = run.Screenshot();
        } while (!shows(*image) && std::chrono::steady_clock::now() < deadline);
    }
    // Wheel steps: button 4 away from the user, 5 towards.
    void Wheel(int button, int steps)
    {
        run.Xdotool({"click", "--repeat", Num(steps), "--delay", "30", Num(button)});
    }
    void Click(int x, int y)
    {
        MoveTo(x, y);
        run.Xdotool({"click", "1"});
    }
    static std::string Num(int n) { return std::to_string(n); }

};

TEST_F(MouseAndPanelE2e, ADragTurnsTheViewerAndEndsWhenReleasedOutsideTheWindow)
{
    const Image start = run.Screenshot();
    Drag(200, 300, 400, 300);
    EXPECT_FALSE(run.Screenshot() == start);
    Drag(400, 300, 200, 300);  // the way back
    EXPECT_TRUE(NearlySame(run.Screenshot(), start));

    Drag(300, 200, 300, 300);  // downwards: from higher up the floor looks deeper
    EXPECT_GT(FloorSize(run.Screenshot()).height, FloorSize(start).height + 20);
    Drag(300, 300, 300, 200);
    EXPECT_TRUE(NearlySame(run.Screenshot(), start));

    // Pressed inside, released far outside the 800 x 600 window: moving
    // back in with the button up turns nothing.
    MoveTo(300, 300);
    run.Xdotool({"mousedown", "1"}, 100);
    run.Xdotool({"mousemove", "1250", "1000"}, 100);
    run.Xdotool({"mouseup", "1"});
    const Image released = run.Screenshot();
    EXPECT_FALSE(released == start);
    MoveTo(100, 100);
    MoveTo(700, 500);
    EXPECT_TRUE(run.Screenshot() == released);
}

TEST_F(MouseAndPanelE2e, WheelStepsZoomLikeHomeAndEnd)
{
    const Image start = run.Screenshot();
    run.Keys(std::vector<std::string>(5, "Home"));
    const Image nearerByKeys = run.Screenshot();
    run.Keys(std::vector<std::string>(5, "End"));

    Wheel(4, 5);
    const Image nearer = run.Screenshot();
    EXPECT_GT(FloorSize(nearer).width, FloorSize(start).width + 10);
    EXPECT_TRUE(NearlySame(nearer, nearerByKeys));
    Wheel(5, 10);
    EXPECT_LT(FloorSize(run.Screenshot()).width, FloorSize(start).width - 10);
    Wheel(4, 5);
    EXPECT_TRUE(NearlySame(run.Screenshot(), start));
}

TEST_F(MouseAndPanelE2e, HShowsThePanelAndHidingItGivesBackTheExactPicture)
{
    const Image start = run.Screenshot();
    EXPECT_TRUE(Bands(start, grab).empty());
    run.Keys({"h"});
    const Image panel = run.Screenshot();
    // yaw, pitch, distance, resolution and speed sliders; the culling
    // checkbox and the normals mode's radio button are set.
    EXPECT_EQ(Bands(panel, grab).size(), 5u);
    EXPECT_EQ(Bands(panel, mark).size(), 2u);
    run.Keys({"H"});
    EXPECT_TRUE(run.Screenshot() == start);
}

TEST_F(MouseAndPanelE2e, ThePanelsCullingCheckboxActsAsCAndKeepsThePointersInput)
{
    const Image start = run.Screenshot();
    run.Keys({"h"});
    const std::vector<Band> marks = Bands(run.Screenshot(), mark);
    ASSERT_EQ(marks.size(), 2u);
    Click(marks[0].x, marks[0].y);  // the culling checkbox, the first one set
    EXPECT_EQ(Bands(run.Screenshot(), mark).size(), 1u);

    // Over the panel, a drag and the wheel are the panel's: neither reaches
    // the scene.
    Drag(60, 45, 200, 45);
    Wheel(4, 3);
    run.Keys({"h"});
    const Image unculled = run.Screenshot();
    EXPECT_FALSE(unculled == start);
    run.Keys({"c"});
    EXPECT_TRUE(run.Screenshot() == start);
    run.Keys({"C"});
    EXPECT_TRUE(run.Screenshot() == unculled);
}

TEST_F(MouseAndPanelE2e, TheResolutionSliderRebuildsTheMeshesAsTheMKeysDo)
{
    const Image start = run.Screenshot();
    run.Keys({"h"});
    const std::vector<Band> grabs = Bands(run.Screenshot(), grab);
    ASSERT_EQ(grabs.size(), 5u);
    // Ctrl and a click turn the fifth slider, the resolution, into a field
    // to type the value in.
    MoveTo(grabs[4].x, grabs[4].y);
    run.Xdotool({"keydown", "ctrl"}, 100);
    run.Xdotool({"click", "1"}, 100);
    run.Xdotool({"keyup", "ctrl"}, 100);
    // While the field has the keys, a scene key (w) is only text it refuses.
    run.Xdotool({"type", "w9"}, 100);
    run.Keys({"Return"});
    run.Keys({"h"});
    const Image nine = run.Screenshot();
    EXPECT_FALSE(nine == start);

    // From 9, five m give back the start's 4; five M then give 9 again.
    run.Keys(std::vector<std::string>(5, "m"));
    EXPECT_TRUE(run.Screenshot() == start);
    run.Keys(std::vector<std::string>(5, "shift+m"));
    EXPECT_TRUE(run.Screenshot() == nine);
}

// The pointer resting over the panel leaves the keys to the scene: M M
// raise the resolution, r runs the animation, P writes a file.
TEST_F(MouseAndPanelE2e, KeysReachTheSceneWithThePointerOverThePanel)
{
    const Image start = run.Screenshot();
    run.Keys({"h"});
    const std::vector<Band> grabs = Bands(run.Screenshot(), grab);
    ASSERT_EQ(grabs.size(), 5u);
    MoveTo(grabs[0].x - 40, grabs[0].y);  // over the yaw slider
    run.Keys({"shift+m", "shift+m"});
    run.Keys({"h"});
    const Image raised = run.Screenshot();
    EXPECT_FALSE(raised == start);
    run.Keys({"m", "m"});
    EXPECT_TRUE(run.Screenshot() == start);  // it was two steps, and nothing else

    run.Keys({"h"});
    run.Keys({"r", "p"});
    run.Keys({"h"});
    const Image running = run.Screenshot();
    EXPECT_FALSE(run.Screenshot() == running);
    const Image saved = ReadPngFile(run.WorkDir() + "/lumivex-001.png");
    EXPECT_EQ(saved.width, 800);
    EXPECT_EQ(saved.height, 600);
}

// A panel moved and with a section closed comes back so after H H.
TEST_F(MouseAndPanelE2e, ThePanelKeepsItsPlaceAndSectionsAcrossHH)
{
    const Image start = run.Screenshot();
    run.Keys({"h"});
    const std::vector<Band> placed = Bands(run.Screenshot(), grab);
    ASSERT_EQ(placed.size(), 5u);
    Drag(100, 20, 400, 120);  // by the title bar
    const std::vector<Band> moved = Bands(run.Screenshot(), grab);
    ASSERT_EQ(moved.size(), 5u);
    EXPECT_EQ(moved[0].x, placed[0].x + 300);
    EXPECT_EQ(moved[0].y, placed[0].y + 100);
    // The "Viewer" header, one row above the yaw slider, closes over its
    // three sliders.
    Click(moved[0].x, moved[0].y - 23);
    const std::vector<Band> closed = Bands(run.Screenshot(), grab);
    ASSERT_EQ(closed.size(), 2u);

    run.Keys({"h"});
    EXPECT_TRUE(run.Screenshot() == start);
    run.Keys({"h"});
    const std::vector<Band> again = Bands(run.Screenshot(), grab);
    ASSERT_EQ(again.size(), 2u);
    for (size_t i = 0; i < again.size(); i++) {
        EXPECT_EQ(again[i].x, closed[i].x) << i;
        EXPECT_EQ(again[i].y, closed[i].y) << i;
        EXPECT_EQ(again[i].pixels, closed[i].pixels) << i;
    }
}

// The box around the pixels in which two screenshots differ.
struct Box {
    int minX = 0, minY = 0, maxX = -1, maxY = -1;
};

Box DifferingBox(const Image& a, const Image& b)
{
    Box box{a.width, a.height, -1, -1};
    for (int y = 0; y < a.height; y++) {
        for (int x = 0; x < a.width; x++) {
            if (!std::equal(a.At(x, y), a.At(x, y) + 3, b.At(x, y))) {
                box = {std::min(box.minX, x), std::min(box.minY, y), std::max(box.maxX, x), std::max(box.maxY, y)};
            }
        }
    }
    return box;
}

// The key list, opened, makes the panel longer, not wider, and no longer
// than the window: it scrolls.
TEST_F(MouseAndPanelE2e, TheOpenKeyListScrollsInsideTheWindow)
{
    const Image start = run.Screenshot();
    run.Keys({"h"});
    const Image shown = run.Screenshot();
    const Box closed = DifferingBox(start, shown);
    // Viewer, Animation, Drawing; Views, Mesh sizes, Renderer, Keys.
    const std::vector<Band> headers = Bands(shown, header);
    ASSERT_EQ(headers.size(), 7u);
    Click(headers[6].x, headers[6].y);
    MoveTo(700, 550);  // off the panel, where nothing is hovered
    const Box open = DifferingBox(start, run.Screenshot());
    EXPECT_EQ(open.minX, closed.minX);
    EXPECT_EQ(open.minY, closed.minY);
    EXPECT_LE(open.maxX, closed.maxX + 20);  // a scroll bar, no more
    // Longer by far more than a line, or down to the window's bottom margin
    // when the closed panel already comes near it.
    EXPECT_GT(open.maxY, std::min(closed.maxY + 50, 600 - 10 - 5));
    EXPECT_LE(open.maxY, 600 - 10);
}

// Backspace and the panel's button put the viewer back at its start, exactly;
// the paused animation and the raised resolution stay.
TEST_F(MouseAndPanelE2e, BackspaceAndThePanelsButtonResetTheViewerOnly)
{
    const Image start = run.Screenshot();
    run.Keys({"shift+m"});
    const Image raised = run.Screenshot();
    ASSERT_FALSE(raised == start);
    std::vector<std::string> away(12, "Left");
    away.insert(away.end(), 8, "Down");
    away.insert(away.end(), 5, "End");
    run.Keys(away);
    ASSERT_FALSE(run.Screenshot() == raised);
    run.Keys({"BackSpace"});
    EXPECT_TRUE(run.Screenshot() == raised);

    run.Keys(away);
    run.Keys({"h"});
    const std::vector<Band> grabs = Bands(run.Screenshot(), grab);
    ASSERT_EQ(grabs.size(), 5u);
    Click(grabs[2].x, grabs[2].y + 23);  // the button under the distance slider
    run.Keys({"h"});
    EXPECT_TRUE(run.Screenshot() == raised);
    run.Keys({"m"});
    EXPECT_TRUE(run.Screenshot() == start);
}

// Each slider dragged past either end holds the value at which its keys stop:
// the keys that move the state to that end change nothing more, neither the
// slider's value nor the scene. A bound set a step short fails here. Yaw has
// no end for its keys (they wrap round), so its two ends are held to what
// they are: one view, turned by -pi and by pi.
// New sliders join a table, in their order in the panel. The tables run as
// two tests, side by side under CTest: the viewer's and the animation's
// sliders, and the mesh sliders, whose cases build on one another.
enum Slider { kYaw, kPitch, kDistance, kSpeed, kResolution, kTriangles, kSliders };
struct SliderEnd {
    const char* what;
    Slider slider;
    bool right;                     // dragged past the right end, else the left
    std::vector<std::string> keys;  // enough of them to reach that end from anywhere
};

class SliderEndsE2e : public MouseAndPanelE2e {
protected:
    // Runs the cases in order; the scenes at yaw's two ends, when dragged
    // there, go to yawEnds.
    void DragEachPastItsEnd(const std::vector<SliderEnd>& cases, Image (&yawEnds)[2])
    {
        // What the panel and the scene show, the pointer off the panel.
        struct Shown {
            std::vector<uint8_t> slider;
            Image scene;
        };
        const auto show = [this](Slider slider) {
            MoveOffThePanel();
            const Image panel = run.Screenshot();
            const std::vector<Band> grabs = Bands(panel, grab);
            EXPECT_EQ(grabs.size(), static_cast<size_t>(kSliders));
            Shown shown;
            if (grabs.size() == kSliders) {
                shown.slider = SliderRow(panel, grabs[slider]);
            }
            run.Keys({"h"});
            shown.scene = run.Screenshot();
            run.Keys({"h"});
            return shown;
        };
        run.Keys({"h"});
        // The triangles' slider is in the Views section, the fourth.
        const std::vector<Band> headers = Bands(run.Screenshot(), header);
        ASSERT_GE(headers.size(), 4u);
        Click(headers[3].x, headers[3].y);
        for (const SliderEnd& c : cases) {
            SCOPED_TRACE(c.what);
            const Shown before = show(c.slider);
            const std::vector<Band> grabs = Bands(run.Screenshot(), grab);
            ASSERT_EQ(grabs.size(), static_cast<size_t>(kSliders));
            const Band& at = grabs[c.slider];
            DragSlider(at, c.right ? 799 : 0);
            const Shown dragged = show(c.slider);
            EXPECT_FALSE(dragged.slider == before.slider) << "the drag moved nothing";
            if (c.slider == kYaw) {
                yawEnds[c.right ? 1 : 0] = dragged.scene;
                continue;
            }
            run.Keys(c.keys, 300, 5);
            const Shown keyed = show(c.slider);
            EXPECT_TRUE(dragged.slider == keyed.slider) << "the keys moved the slider on";
            EXPECT_TRUE(dragged.scene == keyed.scene) << "the keys moved the scene on";
        }
    }
};

TEST_F(SliderEndsE2e, TheViewerAndSpeedSlidersDraggedPastAnEndHoldTheStateTheirKeysStopAt)
{
    Image yawEnds[2];
    DragEachPastItsEnd({
        {"yaw, left end", kYaw, false, {}},
        {"yaw, right end", kYaw, true, {}},
        {"pitch, left end", kPitch, false, std::vector<std::string>(310, "Down")},
        {"pitch, right end", kPitch, true, std::vector<std::string>(310, "Up")},
        {"distance, left end", kDistance, false, std::vector<std::string>(65, "Home")},
        {"distance, right end", kDistance, true, std::vector<std::string>(65, "End")},
        {"phase per step, left end", kSpeed, false, std::vector<std::string>(30, "f")},
        {"phase per step, right end", kSpeed, true, std::vector<std::string>(30, "shift+f")},
    }, yawEnds);
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_GT(yawEnds[0].width, 0);
    // sin(-pi) and sin(pi) round apart, and the wires of the floor, square
    // to the view there, fall on pixel edges: about 1400 pixels differ. A
    // bound 0.01 short turns the view and about 6000 do.
    EXPECT_TRUE(NearlySame(yawEnds[0], yawEnds[1], 0.005));
}

TEST_F(SliderEndsE2e, TheMeshSlidersDraggedPastAnEndHoldTheStateTheirKeysStopAt)
{
    Image unused[2];
    DragEachPastItsEnd({
        // Right first, so that the triangles' slider below runs to the 48
        // of resolution 3, which five Shift+] reach.
        {"mesh resolution, right end", kResolution, true, std::vector<std::string>(80, "shift+m")},
        {"mesh resolution, left end", kResolution, false, std::vector<std::string>(80, "m")},
        {"triangles, left end", kTriangles, false, std::vector<std::string>(5, "shift+bracketleft")},
        {"triangles, right end", kTriangles, true, std::vector<std::string>(5, "shift+bracketright")},
    }, unused);
}

}  // namespace

namespace {

// The playback's slider in the panel's Views group, typed into as Ctrl and a
// click make it a field, and the bracket keys change one count: from the
// slider's 11, Shift+[ down to none and eleven ] come back to its picture.
TEST_F(MouseAndPanelE2e, ThePlaybackSliderAndTheBracketKeysShareTheirCount)
{
    run.Keys({"w"});  // filled: the triangles show as areas
    const Image whole = run.Screenshot();
    run.Keys({"h"});
    const std::vector<Band> headers = Bands(run.Screenshot(), header);
    ASSERT_GE(headers.size(), 4u);
    Click(headers[3].x, headers[3].y);  // Views: the fourth section
    const std::vector<Band> grabs = Bands(run.Screenshot(), grab);
    ASSERT_EQ(grabs.size(), 6u) << "the five sliders and the playback's";
    MoveTo(grabs[5].x, grabs[5].y);
    run.Xdotool({"keydown", "ctrl"}, 100);
    run.Xdotool({"click", "1"}, 100);
    run.Xdotool({"keyup", "ctrl"}, 100);
    // While the field has the keys, ] is text it refuses, not a step.
    run.Xdotool({"type", "1]1"}, 100);
    run.Keys({"Return"});
    MoveOffThePanel();
    run.Keys({"h"});
    const Image eleven = run.Screenshot();
    EXPECT_FALSE(eleven == whole);
    run.Keys({"shift+bracketleft", "shift+bracketleft"});
    const Image none = run.Screenshot();
    EXPECT_FALSE(none == eleven);
    run.Keys(std::vector<std::string>(11, "bracketright"));
    EXPECT_TRUE(run.Screenshot() == eleven);
}

// The shape lab's sliders, as the tables above hold the others: the sphere's
// slices and stacks dragged past an end hold the state at which M or m stop
// (both counts at that bound), so the keys move neither the sliders nor the
// shape any more.
TEST_F(MouseAndPanelE2e, TheShapeLabsSlidersDraggedPastAnEndHoldTheStateMAndmStopAt)
{
    run.Keys({"g", "h"});  // the sphere alone, the panel shown
    MoveOffThePanel();
    // Viewer, Animation, Drawing; Views, Shape lab and mesh sizes, Renderer, Keys.
    const std::vector<Band> headers = Bands(run.Screenshot(), header);
    ASSERT_EQ(headers.size(), 7u);
    Click(headers[4].x, headers[4].y);
    const auto show = [this] {
        MoveOffThePanel();
        const Image panel = run.Screenshot();
        const std::vector<Band> grabs = Bands(panel, grab);
        std::vector<uint8_t> rows;
        EXPECT_EQ(grabs.size(), 7u) << "the five sliders and the sphere's two";
        for (size_t k = 5; k < grabs.size(); ++k) {
            const std::vector<uint8_t> row = SliderRow(panel, grabs[k]);
            rows.insert(rows.end(), row.begin(), row.end());
        }
        run.Keys({"h"});
        const Image shape = run.Screenshot();
        run.Keys({"h"});
        return std::make_pair(rows, shape);
    };
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "right ends" : "left ends");
        const auto before = show();
        for (size_t k = 5; k < 7; ++k) {
            const std::vector<Band> grabs = Bands(run.Screenshot(), grab);
            ASSERT_EQ(grabs.size(), 7u);
            DragSlider(grabs[k], right ? 799 : 0);
        }
        const auto dragged = show();
        EXPECT_FALSE(dragged.first == before.first) << "the drags moved nothing";
        run.Keys(std::vector<std::string>(260, right ? "shift+m" : "m"), 300, 5);
        const auto keyed = show();
        EXPECT_TRUE(dragged.first == keyed.first) << "the keys moved the sliders on";
        EXPECT_TRUE(dragged.second == keyed.second) << "the keys moved the shape on";
    }
}

}  // namespace
