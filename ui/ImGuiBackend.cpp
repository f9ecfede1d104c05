#include "ui/ImGuiBackend.h"

#include "platform/GlApiChoice.h"
#include "ui/PanelCache.h"
#include "ui/SeatPointer.h"
#include "ui/UiFont.h"

// Debian keeps ImGui's back ends in a backends/ folder; vcpkg puts them
// beside imgui.h.
#if __has_include(<backends/imgui_impl_glfw.h>)
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#else
#include <imgui_impl_glfw.h>
#include <imgui_impl_opengl3.h>
#endif
#include <imgui.h>

#include <GLFW/glfw3.h>

#include <cstdio>

namespace {

// What was brought up, so a failed start takes down exactly that.
bool platformUp = false;
bool rendererUp = false;
bool backendUp = false;
unsigned holders = 0;
// The window the UI is drawn in, whose content scale its font follows.
GLFWwindow* uiWindow = nullptr;
// The last frame's time, when the platform back end is not up to keep it.
double displayOnlyFrameAt = 0.0;

// The font rasterised for the window's scale and drawn at 13 window units;
// true when it had to be rasterised anew.
bool FitFontToWindow()
{
    return FitUiFont(UiScaleOf(uiWindow).raster, 1.0f);
}

// Input and the Wants* queries are the panel's alone, and come through
// the platform back end.
bool PanelHolds()
{
    return backendUp && platformUp && (holders & kPanelUser) != 0;
}

// What the platform back end gives each frame, less input and cursors: the
// window's size in window units, the framebuffer's scale and the time since
// the last frame. Enough for a panel and banner on a seat without a pointer
// (ui/SeatPointer.h), where that back end is not started.
void NewDisplayOnlyFrame()
{
    ImGuiIO& io = ImGui::GetIO();
    int width = 0, height = 0, framebufferWidth = 0, framebufferHeight = 0;
    glfwGetWindowSize(uiWindow, &width, &height);
    glfwGetFramebufferSize(uiWindow, &framebufferWidth, &framebufferHeight);
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    if (width > 0 && height > 0) {
        io.DisplayFramebufferScale = ImVec2(static_cast<float>(framebufferWidth) / static_cast<float>(width),
                                            static_cast<float>(framebufferHeight) / static_cast<float>(height));
    }
    const double now = glfwGetTime();
    io.DeltaTime = now > displayOnlyFrameAt ? static_cast<float>(now - displayOnlyFrameAt) : 1.0f / 60.0f;
    displayOnlyFrameAt = now;
}

// Keys held when the panel stops taking input (H itself) are never seen
// released, so they are let go of then.
void LetGoOfKeys()
{
    if (ImGui::GetCurrentContext() != nullptr) {
        ImGui::GetIO().ClearInputKeys();
        ImGui::GetIO().ClearInputCharacters();
    }
}

}  // namespace

bool StartImGuiBackend(GLFWwindow* window)
{
    if (ImGui::GetCurrentContext() == nullptr) {
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr;  // Lumivex keeps no settings file
        ImGui::GetIO().LogFilename = nullptr;
    }
    ImGuiIO& io = ImGui::GetIO();
    // Input comes through Lumivex's own callbacks (false: install none); a
    // fresh platform back end also starts the frame clock afresh, so time
    // spent with the back ends down is no frame time.
    // Without a pointer the platform back end would crash creating its
    // cursors; the frames then get their sizes and clock here instead.
    const bool pointer = SeatHasPointer();
    platformUp = pointer && ImGui_ImplGlfw_InitForOpenGL(window, false);
    displayOnlyFrameAt = glfwGetTime();
    rendererUp = (platformUp || !pointer) && ImGui_ImplOpenGL3_Init(OnGlEs() ? "#version 300 es" : nullptr);
    uiWindow = window;
    FitFontToWindow();  // before its texture is made
    // Created here rather than lazily at the first frame, so that a failure
    // is seen: the shaders, buffers and the font texture.
    if (!rendererUp || !ImGui_ImplOpenGL3_CreateDeviceObjects() || io.Fonts->TexID == nullptr) {
        StopImGuiBackend();
        return false;
    }
    backendUp = true;
    return true;
}

void StopImGuiBackend()
{
    if (rendererUp) {
        ReleasePanelCache();
        ImGui_ImplOpenGL3_Shutdown();  // deletes the UI's GL objects
    }
    if (platformUp) {
        ImGui_ImplGlfw_Shutdown();
    }
    LetGoOfKeys();
    rendererUp = platformUp = backendUp = false;
    uiWindow = nullptr;
}

void DestroyImGuiContext()
{
    if (ImGui::GetCurrentContext() != nullptr) {
        ImGui::DestroyContext();
    }
}

bool ImGuiBackendUp()
{
    return backendUp;
}

bool AcquireImGuiBackend(GLFWwindow* window, ImGuiUser user)
{
    if (holders == 0 && !StartImGuiBackend(window)) {
        return false;
    }
    holders |= user;
    return true;
}

void ReleaseImGuiBackend(ImGuiUser user)
{
    if ((holders & user) == 0) {
        return;
    }
    holders &= ~static_cast<unsigned>(user);
    if (holders == 0) {
        StopImGuiBackend();
    } else if (user == kPanelUser) {
        LetGoOfKeys();  // the banner keeps the back end up
    }
}

bool HoldsImGuiBackend(ImGuiUser user)
{
    return (holders & user) != 0;
}

void BeginImGuiFrame()
{
    // A new scale (the window moved to another screen, or Wayland's first
    // one arrived): glyphs for it, before the frame lays text out.
    if (FitFontToWindow()) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        if (!ImGui_ImplOpenGL3_CreateFontsTexture()) {
            std::fprintf(stderr, "The panel's font could not be made for the new screen scale.\n");
        }
    }
    ImGui_ImplOpenGL3_NewFrame();
    if (platformUp) {
        ImGui_ImplGlfw_NewFrame();
    } else {
        NewDisplayOnlyFrame();
    }
    ImGui::NewFrame();
}

void RenderImGuiFrame(const OpaqueUiWindow* opaque)
{
    ImGui::Render();
    DrawUiData(ImGui::GetDrawData(), opaque);
}

bool PanelWantsMouse()
{
    return PanelHolds() && ImGui::GetIO().WantCaptureMouse;
}

bool PanelWantsKeyboard()
{
    // Read now rather than from the last frame's start, so the widget a
    // click has just made active already holds the keys.
    return PanelHolds() && (ImGui::GetIO().WantTextInput || ImGui::IsAnyItemActive());
}

void PanelKey(GLFWwindow* window, int key, int scancode, int action, int mods)
{
    if (PanelHolds()) {
        ImGui_ImplGlfw_KeyCallback(window, key, scancode, action, mods);
    }
}

void PanelChar(GLFWwindow* window, unsigned int codepoint)
{
    if (PanelHolds()) {
        ImGui_ImplGlfw_CharCallback(window, codepoint);
    }
}

void PanelMouseButton(GLFWwindow* window, int button, int action, int mods)
{
    if (PanelHolds()) {
        ImGui_ImplGlfw_MouseButtonCallback(window, button, action, mods);
    }
}

void PanelScroll(GLFWwindow* window, double xOffset, double yOffset)
{
    if (PanelHolds()) {
        ImGui_ImplGlfw_ScrollCallback(window, xOffset, yOffset);
    }
}

void PanelCursorEnter(GLFWwindow* window, int entered)
{
    if (PanelHolds()) {
        ImGui_ImplGlfw_CursorEnterCallback(window, entered);
    }
}

void PanelWindowFocus(GLFWwindow* window, int focused)
{
    if (PanelHolds()) {
        ImGui_ImplGlfw_WindowFocusCallback(window, focused);  // a loss lets go of the keys it holds
    }
}
