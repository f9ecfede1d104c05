// The wait for a window's first scale, on X11, where the scale is known when
// the window is made: a --screenshot run there never waits.
#include "app/SettledScale.h"
#include "tests/support/GlTestContext.h"

#include <GLFW/glfw3.h>

namespace {

class SettledScaleTest : public GlTest {};

TEST_F(SettledScaleTest, OnX11NothingIsAwaited)
{
    AwaitFirstScale(Window(), 3600.0);
    EXPECT_TRUE(FirstScaleSettled(Window())) << "settled at once, the hour's bound unused";
}

}  // namespace
