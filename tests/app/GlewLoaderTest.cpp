#include "app/ContextHints.h"
#include "app/GlewLoader.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>

namespace {

std::string glfwError;

void RecordError(int, const char* description)
{
    glfwError = description;
}

#ifndef _WIN32  // Windows has WGL contexts only: neither GLX nor EGL
// A context made through EGL, as on Wayland: a GLEW built for GLX answers
// GLEW_ERROR_NO_GLX_DISPLAY although every GL entry point has loaded.
TEST(LoadGlEntryPoints, AcceptsAnEglContextWhoseEntryPointsLoaded)
{
    glfwSetErrorCallback(RecordError);
    ASSERT_TRUE(glfwInit()) << glfwError;
    RequestContextHints();
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    GLFWwindow* window = glfwCreateWindow(32, 32, "Lumivex EGL test", nullptr, nullptr);
    ASSERT_NE(window, nullptr) << glfwError;
    glfwMakeContextCurrent(window);

    // The raw result shows the case this test is about really arises here.
    EXPECT_EQ(glewInit(), static_cast<GLenum>(GLEW_ERROR_NO_GLX_DISPLAY));
    EXPECT_TRUE(LoadGlEntryPoints());

    // Entry points beyond GL 1.1 work through the loaded pointers.
    ASSERT_NE(glGenBuffers, nullptr);
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    EXPECT_NE(buffer, 0u);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, 64, nullptr, GL_STATIC_DRAW);
    GLint size = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    EXPECT_EQ(size, 64);
    glDeleteBuffers(1, &buffer);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    glfwTerminate();
}
#endif

TEST(LoadGlEntryPoints, SucceedsOnAGlxContext)
{
    glfwSetErrorCallback(RecordError);
    ASSERT_TRUE(glfwInit()) << glfwError;
    RequestContextHints();
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(32, 32, "Lumivex GLX test", nullptr, nullptr);
    ASSERT_NE(window, nullptr) << glfwError;
    glfwMakeContextCurrent(window);
    EXPECT_EQ(glewInit(), static_cast<GLenum>(GLEW_OK));
    EXPECT_TRUE(LoadGlEntryPoints());
    glfwTerminate();
}

}  // namespace
