#pragma once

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

    const std::string& Path() const { return path_; }
    // Writes `content` to `name` inside the directory.
    void Write(const std::string& name, const std::string& content) const;

private:
    std::string path_;
    std::string previous_;
};

// The shipped shader file, as text.
std::string ShippedShaderFile();

// `glsl` without the block named `blockName` (its begin line to its end line).
std::string WithoutBlock(const std::string& glsl, const std::string& blockName);
