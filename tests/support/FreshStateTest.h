#pragma once

#include "scene/AppState.h"
#include "scene/ShapeLab.h"

#include <gtest/gtest.h>

// A test that starts and ends with the application state and the shape
// lab's state at their start values, so that no case sees another's changes.
class FreshStateTest : public testing::Test {
protected:
    void SetUp() override { ResetBoth(); }
    void TearDown() override { ResetBoth(); }

private:
    static void ResetBoth()
    {
        ResetAppState();
        ResetLabState();
    }
};
