// Counts every C++ heap allocation made while frames are drawn: the frame
// loop's drawing must allocate nothing.
#include "app/FrameLoop.h"

#include "control/Controls.h"
#include "scene/AppState.h"
#include "scene/LitProgram.h"
#include "scene/Projection.h"
#include "scene/SceneObjects.h"
#include "shaders/ShaderFileWatch.h"
#include "tests/support/SceneGlTest.h"
#include "tests/support/TempDir.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The replacements below pair malloc with free on purpose; the compiler sees
// only that free is called on what an operator new returned.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

}  // namespace

// AddressSanitizer brings its own operator new, and the driver's JIT frees
// some of what it allocates with free(): the count runs in normal builds.
#ifndef __SANITIZE_ADDRESS__
#define LUMIVEX_COUNT_ALLOCATIONS 1

void* operator new(std::size_t size)
{
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
#endif

namespace {

using FrameAllocationTest = SceneGlTest;

TEST_F(FrameAllocationTest, DrawingFramesInEveryNormalsModeLitOrNotAllocatesNothing)
{
#ifndef LUMIVEX_COUNT_ALLOCATIONS
    GTEST_SKIP() << "allocations are counted in builds without AddressSanitizer";
#endif
    SetUpScene(ShippedShaderFile());
    OnResize(nullptr, 800, 600);
    ASSERT_NE(programNormals, 0u);
    ASSERT_TRUE(BuildLitProgram());

    // Warm up: the shapes' lazy rebuild and the driver's first use of each
    // program happen here, outside the count.
    for (int i = 0; i < 18; i++) {
        normalsMode = i % 3;
        litShading = i >= 9;
        DrawFrame();
    }

    counting = true;
    for (int i = 0; i < 300; i++) {
        normalsMode = i % 3;
        litShading = (i / 3) % 2 == 1;
        DrawFrame();
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_GT(animPhase, 0.0);  // the frames really ran the animation
}

// The teaching views, each alone and all together, lit and not: after
// their first frames (which build the checker and the labels' UI context),
// frames allocate nothing, also when the vertex numbers switch between drawn
// and over their resolution bound.
TEST_F(FrameAllocationTest, DrawingFramesWithTheTeachingViewsAllocatesNothing)
{
#ifndef LUMIVEX_COUNT_ALLOCATIONS
    GTEST_SKIP() << "allocations are counted in builds without AddressSanitizer";
#endif
    SetUpScene(ShippedShaderFile());
    OnResize(nullptr, 800, 600);
    ASSERT_TRUE(BuildLitProgram());
    CarryOut(SetUvChecker(true) | SetVertexNumbers(true) | SetMeshResolution(3));
    ASSERT_TRUE(uvChecker);

    const auto frame = [](int i) {
        uvChecker = i % 2 == 0;
        flatShading = (i / 2) % 2 == 0;
        litShading = (i / 4) % 2 == 0;
        normalsMode = (i / 8) % 3;
        DrawFrame();
    };
    for (int i = 0; i < 48; i++) {
        frame(i);
    }
    counting = true;
    for (int i = 0; i < 96; i++) {
        frame(i);
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    // Over the bound the labels give way to one line; no allocation either.
    CarryOut(SetMeshResolution(4));
    DrawFrame();
    counting = true;
    for (int i = 0; i < 24; i++) {
        frame(i);
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    vertexNumbers = false;
    DrawFrame();  // tears the labels down
}

}  // namespace

namespace {

// The frame loop polls the shader file every frame; while it is unchanged,
// that costs a stat now and then and no allocation.
TEST(ShaderFileWatchAllocationTest, PollingAnUnchangedFileAllocatesNothing)
{
#ifndef LUMIVEX_COUNT_ALLOCATIONS
    GTEST_SKIP() << "allocations are counted in builds without AddressSanitizer";
#endif
    TempDir dir;
    ShaderFileWatch watch(dir.Write("Lumivex.glsl", ShippedShaderFile()), 0.0);
    allocations = 0;
    counting = true;
    bool reported = false;
    for (int frame = 0; frame < 600; frame++) {
        reported = watch.Poll(frame / 60.0) || reported;
    }
    counting = false;
    EXPECT_FALSE(reported);
    EXPECT_EQ(allocations.load(), 0);
}

}  // namespace
