// What the control panel costs a frame: hidden (it must cost nothing), and
// shown, one whole panel frame drawn and finished by the driver.
//
//   build/bench/control_panel_bench (needs a display; xvfb-run -a works)

#include "bench/BenchGlContext.h"
#include "ui/ControlPanel.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

namespace {

void PanelFrame(benchmark::State& state, bool shown)
{
    GLFWwindow* window = BenchGlContext();
    if (window == nullptr) {
        state.SkipWithError("no GL context (is DISPLAY set?)");
        return;
    }
    if (shown) {
        ToggleControlPanel(window);
        if (!ControlPanelVisible()) {
            state.SkipWithError("the panel could not be shown");
            return;
        }
    }
    for (auto _ : state) {
        DrawControlPanel();
        glFinish();
    }
    HideControlPanel();
}

BENCHMARK_CAPTURE(PanelFrame, hidden, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PanelFrame, shown, true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
