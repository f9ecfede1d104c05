#include "app/FrameLoop.h"

#include "app/KeyControls.h"
#include "core/AppState.h"
#include "scene/Projection.h"
#include "scene/SceneObjects.h"
#include "tests/support/SceneGlTest.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

namespace {

class FrameLoopTest : public SceneGlTest {
protected:
    void SetUp() override
    {
        SceneGlTest::SetUp();
        SetUpScene(ShippedShaderFile());
        OnResize(nullptr, 64, 64);
    }
    static GLint DrawEdges()
    {
        GLint value = -1;
        glGetUniformiv(programNormals, drawEdgesLoc, &value);
        return value;
    }
};

TEST_F(FrameLoopTest, EachPassAdvancesARunningAnimationOnce)
{
    const struct {
        int mode;
        double advance;
    } cases[] = {{0, 0.01}, {1, 0.01}, {2, 0.02}};
    for (const auto& c : cases) {
        normalsMode = c.mode;
        animPhase = 0.5;
        testing::internal::CaptureStdout();
        DrawFrame();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "mode " << c.mode;
        EXPECT_NEAR(animPhase, 0.5 + c.advance, 1e-12) << "mode " << c.mode;
    }
}

TEST_F(FrameLoopTest, APendingSingleStepIsTakenByTheFirstPassOnly)
{
    normalsMode = 2;
    singleStep = true;
    animRunning = true;
    DrawFrame();
    EXPECT_DOUBLE_EQ(animPhase, 0.01);
    EXPECT_FALSE(animRunning);
    DrawFrame();
    EXPECT_DOUBLE_EQ(animPhase, 0.01);
}

TEST_F(FrameLoopTest, NormalsPassesSetDrawEdges)
{
    normalsMode = 1;
    DrawFrame();
    EXPECT_EQ(DrawEdges(), 1);
    normalsMode = 2;
    DrawFrame();
    EXPECT_EQ(DrawEdges(), 0);
    normalsMode = 0;  // the plain pass leaves it alone
    DrawFrame();
    EXPECT_EQ(DrawEdges(), 0);
}

// Set up from a shader file that is missing or lacks a block: the passes
// whose program was built draw, the others are skipped without a GL error,
// and the culling key leaves a missing normals program alone.
struct MissingProgramCase {
    const char* name;
    const char* missingBlock;  // null: no shader file at all
    bool plain;                // whether each program is built
    bool normals;
};

class MissingProgramFrameTest : public SceneGlTest, public testing::WithParamInterface<MissingProgramCase> {
protected:
    // Primitives one frame in `mode` sends down the pipeline.
    static GLuint PrimitivesDrawn(int mode)
    {
        normalsMode = mode;
        GLuint query = 0;
        glGenQueries(1, &query);
        glBeginQuery(GL_PRIMITIVES_GENERATED, query);
        testing::internal::CaptureStdout();
        DrawFrame();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "mode " << mode;
        glEndQuery(GL_PRIMITIVES_GENERATED);
        GLuint count = 0;
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &count);
        glDeleteQueries(1, &query);
        return count;
    }
};

TEST_P(MissingProgramFrameTest, PassesWithAProgramDrawAndTheOthersAreSkippedQuietly)
{
    const MissingProgramCase& c = GetParam();
    if (c.missingBlock != nullptr) {
        SetUpScene(WithoutBlock(ShippedShaderFile(), c.missingBlock));
    } else {
        SetUpScene(nullptr);
    }
    OnResize(nullptr, 64, 64);
    ASSERT_EQ(programPlain != 0, c.plain);
    ASSERT_EQ(programNormals != 0, c.normals);

    const GLuint plainMode = PrimitivesDrawn(0);
    EXPECT_EQ(plainMode > 0, c.plain) << plainMode;
    EXPECT_EQ(PrimitivesDrawn(1) > 0, c.normals);
    const GLuint bothPasses = PrimitivesDrawn(2);
    if (c.normals) {
        EXPECT_GT(bothPasses, plainMode);
    } else {
        EXPECT_EQ(bothPasses, plainMode);  // the plain pass alone, or nothing
    }

    glEnable(GL_CULL_FACE);
    GLint before = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &before);
    testing::internal::CaptureStdout();
    OnKey(Window(), GLFW_KEY_C, 0, GLFW_PRESS, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    GLint after = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &after);
    EXPECT_EQ(static_cast<GLuint>(after), c.normals ? programNormals : static_cast<GLuint>(before));
}

INSTANTIATE_TEST_SUITE_P(ShaderFiles, MissingProgramFrameTest,
                         testing::Values(MissingProgramCase{"NoFile", nullptr, false, false},
                                         MissingProgramCase{"NoGeometryBlock", "geomShaderNormals", true, false},
                                         MissingProgramCase{"NoPlainVertexBlock", "vertexShader_PosColorOnly2",
                                                            false, true}),
                         [](const testing::TestParamInfo<MissingProgramCase>& info) { return info.param.name; });

}  // namespace
