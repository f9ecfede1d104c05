#include "shaders/ShaderFileWatch.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#endif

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

    // Sets the file's modification time, to stand for saves within one second
    // (Windows keeps times in steps of 100 ns).
    void SetModified(long seconds, long nanoseconds)
    {
#ifdef _WIN32
        const HANDLE file = CreateFileW(std::filesystem::u8path(path).c_str(), FILE_WRITE_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        const uint64_t ticks = (uint64_t(seconds) + 11644473600u) * 10000000u + uint64_t(nanoseconds) / 100;
        const FILETIME time{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
        EXPECT_TRUE(SetFileTime(file, nullptr, &time, &time));
        CloseHandle(file);
#else
        const struct timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
#endif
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
    std::filesystem::rename(fresh, path);  // over it, on Windows too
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
// (Windows has no FIFOs in its file system.)
TEST_F(ShaderFileWatchTest, FifoOrDirectoryInItsPlaceIsReportedOnceWithoutBlocking)
{
#ifdef _WIN32
    const bool kinds[] = {false};
#else
    const bool kinds[] = {true, false};
#endif
    for (const bool fifo : kinds) {
        SCOPED_TRACE(fifo ? "FIFO" : "directory");
        dir.Write("Lumivex.glsl", "text");
        Start();
        ASSERT_EQ(std::remove(path.c_str()), 0);
#ifdef _WIN32
        ASSERT_TRUE(std::filesystem::create_directory(path));
#else
        ASSERT_EQ(fifo ? mkfifo(path.c_str(), 0600) : mkdir(path.c_str(), 0700), 0);
#endif
        EXPECT_EQ(Run(0.5), 1);
        EXPECT_EQ(Run(1.0), 0);
        ASSERT_TRUE(std::filesystem::remove(path));
    }
}

#ifdef _WIN32
// An editor that holds the file open without sharing reading while it saves:
// the watch waits for it to let go, then reports the save once, instead of
// taking the file for gone and missing the save.
TEST_F(ShaderFileWatchTest, AFileHeldWithoutSharingIsReportedOnceItIsFree)
{
    dir.Write("Lumivex.glsl", "old");
    Start();
    const HANDLE editor = CreateFileW(std::filesystem::u8path(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(editor, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(editor, "new text", 8, &written, nullptr));
    EXPECT_EQ(Run(1.0), 0) << "nothing to read while it is held";
    CloseHandle(editor);
    EXPECT_EQ(Run(0.5), 1);
    EXPECT_EQ(Run(1.0), 0);
}
#endif

}  // namespace
