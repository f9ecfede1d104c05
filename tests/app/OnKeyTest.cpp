#include "app/KeyControls.h"

#include "core/AppState.h"
#include "scene/SceneObjects.h"
#include "ui/ControlPanel.h"
#include "tests/support/SceneGlTest.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

namespace {

class OnKeyTest : public SceneGlTest {
protected:
    void SetUp() override
    {
        SceneGlTest::SetUp();
        SetUpScene(ShippedShaderFile());
        glEnable(GL_CULL_FACE);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    }
    static GLint CullBackFaces()
    {
        GLint value = -1;
        glGetUniformiv(programNormals, cullBackFacesLoc, &value);
        return value;
    }
};

TEST_F(OnKeyTest, CullingKeyTogglesGlCullingAndTellsTheNormalsProgram)
{
    EXPECT_EQ(CullBackFaces(), 0);  // not uploaded before the first press
    OnKey(Window(), GLFW_KEY_C, 0, GLFW_PRESS, 0);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(CullBackFaces(), 0);
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), programNormals);

    OnKey(Window(), GLFW_KEY_C, 0, GLFW_REPEAT, GLFW_MOD_SHIFT);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(CullBackFaces(), 1);
}

TEST_F(OnKeyTest, WireframeKeyTogglesThePolygonMode)
{
    GLint mode[2];
    OnKey(Window(), GLFW_KEY_W, 0, GLFW_PRESS, 0);
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_FILL);
    OnKey(Window(), GLFW_KEY_W, 0, GLFW_RELEASE, 0);  // ignored
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_FILL);
    OnKey(Window(), GLFW_KEY_W, 0, GLFW_PRESS, 0);
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_LINE);
}

TEST_F(OnKeyTest, ViewKeysRebuildTheViewMatrixAndEscapeAsksToClose)
{
    const Matrix4d before = viewMatrix;
    OnKey(Window(), GLFW_KEY_HOME, 0, GLFW_PRESS, 0);
    EXPECT_EQ(cameraDistanceOffset, 0.2);
    EXPECT_NE(viewMatrix.m[14], before.m[14]);

    EXPECT_FALSE(glfwWindowShouldClose(Window()));
    OnKey(Window(), GLFW_KEY_ESCAPE, 0, GLFW_PRESS, 0);
    EXPECT_TRUE(glfwWindowShouldClose(Window()));
    glfwSetWindowShouldClose(Window(), GLFW_FALSE);
}

TEST_F(OnKeyTest, HShowsAndHidesThePanelOnPressOnlyAndPrintsNothing)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    OnKey(Window(), GLFW_KEY_H, 0, GLFW_PRESS, 0);
    const bool shown = ControlPanelVisible();
    OnKey(Window(), GLFW_KEY_H, 0, GLFW_REPEAT, 0);
    OnKey(Window(), GLFW_KEY_H, 0, GLFW_RELEASE, 0);
    const bool stillShown = ControlPanelVisible();
    OnKey(Window(), GLFW_KEY_H, 0, GLFW_PRESS, GLFW_MOD_SHIFT);
    const bool hidden = !ControlPanelVisible();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(shown);
    EXPECT_TRUE(stillShown);
    EXPECT_TRUE(hidden);
    HideControlPanel();
}

}  // namespace
