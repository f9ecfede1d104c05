#include "tests/support/ScopedWorkDir.h"

#include <climits>
#include <cstdio>
#include <unistd.h>

ScopedWorkDir::ScopedWorkDir()
{
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) != nullptr) {
        previous_ = cwd;
    }
    if (chdir(dir_.Path().c_str()) != 0) {
        perror("chdir");
    }
}

ScopedWorkDir::~ScopedWorkDir()
{
    // Leave before the directory goes.
    if (!previous_.empty() && chdir(previous_.c_str()) != 0) {
        perror("chdir");
    }
}
