// The control panel on the real driver: what it leaves behind in GL.
#include "tests/support/ProgramsUnderTest.h"
#include "ui/ControlPanel.h"
#include "ui/ImGuiBackend.h"

#include "control/Controls.h"
#include "scene/AppState.h"
#include "scene/ProgramStatus.h"
#include "scene/Projection.h"
#include "scene/SceneObjects.h"
#include "tests/support/SceneGlTest.h"
#include "ui/ErrorBanner.h"
#include "ui/PanelCache.h"
#include "ui/VertexLabels.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <imgui.h>
#include <imgui_internal.h>
#if __has_include(<backends/imgui_impl_opengl3.h>)
#include <backends/imgui_impl_opengl3.h>
#else
#include <imgui_impl_opengl3.h>
#endif

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>
#include <vector>

namespace {

// Every GL setting a panel frame touches, as queried from the driver.
std::vector<GLint> GlStateSnapshot()
{
    std::vector<GLint> state;
    const GLenum capabilities[] = {GL_CULL_FACE, GL_BLEND, GL_SCISSOR_TEST, GL_DEPTH_TEST, GL_STENCIL_TEST};
    for (GLenum c : capabilities) {
        state.push_back(glIsEnabled(c));
    }
    const std::pair<GLenum, int> queries[] = {
        {GL_POLYGON_MODE, 2}, {GL_CURRENT_PROGRAM, 1}, {GL_VERTEX_ARRAY_BINDING, 1}, {GL_VIEWPORT, 4},
        {GL_SCISSOR_BOX, 4}, {GL_ARRAY_BUFFER_BINDING, 1}, {GL_ELEMENT_ARRAY_BUFFER_BINDING, 1},
        {GL_ACTIVE_TEXTURE, 1}, {GL_TEXTURE_BINDING_2D, 1}, {GL_BLEND_SRC_RGB, 1}, {GL_BLEND_DST_RGB, 1},
        {GL_BLEND_SRC_ALPHA, 1}, {GL_BLEND_DST_ALPHA, 1}, {GL_BLEND_EQUATION_RGB, 1}, {GL_DEPTH_FUNC, 1},
        {GL_DRAW_FRAMEBUFFER_BINDING, 1}, {GL_READ_FRAMEBUFFER_BINDING, 1},
    };
    for (const auto& [name, count] : queries) {
        GLint values[4] = {-1, -1, -1, -1};
        glGetIntegerv(name, values);
        state.insert(state.end(), values, values + count);
    }
    return state;
}

// The GL objects alive, probed over every name up to a little beyond one
// just made, so that new objects show wherever the driver puts their names.
std::set<std::pair<int, GLuint>> LiveGlObjects()
{
    GLuint probe = 0;
    glGenBuffers(1, &probe);
    std::set<std::pair<int, GLuint>> live;
    for (GLuint name = 1; name < probe + 64; ++name) {
        if (name == probe) {
            continue;
        }
        const GLboolean kinds[] = {glIsBuffer(name),      glIsTexture(name),     glIsProgram(name),
                                   glIsShader(name),      glIsVertexArray(name), glIsFramebuffer(name)};
        for (int kind = 0; kind < 6; ++kind) {
            if (kinds[kind]) {
                live.insert({kind, name});
            }
        }
    }
    glDeleteBuffers(1, &probe);
    return live;
}

// The window at `width` x `height`, its viewport and projections set: the
// driver takes the new size at a swap.
void ResizeWindow(GLFWwindow* window, int width, int height)
{
    glfwSetWindowSize(window, width, height);
    glfwPollEvents();
    OnResize(window, width, height);
    glfwSwapBuffers(window);
}

std::vector<unsigned char> FramePixels(int width, int height)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// The pixels of the 64 x 64 window that are not black.
int LitPixels()
{
    std::vector<unsigned char> pixels(64 * 64 * 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int lit = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        lit += (pixels[i] | pixels[i + 1] | pixels[i + 2]) != 0 ? 1 : 0;
    }
    return lit;
}

class ControlPanelGlTest : public SceneGlTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SceneGlTest::SetUp());
        SetUpScene(ShippedShaderFile());
        OnResize(Window(), 64, 64);
    }
    void TearDown() override
    {
        HideErrorBanner();
        ReleaseControlPanel();
        SceneGlTest::TearDown();
    }
};

TEST_F(ControlPanelGlTest, APanelFrameLeavesTheGlStateAsItFoundIt)
{
    // The scene's state in wireframe, with everything the panel changes set
    // to something other than what the panel wants.
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ZERO, GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_DEPTH_TEST);
    glScissor(1, 2, 3, 4);
    glUseProgram(plainProgram.handle);
    glBindVertexArray(floorVao);
    glBindBuffer(GL_ARRAY_BUFFER, surfaceVbo);
    glViewport(5, 6, 50, 40);
    glActiveTexture(GL_TEXTURE0);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    const std::vector<GLint> before = GlStateSnapshot();

    ToggleControlPanel(Window());
    ASSERT_TRUE(ControlPanelVisible());
    for (int frame = 0; frame < 3; ++frame) {
        DrawControlPanel();
        EXPECT_EQ(GlStateSnapshot(), before) << "after panel frame " << frame;
    }

    // It did draw: the panel's title bar covers the top left corner.
    EXPECT_GT(LitPixels(), 500);
}

TEST_F(ControlPanelGlTest, HiddenThePanelHoldsNoGlObjectAndTakesNoInput)
{
    const auto scene = LiveGlObjects();
    DrawControlPanel();  // hidden: nothing
    EXPECT_EQ(LiveGlObjects(), scene);
    EXPECT_FALSE(PanelWantsMouse());
    EXPECT_FALSE(PanelWantsKeyboard());

    for (int round = 0; round < 2; ++round) {
        ToggleControlPanel(Window());
        DrawControlPanel();
        DrawControlPanel();
        const auto shown = LiveGlObjects();
        EXPECT_GT(shown.size(), scene.size() + 3) << "round " << round;  // shaders, program, buffers, font texture
        ToggleControlPanel(Window());
        EXPECT_FALSE(ControlPanelVisible());
        EXPECT_EQ(LiveGlObjects(), scene) << "round " << round;
    }
}

// At the program's start size the panel leaves at least 70 % of the window
// to the scene, also in mode 1, where it adds a note.
TEST_F(ControlPanelGlTest, At800x600ThePanelCoversAtMostThirtyPercent)
{
    const int width = 800, height = 600;
    ResizeWindow(Window(), width, height);
    int fbWidth = 0, fbHeight = 0;
    glfwGetFramebufferSize(Window(), &fbWidth, &fbHeight);
    ASSERT_EQ(fbWidth, width);
    ASSERT_EQ(fbHeight, height);

    ToggleControlPanel(Window());
    ASSERT_TRUE(ControlPanelVisible());
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    for (int mode : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "normals mode " << mode);
        normalsMode = mode;
        // The panel fits itself to what it holds over a frame or two.
        for (int frame = 0; frame < 4; ++frame) {
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
            DrawControlPanel();
        }
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // Everything the panel drew, over black: its box.
        int minX = width, maxX = -1, minY = height, maxY = -1;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const unsigned char* p = &pixels[4 * (static_cast<size_t>(y) * width + x)];
                if ((p[0] | p[1] | p[2]) != 0) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
            }
        }
        ASSERT_GE(maxX, 0) << "the panel drew nothing";
        const double share = double(maxX - minX + 1) * (maxY - minY + 1) / (width * height);
        EXPECT_LE(share, 0.30) << (maxX - minX + 1) << " x " << (maxY - minY + 1);
        EXPECT_GE(share, 0.10) << (maxX - minX + 1) << " x " << (maxY - minY + 1);
        std::printf("normals mode %d: the panel is %d x %d, %.1f %% of the window\n", mode, maxX - minX + 1,
                    maxY - minY + 1, 100.0 * share);
    }
    ResizeWindow(Window(), 64, 64);
}

// The panel alone is copied from its cache: inside its window's rectangle
// the pixels it would draw directly, whatever lies below (its background is
// opaque), and nothing outside. With the banner, or collapsed, it is drawn
// directly.
TEST_F(ControlPanelGlTest, TheCopiedPanelHasTheDirectlyDrawnPanelsPixels)
{
    const int width = 800, height = 600;
    ResizeWindow(Window(), width, height);
    ToggleControlPanel(Window());
    ASSERT_TRUE(ControlPanelVisible());
    const auto clear = [](float grey) {
        glClearColor(grey, grey, grey, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    };
    for (int frame = 0; frame < 4; ++frame) {  // fitted to its content
        clear(0.5f);
        DrawControlPanel();
    }
    ASSERT_TRUE(LastUiFrameCopied());
    const std::vector<unsigned char> copied = FramePixels(width, height);
    // The same draw data drawn directly, over another grey.
    clear(0.25f);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    const std::vector<unsigned char> direct = FramePixels(width, height);

    const ImGuiWindow* panel = ImGui::FindWindowByName("Lumivex");
    ASSERT_NE(panel, nullptr);
    const int x0 = static_cast<int>(panel->Pos.x), x1 = static_cast<int>(panel->Pos.x + panel->Size.x);
    const int top = static_cast<int>(panel->Pos.y), bottom = static_cast<int>(panel->Pos.y + panel->Size.y);
    ASSERT_GT(x1 - x0, 100);
    ASSERT_GT(bottom - top, 100);
    int inside = 0, sameInside = 0, greyOutside = 0;
    for (int y = 0; y < height; ++y) {
        const int row = height - 1 - y;  // GL's rows go up
        for (int x = 0; x < width; ++x) {
            const size_t i = 4 * (static_cast<size_t>(row) * width + x);
            if (x >= x0 && x < x1 && y >= top && y < bottom) {
                inside++;
                sameInside += std::equal(&copied[i], &copied[i] + 3, &direct[i]) ? 1 : 0;
            } else {
                greyOutside += copied[i] == 128 && copied[i + 1] == 128 && copied[i + 2] == 128 ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(sameInside, inside);
    EXPECT_EQ(greyOutside, width * height - inside);

    RecordProgramBuild(kLitProgram, false, "Lumivex.glsl:214:34: error: `toLigh' undeclared");
    UpdateErrorBanner(Window());
    DrawControlPanel();
    EXPECT_FALSE(LastUiFrameCopied()) << "with the banner";
    RecordProgramBuild(kLitProgram, true, "");
    UpdateErrorBanner(Window());
    DrawControlPanel();
    EXPECT_TRUE(LastUiFrameCopied()) << "the banner gone";
    ImGui::SetWindowCollapsed("Lumivex", true);
    DrawControlPanel();
    EXPECT_FALSE(LastUiFrameCopied()) << "collapsed";
    ResizeWindow(Window(), 64, 64);
}

// The vertex numbers' UI context lives beside the panel's: each comes and
// goes without touching the other, and neither leaves GL objects or state
// behind.
TEST_F(ControlPanelGlTest, VertexLabelsHoldGlObjectsOnlyWhileOnAndLeaveThePanelAlone)
{
    CarryOut(SetMeshResolution(3));
    const auto scene = LiveGlObjects();
    DrawVertexLabels();  // off: nothing
    EXPECT_EQ(LiveGlObjects(), scene);

    const std::vector<GLint> before = GlStateSnapshot();
    vertexNumbers = true;
    DrawVertexLabels();
    DrawVertexLabels();
    EXPECT_EQ(GlStateSnapshot(), before);
    const auto labelled = LiveGlObjects();
    EXPECT_GT(labelled.size(), scene.size() + 3);  // shaders, program, buffers, font texture

    ToggleControlPanel(Window());
    DrawControlPanel();
    DrawVertexLabels();
    DrawControlPanel();
    EXPECT_EQ(GlStateSnapshot(), before);
    const auto both = LiveGlObjects();
    EXPECT_GT(both.size(), labelled.size() + 3);

    vertexNumbers = false;
    DrawVertexLabels();  // the labels go, the panel's objects stay
    std::set<std::pair<int, GLuint>> panelOnly;
    for (const auto& object : both) {
        if (labelled.count(object) == 0) {
            panelOnly.insert(object);
        }
    }
    std::set<std::pair<int, GLuint>> expected = scene;
    expected.insert(panelOnly.begin(), panelOnly.end());
    EXPECT_EQ(LiveGlObjects(), expected);
    glClear(GL_COLOR_BUFFER_BIT);
    DrawControlPanel();  // still draws, from its own objects
    EXPECT_GT(LitPixels(), 500);

    HideControlPanel();
    EXPECT_EQ(LiveGlObjects(), scene);
}

// The banner and the panel share one UI context: it comes with the first of
// them and goes, with every GL object it made, with the last; a banner that
// is gone costs no GL call.
TEST_F(ControlPanelGlTest, TheBannerAndThePanelShareOneContextThatGoesWithTheLast)
{
    const auto scene = LiveGlObjects();
    UpdateErrorBanner(Window());
    EXPECT_FALSE(ErrorBannerShown()) << "the shipped file builds";

    RecordProgramBuild(kLitProgram, false, "Lumivex.glsl:214:34: error: `toLigh' undeclared");
    UpdateErrorBanner(Window());
    ASSERT_TRUE(ErrorBannerShown());
    DrawControlPanel();
    EXPECT_GT(ErrorBannerBottom(), 10.0f);
    EXPECT_LT(ErrorBannerBottom(), 90.0f);
    const auto withBanner = LiveGlObjects();
    EXPECT_GT(withBanner.size(), scene.size() + 3);

    ToggleControlPanel(Window());
    DrawControlPanel();
    EXPECT_EQ(LiveGlObjects(), withBanner) << "the panel joins the banner's context";
    const ImGuiWindow* panel = ImGui::FindWindowByName("Lumivex");
    ASSERT_NE(panel, nullptr);
    EXPECT_GE(panel->Pos.y, ErrorBannerBottom()) << "an open panel keeps below the banner";
    ToggleControlPanel(Window());
    EXPECT_EQ(LiveGlObjects(), withBanner) << "and leaves it to the banner";
    EXPECT_FALSE(PanelWantsMouse());

    RecordProgramBuild(kLitProgram, true, "");
    UpdateErrorBanner(Window());
    EXPECT_FALSE(ErrorBannerShown());
    EXPECT_EQ(ErrorBannerBottom(), 0.0f);
    EXPECT_EQ(LiveGlObjects(), scene) << "the last one out takes everything";

    // Gone, a UI frame draws nothing.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    DrawControlPanel();
    std::vector<unsigned char> pixels(64 * 64 * 4, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), static_cast<long>(pixels.size()));
}

}  // namespace
