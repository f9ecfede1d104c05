#pragma once

// Prints the four information lines (renderer, GL, GLSL and GLEW versions),
// the separator and the key help to standard output. Needs a current context
// with entry points loaded.
void PrintStartupText();
