// The POSIX hooks of platform/TemporaryFiles.h.
#include "platform/TemporaryFiles.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

int ToNativePath(const std::string& path, NativeChar* out, size_t capacity)
{
    if (path.size() >= capacity) {
        return ENAMETOOLONG;
    }
    path.copy(out, path.size());
    out[path.size()] = '\0';
    return 0;
}

void RemoveNativeFile(const NativeChar* path)
{
    unlink(path);
}

// Only where the signal still has its default action: a run started with
// SIGINT ignored (nohup, a background job) keeps ignoring it.
void InstallEndingSignalHandlers(void (*handler)(int))
{
    for (int signalNumber : {SIGINT, SIGTERM}) {
        struct sigaction old {};
        if (sigaction(signalNumber, nullptr, &old) == 0 && (old.sa_flags & SA_SIGINFO) == 0 &&
            old.sa_handler == SIG_DFL) {
            struct sigaction action {};
            action.sa_handler = handler;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESTART;
            sigaction(signalNumber, &action, nullptr);
        }
    }
}

unsigned long ThisProcessId()
{
    return static_cast<unsigned long>(getpid());
}

void KeepEndingSignalHandler(int, void (*)(int))
{
    // sigaction's handler stays installed.
}
