/*
 * Checks how GL errors and GLFW messages turn into text. The first two tests call plain functions
 * and need no context, while the ReportGlErrorsTest cases provoke real errors on a live one. Each
 * of those captures stdout around the report, then compares the text, the return value and what
 * glGetError still holds.
 */
#include "scene/GlDiagnostics.h"
#include "tests/support/GlTestContext.h"

#include <GL/glew.h>

#include <string>

namespace {

TEST(GlErrorName, NamesTheSevenStandardCodesAndNothingElse)
{
    // The table also probes both edges of the run 0x0500 to 0x0506: 0x04FF and 0x0507 must already
    // give the fallback text, and so must 0.
    const struct {
        unsigned int code;
        const char* name;
    } cases[] = {
        {0x0500, "GL_INVALID_ENUM"},        {0x0501, "GL_INVALID_VALUE"},
        {0x0502, "GL_INVALID_OPERATION"},   {0x0503, "GL_STACK_OVERFLOW"},
        {0x0504, "GL_STACK_UNDERFLOW"},     {0x0505, "GL_OUT_OF_MEMORY"},
        {0x0506, "GL_INVALID_FRAMEBUFFER_OPERATION"},
        {0x04FF, "Unknown OpenGL error"},   {0x0507, "Unknown OpenGL error"},
        {0x8031, "Unknown OpenGL error"},   {0, "Unknown OpenGL error"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(GlErrorName(c.code), c.name) << std::hex << c.code;
    }
}

TEST(OnGlfwError, WritesTheTextUnchanged)
{
    // The comparison is exact, so a prefix, the error code or an added newline would fail it.
    testing::internal::CaptureStderr();
    OnGlfwError(0x10008, "X11: The DISPLAY environment variable is missing");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "X11: The DISPLAY environment variable is missing");
}

class ReportGlErrorsTest : public GlTest {};

TEST_F(ReportGlErrorsTest, QuietAndFalseWithNoPendingError)
{
    testing::internal::CaptureStdout();
    EXPECT_FALSE(ReportGlErrors());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(ReportGlErrorsTest, PrintsEachRealErrorByNameAndDrainsTheQueue)
{
    struct Case {
        void (*provoke)();
        const char* line;
    };
    const Case cases[] = {
        {[] { glEnable(0xFFFF); }, "OpenGL ERROR: GL_INVALID_ENUM.\n"},
        {[] { glBindVertexArray(0x7FFFFFFF); }, "OpenGL ERROR: GL_INVALID_OPERATION.\n"},
        // A debug group, not the matrix stack: core contexts have only this one.
        {[] { glPopDebugGroup(); }, "OpenGL ERROR: GL_STACK_UNDERFLOW.\n"},
    };
    for (const Case& c : cases) {
        c.provoke();
        testing::internal::CaptureStdout();
        EXPECT_TRUE(ReportGlErrors());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
        // glGetError returns and clears a pending error, so GL_NO_ERROR here proves the report
        // emptied the queue and the next case starts with none.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(ReportGlErrorsTest, AFramesChecksThatAreNotDueLeaveTheErrorsForTheNextDueOne)
{
    glEnable(0xFFFF);
    // One capture spans both calls: the single expected line shows that the first call printed
    // nothing and the second printed the error once.
    testing::internal::CaptureStdout();
    SetFrameErrorChecksDue(false);
    const bool reportedWhileNotDue = ReportFrameGlErrors();
    SetFrameErrorChecksDue(true);
    const bool reportedWhenDue = ReportFrameGlErrors();
    EXPECT_FALSE(reportedWhileNotDue);
    EXPECT_TRUE(reportedWhenDue);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "OpenGL ERROR: GL_INVALID_ENUM.\n");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
