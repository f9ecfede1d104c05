#include "ui/ViewsPanel.h"

#include "control/Controls.h"
#include "core/AppState.h"
#include "scene/ShapeVertexLabels.h"

#include <imgui.h>

unsigned ViewsWidgets()
{
    unsigned followUps = kNoFollowUp;
    // One line for the three, so the group adds little to the panel's height;
    // a note only where a view shows nothing in the current state.
    ImGui::TextUnformatted("Views");
    ImGui::SameLine();
    bool checker = uvChecker;
    if (ImGui::Checkbox("checker (T)", &checker)) {
        followUps |= SetUvChecker(checker);
    }
    ImGui::SameLine();
    bool numbers = vertexNumbers;
    if (ImGui::Checkbox("numbers (V)", &numbers)) {
        followUps |= SetVertexNumbers(numbers);
    }
    ImGui::SameLine();
    bool flat = flatShading;
    if (ImGui::Checkbox("flat (D)", &flat)) {
        followUps |= SetFlatShading(flat);
    }
    if (uvChecker && normalsMode == 1) {
        ImGui::TextUnformatted("checker: mode 1 draws edges and normals only");
    }
    if (vertexNumbers && meshResolution > kMaxLabelledResolution) {
        ImGui::Text("vertex numbers: only up to resolution %d (labels overlap)", kMaxLabelledResolution);
    }
    if (flatShading && !litShading) {
        ImGui::TextUnformatted("flat shading: shows with lighting on");
    }
    return followUps;
}
