// The Windows side of platform/ProgramIo.h.
#include "platform/ProgramIo.h"
#include "platform/windows/WideText.h"

#include <shellapi.h>

#include <cstdio>

std::vector<std::string> CommandLineArguments(int argc, char** argv)
{
    int count = 0;
    // The narrow argv cannot hold characters outside its code page, so the wide command line is
    // split instead.
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        return std::vector<std::string>(argv, argv + argc);
    }
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; i++) {
        arguments.push_back(Utf8(wide[i]));
    }
    LocalFree(wide);
    return arguments;
}

void LineBufferStandardOutput()
{
    // The Microsoft run-time treats _IOLBF as full buffering; without a buffer, output appears at
    // once.
    setvbuf(stdout, nullptr, _IONBF, 0);
}
