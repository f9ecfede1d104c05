// The safe writer of output files, GL-free: what it writes and refuses, the
// exclusive claim of P's names, and no file left behind by a signal. Each
// case runs with unnamed temporary files (Linux's O_TMPFILE) and with named
// ones, as where the system has no unnamed files.
#include "scene/AppState.h"
#include "platform/OutputFile.h"
#include "io/AtomicFile.h"
#include "io/ObjExport.h"
#include "io/Screenshot.h"

#include "tests/support/E2eHarness.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#ifndef _WIN32
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

FramePixels TinyPicture()
{
    FramePixels pixels;
    pixels.width = pixels.height = 2;
    pixels.rowBytes = 8;
    pixels.rgb.assign(16, 200);
    return pixels;
}

// 256 x 256 of noise: a PNG of about 200 KB, larger than any stream buffer.
FramePixels NoisePicture()
{
    FramePixels pixels;
    pixels.width = pixels.height = 256;
    pixels.rowBytes = 3 * 256;
    pixels.rgb.resize(3 * 256 * 256);
    uint32_t seed = 1;
    for (uint8_t& byte : pixels.rgb) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(seed >> 24);
    }
    return pixels;
}

class OutputFile : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        UseNamedTemporaryFiles(GetParam());
        ResetAppState();
    }
    void TearDown() override
    {
        UseNamedTemporaryFiles(false);
        ResetAppState();
    }
};

INSTANTIATE_TEST_SUITE_P(Temporaries, OutputFile, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Named" : "Unnamed"; });

// Every kind of target and what becomes of it. Afterwards the folder holds
// exactly what it held, plus a file written where one was absent: no
// temporary file, nothing replaced that was refused. Windows: no symbolic
// links, FIFOs or device nodes a test can make unprivileged, and no
// permission bits but read-only, so only the kinds it has.
TEST_P(OutputFile, WritesOnlyWhereARegularFileMayBe)
{
    TempDir dir;
    const std::string d = dir.Path() + "/";
    dir.Write("regular", "old");
    ASSERT_TRUE(std::filesystem::create_directory(d + "folder"));
    shaderFilePath = dir.Write("shaders.glsl", "old");
    const std::string longName(250, 'n');
#ifndef _WIN32
    chmod(dir.Write("read-only", "old").c_str(), 0444);
    dir.Write("linked", "old");
    ASSERT_EQ(symlink("linked", (d + "link").c_str()), 0);
    ASSERT_EQ(symlink("nothing", (d + "dangling").c_str()), 0);
    ASSERT_EQ(mkfifo((d + "fifo").c_str(), 0644), 0);
    // A device node of our own where we may make one (as root); else a link
    // to /dev/null, which an unprivileged run could not replace anyway.
    if (mknod((d + "device").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        ASSERT_EQ(symlink("/dev/null", (d + "device").c_str()), 0);
    }
    ASSERT_EQ(symlink("shaders.glsl", (d + "shader-link").c_str()), 0);
    chmod(dir.Write("private", "old").c_str(), 0600);
#endif
    const std::set<std::string> before = FolderEntries(dir.Path());

    const struct {
        std::string name;
        const char* refusal;   // nullptr: written
        std::string readBack;  // the file that then holds "new"
    } cases[] = {
        {"absent", nullptr, "absent"},
        {"regular", nullptr, "regular"},
        {longName, nullptr, longName},
        {"folder", "it is a folder", ""},
        {"shaders.glsl", "it is the shader file that Lumivex reads", ""},
#ifndef _WIN32
        {"private", nullptr, "private"},
        {"link", nullptr, "linked"},
        {"read-only", "it is read-only (mode 444)", ""},
        {"dangling", "it is a symbolic link to a file that does not exist", ""},
        {"device", "it is a device, not a regular file", ""},
        {"fifo", "it is a FIFO, not a regular file", ""},
        {"shader-link", "it is the shader file that Lumivex reads", ""},
#endif
        {"missing/file", "No such file or directory", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.substr(0, 20));
        std::string error;
        const bool written =
            WriteFileAtomically(d + c.name, [](FILE* f) { return std::fputs("new", f) >= 0; }, &error);
        if (c.refusal == nullptr) {
            EXPECT_TRUE(written) << error;
            EXPECT_EQ(ReadFile(d + c.readBack), "new");
        } else {
            EXPECT_FALSE(written);
            EXPECT_EQ(error, "cannot write " + d + c.name + ": " + c.refusal);
        }
    }
    std::set<std::string> expected = before;
    expected.insert({"absent", longName});
    EXPECT_EQ(FolderEntries(dir.Path()), expected);
    EXPECT_EQ(ReadFile(d + "shaders.glsl"), "old");
#ifndef _WIN32
    EXPECT_EQ(ReadFile(d + "read-only"), "old");
    struct stat info;
    ASSERT_EQ(lstat((d + "link").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));  // the link stays, its file was replaced
    ASSERT_EQ(stat((d + "private").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);  // the successor keeps the mode
    ASSERT_EQ(lstat((d + "fifo").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
#endif
}

// Nothing partial under the final name: a failed write keeps the old file
// and leaves no temporary file.
TEST_P(OutputFile, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary)
{
    TempDir dir;
    const std::string path = dir.Write("mesh.obj", "old");
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(
        path, [](FILE* f) {
            std::fputs("partial", f);
            return false;
        }, &error));
    EXPECT_EQ(error.rfind("cannot write " + path + ": ", 0), 0u) << error;
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(FolderEntries(dir.Path()), std::set<std::string>{"mesh.obj"});
}

// P's names: the first free number, never a name anything holds (a file, a
// folder, a link to nothing), three digits and then on to 1000.
TEST_P(OutputFile, NextScreenshotTakesTheFirstFreeNumber)
{
    const struct {
        std::vector<std::string> taken;
        const char* expected;
    } cases[] = {
        {{}, "lumivex-001.png"},
        {{"lumivex-001.png", "lumivex-002.png"}, "lumivex-003.png"},
#ifdef _WIN32
        {{"lumivex-002.png", "lumivex-01.png", "lumivex-001.PNG"}, "lumivex-003.png"},  // names ignore case
#else
        {{"lumivex-002.png", "lumivex-01.png", "lumivex-001.PNG"}, "lumivex-001.png"},
#endif
    };
    for (const auto& c : cases) {
        TempDir dir;
        for (const std::string& name : c.taken) {
            dir.Write(name, "");
        }
        std::string path, error;
        ASSERT_TRUE(WriteNextScreenshot(dir.Path(), TinyPicture(), &path, &error)) << error;
        EXPECT_EQ(path, dir.Path() + "/" + c.expected);
    }
    TempDir full;
    for (int n = 1; n <= 999; n++) {
        char name[32];
        std::snprintf(name, sizeof name, "lumivex-%03d.png", n);
        if (n == 5) {
            ASSERT_TRUE(std::filesystem::create_directory(full.Path() + "/" + name));
#ifndef _WIN32
        } else if (n == 6) {
            ASSERT_EQ(symlink("nothing", (full.Path() + "/" + name).c_str()), 0);
#endif
        } else {
            full.Write(name, "");
        }
    }
    std::string path, error;
    ASSERT_TRUE(WriteNextScreenshot(full.Path(), TinyPicture(), &path, &error)) << error;
    EXPECT_EQ(path, full.Path() + "/lumivex-1000.png");
    EXPECT_EQ(ReadFile(full.Path() + "/lumivex-001.png"), "");
    EXPECT_EQ(FolderEntries(full.Path()).size(), 1000u);
}

// Two writers in one folder, 40 pictures each at once: 80 files, each named
// once, none lost.
TEST_P(OutputFile, TwoWritersInOneFolderLoseNoPicture)
{
    TempDir dir;
    std::vector<std::string> names[2];
    std::vector<std::string> errors[2];
    const auto writer = [&](int w) {
        for (int k = 0; k < 40; k++) {
            std::string path, error;
            if (WriteNextScreenshot(dir.Path(), TinyPicture(), &path, &error)) {
                names[w].push_back(path);
            } else {
                errors[w].push_back(error);
            }
        }
    };
    std::thread first(writer, 0), second(writer, 1);
    first.join();
    second.join();
    EXPECT_TRUE(errors[0].empty() && errors[1].empty()) << (errors[0].empty() ? errors[1][0] : errors[0][0]);
    std::set<std::string> all(names[0].begin(), names[0].end());
    all.insert(names[1].begin(), names[1].end());
    EXPECT_EQ(all.size(), 80u);
    EXPECT_EQ(FolderEntries(dir.Path()).size(), 80u);
}

// SIGINT or SIGTERM while files are being written: the run ends by the
// signal, as without the writer, and no file of any name is left.
// Linux only: it forks the writer and signals it.
#ifndef _WIN32
TEST_P(OutputFile, ASignalLeavesNoFileBehind)
{
    for (int signalNumber : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signalNumber);
        TempDir dir;
        dir.Write("kept", "old");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PendingFile first, second;
            if (first.Create(dir.Path()) != 0 || second.Create(dir.Path()) != 0) {
                _exit(3);
            }
            std::fputs("half", first.Stream());
            std::fputs("half", second.Stream());
            first.Finish();
            second.Finish();
            kill(getpid(), signalNumber);
            _exit(4);  // not reached: the signal ends the child
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), signalNumber);
        EXPECT_EQ(FolderEntries(dir.Path()), std::set<std::string>{"kept"});
        EXPECT_EQ(ReadFile(dir.Path() + "/kept"), "old");
    }
}
#endif

// A full device: the stream's errno is the message, not libpng's "Write
// Error". A picture of noise, so that its PNG is larger than the stream's
// buffer and the failure meets libpng itself.
TEST(OutputFileStream, AFullDiskIsReportedAsSuch)
{
    FILE* full = std::fopen("/dev/full", "wb");
    if (full == nullptr) {
        GTEST_SKIP() << "no /dev/full on this system";
    }
    std::string reason;
    EXPECT_FALSE(EncodePng(full, NoisePicture(), &reason));
    EXPECT_EQ(reason, "No space left on device");
    std::fclose(full);
}

#ifdef __linux__
// A folder whose file system makes no files (/proc) is named as such, not
// "No such file or directory"; where the user may not write there, the
// reason is that.
TEST(OutputFileMessages, AFolderThatMakesNoFilesIsNamedAsSuch)
{
    ResetAppState();
    const std::string reason = access("/proc", W_OK) == 0 ? "the folder /proc takes no new files (its file system makes none)"
                                                          : "Permission denied";
    std::ostringstream out, err;
    EXPECT_FALSE(ExportSceneMeshes("/proc", false, out, err));
    EXPECT_EQ(err.str(), "Cannot export the meshes: cannot write /proc/floor.obj: " + reason + "\n");
    std::string path, error;
    EXPECT_FALSE(WriteNextScreenshot("/proc", TinyPicture(), &path, &error));
    EXPECT_EQ(error, "cannot write /proc/lumivex-001.png: " + reason);
}

// A full disk, on a small file system of its own: P's message names the
// file that was being written, not the one before it, which stays as it
// was; and nothing is left in the folder. Needs the right to mount one.
TEST(OutputFileMessages, OnAFullDiskTheFileBeingWrittenIsNamed)
{
    const TempDir dir;
    const std::string small = dir.Path() + "/small";
    ASSERT_TRUE(std::filesystem::create_directory(small));
    int status = -1;
    RunTool({"mount", "-t", "tmpfs", "-o", "size=16k", "tmpfs", small}, "", &status);
    if (status != 0) {
        GTEST_SKIP() << "cannot mount a small tmpfs here (it needs root)";
    }
    struct Unmount {
        std::string path;
        ~Unmount() { RunTool({"umount", path}, ""); }
    } unmount{small};
    const std::string first(8192, 'x');
    dir.Write("small/lumivex-001.png", first);

    std::string path, error;
    EXPECT_FALSE(WriteNextScreenshot(small, NoisePicture(), &path, &error));
    EXPECT_EQ(error, "cannot write " + small + "/lumivex-002.png: No space left on device");
    EXPECT_EQ(ReadFile(small + "/lumivex-001.png"), first);
    EXPECT_EQ(FolderEntries(small), std::set<std::string>{"lumivex-001.png"});
}

// A file in memory (tmpfs) is flushed at once: the export makes no thread
// to wait for it. Its data are flushed all the same.
TEST(PendingFileSync, AFileInMemoryCannotWaitForADisk)
{
    if (access("/dev/shm", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/shm to write in";
    }
    PendingFile file;
    ASSERT_EQ(file.Create("/dev/shm"), 0);
    ASSERT_GE(std::fputs("v 0 0 0\n", file.Stream()), 0);
    ASSERT_EQ(file.Finish(), 0);
    EXPECT_FALSE(file.SyncCanWait());
    EXPECT_EQ(file.SyncData(), 0);
}
#endif

}  // namespace
