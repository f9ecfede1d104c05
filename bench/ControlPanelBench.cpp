// What the control panel costs, in CPU time of the whole process: every
// thread counted, since Mesa's software rasteriser (llvmpipe) fills the
// pixels on threads of its own, and the main thread's time alone would miss
// most of it.
//
//   PanelFrame/hidden, hidden_again and shown: the panel's own frame
//     (DrawControlPanel, finished by the driver) in the 800 x 600 window,
//     never shown, hidden again after being shown (either must cost
//     nothing), and shown. Time: CPU of the process per frame.
//   frame_at_60: whole frames as the window draws them (DrawFrame, then the
//     swap) at 800 x 600, paced at 60 a second as an idle window's are, in
//     alternating blocks of 60 frames with the panel hidden and shown.
//     Counters: hidden_cpu_us and shown_cpu_us, the process's CPU time per
//     frame in each, x_hidden, shown over hidden, and panel_drawn, the share
//     of shown frames in which the panel was drawn anew rather than copied
//     from its last drawing (ui/PanelCache.h).
//
//   build/bench/control_panel_bench (needs a display; xvfb-run -a works)

#include "app/FixedGlState.h"
#include "app/FrameLoop.h"
#include "bench/BenchGlContext.h"
#include "control/Controls.h"
#include "scene/AppState.h"
#include "scene/ProgramDescription.h"
#include "scene/Projection.h"
#include "scene/SceneObjects.h"
#include "scene/SceneSetup.h"
#include "ui/ControlPanel.h"
#include "ui/PanelCache.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <thread>

namespace {

const int width = 800, height = 600;

// The bench's window at 800 x 600, with the scene set up in it once.
GLFWwindow* Window()
{
    static bool ready = false;
    GLFWwindow* window = BenchGlContext();
    if (window == nullptr || ready) {
        return window;
    }
    // Shown, as the program's window is: a hidden window's swap costs less.
    glfwSetWindowSize(window, width, height);
    glfwShowWindow(window);
    int w = 0, h = 0;
    for (int tries = 0; tries < 100 && (w != width || h != height); tries++) {
        glfwWaitEventsTimeout(0.01);
        glfwGetFramebufferSize(window, &w, &h);
    }
    if (w != width || h != height) {
        return nullptr;
    }
    shaderFilePath = LUMIVEX_SHADER_FILE;
    SetFixedGlState();
    SetupScene();
    OnResize(window, width, height);
    ready = DescriptionOf(ShaderProgram::kPlain).handle != 0;
    return ready ? window : nullptr;
}

// The process's CPU time, user and system, of every thread, in seconds.
double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

enum class Panel { NeverShown, Shown, HiddenAgain };

void PanelFrame(benchmark::State& state, Panel panel)
{
    GLFWwindow* window = Window();
    if (window == nullptr) {
        state.SkipWithError("no GL context or no scene (is DISPLAY set?)");
        return;
    }
    if (panel != Panel::NeverShown) {
        ToggleControlPanel(window);
        if (!ControlPanelVisible()) {
            state.SkipWithError("the panel could not be shown");
            return;
        }
        DrawControlPanel();
    }
    if (panel == Panel::HiddenAgain) {
        ToggleControlPanel(window);
    }
    for (auto _ : state) {
        DrawControlPanel();
        glFinish();
    }
    ReleaseControlPanel();
}

// CPU seconds a frame over `frames` frames, one every 1/60 s, each drawn
// and swapped as the window's loop does.
double PacedFrames(GLFWwindow* window, int frames)
{
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::microseconds(16667);
    auto due = Clock::now();
    const double start = ProcessCpuSeconds();
    for (int f = 0; f < frames; f++) {
        DrawFrame();
        glfwSwapBuffers(window);
        due += period;
        std::this_thread::sleep_until(due);
    }
    return (ProcessCpuSeconds() - start) / frames;
}

void FrameAt60(benchmark::State& state)
{
    GLFWwindow* window = Window();
    if (window == nullptr) {
        state.SkipWithError("no GL context or no scene (is DISPLAY set?)");
        return;
    }
    double hidden = 0.0, shown = 0.0;
    long drawn = 0;
    // Each block after 20 frames not counted: showing the panel brings its
    // back end up afresh, whose shaders the driver compiles at their first
    // draws, and the window's first frames settle its size.
    for (auto _ : state) {
        PacedFrames(window, 20);
        hidden += PacedFrames(window, 60);
        ToggleControlPanel(window);
        if (!ControlPanelVisible()) {
            state.SkipWithError("the panel could not be shown");
            return;
        }
        PacedFrames(window, 20);
        const long before = PanelCacheDrawings();
        shown += PacedFrames(window, 60);
        drawn += PanelCacheDrawings() - before;
        ToggleControlPanel(window);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["hidden_cpu_us"] = 1e6 * hidden / n;
    state.counters["shown_cpu_us"] = 1e6 * shown / n;
    state.counters["x_hidden"] = shown / hidden;
    state.counters["panel_drawn"] = static_cast<double>(drawn) / (60.0 * n);
    ReleaseControlPanel();
}

BENCHMARK_CAPTURE(PanelFrame, hidden, Panel::NeverShown)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(PanelFrame, hidden_again, Panel::HiddenAgain)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(PanelFrame, shown, Panel::Shown)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(FrameAt60)->Name("frame_at_60")->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
