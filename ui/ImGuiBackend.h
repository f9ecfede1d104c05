#pragma once

struct GLFWwindow;
struct OpaqueUiWindow;

// Dear ImGui's plumbing for what is drawn over the scene, the control panel
// and the error banner: the UI context with its GLFW and OpenGL 3 back ends
// for one window, brought up and taken down together, one UI frame begun
// and rendered, and the application's input forwarded to the panel. The
// widgets are ui/ControlPanel's, the banner ui/ErrorBanner's. While the back
// end is down (the panel hidden, no banner) it holds nothing, every function
// below returns at once without a GL call, and the Wants* queries are false;
// the UI context may stay, in memory only, with the panel's place, size and
// open sections.

// Brings up both back ends for `window` (whose context must be current),
// creating the UI context first if there is none (keeping no settings or log
// file), installing no callbacks of its own, and creates their GL objects at
// once (shaders, buffers, the font texture) so that a failure is seen:
// false, with the back ends taken down again, when they cannot be. On a seat
// without a pointer (ui/SeatPointer.h) only the OpenGL 3 back end comes up:
// the frames take the window's sizes and clock from GLFW, the UI takes no
// input, and the Wants* queries stay false.
bool StartImGuiBackend(GLFWwindow* window);
// Takes down the back ends StartImGuiBackend brought up, deleting their GL
// objects, and lets go of every key; the UI context stays. Call while the
// window's context is current.
void StopImGuiBackend();
bool ImGuiBackendUp();
// Destroys the UI context (after StopImGuiBackend): a next start begins
// afresh.
void DestroyImGuiContext();

// The back end's holders: it comes up with the first (StartImGuiBackend) and
// goes down, with every GL object it made, with the last; a run that needs
// neither never creates it. Acquire is false, holding nothing, when the back
// end cannot be brought up; the caller says so. Releasing a user that does
// not hold it does nothing.
enum ImGuiUser : unsigned { kPanelUser = 1u << 0, kBannerUser = 1u << 1 };
bool AcquireImGuiBackend(GLFWwindow* window, ImGuiUser user);
void ReleaseImGuiBackend(ImGuiUser user);
bool HoldsImGuiBackend(ImGuiUser user);

// One UI frame: BeginImGuiFrame before the widgets, RenderImGuiFrame after
// them, which draws over the frame and leaves the GL state as it found it.
// `opaque`, when given, is a window that hides all of its rectangle: while
// it is all the frame draws, its last drawing is copied rather than drawn
// anew (ui/PanelCache.h).
void BeginImGuiFrame();
void RenderImGuiFrame(const OpaqueUiWindow* opaque = nullptr);

// Whether the pointer is over the panel or a panel widget is in use: the
// mouse then belongs to the panel. False unless the panel holds the back end.
bool PanelWantsMouse();
// Whether a panel widget has the keyboard: a value being typed, or a widget
// in use (a slider held). Every key then belongs to the panel; the pointer
// merely over the panel does not take the keys.
bool PanelWantsKeyboard();

// Input forwarded from the application's callbacks (the panel installs none
// of its own). Nothing happens unless the panel holds the back end: the
// banner takes no input.
void PanelKey(GLFWwindow* window, int key, int scancode, int action, int mods);
void PanelChar(GLFWwindow* window, unsigned int codepoint);
void PanelMouseButton(GLFWwindow* window, int button, int action, int mods);
void PanelScroll(GLFWwindow* window, double xOffset, double yOffset);
void PanelCursorEnter(GLFWwindow* window, int entered);
void PanelWindowFocus(GLFWwindow* window, int focused);
