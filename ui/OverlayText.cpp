/*
 * Keeps a second ImGui context beside whichever one is current, so its frames do not mix with the
 * other's. Create and Destroy switch to it and back within one call, while a drawn frame spreads
 * the switch over Enter and Leave, with BeginFrame between them.
 */
#include "ui/OverlayText.h"

#include "platform/GlApiChoice.h"

#include "ui/ImGuiDraw.h"
#include "ui/UiFont.h"

#include <GLFW/glfw3.h>
// Debian keeps the back ends in backends/, vcpkg beside imgui.h.
#if __has_include(<backends/imgui_impl_opengl3.h>)
#include <backends/imgui_impl_opengl3.h>
#else
#include <imgui_impl_opengl3.h>
#endif
#include <imgui.h>

#include <cstdio>

namespace {

// The font for the current window's scale; true when it was rasterised anew.
bool FitFont(float* pixelsPerUnit)
{
    const UiScale scale = UiScaleOf(glfwGetCurrentContext());
    *pixelsPerUnit = scale.pixelsPerUnit;
    // Unlike the panel's font, drawn at a factor of 1, this one is scaled by pixelsPerUnit,
    // because the overlay's coordinates are framebuffer pixels.
    return FitUiFont(scale.raster, scale.pixelsPerUnit);
}

}  // namespace

bool OverlayText::Create(const char* failureLine)
{
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    // CreateContext leaves an already current context in place, so the new one has to be selected
    // explicitly.
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    FitFont(&pixelsPerUnit_);  // before its texture is made
    const bool ok = ImGui_ImplOpenGL3_Init(OnGlEs() ? "#version 300 es" : nullptr) && ImGui_ImplOpenGL3_CreateDeviceObjects() &&
                    io.Fonts->TexID != nullptr;
    ImGui::SetCurrentContext(previous);
    if (!ok) {
        std::fprintf(stderr, "%s\n", failureLine);
        std::fflush(stderr);
        Destroy();
    }
    return ok;
}

void OverlayText::Destroy()
{
    if (context_ == nullptr) {
        return;
    }
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_Shutdown();  // deletes its GL objects
    ImGui::DestroyContext(context_);
    // If the overlay's own context was current, it has just been destroyed, and restoring it would
    // leave ImGui with a dangling pointer.
    ImGui::SetCurrentContext(previous == context_ ? nullptr : previous);
    context_ = nullptr;
}

void OverlayText::Enter()
{
    previous_ = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    // Lets Leave tell an Enter without BeginFrame, for which there is no frame to render.
    framed_ = false;
    if (FitFont(&pixelsPerUnit_)) {  // the window's scale changed
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        if (!ImGui_ImplOpenGL3_CreateFontsTexture()) {
            std::fprintf(stderr, "The labels' font could not be made for the new screen scale.\n");
        }
    }
}

ImDrawList* OverlayText::BeginFrame(int width, int height)
{
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    // ImGui wants a positive time step; a constant will do, as the overlay takes no input and has
    // no widgets.
    io.DeltaTime = 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    framed_ = true;
    // This list belongs to no window, so marks can go anywhere in the frame without a Begin and
    // End.
    return ImGui::GetBackgroundDrawList();
}

void OverlayText::Leave()
{
    if (framed_) {
        ImGui::Render();
        DrawImGuiData(ImGui::GetDrawData());
        framed_ = false;
    }
    ImGui::SetCurrentContext(previous_);
}
