// Whole frames drawn at a fixed animation phase and read back: the pixels a
// context gives for each render state. A build asking for another kind of
// context (the core profile) must draw the very same pixels, so the frames
// can be written by one build and compared by another:
//   LUMIVEX_FRAME_DIR=dir          writes each frame as dir/<name>.ppm
//   LUMIVEX_REFERENCE_FRAMES=dir   fails on any frame that differs from dir's
// scripts/test.sh does both, default build first.
#include "app/FixedGlState.h"
#include "app/FrameLoop.h"
#include "app/KeyControls.h"
#include "scene/AppState.h"
#include "scene/Projection.h"
#include "tests/support/OffscreenFramebuffer.h"
#include "tests/support/TempDir.h"
#include "tests/support/SceneGlTest.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

const int width = 800, height = 600;  // the program's window

struct Key {
    int key;
    int mods;
};

// Each frame is drawn after its keys, which add to those of the frames
// before it.
const struct {
    const char* name;
    std::vector<Key> keys;
} frames[] = {
    {"start", {}},
    {"normals-with-edges", {{GLFW_KEY_N, 0}}},
    {"normals-then-plain", {{GLFW_KEY_N, 0}}},
    {"filled-unculled", {{GLFW_KEY_N, 0}, {GLFW_KEY_W, 0}, {GLFW_KEY_C, 0}}},
    {"finer-mesh", {{GLFW_KEY_M, GLFW_MOD_SHIFT}, {GLFW_KEY_M, GLFW_MOD_SHIFT}, {GLFW_KEY_LEFT, 0}}},
};

std::string Ppm(const std::vector<unsigned char>& rgb)
{
    return "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n" +
           std::string(rgb.begin(), rgb.end());
}

class FrameImageTest : public SceneGlTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SceneGlTest::SetUp());
        target = std::make_unique<OffscreenFramebuffer>(width, height);
        ASSERT_TRUE(target->Complete());
    }
    void TearDown() override
    {
        target.reset();
        SceneGlTest::TearDown();
    }
    std::vector<unsigned char> ReadFrame() const { return target->ReadRgb(); }

    std::unique_ptr<OffscreenFramebuffer> target;
};

TEST_F(FrameImageTest, EachRenderStateDrawsTheSamePixelsWithoutGlErrors)
{
    const char* const writeDir = std::getenv("LUMIVEX_FRAME_DIR");
    const char* const referenceDir = std::getenv("LUMIVEX_REFERENCE_FRAMES");

    // Start-up as main does it, with the clock stopped at phase 0.
    SetFixedGlState();
    ASSERT_EQ(SetUpScene(ShippedShaderFile()).out, "");
    OnResize(Window(), width, height);
    animRunning = false;

    std::string previousImage;
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.name);
        for (const Key& k : frame.keys) {
            OnKey(Window(), k.key, 0, GLFW_PRESS, k.mods);
        }
        testing::internal::CaptureStdout();
        DrawFrame();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // no "OpenGL ERROR"
        const std::string image = Ppm(ReadFrame());

        // Something of the scene is drawn, and each state draws differently.
        size_t litBytes = 0;
        for (size_t i = image.size() - 3 * width * height; i < image.size(); i++) {
            litBytes += image[i] != 0 ? 1 : 0;
        }
        EXPECT_GT(litBytes, 3000u);
        EXPECT_NE(image, previousImage);
        previousImage = image;

        const std::string file = std::string("/") + frame.name + ".ppm";
        if (writeDir != nullptr) {
            std::ofstream(writeDir + file, std::ios::binary) << image;
        }
        if (referenceDir != nullptr) {
            const std::string reference = ReadFile(referenceDir + file);
            ASSERT_FALSE(reference.empty()) << "no reference frame " << referenceDir << file;
            EXPECT_TRUE(image == reference) << "the frame differs from " << referenceDir << file;
        }
    }
}

}  // namespace
