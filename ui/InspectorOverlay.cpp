#include "ui/InspectorOverlay.h"

#include "scene/AppState.h"
#include "scene/SceneMeshArrays.h"
#include "scene/SceneTargets.h"
#include "scene/VertexInspector.h"

#include <GL/glew.h>
// Debian keeps the back ends in backends/, vcpkg beside imgui.h.
#if __has_include(<backends/imgui_impl_opengl3.h>)
#include <backends/imgui_impl_opengl3.h>
#else
#include <imgui_impl_opengl3.h>
#endif
#include <imgui.h>

#include <cstdio>

namespace {

const ImU32 cornerText = IM_COL32(255, 255, 80, 255);
const ImU32 pickedRing = IM_COL32(80, 255, 255, 255);
const ImU32 background = IM_COL32(0, 0, 0, 170);

ImGuiContext* overlayContext = nullptr;

void TearDown()
{
    if (overlayContext == nullptr) {
        return;
    }
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(overlayContext);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(overlayContext);
    ImGui::SetCurrentContext(previous == overlayContext ? nullptr : previous);
    overlayContext = nullptr;
}

bool SetUp()
{
    ImGuiContext* previous = ImGui::GetCurrentContext();
    overlayContext = ImGui::CreateContext();
    ImGui::SetCurrentContext(overlayContext);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    const bool ok = ImGui_ImplOpenGL3_Init(nullptr) && ImGui_ImplOpenGL3_CreateDeviceObjects() &&
                    io.Fonts->TexID != nullptr;
    ImGui::SetCurrentContext(previous);
    if (!ok) {
        std::fprintf(stderr, "The triangle and vertex labels could not set up their OpenGL objects; they stay hidden.\n");
        std::fflush(stderr);
        TearDown();
    }
    return ok;
}

// A number on a dark box, centred a little off the point it names.
void Label(ImDrawList* draw, float x, float y, unsigned number, ImU32 color)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u", number);
    const ImVec2 size = ImGui::CalcTextSize(text);
    const ImVec2 corner(x - 0.5f * size.x, y - size.y - 4.0f);
    draw->AddRectFilled(ImVec2(corner.x - 2.0f, corner.y), ImVec2(corner.x + size.x + 2.0f, corner.y + size.y),
                        background);
    draw->AddText(corner, color, text);
}

}  // namespace

void DrawInspectorOverlay()
{
    if (!playbackOn && !vertexInspector) {
        TearDown();
        return;
    }
    if (overlayContext == nullptr && !SetUp()) {
        return;
    }
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[2], height = viewport[3];
    if (width <= 0 || height <= 0) {
        return;
    }
    ShownTargets shown;
    SceneTargets(shownMeshes, playbackOn ? playbackTriangles : -1, shown);

    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(overlayContext);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DeltaTime = 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    if (playbackOn) {
        for (int t = 0; t < shown.count; t++) {
            const geom::FirstTriangles first = PlaybackOf(shown.meshes[t]);
            if (!first.hasLast) {
                continue;
            }
            for (const uint32_t v : {first.last.a, first.last.b, first.last.c}) {
                float x = 0.0f, y = 0.0f;
                const PickTarget& target = shown.targets[t];
                if (PixelOf(target.modelview, projMatrix, width, height, target.mesh->Vertex(v), &x, &y)) {
                    Label(draw, x, y, v, cornerText);
                }
            }
        }
    }
    if (vertexInspector && inspectedVertex.found) {
        const float x = inspectedVertex.x, y = inspectedVertex.y;
        draw->AddCircle(ImVec2(x, y), 7.0f, pickedRing, 16, 2.0f);
        Label(draw, x, y - 6.0f, inspectedVertex.vertex, pickedRing);
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    ImGui::SetCurrentContext(previous);
}

void ReleaseInspectorOverlay()
{
    TearDown();
}
