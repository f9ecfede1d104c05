// Every block of the scene's shader file, data/Lumivex.glsl, passes the
// reference GLSL front end, independently of the driver at hand.

#include "tests/shaders/ShaderTestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

const std::string shaderFile = std::string(LUMIVEX_SOURCE_DIR) + "/data/Lumivex.glsl";

// The validator tells the stage by the file name's extension.
const char* const stageExtension[] = {".vert", ".frag", ".geom"};

// Runs `command`, returning its exit status and, in `output`, what it wrote.
int RunCommand(const std::string& command, std::string& output)
{
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return -1;
    }
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof(chunk), pipe)) > 0;) {
        output.append(chunk, n);
    }
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(LumivexGlslValidate, HoldsTheBlocksTheSceneCompiles)
{
    ClearShaderRegistry();
    const LoadOutcome outcome = LoadCapturing(shaderFile);
    ASSERT_TRUE(outcome.result) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    const std::map<std::string, int> wanted = {
        {"vertexShader_PosColorOnly2", 0},
        {"fragmentShader_simple", 1},
        {"vertexShader_PosColorNormalInfo", 0},
        {"geomShaderNormals", 2},
        {"vertexShader_Lit", 0},
        {"fragmentShader_Lit", 1},
    };
    for (const auto& [name, type] : wanted) {
        const ShdrInfo* info = GlShaderMgr::FindShdrInfo(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_EQ(info->typeIndex, type) << name;
    }
}

TEST(LumivexGlslValidate, EveryShaderBlockPassesGlslangValidator)
{
    ClearShaderRegistry();
    const LoadOutcome outcome = LoadCapturing(shaderFile);
    ASSERT_TRUE(outcome.result) << outcome.err;
    TempDir dir;
    ASSERT_FALSE(dir.Path().empty());
    int validated = 0;
    for (const ShdrInfo& info : GlShaderMgr::shdrInfoList) {
        if (info.typeIndex > 2) {
            continue;  // a code block is no stage of its own
        }
        SCOPED_TRACE(info.name);
        const std::string path = dir.Write(info.name + stageExtension[info.typeIndex], info.source);
        std::string output;
        EXPECT_EQ(RunCommand("glslangValidator '" + path + "'", output), 0) << output;
        ++validated;
    }
    EXPECT_GE(validated, 6);
}

}  // namespace
