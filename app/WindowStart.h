#pragma once

struct Options;

// Starts the window program (app/WindowProgram.h) and returns its exit
// status. Where the executable is built statically (Windows, the browser),
// the program is linked in; elsewhere it is the module beside the executable
// (app/WindowModule.h), loaded here. A module that cannot be loaded is
// named on standard error with the loader's reason, and gives exit status 1.
int StartWindowProgram(const Options& options);
