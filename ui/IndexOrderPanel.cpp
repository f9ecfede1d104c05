/*
 * Lays out the controls for triangle playback and the vertex inspector, and gathers what their
 * changes ask for. Each widget edits a local copy of the shared state, and only a change reported
 * by ImGui sends the value through a setter, whose follow-up bits are ORed into the returned set.
 * The text further down reads the shared state after the setters have run.
 */
#include "ui/IndexOrderPanel.h"

#include "control/Controls.h"
#include "control/Playback.h"
#include "scene/AppState.h"
#include "scene/SceneMeshArrays.h"
#include "scene/ShapeLab.h"
#include "scene/VertexInspector.h"

#include <imgui.h>

#include <algorithm>
#include <iterator>

namespace {

// The scene's meshes in the order of the panel's mesh sizes.
const SceneMesh kListed[] = {SceneMesh::kFloor, SceneMesh::kSurface, SceneMesh::kSphere, SceneMesh::kCylinder,
                             SceneMesh::kTorus};
const SceneMesh kLabListed[] = {SceneMesh::kLabShape};

}  // namespace

unsigned IndexOrderWidgets()
{
    unsigned followUps = kNoFollowUp;
    bool on = playbackOn;
    if (ImGui::Checkbox("draw the first triangles only ([ ])", &on)) {
        followUps |= SetTrianglePlayback(on);
    }
    const long long most = SceneTriangleMax();
    // Off, every triangle is drawn: the slider stands at the end.
    long long k = playbackOn ? std::min(playbackTriangles, most) : most;
    // SliderScalar takes its bounds by address and reads them as 64-bit integers, so even zero
    // needs a long long variable of its own.
    const long long none = 0;
    if (ImGui::SliderScalar("triangles", ImGuiDataType_S64, &k, &none, &most)) {
        followUps |= SetFirstTriangles(k);
    }
    bool advancing = playbackAdvancing;
    if (ImGui::Checkbox("add one a frame (in place of the animation)", &advancing)) {
        followUps |= SetPlaybackAdvancing(advancing);
    }
    if (playbackOn) {
        // Both ends must come from the same array, so the two lines choose by the same test.
        const SceneMesh* const first = LabShown() ? std::begin(kLabListed) : std::begin(kListed);
        const SceneMesh* const last = LabShown() ? std::end(kLabListed) : std::end(kListed);
        for (const SceneMesh* listed = first; listed != last; ++listed) {
            const SceneMesh mesh = *listed;
            const MeshArrays& arrays = shownMeshes.Mesh(mesh);
            const geom::FirstTriangles drawn = PlaybackOf(mesh);
            // One count serves all the listed meshes, so a mesh with fewer triangles stops at its
            // own total: at a count of 500, a mesh of 320 shows 320 of 320.
            const long long shown = std::min(playbackTriangles, arrays.TriangleCount());
            if (drawn.hasLast) {
                ImGui::Text("%s: triangle %lld of %lld: vertices %u, %u, %u", arrays.name, shown,
                            arrays.TriangleCount(), drawn.last.a, drawn.last.b, drawn.last.c);
            } else {
                ImGui::Text("%s: triangle 0 of %lld", arrays.name, arrays.TriangleCount());
            }
        }
    }
    bool inspect = vertexInspector;
    if (ImGui::Checkbox("vertex inspector (I)", &inspect)) {
        followUps |= SetVertexInspector(inspect);
    }
    if (vertexInspector) {
        if (inspectedVertex.found) {
            char text[256];
            DescribeVertex(shownMeshes.Mesh(inspectedMesh), inspectedVertex.vertex, text,
                           sizeof text);
            // Passed as an argument, so a percent sign in the text is not taken for a format.
            ImGui::TextWrapped("%s", text);
        } else {
            ImGui::TextDisabled("no vertex under the pointer");
        }
    }
    return followUps;
}
