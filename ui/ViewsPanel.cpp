/*
 * Offers each view's flag as a checkbox on a local copy, passes a change to its control setter and
 * ORs the follow-ups together. The notes come after the checkboxes and test the flags themselves,
 * not the copies.
 */
#include "ui/ViewsPanel.h"

#include "control/Controls.h"
#include "scene/AppState.h"
#include "scene/ShapeLab.h"
#include "scene/ShapeVertexLabels.h"
#include "ui/VertexLabels.h"

#include <imgui.h>

unsigned ViewsWidgets()
{
    unsigned followUps = kNoFollowUp;
    bool checker = uvChecker;
    if (ImGui::Checkbox("texture-coordinate checker (T)", &checker)) {
        followUps |= SetUvChecker(checker);
    }
    bool numbers = vertexNumbers;
    if (ImGui::Checkbox("vertex numbers (V)", &numbers)) {
        followUps |= SetVertexNumbers(numbers);
    }
    bool flat = flatShading;
    if (ImGui::Checkbox("flat shading (D)", &flat)) {
        followUps |= SetFlatShading(flat);
    }
    // A note only where a view shows nothing in the current state.
    if (uvChecker && normalsMode == 1) {
        ImGui::TextUnformatted("(mode 1: edges and normals only)");
    }
    // The lab's labels are limited by overlap, the scene's by resolution. The overlap result comes
    // from DrawVertexLabels and counts as fitting until that has measured the labels, so this note
    // can't show before then.
    if (vertexNumbers && LabShown() && !VertexLabelsDrawable()) {
        ImGui::TextUnformatted("(numbers hidden: two would overlap at the start view)");
    } else if (vertexNumbers && !LabShown() && meshResolution > kMaxLabelledResolution) {
        ImGui::Text("(numbers only up to resolution %d)", kMaxLabelledResolution);
    }
    if (flatShading && !litShading) {
        ImGui::TextUnformatted("(flat shows with lighting on)");
    }
    return followUps;
}
