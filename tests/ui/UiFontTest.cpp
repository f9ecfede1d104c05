// The UI font's fit to a content scale, on a UI context without GL: the
// atlas is built in memory, as the renderer would build it for its texture.
#include "ui/UiFont.h"

#include <gtest/gtest.h>
#include <imgui.h>

namespace {

class UiFontTest : public ::testing::Test {
protected:
    void SetUp() override { context_ = ImGui::CreateContext(); }
    void TearDown() override { ImGui::DestroyContext(context_); }

    // The size of the font the atlas builds: the default's 13 while none
    // was added, as the library builds it then.
    static float BuiltSize()
    {
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        return ImGui::GetIO().Fonts->Fonts[0]->FontSize;
    }

    ImGuiContext* context_ = nullptr;
};

TEST_F(UiFontTest, AtScaleOneTheLibrarysDefaultFontIsLeftAsItIs)
{
    EXPECT_FALSE(FitUiFont(1.0f, 1.0f));
    EXPECT_TRUE(ImGui::GetIO().Fonts->ConfigData.empty()) << "nothing added: the library's own default follows";
    EXPECT_EQ(ImGui::GetIO().FontGlobalScale, 1.0f);
    EXPECT_EQ(BuiltSize(), 13.0f);
    EXPECT_FALSE(FitUiFont(1.0f, 1.0f)) << "the built default is the 13-pixel font";
}

// Each step from the state the previous one left: the raster size, the size
// the text is drawn at, and whether the glyphs had to be made anew.
TEST_F(UiFontTest, GlyphsAreMadeAnewOnlyWhenTheRasterScaleChanges)
{
    const struct {
        float rasterScale, textScale;
        bool rasterised;
        float builtSize, globalScale;
    } steps[] = {
        {2.0f, 1.0f, true, 26.0f, 0.5f},   // a panel on a scale-2 screen: 13 window units
        {2.0f, 1.0f, false, 26.0f, 0.5f},  // the next frame
        {2.0f, 2.0f, false, 26.0f, 1.0f},  // labels there, 13 units in framebuffer pixels
        {1.5f, 1.5f, true, 19.5f, 1.0f},
        {1.0f, 1.0f, true, 13.0f, 1.0f},   // back on a scale-1 screen
        {0.0f, 0.0f, false, 13.0f, 1.0f},  // no scale to be had (0): as at 1
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(::testing::Message() << "raster " << s.rasterScale << ", text " << s.textScale);
        EXPECT_EQ(FitUiFont(s.rasterScale, s.textScale), s.rasterised);
        EXPECT_EQ(BuiltSize(), s.builtSize);
        EXPECT_EQ(ImGui::GetIO().FontGlobalScale, s.globalScale);
    }
}

// Rasterised for the content scale only where the framebuffer carries it.
TEST(UiRasterScale, FollowsTheContentScaleWhereTheFramebufferIsLargerThanTheWindow)
{
    const struct {
        float contentScale, pixelsPerUnit, raster;
    } cases[] = {
        {1.0f, 1.0f, 1.0f},      // an everyday screen
        {2.0f, 2.0f, 2.0f},      // Wayland at output scale 2, a Retina screen
        {1.5f, 1.5003f, 1.5f},   // a fractional scale, its framebuffer rounded
        {2.0f, 1.0f, 1.0f},      // X11 or Windows at 192 dpi: windows in pixels
        {0.0f, 2.0f, 1.0f},      // no content scale to be had
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UiRasterScale(c.contentScale, c.pixelsPerUnit), c.raster)
            << "content scale " << c.contentScale << ", " << c.pixelsPerUnit << " pixels a unit";
    }
}

}  // namespace
