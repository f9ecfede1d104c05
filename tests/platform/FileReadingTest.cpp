// The bounded read at its bound, and what it says of a file that gives more
// than its size. (The reader's and the watch's tests cover FIFOs, devices,
// sockets, directories and stamps through their callers.)

#include "platform/FileReading.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PlatformTest, ReadsAFileUpToTheBoundAndRefusesOneByteMore)
{
    const TempDir dir;
    struct Case {
        std::string bytes;
        FileRead expected;
    };
    const Case cases[] = {
        {"", FileRead::kOk},
        {std::string("ab\0cd\r\nefg", 10), FileRead::kOk},  // exactly the bound, NUL included
        {"0123456789X", FileRead::kTooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        const std::string path = dir.Write("f.glsl", c.bytes);
        std::string content = "left over";
        EXPECT_EQ(ReadRegularFile(path, 10, content), c.expected);
        EXPECT_EQ(content, c.expected == FileRead::kOk ? c.bytes : std::string());
    }
}

TEST(PlatformTest, FileThatSaysSizeZeroButGoesOnIsCutOffAtTheBound)
{
    std::string content;
    EXPECT_EQ(ReadRegularFile("/proc/self/pagemap", 100000, content), FileRead::kCutOff);
    // Whole chunks within the bound are handed on; the one across it is not.
    EXPECT_LE(content.size(), 100000u);
    EXPECT_GT(content.size(), 100000u - (1u << 16));
}

TEST(PlatformTest, MissingFileHasAnEmptyStampAndCannotBeOpened)
{
    const TempDir dir;
    const std::string path = dir.Path() + "/absent.glsl";
    EXPECT_EQ(FileStampOf(path), FileStamp());
    std::string content;
    EXPECT_EQ(ReadRegularFile(path, 10, content), FileRead::kCannotOpen);
    EXPECT_FALSE(FileStampOf(dir.Path()).regular);
    EXPECT_TRUE(FileStampOf(dir.Write("f.glsl", "x")).regular);
}

}  // namespace
