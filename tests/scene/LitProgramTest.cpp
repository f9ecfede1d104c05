// The lit program on the real driver: built on demand from the shipped file,
// and fed a normal matrix for every object it draws.
#include "scene/LitProgram.h"

#include "core/MathConstants.h"
#include "scene/AppState.h"
#include "scene/SceneDraw.h"
#include "shaders/GlShaderMgr.h"
#include "tests/support/ProgramsUnderTest.h"
#include "tests/support/SceneGlTest.h"

#include <GL/glew.h>

#include <cmath>

namespace {

const double twoPi = 2 * kPi;

using LitProgramTest = SceneGlTest;

TEST_F(LitProgramTest, IsBuiltByTheFirstRequestOnlyAndHasItsUniforms)
{
    SetUpScene(ShippedShaderFile());
    EXPECT_EQ(litProgram.handle, 0u);  // not at start-up
    EXPECT_FALSE(LitProgramRequested());
    const size_t linked = GlShaderMgr::linkedPrograms.size();

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(EnsureLitProgram());
    const GLuint built = litProgram.handle;
    EXPECT_TRUE(EnsureLitProgram());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // no GL error
    EXPECT_TRUE(glIsProgram(built));
    EXPECT_EQ(litProgram.handle, built);
    EXPECT_TRUE(LitProgramRequested());
    EXPECT_EQ(GlShaderMgr::linkedPrograms.size(), linked + 1);
    EXPECT_NE(litProgram.projection, -1);
    EXPECT_NE(litProgram.modelview, -1);
    EXPECT_NE(litProgram.normalMatrix, -1);

    EXPECT_FALSE(LitShadingActive());  // built, but lighting is still off
    litShading = true;
    EXPECT_TRUE(LitShadingActive());
}

// The ellipsoid's modelview is a rotation (view and orbit), a translation
// and the scale (0.5, 0.2, 1): its inverse transpose is the same rotation
// with the reciprocal scale (2, 5, 1), which the uniform must hold after the
// ellipsoid, the last object, is drawn.
TEST_F(LitProgramTest, DrawingUploadsTheInverseTransposeForTheSquashedEllipsoid)
{
    SetUpScene(ShippedShaderFile());
    ASSERT_TRUE(BuildLitProgram());
    animRunning = false;
    animPhase = 0.3;
    glUseProgram(litProgram.handle);
    DrawShapes(litProgram);

    float uploaded[9];
    glGetUniformfv(litProgram.handle, litProgram.normalMatrix, uploaded);
    Matrix4d expected = viewMatrix;
    expected.Rotate(twoPi * 0.3, Vector3d{0, 1, 0}).Scale(2.0, 5.0, 1.0);
    for (int k = 0; k < 3; k++) {
        for (int r = 0; r < 3; r++) {
            EXPECT_NEAR(uploaded[3 * k + r], expected(r, k), 1e-6 * std::fabs(expected(r, k)) + 1e-7)
                << "row " << r << ", column " << k;
        }
    }
}

}  // namespace
