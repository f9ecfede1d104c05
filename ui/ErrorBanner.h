#pragma once

struct GLFWwindow;

// A one-line banner across the top of the window while the shader file has
// a build error (any of its programs failed: scene/ProgramStatus.h), showing
// the first error as the panel does, in editor form
// ("Lumivex.glsl:228:37: error: `toLigh' undeclared"), or a learner uniform
// that a built program declares with the wrong type. It shows whether or
// not the panel is open; an open panel keeps below it. A save that builds
// takes it away.
//
// Drawn with Dear ImGui, on its foreground draw list. It holds the UI back
// end (ui/ImGuiBackend.h) only while shown, so a run without errors never
// creates one, and once the error is gone it costs no GL call.

// Brings the banner up or takes it down to match the programs' status. Call
// once a frame, before the UI frame; with nothing changed it does no work
// beyond reading the status (no GL call, no allocation).
void UpdateErrorBanner(GLFWwindow* window);

bool ErrorBannerShown();

// Draws the banner into the current UI frame when shown.
void DrawErrorBanner();

// The banner's lower edge in window pixels, as last drawn; 0 when it is not
// shown. What the panel keeps below.
float ErrorBannerBottom();

// Takes the banner down; call before the context goes.
void HideErrorBanner();
