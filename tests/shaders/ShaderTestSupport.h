#pragma once

#include "shaders/GlShaderMgr.h"

#include <string>
#include <tuple>
#include <vector>

// Helpers shared by the shader manager's tests.

// A fresh directory under /tmp, removed with everything in it when the
// object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    // Writes `bytes` (any bytes, NULs included) to the file `name` in the
    // directory and returns the file's full path.
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    std::string path_;
};

// What one LoadShaderSource call returned and wrote to standard error.
struct LoadOutcome {
    bool result;
    std::string err;
};
LoadOutcome LoadCapturing(const std::string& path);

// The registry emptied: it is process-wide, and every test starts afresh.
void ClearShaderRegistry();

// A registry record as (type index, name, source, shader), for comparisons.
using BlockRecord = std::tuple<int, std::string, std::string, unsigned>;
std::vector<BlockRecord> RegistryRecords();
