// The ES blocks in the registry, and how the shipped geometry block is told
// from a learner's own. No GL.
#include "scene/EsShaderBlocks.h"

#include "shaders/ShaderDialect.h"
#include "shaders/ShaderSource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EsShaderBlocksTest : public ::testing::Test {
protected:
    void SetUp() override { ShaderSource::shdrInfoList.clear(); }
    void TearDown() override { ShaderSource::shdrInfoList.clear(); }
};

TEST_F(EsShaderBlocksTest, TheShippedGeometryBlockIsKnownAndAnEditedOneIsNot)
{
    const std::string shipped = std::string(LUMIVEX_SOURCE_DIR) + "/data/Lumivex.glsl";
    ASSERT_TRUE(ShaderSource::LoadShaderSource(shipped.c_str()));
    const ShdrInfo* geometry = ShaderSource::FindShdrInfo("geomShaderNormals");
    ASSERT_NE(geometry, nullptr);
    EXPECT_TRUE(IsShippedGeometryBlock(geometry->source));

    std::string edited = geometry->source;
    edited.replace(edited.find("0.25"), 4, "0.50");
    EXPECT_FALSE(IsShippedGeometryBlock(edited));
    EXPECT_FALSE(IsShippedGeometryBlock(geometry->source + "\n"));
    EXPECT_FALSE(IsShippedGeometryBlock(""));
    // Another block of the file is not it either.
    EXPECT_FALSE(IsShippedGeometryBlock(ShaderSource::FindShdrInfo("vertexShader_PosColorNormalInfo")->source));
}

TEST_F(EsShaderBlocksTest, RegisteringAddsTheFourBlocksOnceBesideTheFilesOwn)
{
    const std::string shipped = std::string(LUMIVEX_SOURCE_DIR) + "/data/Lumivex.glsl";
    ASSERT_TRUE(ShaderSource::LoadShaderSource(shipped.c_str()));
    const size_t fileBlocks = ShaderSource::shdrInfoList.size();
    ASSERT_TRUE(RegisterEsShaderBlocks());
    ASSERT_TRUE(RegisterEsShaderBlocks());  // a second call adds nothing and reports no duplicate
    EXPECT_EQ(ShaderSource::shdrInfoList.size(), fileBlocks + 4);
    const struct {
        const char* name;
        int type;
    } blocks[] = {{kEsNormalsVertexBlock, 0},
                  {kEsWireVertexBlock, 0},
                  {kEsWireFragmentBlock, 1},
                  {kEsDepthFragmentBlock, 1}};
    for (const auto& block : blocks) {
        SCOPED_TRACE(block.name);
        const ShdrInfo* info = ShaderSource::FindShdrInfo(block.name);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->typeIndex, block.type);
        // Written for ES: the loader keeps their version line as it is.
        DialectSource es;
        AdaptBlockForApi(info->source, info->typeIndex, info->fileName, info->firstLine, GlApi::kEs3, es);
        EXPECT_EQ(es.text.substr(0, 16), "#version 300 es\n");
        EXPECT_EQ(es.text.find("#version 330"), std::string::npos);
    }
}

}  // namespace
