#pragma once

#include "control/Controls.h"

struct GLFWwindow;

// Follow-ups of keys that act on the program rather than its state; the
// others come from control/Controls.h, whose bits grow from below.
constexpr unsigned kCloseWindow = 1u << 0;      // Escape
constexpr unsigned kSaveScreenshot = 1u << 31;  // P

// Applies one key press or repeat (GLFW key code and modifier bits) through
// the shared operations of control/Controls.h and returns the follow-ups it
// needs; keys not in the table return kNoFollowUp. Only Shift is examined,
// and only for F and M. No GL.
unsigned ApplyKey(int key, int mods);

// The windowing library's key callback: ignores releases, applies the key
// and carries out its follow-ups. Every key event also goes to the control
// panel when it is shown; H (press only) shows or hides it. Keys stay with
// the panel while a panel widget has the keyboard, and all but Escape while
// the pointer is over the panel.
void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
