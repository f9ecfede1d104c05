// What each teaching view costs a frame: whole frames (DrawFrame, finished
// by the driver) at 800 x 600 and mesh resolution 3, with no view on and with
// each view on its own. Off, a view must cost nothing beyond the baseline.
//
//   build/bench/teaching_views_bench (needs a display; xvfb-run -a works)

#include "app/FixedGlState.h"
#include "app/FrameLoop.h"
#include "bench/BenchGlContext.h"
#include "control/Controls.h"
#include "scene/AppState.h"
#include "scene/FollowUps.h"
#include "scene/LitProgram.h"
#include "scene/ProgramDescription.h"
#include "scene/Projection.h"
#include "scene/SceneObjects.h"
#include "scene/SceneSetup.h"
#include "tests/support/OffscreenFramebuffer.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

namespace {

const int width = 800, height = 600;

enum View { kNone, kChecker, kNumbers, kFlatLit, kSmoothLit };

// The scene once a process, drawn into an 800 x 600 framebuffer of its own
// (the bench's window is small and hidden).
bool SceneReady(GLFWwindow* window)
{
    static bool ready = false;
    if (ready || window == nullptr) {
        return ready;
    }
    // Kept for the process: the context is gone before static objects would
    // be destroyed.
    static const OffscreenFramebuffer* framebuffer = new OffscreenFramebuffer(width, height);
    if (!framebuffer->Complete()) {
        return false;
    }
    shaderFilePath = LUMIVEX_SHADER_FILE;
    SetFixedGlState();
    SetupScene();
    OnResize(window, width, height);
    CarryOut(SetMeshResolution(3) | SetFillMode(true));
    ready = DescriptionOf(ShaderProgram::kPlain).handle != 0 && EnsureLitProgram();
    return ready;
}

void Frames(benchmark::State& state, View view)
{
    if (!SceneReady(BenchGlContext())) {
        state.SkipWithError("no GL context or no scene (is DISPLAY set?)");
        return;
    }
    CarryOut(SetUvChecker(view == kChecker) | SetVertexNumbers(view == kNumbers) |
             SetFlatShading(view == kFlatLit) | SetLighting(view == kFlatLit || view == kSmoothLit));
    animRunning = false;
    DrawFrame();  // first use: the checker's program, the labels' context
    glFinish();
    for (auto _ : state) {
        DrawFrame();
        glFinish();
    }
    CarryOut(SetUvChecker(false) | SetVertexNumbers(false) | SetFlatShading(false) | SetLighting(false));
    DrawFrame();  // the labels go
}

BENCHMARK_CAPTURE(Frames, none, kNone)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, checker, kChecker)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, vertex_numbers, kNumbers)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, lit_smooth, kSmoothLit)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, lit_flat, kFlatLit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
