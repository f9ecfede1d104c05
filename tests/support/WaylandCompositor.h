#pragma once

#include "tests/support/E2eHarness.h"
#include "tests/support/TempDir.h"

#include <string>
#include <vector>

// A private Wayland compositor for end-to-end tests: weston with its headless
// back-end and GL renderer, on its own socket in its own runtime directory,
// started by the constructor and stopped by Stop or the destructor. Nothing
// of a desktop session on the machine is used or touched. Its output has the
// scale `scale` (2: a high-density screen, where a client's framebuffer is
// twice its window's size).
class WaylandCompositor {
public:
    WaylandCompositor(int width = 1024, int height = 768, int scale = 1);
    ~WaylandCompositor();
    WaylandCompositor(const WaylandCompositor&) = delete;
    WaylandCompositor& operator=(const WaylandCompositor&) = delete;

    // Whether it accepts clients; if not, Failure() says why (weston missing,
    // or its exit status and the end of its log).
    bool Ok() const { return failure_.empty(); }
    const std::string& Failure() const { return failure_; }

    // XDG_RUNTIME_DIR and WAYLAND_DISPLAY for a client, as "NAME=value".
    std::vector<std::string> ClientEnvironment() const;

    // The whole output as the compositor last drew it (weston-screenshooter);
    // empty when it could not be taken.
    Image Screenshot() const;

    // SIGTERM, then waits; SIGKILL after 10 s. Clients lose their connection.
    void Stop();

private:
    std::string Log() const;

    TempDir runtimeDir_;  // mode 0700, as Wayland wants it
    int pid_ = -1;
    std::string failure_;
};
