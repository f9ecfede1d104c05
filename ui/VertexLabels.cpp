#include "ui/VertexLabels.h"

#include "platform/GlApiChoice.h"
#include "scene/AppState.h"
#include "scene/EsDepthRead.h"
#include "scene/ShapeLab.h"
#include "scene/ShapeVertexLabels.h"
#include "scene/UvCheckerProgram.h"
#include "scene/Viewer.h"
#include "ui/OverlayText.h"

#include <GL/glew.h>
#include <imgui.h>

#include <cfloat>
#include <cstdio>
#include <vector>

namespace {

// Hidden when the depth buffer is nearer by more than this, in scene units:
// a vertex lies on its own triangles, so within a pixel their depth differs
// from its own by far less; the ring's tube, the thinnest thing that can
// hide a vertex of the same shape, is 0.08 across.
const float hiddenTolerance = 0.04f;

const ImU32 brightText = IM_COL32(255, 255, 255, 255);
const ImU32 dimText = IM_COL32(150, 150, 150, 255);
const ImU32 background = IM_COL32(0, 0, 0, 150);

OverlayText overlay;
// Both numberings kept, so T while the labels show refills nothing.
ShapeVertexArrays arraysByLayout[2];  // plain, textured
std::vector<VertexLabel> labels;
// The shape lab's shape in both numberings, whether its labels fit at the
// start view, and the framebuffer size that was found for.
LabVertexArray labArraysByLayout[2];
std::vector<LabelBox> labBoxes;
bool labLabelsFit = true;
int labFitWidth = 0, labFitHeight = 0;
std::vector<float> depths;  // the framebuffer's depth, bottom row first
int depthWidth = 0, depthHeight = 0;

// Framebuffer pixels per window unit, which the labels are drawn in.
float pixelsPerUnit = 1.0f;

void TearDown()
{
    if (!overlay.Exists()) {
        return;
    }
    overlay.Destroy();
    arraysByLayout[0] = ShapeVertexArrays();
    arraysByLayout[1] = ShapeVertexArrays();
    labArraysByLayout[0] = LabVertexArray();
    labArraysByLayout[1] = LabVertexArray();
    std::vector<LabelBox>().swap(labBoxes);
    labLabelsFit = true;
    labFitWidth = labFitHeight = 0;
    std::vector<VertexLabel>().swap(labels);
    std::vector<float>().swap(depths);
    depthWidth = depthHeight = 0;
}

// The eye distance that a depth-buffer value stands for, from the
// projection's depth terms: z_ndc = -p(2,2) - p(2,3) / z_eye.
float EyeDistanceOfDepth(float depth)
{
    const double ndc = 2.0 * depth - 1.0;
    return static_cast<float>(projMatrix(2, 3) / (ndc + projMatrix(2, 2)));
}

bool Hidden(const VertexLabel& label)
{
    const int x = static_cast<int>(label.x);
    const int y = depthHeight - 1 - static_cast<int>(label.y);
    if (label.x < 0.0f || label.y < 0.0f || x >= depthWidth || y < 0) {
        return false;  // off screen: nothing to be hidden by
    }
    const float depth = depths[static_cast<size_t>(y) * depthWidth + x];
    return depth < 1.0f && EyeDistanceOfDepth(depth) < label.eyeDistance - hiddenTolerance;
}

// The frame's depth buffer into `depths`, sized anew only when the
// framebuffer's size changes.
void ReadDepths(int width, int height)
{
    if (width != depthWidth || height != depthHeight) {
        depths.assign(static_cast<size_t>(width) * height, 1.0f);
        depthWidth = width;
        depthHeight = height;
    }
    if (OnGlEs()) {
        // ES reads no depth back: it is drawn as colours (scene/EsDepthRead.h).
        ReadEsDepths(width, height, depths);
        return;
    }
    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);  // float rows need no padding
    glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
}

// The box a label's text takes as DrawVertexLabels draws it, centred on its
// vertex, measured with the label context's font (current, its atlas built
// by Create; no frame needed).
LabelBox BoxOf(const VertexLabel& label)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u", label.number);
    const ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    const ImVec2 size = font->CalcTextSizeA(font->FontSize * ImGui::GetIO().FontGlobalScale, FLT_MAX, 0.0f, text);
    const float x = label.x - 0.5f * size.x, y = label.y - 0.5f * size.y;
    return {x - pixelsPerUnit, y, x + size.x + pixelsPerUnit, y + size.y};
}

// The lab's rule, applied when the shape, its parameters, the layout or the
// framebuffer's size changed: the labels that face the viewer at the start
// view must not overlap. Leaves `labels` holding the start view's labels.
void CheckLabLabelsFit(const LabVertexArray& array, bool refilled, int width, int height)
{
    if (!refilled && width == labFitWidth && height == labFitHeight) {
        return;
    }
    labFitWidth = width;
    labFitHeight = height;
    LabVertexLabels(array, LabViewMatrixFor(kStartYaw, kStartPitch, kStartDistanceOffset), width, height, labels);
    labBoxes.clear();
    for (const VertexLabel& label : labels) {
        if (label.facesViewer) {
            labBoxes.push_back(BoxOf(label));
        }
    }
    labLabelsFit = !AnyBoxesOverlap(labBoxes);
}

}  // namespace

bool VertexLabelsDrawable()
{
    return LabShown() ? labLabelsFit : meshResolution <= kMaxLabelledResolution;
}

void DrawVertexLabels()
{
    if (!vertexNumbers) {
        TearDown();
        return;
    }
    if (!overlay.Exists() &&
        !overlay.Create("The vertex numbers could not set up their OpenGL objects; they stay hidden.")) {
        vertexNumbers = false;
        return;
    }
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[2], height = viewport[3];
    if (width <= 0 || height <= 0) {
        return;
    }
    overlay.Enter();  // before the lab's labels are measured with its font
    pixelsPerUnit = overlay.PixelsPerUnit();
    // Numbered as drawn: mode 1 draws the plain shapes even with the checker on.
    const bool textured = UvCheckerDrawsShapes();
    if (LabShown()) {
        LabVertexArray& array = labArraysByLayout[textured ? 1 : 0];
        const bool refilled = array.Update(textured);
        if (refilled) {
            labels.reserve(static_cast<size_t>(array.Mesh().VertexCount()));
        }
        CheckLabLabelsFit(array, refilled, width, height);
    }
    const bool drawable = VertexLabelsDrawable();
    if (drawable && LabShown()) {
        ReadDepths(width, height);
        LabVertexLabels(labArraysByLayout[textured ? 1 : 0], viewMatrix, width, height, labels);
    } else if (drawable) {
        ReadDepths(width, height);
        ShapeVertexArrays& arrays = arraysByLayout[textured ? 1 : 0];
        if (arrays.Update(textured)) {
            labels.reserve(static_cast<size_t>(2 * arrays.Cylinder().VertexCount() +
                                               arrays.Torus().VertexCount() + arrays.Sphere().VertexCount()));
        }
        SceneVertexLabels(arrays, width, height, labels);
    }

    ImDrawList* draw = overlay.BeginFrame(width, height);
    char text[64];
    if (drawable) {
        for (const VertexLabel& label : labels) {
            std::snprintf(text, sizeof text, "%u", label.number);
            const ImVec2 size = ImGui::CalcTextSize(text);
            // Centred on the vertex, so the number marks the point itself.
            const ImVec2 corner(label.x - 0.5f * size.x, label.y - 0.5f * size.y);
            const bool dim = !label.facesViewer || Hidden(label);
            draw->AddRectFilled(ImVec2(corner.x - pixelsPerUnit, corner.y),
                                ImVec2(corner.x + size.x + pixelsPerUnit, corner.y + size.y), background);
            draw->AddText(corner, dim ? dimText : brightText, text);
        }
    } else {
        // Without the panel open nothing else would say why V shows nothing.
        if (LabShown()) {
            std::snprintf(text, sizeof text, "vertex numbers: hidden, they would overlap at the start view");
        } else {
            std::snprintf(text, sizeof text, "vertex numbers: only up to mesh resolution %d", kMaxLabelledResolution);
        }
        const float margin = 10.0f * pixelsPerUnit;
        draw->AddText(ImVec2(margin, static_cast<float>(height) - margin - ImGui::GetFontSize()), dimText, text);
    }
    overlay.Leave();
}

void ReleaseVertexLabels()
{
    TearDown();
}
