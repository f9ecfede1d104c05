#include "app/ContextHints.h"

#include "tests/support/GlTestContext.h"

#include <GL/glew.h>

namespace {

class ContextHintsTest : public GlTest {};

// The test context is made through RequestContextHints, as the program's is.
TEST_F(ContextHintsTest, TheContextIsTheKindThisBuildAsksFor)
{
    GLint major = 0, minor = 0, profile = 0, flags = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
    const bool core = (profile & GL_CONTEXT_CORE_PROFILE_BIT) != 0;
    const bool forwardCompatible = (flags & GL_CONTEXT_FLAG_FORWARD_COMPATIBLE_BIT) != 0;
    if (kCoreProfileBuild) {
        EXPECT_GE(major * 10 + minor, 33);
        EXPECT_TRUE(core);
        EXPECT_TRUE(forwardCompatible);
    } else {
        // No hints: the library's default context, which is not a core one.
        EXPECT_FALSE(core);
        EXPECT_FALSE(forwardCompatible);
    }
}

}  // namespace
