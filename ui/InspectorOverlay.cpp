/*
 * Numbers the corners of each mesh's last drawn triangle and rings the inspected vertex. A call
 * first settles whether the overlay should exist, then collects the shown meshes with their
 * transforms, and only then enters the overlay's UI context to add labels to one draw list.
 * Nothing reaches the framebuffer until Leave renders that list.
 */
#include "ui/InspectorOverlay.h"

#include "scene/AppState.h"
#include "scene/SceneMeshArrays.h"
#include "scene/SceneTargets.h"
#include "scene/VertexInspector.h"
#include "ui/OverlayText.h"

#include <GL/glew.h>
#include <imgui.h>

#include <cstdio>

namespace {

const ImU32 cornerText = IM_COL32(255, 255, 80, 255);
const ImU32 pickedRing = IM_COL32(80, 255, 255, 255);
const ImU32 background = IM_COL32(0, 0, 0, 170);

OverlayText overlay;

// A number on a dark box, centred a little off the point it names.
void Label(ImDrawList* draw, float x, float y, unsigned number, ImU32 color, float pixelsPerUnit)
{
    // Room for the ten digits of the largest 32-bit number and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%u", number);
    const ImVec2 size = ImGui::CalcTextSize(text);
    // Centred across x, with the lower edge 4 window units above y: at one pixel per unit, a text
    // 20 wide and 13 high for the point (100, 50) starts at (90, 33).
    const ImVec2 corner(x - 0.5f * size.x, y - size.y - 4.0f * pixelsPerUnit);
    draw->AddRectFilled(ImVec2(corner.x - 2.0f * pixelsPerUnit, corner.y),
                        ImVec2(corner.x + size.x + 2.0f * pixelsPerUnit, corner.y + size.y),
                        background);
    draw->AddText(corner, color, text);
}

}  // namespace

void DrawInspectorOverlay()
{
    if (!playbackOn && !vertexInspector) {
        // Reached on every frame with both off; without a context Destroy returns at once.
        overlay.Destroy();
        return;
    }
    if (!overlay.Exists() &&
        !overlay.Create("The triangle and vertex labels could not set up their OpenGL objects; they stay hidden.")) {
        return;
    }
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[2], height = viewport[3];
    // Returning before Enter leaves no context switch to undo.
    if (width <= 0 || height <= 0) {
        return;
    }
    ShownTargets shown;
    SceneTargets(shownMeshes, playbackOn ? playbackTriangles : -1, shown);

    overlay.Enter();
    const float unit = overlay.PixelsPerUnit();
    ImDrawList* draw = overlay.BeginFrame(width, height);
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
                    Label(draw, x, y, v, cornerText, unit);
                }
            }
        }
    }
    if (vertexInspector && inspectedVertex.found) {
        const float x = inspectedVertex.x, y = inspectedVertex.y;
        draw->AddCircle(ImVec2(x, y), 7.0f * unit, pickedRing, 16, 2.0f * unit);
        // Raised 6 units on top of Label's own 4, the box ends 10 above the vertex, clear of the
        // ring, whose 2-unit line reaches about 8.
        Label(draw, x, y - 6.0f * unit, inspectedVertex.vertex, pickedRing, unit);
    }
    // Every path after Enter must come here, or the overlay's context would stay current for the
    // panel's calls.
    overlay.Leave();
}

void ReleaseInspectorOverlay()
{
    overlay.Destroy();
}
