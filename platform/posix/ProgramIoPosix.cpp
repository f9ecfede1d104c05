// The POSIX side of platform/ProgramIo.h.
#include "platform/ProgramIo.h"

#include <cstdio>

std::vector<std::string> CommandLineArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

void LineBufferStandardOutput()
{
    // setvbuf must come before any output on stdout; the null pointer leaves the buffer to the
    // library.
    setvbuf(stdout, nullptr, _IOLBF, 0);
}
