// Counts every C++ heap allocation made while frames are drawn: the frame
// loop's drawing must allocate nothing.
#include "app/FrameLoop.h"

#include "control/Controls.h"
#include "control/Playback.h"
#include "scene/AppState.h"
#include "scene/LitProgram.h"
#include "scene/Projection.h"
#include "scene/SceneObjects.h"
#include "shaders/ShaderFileWatch.h"
#include "tests/support/ProgramsUnderTest.h"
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

// Draws frames 0 .. warm-1 uncounted, then frames 0 .. counted-1 counted;
// the allocations these made.
template <class Frame>
long AllocationsOfFrames(int warm, int counted, Frame&& frame)
{
    for (int i = 0; i < warm; i++) {
        frame(i);
    }
    allocations = 0;
    counting = true;
    for (int i = 0; i < counted; i++) {
        frame(i);
    }
    counting = false;
    return allocations.load();
}

TEST_F(FrameAllocationTest, DrawingFramesInEveryNormalsModeLitOrNotAllocatesNothing)
{
#ifndef LUMIVEX_COUNT_ALLOCATIONS
    GTEST_SKIP() << "allocations are counted in builds without AddressSanitizer";
#endif
    SetUpScene(ShippedShaderFile());
    OnResize(nullptr, 800, 600);
    ASSERT_NE(normalsProgram.handle, 0u);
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
    EXPECT_EQ(AllocationsOfFrames(48, 96, frame), 0);
    // Over the bound the labels give way to one line; no allocation either.
    CarryOut(SetMeshResolution(4));
    DrawFrame();
    EXPECT_EQ(AllocationsOfFrames(0, 24, frame), 0);
    vertexNumbers = false;
    DrawFrame();  // tears the labels down
}

// The triangle playback, stepping and advancing, and the vertex inspector
// picking every frame: after the first frames (which fill the meshes'
// arrays and the labels' UI context) they allocate nothing, in every normals
// mode and with the checker's numbering too.
TEST_F(FrameAllocationTest, PlaybackAndInspectorFramesAllocateNothing)
{
#ifndef LUMIVEX_COUNT_ALLOCATIONS
    GTEST_SKIP() << "allocations are counted in builds without AddressSanitizer";
#endif
    SetUpScene(ShippedShaderFile());
    OnResize(nullptr, 800, 600);
    CarryOut(SetUvChecker(true) | SetMeshResolution(12) | SetFirstTriangles(5) | SetVertexInspector(true));
    ASSERT_TRUE(uvChecker);
    const auto frame = [](int i) {
        uvChecker = (i / 4) % 2 == 0;
        normalsMode = i % 3;
        fillMode = (i / 2) % 2 == 0;
        playbackAdvancing = (i / 8) % 2 == 0;
        if (!playbackAdvancing) {
            StepFirstTriangles(i % 3 == 0 ? -1 : 10);
        }
        DrawFrame();
    };
    EXPECT_EQ(AllocationsOfFrames(32, 96, frame), 0);
    EXPECT_TRUE(playbackOn);
    EXPECT_GT(playbackTriangles, 5);
    CarryOut(SetTrianglePlayback(false) | SetVertexInspector(false));
    DrawFrame();  // lets go of the arrays and the labels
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
