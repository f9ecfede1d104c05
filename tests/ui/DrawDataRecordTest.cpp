// Telling whether a UI frame draws what a kept one drew, on a UI context
// without GL: the frames are built in memory, as the renderer would get them.
#include "ui/DrawDataRecord.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>

namespace {

class DrawDataRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        context_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    void TearDown() override { ImGui::DestroyContext(context_); }

    // One frame at 800 x 600 of a window with a line of text and what
    // `fill` draws in it.
    static const ImDrawData& Frame(const std::function<void()>& fill = [] {})
    {
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(800.0f, 600.0f);
        io.DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(10.0f, 10.0f));
        ImGui::Begin("panel", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
        ImGui::Text("frame %.2f ms", 16.67);
        fill();
        ImGui::End();
        ImGui::Render();
        return *ImGui::GetDrawData();
    }

    ImGuiContext* context_ = nullptr;
};

TEST_F(DrawDataRecordTest, AFrameMatchesOnlyWhatWasKeptAndUntilForgotten)
{
    for (int frame = 0; frame < 3; ++frame) {
        Frame();  // the window fits its content
    }
    DrawDataRecord record;
    EXPECT_FALSE(record.Matches(Frame())) << "nothing kept";
    record.Keep(Frame());
    EXPECT_TRUE(record.Matches(Frame()));
    EXPECT_TRUE(record.Matches(Frame())) << "matching keeps nothing new";
    record.Forget();
    EXPECT_FALSE(record.Matches(Frame()));
}

// A button, and a square in a clip rectangle reaching `clipTo` that it
// lies within.
void ButtonAndSquare(float clipTo = 36.0f)
{
    ImGui::Button("run");
    ImGui::PushClipRect(ImVec2(0, 0), ImVec2(clipTo, clipTo), true);
    ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(20, 20), ImVec2(30, 30), 0xff0000ffu);
    ImGui::PopClipRect();
}

// Each change of a frame's pixels, against the same frame unchanged.
TEST_F(DrawDataRecordTest, AnyChangeOfWhatIsDrawnDoesNotMatch)
{
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"one more character",
         [] {
             ButtonAndSquare();
             ImGui::Text("x");
         }},
        {"a colour alone",
         [] {
             ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(1.0f, 0.0f, 0.0f, 1.0f));
             ButtonAndSquare();
             ImGui::PopStyleColor();
         }},
        {"a clip rectangle alone", [] { ButtonAndSquare(35.0f); }},
        {"a second window",
         [] {
             ButtonAndSquare();
             ImGui::End();
             ImGui::Begin("other");
         }},
    };
    const auto plain = [] { ButtonAndSquare(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int frame = 0; frame < 3; ++frame) {
            Frame(plain);
            Frame(c.change);
        }
        DrawDataRecord record;
        record.Keep(Frame(plain));
        EXPECT_FALSE(record.Matches(Frame(c.change)));
        EXPECT_TRUE(record.Matches(Frame(plain)));
    }
    // The display's scale is the frame's too.
    DrawDataRecord record;
    record.Keep(Frame(plain));
    ImGui::GetIO().DisplayFramebufferScale = ImVec2(2.0f, 2.0f);
    EXPECT_FALSE(record.Matches(Frame(plain)));
}

// A draw callback's effect is in no copy: such a frame never matches.
TEST_F(DrawDataRecordTest, AFrameWithADrawCallbackNeverMatches)
{
    const auto withCallback = [] { ImGui::GetWindowDrawList()->AddCallback([](const ImDrawList*, const ImDrawCmd*) {}, nullptr); };
    for (int frame = 0; frame < 3; ++frame) {
        Frame(withCallback);
    }
    DrawDataRecord record;
    record.Keep(Frame(withCallback));
    EXPECT_FALSE(record.Matches(Frame(withCallback)));
}

}  // namespace
