#include "ui/ErrorBanner.h"

#include "scene/ProgramStatus.h"
#include "ui/ImGuiBackend.h"

#include <imgui.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Set when the UI context could not be brought up for this error, so that
// it is said once and not tried again every frame.
bool upFailed = false;
float bottom = 0.0f;

const float padding = 4.0f;

}  // namespace

void UpdateErrorBanner(GLFWwindow* window)
{
    const bool error = FirstShaderFileError() != nullptr;
    if (!error) {
        HideErrorBanner();
        upFailed = false;
        return;
    }
    if (HoldsImGuiBackend(kBannerUser) || upFailed) {
        return;
    }
    if (!AcquireImGuiBackend(window, kBannerUser)) {
        upFailed = true;
        std::fprintf(stderr, "The error banner could not set up its OpenGL objects; it stays hidden.\n");
        std::fflush(stderr);
    }
}

bool ErrorBannerShown()
{
    return HoldsImGuiBackend(kBannerUser);
}

void DrawErrorBanner()
{
    const std::string* error = FirstShaderFileError();
    if (!ErrorBannerShown() || error == nullptr) {
        bottom = 0.0f;
        return;
    }
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float height = ImGui::GetFontSize() + 2.0f * padding;
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    draw->AddRectFilled(ImVec2(0.0f, 0.0f), ImVec2(display.x, height), IM_COL32(140, 16, 16, 235));
    // One line: cut at a line end, clipped at the window's right edge.
    const char* text = error->c_str();
    const char* end = std::strchr(text, '\n');
    const ImVec4 clip(0.0f, 0.0f, display.x - padding, height);
    draw->AddText(ImGui::GetFont(), ImGui::GetFontSize(), ImVec2(padding, padding), IM_COL32(255, 255, 255, 255), text,
                  end != nullptr ? end : text + error->size(), 0.0f, &clip);
    bottom = height;
}

float ErrorBannerBottom()
{
    return ErrorBannerShown() ? bottom : 0.0f;
}

void HideErrorBanner()
{
    ReleaseImGuiBackend(kBannerUser);
    bottom = 0.0f;
}
