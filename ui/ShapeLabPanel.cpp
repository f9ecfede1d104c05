/*
 * Draws the shape chooser, then just the widgets that the shape's parameter table calls for, and
 * last its counts. Each widget edits a local copy; a change reaches the state through a control
 * setter, whose follow-up bits are ORed together so that several changes in one frame all reach
 * the caller.
 */
#include "ui/ShapeLabPanel.h"

#include "control/Controls.h"
#include "control/ShapeLabControls.h"
#include "scene/AppState.h"
#include "scene/UvCheckerProgram.h"

#include <imgui.h>

unsigned ShapeLabWidgets()
{
    unsigned followUps = kNoFollowUp;
    const LabShape shown = labState.shape;
    if (ImGui::BeginCombo("shape (g / G)", LabShapeName(shown))) {
        for (int k = 0; k < kLabShapeCount; ++k) {
            const LabShape shape = static_cast<LabShape>(k);
            // A click on the current entry also returns true, so SetLabShape can be given the
            // shape already shown.
            if (ImGui::Selectable(LabShapeName(shape), shape == shown)) {
                followUps |= SetLabShape(shape);
            }
        }
        // Dear ImGui wants EndCombo only after a BeginCombo that returned true.
        ImGui::EndCombo();
    }
    if (!LabShown()) {
        return followUps;
    }
    const LabShapeParameters& parameters = ParametersOf(shown);
    for (int i = 0; i < parameters.countCount; ++i) {
        const LabCount& count = parameters.counts[i];
        // Counts are kept per shape, so each shape has its own slider values to come back to.
        int value = labState.counts[static_cast<int>(shown)][i];
        if (ImGui::SliderInt(count.name, &value, count.min, count.max)) {
            followUps |= SetLabCount(shown, i, value);
        }
    }
    if (parameters.minorRadius) {
        float radius = labState.minorRadius;
        if (ImGui::SliderFloat("minor radius", &radius, 0.01f, 0.99f, "%.2f")) {
            followUps |= SetLabMinorRadius(radius);
        }
    }
    if (parameters.smoothNormals) {
        bool smooth = labState.smoothNormals;
        if (ImGui::Checkbox("smooth normals (the mesh: shared corners)", &smooth)) {
            followUps |= SetLabSmoothNormals(smooth);
        }
        bool flat = flatShading;
        if (ImGui::Checkbox("flat shading (D: the lit shading only)", &flat)) {
            followUps |= SetFlatShading(flat);
        }
    }
    LabCountsText counts;
    DescribeLabCounts(UvCheckerDrawsShapes(), counts);  // the layout drawn
    ImGui::Text("vertices %lld: %s", static_cast<long long>(counts.vertices), counts.vertexFormula);
    ImGui::Text("indices %lld: %s", static_cast<long long>(counts.indices), counts.indexFormula);
    // Three indices make a triangle: 36 indices read as 12 triangles.
    ImGui::Text("triangles %lld", static_cast<long long>(counts.indices / 3));
    return followUps;
}
