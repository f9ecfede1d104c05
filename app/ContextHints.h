#pragma once

// The one place where window or context hints are set for the program's
// window (the GL tests make their contexts through it too).
//
// A default build sets none: the library's default context is what Lumivex
// has always asked for. A core-profile build (macOS, or the CMake option
// LUMIVEX_CORE_PROFILE) asks for an OpenGL 3.3 core, forward-compatible
// context. Call after glfwInit and before glfwCreateWindow.
//
// It first settles which GL the program talks to (platform/GlApiChoice.h):
// with LUMIVEX_GLES set, and always on the web, it asks for an OpenGL ES 3.0
// context instead, whatever the build.
void RequestContextHints();

// Whether RequestContextHints asks for a core profile in this build.
constexpr bool kCoreProfileBuild =
#if defined(__APPLE__) || defined(LUMIVEX_CORE_PROFILE)
    true;
#else
    false;
#endif
