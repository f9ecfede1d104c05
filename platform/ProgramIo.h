#pragma once

// The program's arguments and its standard output, as each system hands
// them over.

#include <string>
#include <vector>

// The program's arguments, as UTF-8 like every path here: argv as given on
// POSIX systems; on Windows read again from the wide command line, since
// argv there is in the ANSI code page, which loses every character outside it.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Makes standard output go out line by line also into a pipe or a file, so
// that the console text keeps its order with the unbuffered diagnostics on
// standard error. Windows' C run-time has no line buffering (and takes a
// buffer size of 0 for an invalid argument): there it goes out unbuffered.
void LineBufferStandardOutput();
