#pragma once

#include <gtest/gtest.h>

#include <vector>

struct GLFWwindow;

// A real OpenGL context for tests: one hidden window, made once per test
// process on the display in $DISPLAY (a virtual X server with Mesa's
// software rasterizer on headless machines), with GL entry points loaded.
// It is asked for with the program's own context hints, so a core-profile
// build tests on a core context.
//
// Derive GL test suites from GlTest. A test that cannot get a context fails
// with a message saying why; it is never silently skipped.
class GlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    // Fails the test if GL errors are pending, and drains them.
    void TearDown() override;

    static GLFWwindow* Window();
};

// Drains the GL error queue and returns the codes read, oldest first.
std::vector<unsigned int> DrainGlErrors();

// Shader and program objects alive, counted over every name up to a little
// beyond one just made: a call that creates an object shows as a rise,
// wherever the driver puts its name.
int LiveShadersAndPrograms();
