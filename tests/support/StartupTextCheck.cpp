/*
 * Compares captured console output with the expected start-up text, first the information lines
 * one by one, then the help text as a whole. A fatal assertion returns from this function only, so
 * the caller carries on, with *rest holding the entire output.
 */
#include "tests/support/StartupTextCheck.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The four information lines: a fixed text, then what the driver and GLEW
// report, then the fixed end.
struct InfoLine {
    const char* start;
    const char* end;
};
// An empty end leaves the tail of the line unchecked.
const InfoLine infoLines[4] = {
    {"Renderer: ", ""},
    {"OpenGL version supported ", ""},
    {"Supported GLSL version is ", "."},
    {"Using GLEW version ", "."},
};

const char* const helpText =
    "------------------------------\n"
    "Use Arrow Keys to adjust the view angle.\n"
    "   Use Home/End to adjust view distance.\n"
    "Press 'r' or 'R' (Run) to toggle(off and on) running the animation.\n"
    "Press 's' or 'S' to single - step animation.\n"
    "Press 'c' or 'C' (cull) to toggle whether back faces are culled.\n"
    "Press 'w' or 'W' (wireframe) to toggle whether wireframe or fill mode.\n"
    "Press 'M' (mesh) to increase the mesh resolution.\n"
    "Press 'm' (mesh) to decrease the mesh resolution.\n"
    "Press 'F'(faster) or 'f' (slower) to speed up or slow down the animation.\n"
    "Press 'n' or 'N' to cycle through the three modes of drawing normal vectors.\n"
    "Press ESCAPE to exit.\n";

}  // namespace

void ExpectStartupText(const std::string& out, std::string* rest)
{
    *rest = out;
    std::istringstream lines(out);
    for (const InfoLine& info : infoLines) {
        std::string line;
        ASSERT_TRUE(std::getline(lines, line)) << out;
        const std::string start = info.start, end = info.end;
        EXPECT_EQ(line.compare(0, start.size(), start), 0) << line;
        // Fatal, because the subtraction below relies on the length. For the GLSL line, 26
        // characters of start and 1 of end mean at least 28 are needed.
        ASSERT_GT(line.size(), start.size() + end.size()) << line;  // something was reported
        EXPECT_EQ(line.compare(line.size() - end.size(), end.size(), end), 0) << line;
    }
    // The stream has consumed the information lines with their newlines, so its position is where
    // the help text begins.
    const std::string afterInfo = out.substr(static_cast<size_t>(lines.tellg()));
    const std::string help = helpText;
    // substr stops at the end of the text, so truncated output shows as a mismatch.
    EXPECT_EQ(afterInfo.substr(0, help.size()), help);
    *rest = afterInfo.size() > help.size() ? afterInfo.substr(help.size()) : "";
}
