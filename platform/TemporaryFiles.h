#pragma once

// The platform layer's own: the named temporary files of this process
// (".lumivex-PID-N.tmp"), registered so that SIGINT or SIGTERM removes them
// before it ends the run. The registry and its handler are the same on every
// system; what differs (the character type of a name, the delete call, the
// signals caught and how the handler goes in) is in the hooks at the end,
// which each system's file defines.

#include <cstddef>
#include <functional>
#include <string>

#ifdef _WIN32
using NativeChar = wchar_t;  // the wide calls' UTF-16
#else
using NativeChar = char;
#endif

// Up to this many temporaries at once (an export holds two per file, its
// new file and the old one kept), each name of up to kSlotPath - 1 units.
constexpr int kTemporarySlots = 16;
constexpr size_t kSlotPath = 4096;  // as PATH_MAX on Linux

// Registers `path`: its slot, or -1 with errno set (EINVAL: no valid name,
// ENAMETOOLONG, or EMFILE when every slot is taken). The first call installs
// the signal handler.
int RegisterTemporary(const std::string& path);
// Frees the slot `*slot` (nothing when it is -1) and sets it to -1.
void UnregisterTemporary(int* slot);
// The registered name in the system's own form, for the system's calls.
const NativeChar* TemporaryPath(int slot);

// A name no file of this process has had: ".lumivex-PID-N.tmp" (or another
// `suffix`) in `dir` ("" for the working directory), whatever the final
// name's length.
std::string TemporaryName(const std::string& dir, const char* suffix = ".tmp");

// Holds SIGINT and SIGTERM for as long as it lives: a signal that comes
// meanwhile only marks itself, and is acted on (temporaries removed, the
// run ended) when the hold ends. One hold at a time; an inner one is a
// no-op.
class EndingSignalsHeld {
public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    bool holding_ = false;
};

// Tries fresh temporary names in `dir`, each registered before `create`
// makes the file under it, until `create` gives 0 (the name is then in
// *name and its slot in *slot) or an error other than EEXIST, returned with
// nothing left registered.
int CreateUnderTemporaryName(const std::string& dir, const std::function<int(const NativeChar* path)>& create,
                             std::string* name, int* slot);

// ---- Each system's -----------------------------------------------------

// `path` in the system's form into `out` (room for `capacity` units, the
// terminating NUL included): 0, EINVAL or ENAMETOOLONG.
int ToNativePath(const std::string& path, NativeChar* out, size_t capacity);
// Removes the file `path`. Called from the signal handler, so only what is
// safe there: unlink on POSIX; on Windows the handler runs on a thread of
// its own, where DeleteFileW is safe.
void RemoveNativeFile(const NativeChar* path);
// Installs `handler` for the signals that end a run at the user's request,
// leaving those whose action is not the default one (ignored, or someone
// else's handler) as they are.
void InstallEndingSignalHandlers(void (*handler)(int));
// Called by the handler when it returns instead of ending the run (a held
// signal): puts the handler back where the system took it away on delivery
// (Windows' C run-time does; POSIX's sigaction keeps it).
void KeepEndingSignalHandler(int signalNumber, void (*handler)(int));
// This process' number, as the names carry it.
unsigned long ThisProcessId();
