// The Windows hooks of platform/TemporaryFiles.h.
#include "platform/TemporaryFiles.h"
#include "platform/windows/WindowsHeaders.h"

#include <cerrno>
#include <csignal>

int ToNativePath(const std::string& path, NativeChar* out, size_t capacity)
{
    out[0] = L'\0';
    if (path.empty()) {
        return 0;
    }
    const int length = static_cast<int>(path.size());
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), length, nullptr, 0);
    if (n <= 0) {
        return EINVAL;
    }
    if (static_cast<size_t>(n) >= capacity) {
        return ENAMETOOLONG;
    }
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), length, out, n);
    out[n] = L'\0';
    return 0;
}

void RemoveNativeFile(const NativeChar* path)
{
    DeleteFileW(path);
}

// The C run-time's signal(), not a console control handler of our own: the
// run-time already turns Ctrl-C into SIGINT and Ctrl-Break into SIGBREAK,
// keeps the one-handler-per-signal rule of the POSIX side (an ignored or
// foreign handler stays), and raise() then ends the run as it would have.
// The handler runs on the thread the console starts for the event, so
// DeleteFileW is safe there. Closing the console window is no signal and
// leaves a temporary, as a kill -9 does on Linux.
void InstallEndingSignalHandlers(void (*handler)(int))
{
    for (int signalNumber : {SIGINT, SIGTERM, SIGBREAK}) {
        const auto old = std::signal(signalNumber, handler);
        if (old != SIG_DFL && old != SIG_ERR) {
            std::signal(signalNumber, old);  // someone else's, or ignored: kept
        }
    }
}

unsigned long ThisProcessId()
{
    return GetCurrentProcessId();
}

void KeepEndingSignalHandler(int signalNumber, void (*handler)(int))
{
    std::signal(signalNumber, handler);  // the run-time put back SIG_DFL before calling it
}
