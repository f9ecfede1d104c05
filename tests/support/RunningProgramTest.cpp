/*
 * Starts the program before each test, then closes it and judges its exit.
 */
#include "tests/support/RunningProgramTest.h"

#include <string>

void RunningProgramTest::SetUp()
{
    ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
    run.Start(display.Name());
    ASSERT_TRUE(run.WaitForWindow()) << run.Wait(1).err;
}

void RunningProgramTest::TearDown()
{
    // Without a window there is nothing to type Escape at; after other fatal failures the program
    // is still closed and checked.
    if (HasFatalFailure() && run.WindowId().empty()) {
        return;
    }
    run.Keys({"Escape"}, 0);
    const RunResult result = run.Wait();
    EXPECT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out.find("OpenGL ERROR"), std::string::npos) << result.out;
    EXPECT_EQ(result.err, "");
}
