// What TidyLeftovers takes for a dead run's and what it leaves: the
// temporaries of a run still going stay until it is gone, and then go; the
// names of others are never touched. And NameTogether's answer to a name
// taken while the set is named. (The export's mending after a SIGKILL
// is tested on the real binary, in tests/e2e/OutputFilesE2eTest.cpp.)
#include "platform/NamingTogether.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <set>
#include <string>
#include <vector>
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

// A name to claim that something takes between the check and the naming:
// replaced, the old file kept, when the caller says it may be; else the
// set fails on it and the file named before it is taken back. Either way
// no temporary name and no undo record stay.
TEST(NameTogether, ANameTakenMeanwhileIsReplacedOnlyWhenThatMayBe)
{
    for (bool mayReplace : {true, false}) {
        SCOPED_TRACE(mayReplace ? "may replace" : "may not");
        TempDir dir;
        PendingFile first, second;
        for (PendingFile* file : {&first, &second}) {
            ASSERT_EQ(file->Create(dir.Path()), 0);
            std::fputs(file == &first ? "first" : "second", file->Stream());
            ASSERT_EQ(file->Finish(), 0);
        }
        dir.Write("b.obj", "taken meanwhile");
        const std::vector<Naming> set{{&first, dir.Path() + "/a.obj", false}, {&second, dir.Path() + "/b.obj", false}};
        size_t failed = 99;
        std::vector<size_t> asked;
        const int code = NameTogether(set, dir.Path(), &failed, [&](size_t k) {
            asked.push_back(k);
            return mayReplace;
        });
        EXPECT_EQ(asked, std::vector<size_t>{1});
        if (mayReplace) {
            EXPECT_EQ(code, 0);
            EXPECT_EQ(ReadFile(dir.Path() + "/a.obj"), "first");
            EXPECT_EQ(ReadFile(dir.Path() + "/b.obj"), "second");
            for (const std::string& name : FolderEntries(dir.Path())) {
                EXPECT_EQ(name.find(".undo"), std::string::npos) << "the undo record stayed";
            }
            first.Undo();
            second.Undo();
            EXPECT_EQ(FolderEntries(dir.Path()), std::set<std::string>{"b.obj"}) << "the claim undone";
            EXPECT_EQ(ReadFile(dir.Path() + "/b.obj"), "taken meanwhile") << "the replaced file put back";
        } else {
            EXPECT_EQ(code, EEXIST);
            EXPECT_EQ(failed, 1u);
            EXPECT_EQ(FolderEntries(dir.Path()), std::set<std::string>{"b.obj"});
            EXPECT_EQ(ReadFile(dir.Path() + "/b.obj"), "taken meanwhile");
        }
    }
}

}  // namespace
