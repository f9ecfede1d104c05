#include "ui/ControlPanel.h"

#include "control/Controls.h"
#include "control/KeyHelp.h"
#include "core/MathConstants.h"
#include "scene/AppState.h"
#include "scene/FollowUps.h"
#include "scene/LitProgram.h"
#include "scene/MeshSizes.h"
#include "scene/ProgramDescription.h"
#include "scene/ProgramStatus.h"
#include "scene/SceneObjects.h"
#include "scene/ShapeLab.h"
#include "scene/ScenePrograms.h"
#include "scene/Viewer.h"
#include "ui/ErrorBanner.h"
#include "ui/ImGuiBackend.h"
#include "ui/IndexOrderPanel.h"
#include "ui/PanelCache.h"
#include "ui/PanelFigures.h"
#include "ui/ShapeLabPanel.h"
#include "ui/ViewsPanel.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstdio>

namespace {

// Pixels between the window's edges and the panel, and the sliders' width.
const float kPanelMargin = 10.0f;
const float kSliderWidth = 120.0f;
// The dark style's window background (0.06 grey at alpha 0.94) as it looks
// over black, opaque: over the black background the panel keeps its
// pixels, and with nothing showing through it its drawing can be copied
// (ui/PanelCache.h).
const ImVec4 kOpaqueBackground(0.0564f, 0.0564f, 0.0564f, 1.0f);

// Shown: the panel holds the UI back end for this window.
GLFWwindow* panelWindow = nullptr;
const char* rendererName = "";
// The frame rate and phase as the panel shows them (ui/PanelFigures.h).
PanelFigures figures;

void Show(GLFWwindow* window)
{
    if (!AcquireImGuiBackend(window, kPanelUser)) {
        std::fprintf(stderr, "The control panel could not set up its OpenGL objects; it stays hidden.\n");
        std::fflush(stderr);
        return;
    }
    const GLubyte* renderer = glGetString(GL_RENDERER);
    rendererName = renderer != nullptr ? reinterpret_cast<const char*>(renderer) : "(unknown)";
    panelWindow = window;
}

const char* AnimationStateName()
{
    if (!singleStep) {
        return animRunning ? "running" : "paused";
    }
    return animRunning ? "stepping: one step pending" : "stepping: step taken, stopped";
}

// Each widget changes a copy of its value and hands the change to the
// operation the matching key uses; the follow-ups are gathered.
unsigned ViewerWidgets()
{
    unsigned followUps = kNoFollowUp;
    double yaw = cameraYaw;
    const double minYaw = -kPi, maxYaw = kPi;
    if (ImGui::SliderScalar("yaw (rad)", ImGuiDataType_Double, &yaw, &minYaw, &maxYaw, "%.3f")) {
        followUps |= SetViewerYaw(yaw);
    }
    double pitch = cameraPitch;
    const double minPitch = -kMaxPitch, maxPitch = kMaxPitch;
    if (ImGui::SliderScalar("pitch (rad)", ImGuiDataType_Double, &pitch, &minPitch, &maxPitch, "%.3f")) {
        followUps |= SetViewerPitch(pitch);
    }
    double distance = kBaseDistance - cameraDistanceOffset;
    const double nearest = kBaseDistance - kMaxDistanceOffset, farthest = kBaseDistance - kMinDistanceOffset;
    if (ImGui::SliderScalar("distance", ImGuiDataType_Double, &distance, &nearest, &farthest, "%.2f")) {
        followUps |= SetViewerDistance(distance);
    }
    if (ImGui::Button("back to the start (Backspace)")) {
        followUps |= ResetViewer();
    }
    return followUps;
}

unsigned MeshWidgets()
{
    unsigned followUps = kNoFollowUp;
    int resolution = meshResolution;
    if (ImGui::SliderInt("mesh resolution", &resolution, kMinResolution, kMaxResolution)) {
        followUps |= SetMeshResolution(resolution);
    }
    return followUps;
}

void MeshSizes()
{
    if (ImGui::BeginTable("meshes", 3, ImGuiTableFlags_SizingFixedFit)) {
        ImGui::TableSetupColumn("mesh");
        ImGui::TableSetupColumn("vertices");
        ImGui::TableSetupColumn("triangles");
        ImGui::TableHeadersRow();
        for (const MeshSize& mesh : DrawnMeshSizes()) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(mesh.name);
            ImGui::TableNextColumn();
            ImGui::Text("%lld", static_cast<long long>(mesh.vertices));
            ImGui::TableNextColumn();
            ImGui::Text("%lld", static_cast<long long>(mesh.triangles));
        }
        ImGui::EndTable();
    }
}

unsigned AnimationWidgets()
{
    unsigned followUps = kNoFollowUp;
    ImGui::Text("animation %s, phase %.3f", AnimationStateName(), figures.phase);
    if (ImGui::Button(animRunning && !singleStep ? "pause" : "run")) {
        followUps |= RunOrPause();
    }
    ImGui::SameLine();
    if (ImGui::Button("single step")) {
        followUps |= StepAnimation();
    }
    double increment = animIncrement;
    const double slowest = kMinSpeed, fastest = kMaxSpeed;
    if (ImGui::SliderScalar("phase per step", ImGuiDataType_Double, &increment, &slowest, &fastest, "%.5f",
                            ImGuiSliderFlags_Logarithmic)) {
        followUps |= SetSpeed(increment);
    }
    return followUps;
}

unsigned RenderWidgets()
{
    unsigned followUps = kNoFollowUp;
    bool cull = cullEnabled;
    if (ImGui::Checkbox("cull back faces", &cull)) {
        followUps |= SetCulling(cull);
    }
    // Mode 1 draws edges and normals with the normals program alone: the
    // polygon mode and the lit program take no part, so their checkboxes are
    // greyed out there (W and L still set them, for the other modes).
    const bool edgesOnly = normalsMode == 1;
    ImGui::BeginDisabled(edgesOnly);
    bool fill = fillMode;
    if (ImGui::Checkbox("fill polygons (off: wireframe)", &fill)) {
        followUps |= SetFillMode(fill);
    }
    bool lit = litShading;
    if (ImGui::Checkbox("lighting", &lit)) {
        followUps |= SetLighting(lit);
    }
    ImGui::EndDisabled();
    if (edgesOnly) {
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
        ImGui::TextWrapped("Mode 1 draws edges and normals only: fill and lighting do not apply.");
        ImGui::PopStyleColor();
    }
    // The three modes on one line, the chosen one's name below.
    for (int mode = 0; mode < 3; mode++) {
        const char label[2] = {static_cast<char>('0' + mode), '\0'};
        if (ImGui::RadioButton(label, normalsMode == mode)) {
            followUps |= SetNormalsMode(mode);
        }
        ImGui::SameLine();
    }
    ImGui::TextUnformatted("normals mode");
    ImGui::TextDisabled("%d: %s", normalsMode, NormalsModeName(normalsMode));
    return followUps;
}

// Every key and mouse gesture, from the table --help prints: the keys in a
// column, what they do wrapped beside them at the panel's width, so that an
// open list makes the panel longer but not wider.
void KeysSection()
{
    float keysWidth = 0.0f;
    for (const KeyHelpLine& line : kKeyHelp) {
        keysWidth = std::max(keysWidth, ImGui::CalcTextSize(line.keys).x);
    }
    const float doesX = ImGui::GetCursorPosX() + keysWidth + ImGui::GetStyle().ItemSpacing.x;
    for (const KeyHelpLine& line : kKeyHelp) {
        ImGui::TextUnformatted(line.keys);
        ImGui::SameLine(doesX);
        ImGui::TextWrapped("%s", line.does);
    }
}

const char* StateWord(ProgramState state)
{
    switch (state) {
    case ProgramState::Built:
        return "built";
    case ProgramState::Failed:
        return "failed";
    case ProgramState::NotBuilt:
        break;
    }
    return "not built yet";
}

// Each program's status as the shader file's latest version left it, on one
// line, then each failure's first error and whether the last good one draws.
void StatusLines()
{
    // Both figures from the one average of the last frames' times (the
    // library's), so that they agree.
    const float framesPerSecond = figures.framesPerSecond;
    ImGui::Text("frame %.2f ms, %.1f frames/s", 1000.0f / framesPerSecond, framesPerSecond);
    // A program's name above its state: narrower than one line of the three.
    if (ImGui::BeginTable("programs", kSceneProgramCount, ImGuiTableFlags_SizingFixedFit)) {
        for (int i = 0; i < kSceneProgramCount; i++) {
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(SceneProgramName(static_cast<SceneProgramId>(i)));
        }
        for (int i = 0; i < kSceneProgramCount; i++) {
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(StateWord(StatusOfProgram(static_cast<SceneProgramId>(i)).state));
        }
        ImGui::EndTable();
    }
    const GLuint running[kSceneProgramCount] = {DescriptionOf(ShaderProgram::kPlain).handle,
                                                DescriptionOf(ShaderProgram::kNormals).handle,
                                                DescriptionOf(ShaderProgram::kLit).handle};
    for (int i = 0; i < kSceneProgramCount; i++) {
        const SceneProgramId id = static_cast<SceneProgramId>(i);
        const ProgramStatus& status = StatusOfProgram(id);
        if (status.state == ProgramState::Failed) {
            ImGui::TextWrapped("%s: %s%s", SceneProgramName(id), status.firstError.c_str(),
                               running[i] != 0 ? " (the last good one draws)" : "");
        }
    }
}

}  // namespace

bool ControlPanelVisible()
{
    return panelWindow != nullptr;
}

void ToggleControlPanel(GLFWwindow* window)
{
    if (ControlPanelVisible()) {
        HideControlPanel();
    } else {
        Show(window);
    }
}

void HideControlPanel()
{
    if (ControlPanelVisible()) {
        ReleaseImGuiBackend(kPanelUser);
        panelWindow = nullptr;
    }
}

void ReleaseControlPanel()
{
    HideControlPanel();
    if (!ImGuiBackendUp()) {  // the banner, still up, keeps the context
        DestroyImGuiContext();
    }
}

void DrawControlPanel()
{
    if (!ImGuiBackendUp()) {
        return;
    }
    int width = 0, height = 0;
    glfwGetFramebufferSize(glfwGetCurrentContext(), &width, &height);
    if (width <= 0 || height <= 0) {
        return;  // iconified: nothing to draw into
    }
    BeginImGuiFrame();
    DrawErrorBanner();
    OpaqueUiWindow panelRectangle{};
    bool panelOpaque = false;
    if (ControlPanelVisible()) {
        TakePanelFigures(figures, ImGui::GetTime(), ImGui::GetIO().Framerate, animPhase, animRunning && !singleStep);
        // Placed once a run: moved, it stays where it was put, also across
        // H H. It fits its content, but never runs past the window's bottom:
        // a long open section scrolls.
        const float bottom = ImGui::GetIO().DisplaySize.y - kPanelMargin;
        ImGui::SetNextWindowPos(ImVec2(kPanelMargin, kPanelMargin), ImGuiCond_Once);
        ImGui::SetNextWindowSizeConstraints(ImVec2(0.0f, 0.0f),
                                            ImVec2(FLT_MAX, std::max(bottom - kPanelMargin, 100.0f)));
        ImGui::PushStyleColor(ImGuiCol_WindowBg, kOpaqueBackground);
        ImGui::Begin("Lumivex", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
        ImGui::PopStyleColor();
        // Collapsed, only its title bar is drawn, and that lets the scene
        // show through.
        const ImVec2 at = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
        panelRectangle = {ImGui::GetWindowDrawList(), at.x, at.y, at.x + size.x, at.y + size.y};
        panelOpaque = !ImGui::IsWindowCollapsed();
        // Below the banner while one is shown, wherever it was moved.
        const float top = ErrorBannerBottom() > 0.0f ? ErrorBannerBottom() + 6.0f : 0.0f;
        if (at.y < top) {
            ImGui::SetWindowPos(ImVec2(at.x, top));
        }
        // Narrower sliders than the library's default keep the panel to
        // about a quarter of an 800x600 window.
        ImGui::PushItemWidth(kSliderWidth);
        StatusLines();
        // What a newcomer changes most is open at first; the sizes, the
        // renderer and the key list are there when wanted.
        unsigned followUps = kNoFollowUp;
        if (ImGui::CollapsingHeader("Viewer", ImGuiTreeNodeFlags_DefaultOpen)) {
            followUps |= ViewerWidgets();
        }
        if (ImGui::CollapsingHeader("Animation", ImGuiTreeNodeFlags_DefaultOpen)) {
            followUps |= AnimationWidgets();
        }
        if (ImGui::CollapsingHeader("Drawing", ImGuiTreeNodeFlags_DefaultOpen)) {
            followUps |= MeshWidgets();
            followUps |= RenderWidgets();
        }
        // Closed at first, as the panel must leave the scene its room.
        if (ImGui::CollapsingHeader("Views")) {
            followUps |= ViewsWidgets();
            ImGui::Separator();
            followUps |= IndexOrderWidgets();
        }
        // The shape lab's chooser, then the shown shape's parameters and counts,
        // or in the scene every mesh's sizes.
        if (ImGui::CollapsingHeader("Shape lab and mesh sizes")) {
            followUps |= ShapeLabWidgets();
            if (!LabShown()) {
                MeshSizes();
            }
        }
        if (ImGui::CollapsingHeader("Renderer")) {
            ImGui::TextWrapped("%s", rendererName);
        }
        if (ImGui::CollapsingHeader("Keys")) {
            KeysSection();
        }
        ImGui::PopItemWidth();
        ImGui::End();

        // The GL work of the changes, before the UI is drawn: the drawing
        // saves and restores the GL state, the changes' state stays.
        CarryOut(followUps);
    }
    RenderImGuiFrame(panelOpaque ? &panelRectangle : nullptr);
}
