#pragma once

struct GLFWwindow;

// The UI's font, the panel library's built-in 13-pixel one, rasterised for
// the screen's content scale so that on a high-density screen its glyphs are
// as crisp as at scale 1 rather than the 13-pixel ones enlarged.

// How a window's UI text is made: glyphs rasterised at 13 x raster pixels,
// and pixelsPerUnit framebuffer pixels to one window unit.
struct UiScale {
    float raster = 1.0f;
    float pixelsPerUnit = 1.0f;
};

// The rule, GLFW-free: the content scale where the framebuffer is larger
// than the window (Wayland, macOS), so that the glyphs meet the pixels one to
// one. Where it is not (X11, Windows, whose windows are sized in pixels at
// any content scale), 1: the 13-pixel text there stays as it always was
// rather than being shrunk from glyphs made larger.
float UiRasterScale(float contentScale, float pixelsPerUnit);

// The window's (glfwGetWindowContentScale and its framebuffer against its
// size); 1 and 1 for no window, or one without a size (minimised).
UiScale UiScaleOf(GLFWwindow* window);

// Makes the current UI context's font the built-in one rasterised at
// 13 x rasterScale pixels and drawn 13 x textScale display units tall.
// True when the glyphs were rasterised anew: the renderer's font texture
// must then be made again. At 1 and 1 the library's default font is kept as
// it is, so a UI at scale 1 draws as it always has. No GL.
bool FitUiFont(float rasterScale, float textScale);
