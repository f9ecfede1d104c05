#pragma once

#include <string>

// Checks, with GoogleTest expectations, that `out` begins with the program's
// start-up text: the four information lines (fixed starts and ends around
// whatever the driver and GLEW report, which must not be empty), the
// separator and the help text, exactly. Stores what follows in *rest.
void ExpectStartupText(const std::string& out, std::string* rest);
