// What the control panel costs a frame: hidden, never shown or hidden again
// after being shown (it must cost nothing either way; hidden it keeps only
// its UI context), and shown, one whole panel frame drawn and finished by
// the driver.
//
//   build/bench/control_panel_bench (needs a display; xvfb-run -a works)

#include "bench/BenchGlContext.h"
#include "ui/ControlPanel.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

namespace {

enum class Panel { NeverShown, Shown, HiddenAgain };

void PanelFrame(benchmark::State& state, Panel panel)
{
    GLFWwindow* window = BenchGlContext();
    if (window == nullptr) {
        state.SkipWithError("no GL context (is DISPLAY set?)");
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

BENCHMARK_CAPTURE(PanelFrame, hidden, Panel::NeverShown)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PanelFrame, hidden_again, Panel::HiddenAgain)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PanelFrame, shown, Panel::Shown)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
