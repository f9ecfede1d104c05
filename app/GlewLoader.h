#pragma once

// Loads the OpenGL entry points for the current context through GLEW.
// Returns true on success.
//
// A GLEW built for GLX reports GLEW_ERROR_NO_GLX_DISPLAY when the context was
// made through EGL (as on Wayland): every core and extension entry point has
// loaded by then and only the GLX extension strings are missing, which this
// program never uses, so that one code counts as success.
bool LoadGlEntryPoints();
