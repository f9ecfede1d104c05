#pragma once

// The two diagnostics every part of the program uses.

// The windowing library's error callback: writes `description` to standard
// error exactly as given (no prefix, no newline, no code).
void OnGlfwError(int error, const char* description);

// Drains the GL error queue, printing "OpenGL ERROR: <name>.\n" on standard
// output for each queued error in order. Returns whether any error was read.
// Needs a current context.
bool ReportGlErrors();

// The checks that every frame makes (after the floor and the surface, and at
// its end): ReportGlErrors in a frame whose checks are due, and no GL call in
// the others. Due unless SetFrameErrorChecksDue(false) was called for this
// frame; the frame loop decides it frame by frame (app/ErrorCheckPace.h).
bool ReportFrameGlErrors();
void SetFrameErrorChecksDue(bool due);

// The printed name of a GL error code; codes outside the seven standard ones
// are "Unknown OpenGL error".
const char* GlErrorName(unsigned int code);
