#include "ui/ImGuiBackend.h"

#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

namespace {

// What was brought up, so a failed start takes down exactly that.
bool platformUp = false;
bool rendererUp = false;
bool backendUp = false;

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
        ImGui_ImplOpenGL3_Shutdown();  // deletes the panel's GL objects
    }
    if (platformUp) {
        ImGui_ImplGlfw_Shutdown();
    }
    if (ImGui::GetCurrentContext() != nullptr) {
        // Keys held at hiding (H itself) are not seen released while down.
        ImGui::GetIO().ClearInputKeys();
        ImGui::GetIO().ClearInputCharacters();
    }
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
    return backendUp && ImGui::GetIO().WantCaptureMouse;
}

bool PanelWantsKeyboard()
{
    // Read now rather than from the last frame's start, so the widget a
    // click has just made active already holds the keys.
    return backendUp && (ImGui::GetIO().WantTextInput || ImGui::IsAnyItemActive());
}

void PanelKey(GLFWwindow* window, int key, int scancode, int action, int mods)
{
    if (backendUp) {
        ImGui_ImplGlfw_KeyCallback(window, key, scancode, action, mods);
    }
}

void PanelChar(GLFWwindow* window, unsigned int codepoint)
{
    if (backendUp) {
        ImGui_ImplGlfw_CharCallback(window, codepoint);
    }
}

void PanelMouseButton(GLFWwindow* window, int button, int action, int mods)
{
    if (backendUp) {
        ImGui_ImplGlfw_MouseButtonCallback(window, button, action, mods);
    }
}

void PanelScroll(GLFWwindow* window, double xOffset, double yOffset)
{
    if (backendUp) {
        ImGui_ImplGlfw_ScrollCallback(window, xOffset, yOffset);
    }
}

void PanelCursorEnter(GLFWwindow* window, int entered)
{
    if (backendUp) {
        ImGui_ImplGlfw_CursorEnterCallback(window, entered);
    }
}

void PanelWindowFocus(GLFWwindow* window, int focused)
{
    if (backendUp) {
        ImGui_ImplGlfw_WindowFocusCallback(window, focused);  // a loss lets go of the keys it holds
    }
}
