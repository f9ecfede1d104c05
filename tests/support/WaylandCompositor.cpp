/*
 * Runs weston as a child process and takes pictures of its output. The constructor forks it and
 * polls until its socket appears, it exits or time runs out; a non-empty failure_ marks the last
 * two. pid_ is positive only while there is a child to stop and reap, which lets Stop run more
 * than once. Screenshot connects as a client through ClientEnvironment and hands the converted
 * picture to ParsePpm.
 */
#include "tests/support/WaylandCompositor.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const char* const socketName = "lumivex-wayland";

}  // namespace

WaylandCompositor::WaylandCompositor(int width, int height, int scale)
{
    if (runtimeDir_.Path().empty()) {
        failure_ = "no runtime directory could be made";
        return;
    }
    const std::string logPath = runtimeDir_.Path() + "/weston.log";
    const std::vector<std::string> argv = {
        "weston", "--backend=headless-backend.so", "--use-gl", std::string("--socket=") + socketName,
        "--width=" + std::to_string(width), "--height=" + std::to_string(height), "--scale=" + std::to_string(scale),
        // --debug lets weston-screenshooter read the output back.
        "--idle-time=0", "--no-config", "--debug"};
    std::vector<char*> args;
    // The pointers lead into argv's strings, so argv must stay alive and unchanged until execvp.
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);

    pid_ = fork();
    if (pid_ == 0) {
        const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, STDIN_FILENO);
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        // Headless whatever the test runs under: no X or outer Wayland.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("WAYLAND_SOCKET");
        // Set in the child, so the test process keeps its own environment.
        setenv("XDG_RUNTIME_DIR", runtimeDir_.Path().c_str(), 1);
        execvp(args[0], args.data());
        // Reached only when execvp fails; the parent reads 127 as weston missing. Unlike exit,
        // _exit runs no atexit handlers and flushes no stdio buffers copied from the test process.
        _exit(127);
    }

    // Ready once its socket exists; it may also give up first.
    const std::string socketPath = runtimeDir_.Path() + "/" + socketName;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // waitpid has reaped the child, so its number may be reused; clearing pid_ keeps Stop
            // from signalling another process.
            pid_ = -1;
            if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
                failure_ = "weston is not installed (scripts/install-deps.sh test installs it)";
            } else {
                failure_ = (WIFEXITED(status) ? "weston exited with status " + std::to_string(WEXITSTATUS(status))
                                              : "weston was ended by signal " + std::to_string(WTERMSIG(status))) +
                           "; the end of its log:\n" + Log();
            }
            return;
        }
        struct stat st;
        if (stat(socketPath.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    failure_ = "weston made no socket within 20 s; the end of its log:\n" + Log();
    Stop();
}

WaylandCompositor::~WaylandCompositor()
{
    Stop();
}

std::vector<std::string> WaylandCompositor::ClientEnvironment() const
{
    // The display is a bare name that clients look up in XDG_RUNTIME_DIR, so the two must be
    // passed together.
    return {"XDG_RUNTIME_DIR=" + runtimeDir_.Path(), std::string("WAYLAND_DISPLAY=") + socketName};
}

Image WaylandCompositor::Screenshot() const
{
    // The screenshooter writes a PNG named by the time into its working
    // directory; a directory of its own makes it the only file there.
    TempDir shotDir;
    int status = -1;
    // The directory arrives as $0, so the script needs no quoting of its path, and exec makes the
    // tool's exit status the shell's own.
    RunTool({"sh", "-c", "cd \"$0\" && exec weston-screenshooter", shotDir.Path()}, "", &status, 30.0,
            ClientEnvironment());
    if (status != 0) {
        return Image{};
    }
    for (const auto& entry : std::filesystem::directory_iterator(shotDir.Path())) {
        return ParsePpm(RunTool({"/usr/bin/convert", entry.path().string(), "-depth", "8", "ppm:-"}, ""));
    }
    return Image{};
}

void WaylandCompositor::Stop()
{
    // Also keeps kill from getting 0 or -1, which would signal a whole process group or every
    // process it may reach.
    if (pid_ <= 0) {
        return;
    }
    kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid_, SIGKILL);
            // Blocks until the killed child is reaped, so no zombie remains.
            waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    pid_ = -1;
}

std::string WaylandCompositor::Log() const
{
    const std::string log = ReadFile(runtimeDir_.Path() + "/weston.log");
    // Keeps the last 2000 bytes, where the reason for a failed start is likeliest: a 5000-byte log
    // is cut from offset 3000.
    return log.size() > 2000 ? log.substr(log.size() - 2000) : log;
}
