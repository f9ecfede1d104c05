/*
 * Runs the program under test and its helper tools as child processes, by fork and exec, and hands
 * tests what those children printed and how they ended. A test first brings up a virtual X server,
 * then starts the program on that server's display name, waits for its window, drives it through
 * xdotool and finally collects the result. Short-lived tools report through a pipe, while the
 * program's own output goes to files in its working directory. A run's process id, wait status and
 * finished flag are shared by its methods, because a child can be reaped just once and later calls
 * must reuse the stored status.
 */
#include "tests/support/E2eHarness.h"

#include <gtest/gtest.h>

#include "tests/support/ShaderFiles.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#ifndef LUMIVEX_BINARY
#error "LUMIVEX_BINARY must name the program under test"
#endif
#ifndef LUMIVEX_SOURCE_DIR
#error "LUMIVEX_SOURCE_DIR must name the source tree"
#endif

namespace {

using Clock = std::chrono::steady_clock;

void SleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Builds the null-terminated array that execvp expects. The pointers borrow the strings' own
// storage, so they hold only while argv lives unchanged.
std::vector<char*> CArgs(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    return args;
}

// In the child: DISPLAY as asked, and no Wayland unless the environment
// entries name a compositor, so that the server under test is the only one a
// program can reach.
void SetChildDisplay(const std::string& display, const std::vector<std::string>& environment)
{
    unsetenv("WAYLAND_DISPLAY");
    if (display.empty()) {
        unsetenv("DISPLAY");
    } else {
        setenv("DISPLAY", display.c_str(), 1);
    }
    // Applied last, so an entry can override the DISPLAY set above. The split is at the first '=':
    // "A=b=c" sets A to "b=c", and an entry without '=' is ignored.
    for (const std::string& entry : environment) {
        const size_t eq = entry.find('=');
        if (eq != std::string::npos) {
            setenv(entry.substr(0, eq).c_str(), entry.c_str() + eq + 1, 1);
        }
    }
}

// Waits for pid until the deadline; SIGKILLs it after. Returns the wait status
// and whether it ended by itself.
bool WaitPid(int pid, Clock::time_point deadline, int* waitStatus)
{
    // Polls every 10 ms, since waitpid itself has no timeout.
    for (;;) {
        const int r = waitpid(pid, waitStatus, WNOHANG);
        if (r == pid) {
            return true;
        }
        // There is no such child to wait for, for example because it was already reaped; polling
        // on would gain nothing.
        if (r < 0 && errno != EINTR) {
            *waitStatus = 0;
            return false;
        }
        if (Clock::now() >= deadline) {
            kill(pid, SIGKILL);
            // A killed child stays a zombie until it is waited for. This wait can block because
            // SIGKILL cannot be caught or ignored.
            waitpid(pid, waitStatus, 0);
            return false;
        }
        SleepMs(10);
    }
}

}  // namespace

// Collects output until end of file, an error or the deadline, then reaps the tool. Draining the
// pipe before waiting matters: a tool that fills the pipe would block in its write and never exit.
std::string RunTool(const std::vector<std::string>& argv, const std::string& display, int* status,
                    double timeoutSeconds, const std::vector<std::string>& environment)
{
    int fds[2];
    if (pipe(fds) != 0) {
        if (status) *status = -1;
        return "";
    }
    const std::vector<char*> args = CArgs(argv);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDERR_FILENO);
        SetChildDisplay(display, environment);
        execvp(args[0], args.data());
        // Reached only if execvp failed; 127 is the shell's status for a command not found. _exit
        // skips the exit handlers and stdio buffers inherited from the test process.
        _exit(127);
    }
    // While the parent holds a write end, read would never report end of file.
    close(fds[1]);
    std::string out;
    const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(timeoutSeconds * 1000));
    char buf[65536];
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        // The time left is recomputed on each pass, so a tool that keeps trickling output cannot
        // extend the total: with a 30 s limit and 12 s gone, poll waits at most 18000 ms.
        const int ms = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        if (ms <= 0 || poll(&p, 1, ms) <= 0) {
            break;
        }
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) {
            break;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    int ws = 0;
    // The extra second lets a tool that closed its output near the deadline finish exiting. One
    // that is killed, or ends by a signal, gives status -1.
    const bool exited = WaitPid(pid, deadline + std::chrono::seconds(1), &ws);
    if (status) {
        *status = (exited && WIFEXITED(ws)) ? WEXITSTATUS(ws) : -1;
    }
    return out;
}

VirtualDisplay::VirtualDisplay(int width, int height)
{
    int fds[2];
    if (pipe(fds) != 0) {
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // The child inherits this descriptor across exec, so its number can be passed on the command
    // line.
    const std::string fd = std::to_string(fds[1]);
    const std::vector<char*> args =
        CArgs({"Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"});
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(fds[1]);
    // Xvfb writes the display number it took once it accepts connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    // Reads up to the newline, so "7\n" becomes ":7". The 15 s limit applies to each byte. If the
    // server dies first, its end of the pipe closes, read returns 0 and the name stays empty,
    // which Ok() reports.
    while (poll(&p, 1, 15000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(fds[0]);
    if (!number.empty()) {
        name_ = ":" + number;
    }
}

VirtualDisplay::~VirtualDisplay()
{
    if (pid_ > 0) {
        // SIGTERM gives the server a chance to shut down in order; WaitPid kills it if it is still
        // there after 5 s.
        kill(pid_, SIGTERM);
        int ws;
        WaitPid(pid_, Clock::now() + std::chrono::seconds(5), &ws);
    }
}

LumivexRun::LumivexRun(ShaderFile shaders, const std::string& customGlsl)
{
    if (shaders == ShaderFile::Shipped) {
        workDir_.Write("Lumivex.glsl", ShippedShaderFile());
    } else if (shaders == ShaderFile::Custom) {
        workDir_.Write("Lumivex.glsl", customGlsl);
    }
}

LumivexRun::~LumivexRun()
{
    // A reaped process id may be reused by the system, so a finished run must not be signalled.
    if (pid_ > 0 && !finished_) {
        kill(pid_, SIGKILL);
        int ws;
        waitpid(pid_, &ws, 0);
    }
}

void LumivexRun::Start(const std::string& display, const std::vector<std::string>& args,
                       const std::string& workSubdir, const std::vector<std::string>& environment)
{
    display_ = display;
    finished_ = exitedByItself_ = false;  // a run after the last one, in the same folder
    waitStatus_ = 0;
    std::vector<std::string> argv = command_;
    if (argv.empty()) {
        argv.push_back(LUMIVEX_BINARY);
    }
    argv.insert(argv.end(), args.begin(), args.end());
    const std::vector<char*> cargs = CArgs(argv);
    // The subfolder changes only where the program runs; its output files stay in the top working
    // directory, where Wait reads them.
    const std::string runDir = workSubdir.empty() ? WorkDir() : WorkDir() + "/" + workSubdir;
    const std::string outPath = WorkDir() + "/stdout.txt";
    const std::string errPath = WorkDir() + "/stderr.txt";
    pid_ = fork();
    if (pid_ == 0) {
        if (chdir(runDir.c_str()) != 0) {
            _exit(126);
        }
        // Truncating keeps a second run in the same folder from showing the first one's output.
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        SetChildDisplay(display, environment);
        execvp(cargs[0], cargs.data());
        _exit(127);
    }
}

std::string LumivexRun::Tool(const std::vector<std::string>& argv, int* status) const
{
    return RunTool(argv, display_, status);
}

bool LumivexRun::Running()
{
    if (pid_ <= 0 || finished_) {
        return false;
    }
    // This call may be the one that reaps the program, so the status is kept in waitStatus_ for a
    // later Wait.
    if (waitpid(pid_, &waitStatus_, WNOHANG) == pid_) {
        finished_ = true;
        exitedByItself_ = true;
        return false;
    }
    return true;
}

bool LumivexRun::WaitForWindow(double seconds)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (Clock::now() < deadline) {
        if (waitpid(pid_, &waitStatus_, WNOHANG) == pid_) {
            finished_ = true;  // it ended before showing a window
            exitedByItself_ = true;
            return false;
        }
        // The anchored pattern matches the whole title, so a window that merely contains the word
        // is not taken.
        std::string ids = Tool({"xdotool", "search", "--onlyvisible", "--name", "^Lumivex$"});
        // xdotool prints one id per line and the first is used: "123\n456\n" gives "123". No
        // output means no window yet.
        const size_t end = ids.find('\n');
        if (end != std::string::npos && end > 0) {
            windowId_ = ids.substr(0, end);
            // Keys names no window, so its keystrokes go to whichever has the focus; that is why a
            // test waits for the window before typing.
            Tool({"xdotool", "windowfocus", "--sync", windowId_});
            SleepMs(300);  // let the first frames draw
            return true;
        }
        SleepMs(50);
    }
    return false;
}

void LumivexRun::Keys(const std::vector<std::string>& keys, int settleMs, int delayMs)
{
    std::vector<std::string> argv = {"xdotool", "key", "--delay", std::to_string(delayMs)};
    argv.insert(argv.end(), keys.begin(), keys.end());
    Tool(argv);
    SleepMs(settleMs);
}

void LumivexRun::Resize(int width, int height, int settleMs)
{
    Tool({"xdotool", "windowsize", "--sync", windowId_, std::to_string(width), std::to_string(height)});
    SleepMs(settleMs);
}

void LumivexRun::Xdotool(const std::vector<std::string>& args, int settleMs)
{
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    Tool(argv);
    SleepMs(settleMs);
}

Image LumivexRun::Screenshot()
{
    // "ppm:-" makes import write the picture to standard output, where Tool collects it for
    // parsing.
    return ParsePpm(Tool({"import", "-window", windowId_, "-depth", "8", "ppm:-"}));
}

void LumivexRun::Signal(int signalNumber)
{
    if (pid_ > 0 && !finished_) {
        kill(pid_, signalNumber);
    }
}

bool LumivexRun::WaitForOpenFile(const std::string& prefix, double seconds)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    const std::string fdDir = "/proc/" + std::to_string(pid_) + "/fd";
    // Running() ends the wait early when the program exits, and records that exit for Wait.
    while (Clock::now() < deadline && Running()) {
        if (DIR* d = opendir(fdDir.c_str())) {
            bool found = false;
            while (const dirent* e = readdir(d)) {
                char target[4096];
                // readlink adds no terminating null, so the string is built from the returned
                // length. It fails on "." and "..", which are thereby passed over.
                const ssize_t n = readlink((fdDir + "/" + e->d_name).c_str(), target, sizeof target - 1);
                found = found || (n > 0 && std::string(target, static_cast<size_t>(n)).rfind(prefix, 0) == 0);
            }
            closedir(d);
            if (found) {
                return true;
            }
        }
        // A short pause, because the file may be open only briefly.
        SleepMs(1);
    }
    return false;
}

// Can follow a call that already reaped the program, or an earlier Wait: the stored status is then
// decoded again without waiting.
RunResult LumivexRun::Wait(double seconds)
{
    RunResult result;
    if (pid_ > 0 && !finished_) {
        exitedByItself_ = WaitPid(
            pid_, Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000)), &waitStatus_);
        finished_ = true;
    }
    if (finished_) {
        if (WIFEXITED(waitStatus_)) {
            result.exitStatus = WEXITSTATUS(waitStatus_);
        } else if (WIFSIGNALED(waitStatus_)) {
            result.signal = WTERMSIG(waitStatus_);
        }
        // An exit with code 3 gives exited true and exitStatus 3. A program killed at the
        // deadline, or one that crashes, normally leaves exited false, exitStatus -1 and the
        // signal number.
        result.exited = exitedByItself_ && WIFEXITED(waitStatus_);
    }
    result.out = ReadFile(WorkDir() + "/stdout.txt");
    result.err = ReadFile(WorkDir() + "/stderr.txt");
    return result;
}

void ExpectCleanExit(const RunResult& result)
{
    // These checks are non-fatal, so one failing run reports its status, console errors and
    // standard error together.
    EXPECT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out.find("OpenGL ERROR"), std::string::npos) << result.out;
    EXPECT_EQ(result.err, "");
}
