#pragma once

struct Options;

// The window run: the window, the GL context and the scene from the parsed
// command line (io/Options.h), until the window closes or the screenshot
// run ends. The exit status: 0, or 1 when the screenshot could not be
// written, -1 when no window or GL could be had.
int RunWindowProgram(const Options& options);
