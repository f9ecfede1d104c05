#include "app/KeyControls.h"

#include "app/FrameCapture.h"
#include "control/Playback.h"
#include "control/ShapeLabControls.h"
#include "scene/FollowUps.h"
#include "ui/ControlPanel.h"
#include "ui/ImGuiBackend.h"

#include <GLFW/glfw3.h>

namespace {

const double sqrt2 = 1.4142135623730951;
const double sqrtHalf = 0.7071067811865476;

bool Shift(int mods)
{
    return (mods & GLFW_MOD_SHIFT) != 0;
}

struct KeyAction {
    int key;
    unsigned (*apply)(int mods);  // null for a request to the program
    ProgramRequest request = ProgramRequest::kNone;
};

// One row per key, each a shared operation or a request to the program.
const KeyAction keyActions[] = {
    {GLFW_KEY_C, [](int) { return ToggleCulling(); }},
    {GLFW_KEY_D, [](int) { return ToggleFlatShading(); }},
    {GLFW_KEY_F, [](int m) { return ScaleSpeed(Shift(m) ? sqrt2 : sqrtHalf); }},
    {GLFW_KEY_I, [](int) { return ToggleVertexInspector(); }},
    {GLFW_KEY_G, [](int m) { return CycleLabShape(Shift(m) ? -1 : 1); }},
    {GLFW_KEY_L, [](int) { return ToggleLighting(); }},
    {GLFW_KEY_M, [](int m) { return StepResolution(Shift(m) ? 1 : -1); }},
    {GLFW_KEY_N, [](int) { return CycleNormalsMode(); }},
    {GLFW_KEY_P, nullptr, ProgramRequest::kSaveScreenshot},
    {GLFW_KEY_R, [](int) { return RunOrPause(); }},
    {GLFW_KEY_S, [](int) { return StepAnimation(); }},
    {GLFW_KEY_T, [](int) { return ToggleUvChecker(); }},
    {GLFW_KEY_V, [](int) { return ToggleVertexNumbers(); }},
    {GLFW_KEY_W, [](int) { return ToggleFillMode(); }},
    {GLFW_KEY_ESCAPE, nullptr, ProgramRequest::kCloseWindow},
    {GLFW_KEY_RIGHT, [](int) { return TurnViewer(kYawStep); }},
    {GLFW_KEY_LEFT, [](int) { return TurnViewer(-kYawStep); }},
    {GLFW_KEY_DOWN, [](int) { return TiltViewer(-kPitchStep); }},
    {GLFW_KEY_UP, [](int) { return TiltViewer(kPitchStep); }},
    {GLFW_KEY_HOME, [](int) { return MoveViewer(kDistanceStep); }},
    {GLFW_KEY_END, [](int) { return MoveViewer(-kDistanceStep); }},
    {GLFW_KEY_BACKSPACE, [](int) { return ResetViewer(); }},
};

struct CharacterAction {
    unsigned codepoint;
    unsigned (*apply)(bool shift);
};

// Characters rather than keys, so that they act wherever a layout puts
// them. With Shift held, or as the shifted characters of layouts that give
// { and } there, they step by ten.
const CharacterAction characterActions[] = {
    {'[', [](bool shift) { return StepFirstTriangles(shift ? -10 : -1); }},
    {']', [](bool shift) { return StepFirstTriangles(shift ? 10 : 1); }},
    {'{', [](bool) { return StepFirstTriangles(-10); }},
    {'}', [](bool) { return StepFirstTriangles(10); }},
};

}  // namespace

KeyEffect ApplyCharacter(unsigned codepoint, bool shift)
{
    for (const CharacterAction& action : characterActions) {
        if (action.codepoint == codepoint) {
            return {action.apply(shift), ProgramRequest::kNone};
        }
    }
    return {};
}

std::vector<unsigned> BoundCharacters()
{
    std::vector<unsigned> characters;
    for (const CharacterAction& action : characterActions) {
        characters.push_back(action.codepoint);
    }
    return characters;
}

void OnCharacter(GLFWwindow* window, unsigned codepoint)
{
    if (PanelWantsKeyboard()) {
        return;
    }
    const bool shift = glfwGetKey(window, GLFW_KEY_LEFT_SHIFT) == GLFW_PRESS ||
                       glfwGetKey(window, GLFW_KEY_RIGHT_SHIFT) == GLFW_PRESS;
    CarryOut(ApplyCharacter(codepoint, shift).followUps);
}

KeyEffect ApplyKey(int key, int mods)
{
    for (const KeyAction& action : keyActions) {
        if (action.key == key) {
            return {action.apply != nullptr ? action.apply(mods) : kNoFollowUp, action.request};
        }
    }
    return {};
}

std::vector<int> BoundKeys()
{
    std::vector<int> keys;
    for (const KeyAction& action : keyActions) {
        keys.push_back(action.key);
    }
    keys.push_back(GLFW_KEY_H);
    return keys;
}

void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods)
{
    // The panel, when shown, sees every key; while one of its widgets takes
    // typing or a drag, the keys are its alone. The pointer merely resting
    // over it takes none.
    PanelKey(window, key, scancode, action, mods);
    if (action == GLFW_RELEASE || PanelWantsKeyboard()) {
        return;
    }
    // H shows and hides the panel; it is no scene key and prints nothing.
    if (key == GLFW_KEY_H) {
        if (action == GLFW_PRESS) {
            ToggleControlPanel(window);
        }
        return;
    }
    const KeyEffect effect = ApplyKey(key, mods);
    if (effect.request == ProgramRequest::kCloseWindow) {
        glfwSetWindowShouldClose(window, GLFW_TRUE);
    }
    if (effect.request == ProgramRequest::kSaveScreenshot) {
        RequestScreenshot();
    }
    CarryOut(effect.followUps);
}
