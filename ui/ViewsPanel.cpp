#include "ui/ViewsPanel.h"

#include "control/Controls.h"
#include "core/AppState.h"
#include "scene/ShapeVertexLabels.h"

#include <imgui.h>

unsigned ViewsWidgets()
{
    unsigned followUps = kNoFollowUp;
    ImGui::TextUnformatted("Views");
    bool checker = uvChecker;
    if (ImGui::Checkbox("texture coordinates (T)", &checker)) {
        followUps |= SetUvChecker(checker);
    }
    if (uvChecker && normalsMode == 1) {
        ImGui::TextUnformatted("  (mode 1 draws edges and normals only: no checker)");
    }
    bool numbers = vertexNumbers;
    if (ImGui::Checkbox("vertex numbers (V)", &numbers)) {
        followUps |= SetVertexNumbers(numbers);
    }
    if (vertexNumbers && meshResolution > kMaxLabelledResolution) {
        ImGui::Text("  (labels overlap above resolution %d: none drawn)", kMaxLabelledResolution);
    }
    bool flat = flatShading;
    if (ImGui::Checkbox("flat shading (D)", &flat)) {
        followUps |= SetFlatShading(flat);
    }
    if (flatShading && !litShading) {
        ImGui::TextUnformatted("  (shows with lighting on)");
    }
    return followUps;
}
