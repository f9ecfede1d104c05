/*
 * Gives the GL tests of a process one shared context, held by a hidden GLFW window. Suite set-up
 * tries to make it, and the window pointer and failure text below remember the outcome, so later
 * suites reuse the window or fail with the same reason. Each test starts by emptying the GL error
 * queue, which lets the check at its end blame that test alone.
 */
#include "tests/support/GlTestContext.h"

#include "app/ContextHints.h"
#include "app/GlewLoader.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdio>
#include <string>

namespace {

GLFWwindow* window = nullptr;
std::string failure;  // why no context could be made, once tried
std::string lastGlfwError;

void RecordGlfwError(int, const char* description)
{
    // Copied, because GLFW guarantees the text only until the callback returns.
    lastGlfwError = description;
}

// Terminates the library after every test has run, while the process is
// still intact; the context's objects go with it.
class GlEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        if (window != nullptr) {
            glfwTerminate();
            window = nullptr;
        }
    }
};

// Initialising this constant registers the environment before the tests run; GoogleTest then owns
// and deletes it.
const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new GlEnvironment);

void MakeContext()
{
    // Either value being set means an attempt was already made.
    if (window != nullptr || !failure.empty()) {
        return;
    }
    // Set before glfwInit, which GLFW allows, so that its own failure is recorded too.
    glfwSetErrorCallback(RecordGlfwError);
    if (!glfwInit()) {
        failure = "glfwInit failed: " + lastGlfwError +
                  " (GL tests need an X display; scripts/test.sh starts Xvfb when none is set)";
        return;
    }
    RequestContextHints();  // the context the program itself gets
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    window = glfwCreateWindow(64, 64, "Lumivex GL test", nullptr, nullptr);
    if (window == nullptr) {
        failure = "glfwCreateWindow failed: " + lastGlfwError;
        return;
    }
    glfwMakeContextCurrent(window);
    if (!LoadGlEntryPoints()) {
        failure = "GL entry points could not be loaded";
        glfwDestroyWindow(window);
        window = nullptr;
    }
}

}  // namespace

void GlTest::SetUpTestSuite()
{
    MakeContext();
}

void GlTest::SetUp()
{
    ASSERT_NE(window, nullptr) << failure;
    DrainGlErrors();
}

void GlTest::TearDown()
{
    // GoogleTest calls this even when the assertion in SetUp failed, and then there is no context
    // to query.
    if (window != nullptr) {
        const std::vector<unsigned int> errors = DrainGlErrors();
        EXPECT_TRUE(errors.empty()) << "GL error 0x" << std::hex << (errors.empty() ? 0 : errors[0])
                                    << " left pending by the test";
    }
}

GLFWwindow* GlTest::Window()
{
    return window;
}

std::vector<unsigned int> DrainGlErrors()
{
    std::vector<unsigned int> codes;
    for (GLenum code = glGetError(); code != GL_NO_ERROR; code = glGetError()) {
        codes.push_back(code);
    }
    return codes;
}

int LiveShadersAndPrograms()
{
    const GLuint probe = glCreateShader(GL_VERTEX_SHADER);
    int live = 0;
    // The probe itself is left out: if it got name 5, names 1 to 68 are tried except 5.
    for (GLuint name = 1; name < probe + 64; ++name) {
        if (name != probe && (glIsShader(name) || glIsProgram(name))) {
            ++live;
        }
    }
    glDeleteShader(probe);
    return live;
}
