#include "shaders/ShaderFileWatch.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <string>

namespace {

const double interval = ShaderFileWatch::kCheckInterval;

// Drives one watch with a clock of its own, so that no test waits.
class ShaderFileWatchTest : public ::testing::Test {
protected:
    void Start() { watch = std::make_unique<ShaderFileWatch>(path, now); }

    // Polls every frame (1/60 s) for `seconds`; how many changes were reported.
    int Run(double seconds)
    {
        int reports = 0;
        for (const double end = now + seconds; now < end; now += 1.0 / 60.0) {
            reports += watch->Poll(now) ? 1 : 0;
        }
        return reports;
    }

    // Sets the file's modification time, to stand for saves within one second.
    void SetModified(long seconds, long nanoseconds)
    {
        const struct timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }

    TempDir dir;
    std::string path = dir.Path() + "/Lumivex.glsl";
    double now = 100.0;
    std::unique_ptr<ShaderFileWatch> watch;
};

TEST_F(ShaderFileWatchTest, UntouchedFileIsNeverReported)
{
    dir.Write("Lumivex.glsl", "one");
    Start();
    EXPECT_EQ(Run(3.0), 0);
}

TEST_F(ShaderFileWatchTest, TwoSavesWithinOneSecondOfTheSameSizeAreBothReported)
{
    dir.Write("Lumivex.glsl", "aaaa");
    SetModified(1000, 100);
    Start();
    dir.Write("Lumivex.glsl", "bbbb");
    SetModified(1000, 200);
    EXPECT_EQ(Run(0.5), 1);
    dir.Write("Lumivex.glsl", "cccc");
    SetModified(1000, 300);
    EXPECT_EQ(Run(0.5), 1);
}

TEST_F(ShaderFileWatchTest, ReportedWithinHalfASecondButOnlyOnceTheStampHolds)
{
    dir.Write("Lumivex.glsl", "first");
    Start();
    // A writer still at work: the stamp changes at every check.
    for (int i = 0; i < 10; i++) {
        dir.Write("Lumivex.glsl", std::string(static_cast<size_t>(i + 1), 'x'));
        SetModified(2000 + i, 0);
        EXPECT_EQ(Run(interval), 0) << "write " << i;
    }
    EXPECT_EQ(Run(0.5), 1);
}

TEST_F(ShaderFileWatchTest, SaveThatChangesNoByteIsNotReported)
{
    dir.Write("Lumivex.glsl", "same");
    Start();
    dir.Write("Lumivex.glsl", "same");
    SetModified(3000, 0);
    EXPECT_EQ(Run(1.0), 0);
}

TEST_F(ShaderFileWatchTest, RenameOverTheFileIsReported)
{
    dir.Write("Lumivex.glsl", "old");
    Start();
    const std::string fresh = dir.Write("Lumivex.glsl.new", "new");
    ASSERT_EQ(std::rename(fresh.c_str(), path.c_str()), 0);
    EXPECT_EQ(Run(0.5), 1);
}

TEST_F(ShaderFileWatchTest, DeletionAndRecreationAreEachReportedOnce)
{
    dir.Write("Lumivex.glsl", "text");
    Start();
    ASSERT_EQ(std::remove(path.c_str()), 0);
    EXPECT_EQ(Run(1.0), 1);
    dir.Write("Lumivex.glsl", "text");
    EXPECT_EQ(Run(1.0), 1);
}

TEST_F(ShaderFileWatchTest, FileMissingAtStartIsReportedWhenItAppears)
{
    Start();
    EXPECT_EQ(Run(1.0), 0);
    dir.Write("Lumivex.glsl", "text");
    EXPECT_EQ(Run(0.5), 1);
}

// A FIFO or a directory in the file's place is reported once, so that the
// reader refuses it with its message, and is never opened: a FIFO would block.
TEST_F(ShaderFileWatchTest, FifoOrDirectoryInItsPlaceIsReportedOnceWithoutBlocking)
{
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "directory");
        dir.Write("Lumivex.glsl", "text");
        Start();
        ASSERT_EQ(std::remove(path.c_str()), 0);
        ASSERT_EQ(fifo ? mkfifo(path.c_str(), 0600) : mkdir(path.c_str(), 0700), 0);
        EXPECT_EQ(Run(0.5), 1);
        EXPECT_EQ(Run(1.0), 0);
        ASSERT_EQ(std::remove(path.c_str()), 0);
    }
}

}  // namespace
