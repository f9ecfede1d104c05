#pragma once

struct GLFWwindow;

// The control panel: a small window drawn over the scene that shows the
// frame time, the renderer, every state value, the meshes' sizes and whether
// the shader file built, and changes the state through the operations of
// control/Controls.h and their CarryOut (scene/FollowUps.h), exactly as the
// keys do. Its window is opaque; the frame time and a running phase in it
// are taken four times a second (ui/PanelFigures.h), so that most frames
// copy its last drawing rather than draw it anew (ui/PanelCache.h).
//
// Hidden at start, and until first shown it holds nothing. Showing brings
// up the UI back end (ui/ImGuiBackend.h, which also takes the application's
// input for the panel) with its GL objects, in the current context, unless
// the error banner (ui/ErrorBanner.h) already has, and the first time its UI
// context; hiding lets go of the back end, which goes down with its GL
// objects unless the banner still holds it, but keeps the UI context (memory
// only), so that shown again the panel has its place, size and open
// sections. While hidden, and no banner is up, no GL object of it exists and
// every function below returns at once without a GL call.

bool ControlPanelVisible();
// Shows the panel for `window` (whose context must be current) or hides it.
// Showing reports on standard error, and stays hidden, when the panel's GL
// back end cannot be set up.
void ToggleControlPanel(GLFWwindow* window);
// Hides the panel if it is shown.
void HideControlPanel();
// Hides it and forgets it: the UI context goes too (once the banner has
// gone), so a next show starts as the first. Call before the GL context goes.
void ReleaseControlPanel();

// Draws one UI frame over what the current frame has drawn: the error banner
// when it is shown and the panel, kept below the banner, when it is shown,
// applying the changes made through its widgets. Nothing, and no GL call,
// while neither is. Leaves the GL state as it found it.
void DrawControlPanel();
