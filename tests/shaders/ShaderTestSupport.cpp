/*
 * Runs the shader manager's loader with standard error captured, and reads the process-wide
 * registry back as tuples in list order, which tests can compare as a whole.
 */
#include "tests/shaders/ShaderTestSupport.h"

#include <gtest/gtest.h>

LoadOutcome LoadCapturing(const std::string& path)
{
    testing::internal::CaptureStderr();
    const bool result = GlShaderMgr::LoadShaderSource(path.c_str());
    return {result, testing::internal::GetCapturedStderr()};
}

void ClearShaderRegistry()
{
    GlShaderMgr::ResetRegistry();
}

std::vector<BlockRecord> RegistryRecords()
{
    std::vector<BlockRecord> records;
    for (const ShdrInfo& info : GlShaderMgr::shdrInfoList) {
        records.emplace_back(info.typeIndex, info.name, info.source, info.shader);
    }
    return records;
}
