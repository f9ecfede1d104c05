/*
 * Button, wheel and character events go to the panel before the scene reacts to them. One shared
 * orbit carries a drag from press through cursor moves to release, and the follow-ups it returns
 * go to CarryOut.
 */
#include "app/MouseControls.h"

#include "app/KeyControls.h"
#include "control/Controls.h"
#include "scene/FollowUps.h"
#include "ui/ImGuiBackend.h"
#include "ui/MouseOrbit.h"

#include <GLFW/glfw3.h>

namespace {

MouseOrbit orbit;

}  // namespace

void OnMouseButton(GLFWwindow* window, int button, int action, int mods)
{
    PanelMouseButton(window, button, action, mods);
    if (button != GLFW_MOUSE_BUTTON_LEFT) {
        return;
    }
    // A release ends the drag without asking the panel, so letting go over the panel cannot leave
    // it running.
    if (action == GLFW_RELEASE) {
        orbit.Release();
    } else if (!PanelWantsMouse()) {
        double x = 0.0, y = 0.0;
        glfwGetCursorPos(window, &x, &y);
        orbit.Press(x, y);
    }
}

void OnCursorPos(GLFWwindow* window, double x, double y)
{
    if (!orbit.Dragging()) {
        return;
    }
    // A release the window never saw (focus taken away mid-drag) ends the
    // drag as well.
    if (glfwGetMouseButton(window, GLFW_MOUSE_BUTTON_LEFT) != GLFW_PRESS) {
        orbit.Release();
        return;
    }
    // Window size, not framebuffer size: GLFW reports the cursor in window coordinates, so both
    // share one unit.
    int width = 0, height = 0;
    glfwGetWindowSize(window, &width, &height);
    CarryOut(orbit.MoveTo(x, y, width));
}

void OnScroll(GLFWwindow* window, double xOffset, double yOffset)
{
    PanelScroll(window, xOffset, yOffset);
    if (!PanelWantsMouse()) {
        CarryOut(ScrollViewer(yOffset));
    }
}

void OnChar(GLFWwindow* window, unsigned int codepoint)
{
    PanelChar(window, codepoint);
    // No panel test here, since OnCharacter makes its own.
    OnCharacter(window, codepoint);
}

void OnCursorEnter(GLFWwindow* window, int entered)
{
    PanelCursorEnter(window, entered);
}

void OnWindowFocus(GLFWwindow* window, int focused)
{
    PanelWindowFocus(window, focused);
}
