#pragma once

#include "tests/support/GlTestContext.h"
#include "tests/support/ScopedWorkDir.h"
#include "tests/support/ShaderFiles.h"

#include <string>

// A real context with the application state at its start values, an empty
// shader registry and a fresh working directory; the scene's shapes are
// released before the context goes. So each test can set the scene up once,
// whether it runs alone or after others in the same process.
class SceneGlTest : public GlTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // What SetupScene wrote to the console.
    struct Console {
        std::string out;
        std::string err;
    };
    // Writes `glsl` as the working directory's shader file (none when null)
    // and sets up the scene, capturing its console output.
    Console SetUpScene(const char* glsl);
    Console SetUpScene(const std::string& glsl) { return SetUpScene(glsl.c_str()); }

    ScopedWorkDir dir;
};
