#pragma once

struct GLFWwindow;

// The control panel: a small window drawn over the scene that shows the
// frame time, the renderer, every state value, the meshes' sizes and whether
// the shader file built, and changes the state through the operations of
// control/Controls.h and their CarryOut, exactly as the keys do.
//
// Hidden at start. While hidden it holds nothing: no UI context and no GL
// object exists, every function below returns at once without a GL call, and
// the Wants* queries are false. Showing creates the UI context and its GL
// objects (in the current context); hiding destroys them all.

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

// Whether the pointer is over the panel or a panel widget is in use: the
// mouse then belongs to the panel.
bool PanelWantsMouse();
// Whether a panel widget has the keyboard (a value being typed or dragged):
// every key then belongs to the panel.
bool PanelWantsKeyboard();

// Input forwarded from the application's callbacks (the panel installs none
// of its own). Nothing happens while the panel is hidden.
void PanelKey(GLFWwindow* window, int key, int scancode, int action, int mods);
void PanelChar(GLFWwindow* window, unsigned int codepoint);
void PanelMouseButton(GLFWwindow* window, int button, int action, int mods);
void PanelScroll(GLFWwindow* window, double xOffset, double yOffset);
void PanelCursorEnter(GLFWwindow* window, int entered);
void PanelWindowFocus(GLFWwindow* window, int focused);
