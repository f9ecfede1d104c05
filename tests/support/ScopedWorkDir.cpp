/*
 * Switches the working directory, which the whole process shares, so nested objects must end in
 * reverse order.
 */
#include "tests/support/ScopedWorkDir.h"

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

ScopedWorkDir::ScopedWorkDir()
{
    std::error_code error;
    previous_ = fs::current_path(error).u8string();
    fs::current_path(fs::u8path(dir_.Path()), error);
    if (error) {
        std::fprintf(stderr, "cannot enter %s: %s\n", dir_.Path().c_str(), error.message().c_str());
    }
}

ScopedWorkDir::~ScopedWorkDir()
{
    // Leave before the directory goes.
    std::error_code error;
    // Empty when the constructor could not read the old directory; there is then nowhere to go
    // back to.
    if (!previous_.empty()) {
        fs::current_path(fs::u8path(previous_), error);
    }
    if (error) {
        std::fprintf(stderr, "cannot go back to %s: %s\n", previous_.c_str(), error.message().c_str());
    }
}
