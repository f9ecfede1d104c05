#pragma once

#include "tests/support/TempDir.h"

#include <string>

// Makes a fresh temporary directory the working directory for the life of
// the object (the program reads its shader file from there), then goes back
// and removes it.
class ScopedWorkDir {
public:
    ScopedWorkDir();
    ~ScopedWorkDir();
    ScopedWorkDir(const ScopedWorkDir&) = delete;
    ScopedWorkDir& operator=(const ScopedWorkDir&) = delete;

    const std::string& Path() const { return dir_.Path(); }
    void Write(const std::string& name, const std::string& content) const { dir_.Write(name, content); }

private:
    TempDir dir_;
    std::string previous_;
};
