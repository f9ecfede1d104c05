#pragma once

struct GLFWwindow;

// The control panel: a small window drawn over the scene that shows the
// frame time, the renderer, every state value, the meshes' sizes and whether
// the shader file built, and changes the state through the operations of
// control/Controls.h and their CarryOut, exactly as the keys do.
//
// Hidden at start. While hidden it holds nothing: it lets go of the UI back
// end (ui/ImGuiBackend.h, which also takes the application's input for the
// panel), which then stays up only while the error banner (ui/ErrorBanner.h)
// holds it; the functions below return at once without a GL call unless the
// banner is up. Showing brings the back end and its GL objects up, in the
// current context, unless the banner has; hiding takes them down unless the
// banner holds them.

bool ControlPanelVisible();
// Shows the panel for `window` (whose context must be current) or hides it.
// Showing reports on standard error, and stays hidden, when the panel's GL
// back end cannot be set up.
void ToggleControlPanel(GLFWwindow* window);
// Hides the panel if it is shown; call before the context goes.
void HideControlPanel();

// Draws one UI frame over what the current frame has drawn: the error banner
// when it is shown and the panel, kept below the banner, when it is shown,
// applying the changes made through its widgets. Nothing, and no GL call,
// while neither is. Leaves the GL state as it found it.
void DrawControlPanel();
