// What TidyLeftovers takes for a dead run's and what it leaves: the
// temporaries of a run still going stay until it is gone, and then go; the
// names of others are never touched. (The export's mending after a SIGKILL
// is tested on the real binary, in tests/e2e/OutputFilesE2eTest.cpp.)
#include "platform/NamingTogether.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(TidyLeftovers, LeavesARunningRunAloneAndTidiesItOnceItIsGone)
{
    TempDir dir;
    dir.Write("floor.obj", "mine");
    dir.Write(".lumivex-x-1.tmp", "not ours: no process number");
    dir.Write(".lumivex-0-1.tmp", "not ours: process 0");
    dir.Write(".lumivex-12-3.txt", "not ours: another ending");
    const std::set<std::string> others = FolderEntries(dir.Path());
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A run that is writing: one named temporary file, and the kept copy
        // of floor.obj, then it waits to be killed.
        UseNamedTemporaryFiles(true);
        PendingFile file;
        if (file.Create(dir.Path()) != 0 || file.Finish() != 0 || file.KeepPrevious(dir.Path() + "/floor.obj") != 0) {
            _exit(3);
        }
        (void)!write(ready[1], "r", 1);
        pause();
        _exit(4);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    close(ready[1]);
    ASSERT_EQ(FolderEntries(dir.Path()).size(), others.size() + 2);

    const Tidied whileRunning = TidyLeftovers(dir.Path());
    EXPECT_TRUE(whileRunning.processes.empty());
    EXPECT_EQ(FolderEntries(dir.Path()).size(), others.size() + 2);

    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const Tidied gone = TidyLeftovers(dir.Path());
    EXPECT_EQ(gone.processes, std::vector<unsigned long>{static_cast<unsigned long>(child)});
    EXPECT_EQ(gone.restored, 0);  // no record: floor.obj was never replaced
    EXPECT_EQ(gone.removed, 2);
    EXPECT_EQ(FolderEntries(dir.Path()), others);
    EXPECT_EQ(ReadFile(dir.Path() + "/floor.obj"), "mine");
}

}  // namespace
