#pragma once

struct GLFWwindow;

// One hidden 64 x 64 window whose context is current, with the GL entry
// points loaded, made on first use; null when none can be made (no display).
// The windowing library is terminated at exit, if main has not done so.
GLFWwindow* BenchGlContext();
