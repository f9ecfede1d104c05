#pragma once

#include "shaders/GlShaderMgr.h"
#include "tests/support/TempDir.h"

#include <string>
#include <tuple>
#include <vector>

// Helpers shared by the shader manager's tests.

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
