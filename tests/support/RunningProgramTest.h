#pragma once

#include "tests/support/E2eHarness.h"

#include <gtest/gtest.h>

// The real program started with the shipped shader file on a virtual X
// server, its window up. Every test ends it with Escape and checks that it
// exited by itself with status 0, without an "OpenGL ERROR" line or anything
// on standard error.
class RunningProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    VirtualDisplay display;
    LumivexRun run;
};
