#pragma once

struct GLFWwindow;

// The windowing library's key callback. Release is ignored; press and
// auto-repeat act alike.
void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
