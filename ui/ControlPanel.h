#pragma once

struct GLFWwindow;

// The control panel: a small window drawn over the scene that shows the
// frame time, the renderer, every state value, the meshes' sizes and whether
// the shader file built, and changes the state through the operations of
// control/Controls.h and their CarryOut, exactly as the keys do.
//
// Hidden at start. While hidden it holds nothing: no UI context and no GL
// object exists, and every function below returns at once without a GL
// call. Showing brings up the UI back end (ui/ImGuiBackend.h, which also
// takes the application's input for the panel) with its GL objects, in the
// current context; hiding takes it all down.

bool ControlPanelVisible();
// Shows the panel for `window` (whose context must be current) or hides it.
// Showing reports on standard error, and stays hidden, when the panel's GL
// back end cannot be set up.
void ToggleControlPanel(GLFWwindow* window);
// Hides the panel if it is shown; call before the context goes.
void HideControlPanel();

// Draws one panel frame over what the current frame has drawn, applying the
// changes made through its widgets. Leaves the GL state as it found it.
void DrawControlPanel();
