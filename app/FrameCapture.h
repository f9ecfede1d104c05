#pragma once

#include <string>

struct GLFWwindow;

// Screenshots of whole frames, taken after a frame is drawn and before it is
// swapped, while the back buffer holds it, at the framebuffer's size.

// The P key: the next frame goes to the first free lumivex-NNN.png in the
// working directory, claimed exclusively. One line on standard output names
// the file, or one on standard error says why it could not be written (also
// when a pass of the picture has no program: then no file); the program
// runs on.
void RequestScreenshot();

// --screenshot: the frame drawn `frames` frames from now (1: the first) goes
// to `path`, and then the window is asked to close. Where the window's scale
// is still to come (app/SettledScale.h), the frames count from its arrival.
void PlanExitScreenshot(const std::string& path, int frames);

// Called by the frame loop between drawing and swapping. When nothing is due
// it only tests two values.
void CaptureDueScreenshots(GLFWwindow* window);

// Whether the planned screenshot was not written: it failed (already
// reported), a pass had no program, or the window closed before its frame,
// which is said here on standard error.
bool ExitScreenshotFailed();
