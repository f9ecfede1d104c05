#include "ui/ImGuiBackend.h"

#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

namespace {

// What was brought up, so a failed start takes down exactly that.
bool platformUp = false;
bool rendererUp = false;
bool backendUp = false;
unsigned holders = 0;

// Input and the Wants* queries are the panel's alone.
bool PanelHolds()
{
    return backendUp && (holders & kPanelUser) != 0;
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
    platformUp = ImGui_ImplGlfw_InitForOpenGL(window, false);
    rendererUp = platformUp && ImGui_ImplOpenGL3_Init(nullptr);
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
        ImGui_ImplOpenGL3_Shutdown();  // deletes the UI's GL objects
    }
    if (platformUp) {
        ImGui_ImplGlfw_Shutdown();
    }
    LetGoOfKeys();
    rendererUp = platformUp = backendUp = false;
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
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    ImGui::NewFrame();
}

void RenderImGuiFrame()
{
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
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
