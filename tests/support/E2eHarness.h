#pragma once

#include "tests/support/TempDir.h"
#include "tests/support/TestImage.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// End-to-end harness: runs the real lumivex binary on a private virtual X
// server, in a temporary working directory, types keys at its window, takes
// screenshots and collects its console output and exit status. Every wait is
// bounded; whatever is still running when a harness object dies is killed.

// The rows of the top band (the first kBannerBand) where the error banner
// is drawn; everything below it is the scene's and the panel's.
constexpr int kBannerBand = 90;

// What a finished run left behind.
struct RunResult {
    bool exited = false;    // ended by itself (not killed by the harness)
    int exitStatus = -1;    // as the shell sees it, when exited
    int signal = 0;         // terminating signal, if any
    std::string out;        // everything written to standard output
    std::string err;        // everything written to standard error
};

// Expects a run that exited by itself with status 0, no GL error on its
// console and nothing on its standard error.
void ExpectCleanExit(const RunResult& result);

// A private Xvfb, started on the first free display number.
class VirtualDisplay {
public:
    VirtualDisplay(int width = 1280, int height = 1024);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool Ok() const { return !name_.empty(); }
    const std::string& Name() const { return name_; }  // ":N"

private:
    int pid_ = -1;
    std::string name_;
};

// How the shader file is laid out in the run's working directory.
enum class ShaderFile { Shipped, None, Custom };

class LumivexRun {
public:
    // Makes the working directory. With ShaderFile::Custom, `customGlsl` is
    // written as "Lumivex.glsl".
    explicit LumivexRun(ShaderFile shaders = ShaderFile::Shipped, const std::string& customGlsl = "");
    ~LumivexRun();
    LumivexRun(const LumivexRun&) = delete;
    LumivexRun& operator=(const LumivexRun&) = delete;

    // Runs `command` followed by the program's arguments instead of the
    // Linux binary, e.g. {"wine", "lumivex.exe"}; argv[0] is looked up in PATH.
    void UseCommand(std::vector<std::string> command) { command_ = std::move(command); }
    // Starts the binary on `display` (empty: with no DISPLAY at all) with
    // the arguments `args`, in the working directory or in its subfolder
    // `workSubdir`, which must exist; WAYLAND_DISPLAY is unset unless
    // `environment` ("NAME=value" entries, set last) says otherwise. After
    // Wait, Start runs the program again in the same working directory.
    void Start(const std::string& display, const std::vector<std::string>& args = {},
               const std::string& workSubdir = "", const std::vector<std::string>& environment = {});
    // Whether the program is still running (it is reaped if it has ended).
    bool Running();
    // Waits until the program's window is mapped; false after `seconds`.
    bool WaitForWindow(double seconds = 30.0);
    // Focuses the window and types the keys (xdotool key names, e.g. "W",
    // "shift+m", "Escape") `delayMs` apart, then lets frames draw for
    // `settleMs`.
    void Keys(const std::vector<std::string>& keys, int settleMs = 300, int delayMs = 30);
    void Resize(int width, int height, int settleMs = 500);
    // Runs xdotool with `args` on the run's display (e.g. {"mousemove",
    // "--window", WindowId(), "10", "20"}), then lets frames draw for
    // `settleMs`.
    void Xdotool(const std::vector<std::string>& args, int settleMs = 300);
    Image Screenshot();
    // Sends the program the signal `signalNumber`.
    void Signal(int signalNumber);
    // Waits until the program holds a file open whose path (as
    // /proc/PID/fd shows it) starts with `prefix`; false after `seconds`.
    bool WaitForOpenFile(const std::string& prefix, double seconds = 30.0);
    // Waits for the program to end by itself, killing it after `seconds`.
    RunResult Wait(double seconds = 20.0);

    const std::string& WorkDir() const { return workDir_.Path(); }
    const std::string& WindowId() const { return windowId_; }

private:
    std::string Tool(const std::vector<std::string>& argv, int* status = nullptr) const;

    TempDir workDir_;
    std::vector<std::string> command_;  // empty: the Linux binary
    std::string display_;
    std::string windowId_;
    int pid_ = -1;
    bool finished_ = false;        // reaped
    bool exitedByItself_ = false;  // reaped without being killed
    int waitStatus_ = 0;
};

// Runs argv (argv[0] looked up in PATH) with DISPLAY set to `display` (unset
// when empty) and `environment` as in LumivexRun::Start, returns its
// standard output; the exit status goes to *status.
std::string RunTool(const std::vector<std::string>& argv, const std::string& display,
                    int* status = nullptr, double timeoutSeconds = 30.0,
                    const std::vector<std::string>& environment = {});

