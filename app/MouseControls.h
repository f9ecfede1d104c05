#pragma once

struct GLFWwindow;

// The windowing library's mouse, text and focus callbacks. Each event goes to the
// control panel when it is shown; the scene gets the mouse unless the panel
// wants it. A left-button drag turns the viewer and the wheel moves it
// (ui/MouseOrbit.h); a drag ends when the button is released, inside the
// window or not.
void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
void OnCursorPos(GLFWwindow* window, double x, double y);
void OnScroll(GLFWwindow* window, double xOffset, double yOffset);
void OnChar(GLFWwindow* window, unsigned int codepoint);
void OnCursorEnter(GLFWwindow* window, int entered);
void OnWindowFocus(GLFWwindow* window, int focused);
