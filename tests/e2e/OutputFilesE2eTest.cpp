// The export's five files under faults, on the real binary: a signal while
// they take their names, a SIGKILL there and the next run that mends it, a
// file system without hard links, and the flushes before success is said.
// The faults are made by strace: its delay and error injection, on the
// program's own system calls.
#include "tests/support/E2eHarness.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

const char* const kMeshes[] = {"floor.obj", "surface.obj", "sphere.obj", "cylinder.obj", "torus.obj"};

using MeshSet = std::map<std::string, std::string>;

MeshSet ReadMeshes(const std::string& dir)
{
    MeshSet set;
    for (const char* name : kMeshes) {
        set[name] = ReadFile(dir + "/" + name);
    }
    return set;
}

// Whether strace can trace a program here (it is installed, and ptrace is
// allowed); else the reason for the skip.
std::string StraceMissing()
{
    int status = -1;
    RunTool({"strace", "-o", "/dev/null", "true"}, "", &status);
    return status == 0 ? "" : "strace cannot trace here (not installed, or ptrace not permitted)";
}

std::vector<std::string> UnderStrace(std::initializer_list<std::string> options)
{
    std::vector<std::string> command{"strace", "-f", "-o", "/dev/null"};
    command.insert(command.end(), options);
    command.push_back(LUMIVEX_BINARY);
    return command;
}

// The traced program's environment: a sanitized build's leak check, which
// cannot run under ptrace, off (the sanitizer's other checks stay on).
std::vector<std::string> TracedEnvironment()
{
    const char* options = std::getenv("ASAN_OPTIONS");
    return {std::string("ASAN_OPTIONS=") + (options != nullptr ? std::string(options) + ":" : "") + "detect_leaks=0"};
}

// Exports at `resolution` into `dir` of a fresh working directory, plainly;
// the set written.
MeshSet Export(const std::string& dir, int resolution)
{
    LumivexRun run;
    run.Start("", {"--export", dir, "--resolution", std::to_string(resolution)});
    const RunResult result = run.Wait();
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    return ReadMeshes(run.WorkDir() + "/" + dir);
}

// Waits until the export in `dir` is half-way through naming, held in the
// second rename's delay: its undo record is there, and floor.obj and
// surface.obj are no longer the old set's. The process number from the
// record's name, or 0 after 20 s.
pid_t WaitUntilHalfNamed(const std::string& dir, const MeshSet& oldSet)
{
    for (int k = 0; k < 2000; k++) {
        for (const std::string& name : FolderEntries(dir)) {
            const size_t dash = name.find('-', 9);
            if (name.rfind(".lumivex-", 0) == 0 && name.size() > 5 && name.compare(name.size() - 5, 5, ".undo") == 0 &&
                ReadFile(dir + "/floor.obj") != oldSet.at("floor.obj") &&
                ReadFile(dir + "/surface.obj") != oldSet.at("surface.obj")) {
                return static_cast<pid_t>(std::atoi(name.substr(9, dash - 9).c_str()));
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}

class OutputFilesE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string missing = StraceMissing();
        if (!missing.empty()) {
            GTEST_SKIP() << missing;
        }
        newSet_ = Export("meshes", 7);
    }
    MeshSet newSet_;  // what an export at resolution 7 writes
};

// SIGINT or SIGTERM while the five files take their names (the second name
// held back 2 s): the run ends by the signal, and the folder holds a whole
// set, old or new, and no temporary name.
TEST_F(OutputFilesE2e, ASignalWhileNamingLeavesAWholeSet)
{
    for (int signalNumber : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signalNumber);
        LumivexRun run;
        run.Start("", {"--export", "meshes", "--resolution", "5"});
        ASSERT_EQ(run.Wait().exitStatus, 0);
        const MeshSet oldSet = ReadMeshes(run.WorkDir() + "/meshes");

        run.UseCommand(UnderStrace({"-e", "inject=rename:delay_exit=2000000:when=2"}));
        run.Start("", {"--export", "meshes", "--resolution", "7"}, "", TracedEnvironment());
        const pid_t pid = WaitUntilHalfNamed(run.WorkDir() + "/meshes", oldSet);
        ASSERT_GT(pid, 0) << run.Wait(1).err;
        ASSERT_EQ(kill(pid, signalNumber), 0);
        const RunResult result = run.Wait();
        EXPECT_EQ(result.signal, signalNumber) << result.err;
        const MeshSet after = ReadMeshes(run.WorkDir() + "/meshes");
        EXPECT_TRUE(after == oldSet || after == newSet_) << "a mix of the old and the new set";
        EXPECT_EQ(FolderEntries(run.WorkDir() + "/meshes").size(), 5u);
    }
}

// SIGKILL there leaves the record and the old files' copies; the next run
// that writes into the folder (here a screenshot) puts the old set back,
// removes every leftover and says so in one line.
TEST_F(OutputFilesE2e, TheNextRunMendsWhatASigkillLeft)
{
    VirtualDisplay display;
    ASSERT_TRUE(display.Ok()) << "Xvfb did not start";
    LumivexRun run;
    const std::string meshes = run.WorkDir() + "/meshes";
    run.Start("", {"--export", "meshes", "--resolution", "5"});
    ASSERT_EQ(run.Wait().exitStatus, 0);
    const MeshSet oldSet = ReadMeshes(meshes);

    run.UseCommand(UnderStrace({"-e", "inject=rename:delay_exit=2000000:when=2"}));
    run.Start("", {"--export", "meshes", "--resolution", "7"}, "", TracedEnvironment());
    const pid_t pid = WaitUntilHalfNamed(meshes, oldSet);
    ASSERT_GT(pid, 0) << run.Wait(1).err;
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    run.Wait();
    ASSERT_NE(ReadMeshes(meshes), oldSet) << "the kill came before any name changed";
    ASSERT_GT(FolderEntries(meshes).size(), 5u) << "nothing was left to mend";

    run.UseCommand({});
    run.Start(display.Name(), {"--paused", "--screenshot", "meshes/picture.png"});
    const RunResult result = run.Wait();
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    const std::string line = "Lumivex process " + std::to_string(pid) +
                             " ended half-way through writing into meshes: put back 2 old files, removed 3 "
                             "leftover files.\nScreenshot saved to meshes/picture.png.\n";
    EXPECT_NE(result.out.find(line), std::string::npos) << result.out;
    EXPECT_EQ(ReadMeshes(meshes), oldSet);
    std::set<std::string> expected(std::begin(kMeshes), std::end(kMeshes));
    expected.insert("picture.png");
    EXPECT_EQ(FolderEntries(meshes), expected);
}

// Where the old files cannot have a second name (FAT's EPERM, EMLINK at the
// link limit), each is moved aside instead: the export succeeds whole, and
// a failure on a later file puts every old file back.
TEST_F(OutputFilesE2e, WithoutHardLinksTheOldFilesAreMovedAsideAndComeBack)
{
    for (const char* error : {"EPERM", "EMLINK"}) {
        for (bool laterFailure : {false, true}) {
            SCOPED_TRACE(std::string(error) + (laterFailure ? ", the second file's rename failing" : ""));
            LumivexRun run;
            const std::string meshes = run.WorkDir() + "/meshes";
            run.Start("", {"--export", "meshes", "--resolution", "5"});
            ASSERT_EQ(run.Wait().exitStatus, 0);
            const MeshSet oldSet = ReadMeshes(meshes);

            // Renames: floor aside, new floor, surface aside, new surface.
            run.UseCommand(laterFailure ? UnderStrace({"-e", std::string("inject=link:error=") + error, "-e",
                                                       "inject=rename:error=EIO:when=4"})
                                        : UnderStrace({"-e", std::string("inject=link:error=") + error}));
            run.Start("", {"--export", "meshes", "--resolution", "7"}, "", TracedEnvironment());
            const RunResult result = run.Wait();
            if (laterFailure) {
                EXPECT_EQ(result.exitStatus, 1);
                EXPECT_EQ(result.err, "Cannot export the meshes: cannot write meshes/surface.obj: Input/output error\n");
                EXPECT_EQ(ReadMeshes(meshes), oldSet);
            } else {
                EXPECT_EQ(result.exitStatus, 0) << result.err;
                EXPECT_EQ(ReadMeshes(meshes), newSet_);
            }
            EXPECT_EQ(FolderEntries(meshes).size(), 5u);
        }
    }
}

// Each file's data reach the disk before it has its name, and the folder
// before "Wrote" is said: for new names (claimed) and for files replaced.
TEST_F(OutputFilesE2e, DataAndNamesAreFlushedBeforeSuccessIsSaid)
{
    for (bool replacing : {false, true}) {
        SCOPED_TRACE(replacing ? "replacing" : "new names");
        LumivexRun run;
        if (replacing) {
            run.Start("", {"--export", "meshes", "--resolution", "5"});
            ASSERT_EQ(run.Wait().exitStatus, 0);
        }
        run.UseCommand({"strace", "-f", "-o", "calls", "-e", "trace=fdatasync,fsync,rename,link,linkat,write",
                        "-e", "signal=none", LUMIVEX_BINARY});
        run.Start("", {"--export", "meshes", "--resolution", "7"}, "", TracedEnvironment());
        ASSERT_EQ(run.Wait().exitStatus, 0);
        std::ifstream calls(run.WorkDir() + "/calls");
        int datasyncs = 0, datasyncsBeforeFirstName = -1, lastName = -1, folderSync = -1, wrote = -1;
        std::string line;
        for (int k = 0; std::getline(calls, line); k++) {
            const bool finalName = (line.find(" rename(") != std::string::npos || line.find(" link") != std::string::npos) &&
                                   line.find(".obj\"") != std::string::npos && line.find("= 0") != std::string::npos &&
                                   line.find(".obj\", \"") == std::string::npos;  // to a final name, not from one
            if (line.find(" fdatasync(") != std::string::npos) {
                datasyncs++;
            } else if (finalName) {
                datasyncsBeforeFirstName = datasyncsBeforeFirstName < 0 ? datasyncs : datasyncsBeforeFirstName;
                lastName = k;
            } else if (line.find(" fsync(") != std::string::npos && lastName >= 0 && wrote < 0) {
                folderSync = k;
            } else if (line.find(" write(1, \"Wrote ") != std::string::npos && wrote < 0) {
                wrote = k;
            }
        }
        EXPECT_GE(datasyncsBeforeFirstName, 5) << "each file's data before the first name";
        EXPECT_GT(lastName, 0);
        EXPECT_GT(folderSync, lastName) << "the folder flushed after the last name";
        EXPECT_GT(wrote, folderSync) << "and before success is said";
    }
}

}  // namespace
