#pragma once

// Whether the window system offers a pointer, asked before the panel's GLFW
// back end starts: that back end creates GLFW's standard cursors, and GLFW
// 3.3's Wayland build loads its cursor theme only for a seat that had a
// pointer when it started, so on a seat without one (a headless compositor,
// a kiosk, a touch-only machine) creating a cursor ends in a segmentation
// fault inside the library.
//
// True unless the GLFW loaded is a Wayland one (3.3's Wayland build, or 3.4's
// Wayland platform) and none of the compositor's seats has a pointer; asked
// once (one round trip on an event queue of its own, so none of GLFW's
// events is taken), then remembered. Call after glfwInit.
bool SeatHasPointer();
