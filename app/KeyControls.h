#pragma once

struct GLFWwindow;

// What a key asks for beyond its change of the application state (bits).
constexpr unsigned kNoFollowUp = 0;
constexpr unsigned kCloseWindow = 1u << 0;     // Escape
constexpr unsigned kCullChanged = 1u << 1;     // C: GL culling and the normals program's cullBackFaces
constexpr unsigned kFillChanged = 1u << 2;     // W: polygon mode
constexpr unsigned kViewChanged = 1u << 3;     // arrows, Home, End: rebuild viewMatrix
constexpr unsigned kMeshResolution = 1u << 4;  // M: rebuild floor and surface, remesh the shapes

// Applies one key press or repeat (GLFW key code and modifier bits) to the
// application state and returns the follow-ups it needs; keys not in the
// table return kNoFollowUp. Only Shift is examined, and only for F and M.
// Every clamp and wrap is applied in the same step, so no value outside its
// range is ever stored. No GL.
unsigned ApplyKey(int key, int mods);

// The windowing library's key callback: ignores releases, applies the key
// and carries out its follow-ups.
void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
