#include "platform/TemporaryFiles.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>

namespace {

// A slot is 0 (free), 1 (being filled) or 2 (holds a path). The handler
// reads only slots in state 2, whose paths sit in fixed buffers filled
// before the state says so, and makes only the calls safe in a handler: the
// system's delete call, signal and raise. Lock-free atomics, so that a
// handler that interrupts a registration in the same thread never waits.
struct TemporarySlot {
    std::atomic<int> state{0};
    NativeChar path[kSlotPath];
};
static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the slots' states");

TemporarySlot slots[kTemporarySlots];
std::once_flag handlersInstalled;
std::atomic<unsigned> temporaryCounter{0};

// 0: no hold; -1: held, no signal yet; a signal number: held, and that
// signal came (the first one counts).
std::atomic<int> holdState{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the hold");

extern "C" void RemoveTemporariesAndStop(int signalNumber);

extern "C" void OnEndingSignal(int signalNumber)
{
    int expected = -1;
    if (holdState.compare_exchange_strong(expected, signalNumber) || expected > 0) {
        KeepEndingSignalHandler(signalNumber, OnEndingSignal);
        return;  // acted on when the hold ends
    }
    RemoveTemporariesAndStop(signalNumber);
}

extern "C" void RemoveTemporariesAndStop(int signalNumber)
{
    for (TemporarySlot& slot : slots) {
        if (slot.state.load() == 2) {
            RemoveNativeFile(slot.path);
        }
    }
    // The default action, as if no handler had been there: the run ends by
    // the signal, with the exit status that gives.
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

void InstallHandlers()
{
    InstallEndingSignalHandlers(OnEndingSignal);
}

}  // namespace

int RegisterTemporary(const std::string& path)
{
    std::call_once(handlersInstalled, InstallHandlers);
    for (int k = 0; k < kTemporarySlots; k++) {
        int expected = 0;
        if (slots[k].state.compare_exchange_strong(expected, 1)) {
            if (const int code = ToNativePath(path, slots[k].path, kSlotPath)) {
                slots[k].state.store(0);
                errno = code;
                return -1;
            }
            slots[k].state.store(2);
            return k;
        }
    }
    errno = EMFILE;
    return -1;
}

void UnregisterTemporary(int* slot)
{
    if (*slot >= 0) {
        slots[*slot].state.store(0);
        *slot = -1;
    }
}

const NativeChar* TemporaryPath(int slot)
{
    return slots[slot].path;
}

EndingSignalsHeld::EndingSignalsHeld()
{
    std::call_once(handlersInstalled, InstallHandlers);
    int expected = 0;
    holding_ = holdState.compare_exchange_strong(expected, -1);
}

EndingSignalsHeld::~EndingSignalsHeld()
{
    if (holding_) {
        const int pending = holdState.exchange(0);
        if (pending > 0) {
            RemoveTemporariesAndStop(pending);
        }
    }
}

std::string TemporaryName(const std::string& dir, const char* suffix)
{
    const std::string name =
        ".lumivex-" + std::to_string(ThisProcessId()) + "-" + std::to_string(++temporaryCounter) + suffix;
    return dir.empty() ? name : dir + "/" + name;
}

int CreateUnderTemporaryName(const std::string& dir, const std::function<int(const NativeChar* path)>& create,
                             std::string* name, int* slot)
{
    for (;;) {
        const std::string temporary = TemporaryName(dir);
        *slot = RegisterTemporary(temporary);
        if (*slot < 0) {
            return errno;
        }
        const int code = create(TemporaryPath(*slot));
        if (code == 0) {
            *name = temporary;
            return 0;
        }
        UnregisterTemporary(slot);
        if (code != EEXIST) {
            return code;
        }
    }
}
