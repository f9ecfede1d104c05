#pragma once

struct GLFWwindow;

// The wait for a window's first content scale, so that a picture of the
// first frames is taken at the framebuffer's settled size. Where the scale
// is known when the window is created (X11, Windows, macOS) nothing is
// awaited. On Wayland a surface learns its output, and with it the scale,
// only once its first frame is shown: until then the framebuffer is at
// scale 1.
//
// A scale is awaited when some monitor's content scale differs from the
// window's; the wait ends when the window's scale changes (by then GLFW has
// also resized the framebuffer and reported it) or after `boundSeconds` on
// the library's clock, for a window that stays on a monitor of its own scale.

// Starts the wait for `window`, once its monitors are known (after the
// window is created). GLFW queries only.
void AwaitFirstScale(GLFWwindow* window, double boundSeconds);

// Whether the scale has settled: nothing awaited, or the wait is over.
// Cheap once true.
bool FirstScaleSettled(GLFWwindow* window);
