// The Windows side of core/Platform.h. Paths are UTF-8 here as everywhere
// in Lumivex and become UTF-16 for the wide Win32 calls, the only ones that
// take every file name (the ANSI ones know only their code page).
#include "core/Platform.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cwchar>
#include <mutex>
#include <fcntl.h>
#include <io.h>
#include <vector>

namespace {

// A UTF-8 path as the NUL-terminated UTF-16 the wide calls take; Ok() is
// false when it is not valid UTF-8 (no Windows name is). Paths of up to
// 1023 UTF-16 units are converted on the stack, so that a file's stamp, taken
// every few frames, allocates nothing.
class WidePath {
public:
    explicit WidePath(const std::string& utf8)
    {
        const int length = static_cast<int>(utf8.size());
        inline_[0] = L'\0';
        if (length == 0) {
            ok_ = true;
            return;
        }
        const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, nullptr, 0);
        if (n <= 0) {
            return;
        }
        if (n >= kInline) {
            heap_.resize(static_cast<size_t>(n) + 1);
            text_ = heap_.data();
        }
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, text_, n);
        text_[n] = L'\0';
        ok_ = true;
    }
    WidePath(const WidePath&) = delete;
    WidePath& operator=(const WidePath&) = delete;
    bool Ok() const { return ok_; }
    const wchar_t* Get() const { return text_; }

private:
    static constexpr int kInline = 1024;
    wchar_t inline_[kInline];
    std::vector<wchar_t> heap_;
    wchar_t* text_ = inline_;
    bool ok_ = false;
};

std::string Utf8(const wchar_t* wide)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) {
        return std::string();
    }
    std::string utf8(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, &utf8[0], n, nullptr, nullptr);
    utf8.resize(static_cast<size_t>(n - 1));
    return utf8;
}

// A handle that closes itself.
struct Handle {
    HANDLE h = INVALID_HANDLE_VALUE;
    explicit Handle(HANDLE handle) : h(handle) {}
    ~Handle()
    {
        if (h != INVALID_HANDLE_VALUE) {
            CloseHandle(h);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool Ok() const { return h != INVALID_HANDLE_VALUE; }
};

// Every share mode: an editor that has the file open for writing, or is
// about to rename a new file over it, is never in the way of a look or a read.
const DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// FILETIME counts 100 ns steps from 1601; the stamp counts from 1970.
void SplitFileTime(LARGE_INTEGER t, int64_t& seconds, int64_t& nanoseconds)
{
    const int64_t kFrom1601To1970 = 11644473600LL * 10000000LL;
    const int64_t ticks = t.QuadPart - kFrom1601To1970;
    seconds = ticks / 10000000LL;
    nanoseconds = (ticks % 10000000LL) * 100;
    if (nanoseconds < 0) {
        seconds -= 1;
        nanoseconds += 1000000000LL;
    }
}

}  // namespace

// ---- Reading ---------------------------------------------------------------

// From the open file itself, not from its folder's entry: while an editor
// holds the file open and writes, the entry's size and time may lag behind.
// The volume and file index stand for device and inode, so a new file
// renamed over the old one (an editor's save through a temporary) is
// another stamp even with the same size and time.
FileStamp FileStampOf(const std::string& path)
{
    FileStamp stamp;
    const WidePath wide(path);
    if (!wide.Ok()) {
        return stamp;
    }
    // Attributes only: no share mode of another program's stands in the way.
    Handle file(CreateFileW(wide.Get(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    FILE_BASIC_INFO basic;
    if (!file.Ok() || !GetFileInformationByHandle(file.h, &info) ||
        !GetFileInformationByHandleEx(file.h, FileBasicInfo, &basic, sizeof basic)) {
        return stamp;
    }
    stamp.present = true;
    stamp.regular = GetFileType(file.h) == FILE_TYPE_DISK && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    stamp.device = info.dwVolumeSerialNumber;
    stamp.inode = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    stamp.size = static_cast<int64_t>((static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    SplitFileTime(basic.LastWriteTime, stamp.modifiedSeconds, stamp.modifiedNanoseconds);
    SplitFileTime(basic.ChangeTime, stamp.changedSeconds, stamp.changedNanoseconds);
    return stamp;
}

FileRead ReadRegularFile(const std::string& path, uint64_t maxBytes,
                         const std::function<void(std::string_view chunk)>& consume)
{
    const WidePath wide(path);
    if (!wide.Ok()) {
        return FileRead::kCannotOpen;
    }
    // Shared every way, so that an editor that has the file open goes on
    // writing, renaming over or deleting it. A folder does not open without
    // FILE_FLAG_BACKUP_SEMANTICS; a device or a pipe opens but is no disk file.
    const Handle file(CreateFileW(wide.Get(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Ok()) {
        return GetLastError() == ERROR_SHARING_VIOLATION ? FileRead::kBusy : FileRead::kCannotOpen;
    }
    LARGE_INTEGER size;
    if (GetFileType(file.h) != FILE_TYPE_DISK || !GetFileSizeEx(file.h, &size)) {
        return FileRead::kCannotOpen;
    }
    if (static_cast<uint64_t>(size.QuadPart) > maxBytes) {
        return FileRead::kTooLarge;
    }
    std::vector<char> chunk(size_t{1} << 16);
    uint64_t total = 0;
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(file.h, chunk.data(), static_cast<DWORD>(chunk.size()), &n, nullptr)) {
            return FileRead::kReadError;
        }
        if (n == 0) {
            return FileRead::kOk;
        }
        total += n;
        if (total > maxBytes) {
            return FileRead::kCutOff;
        }
        consume(std::string_view(chunk.data(), n));
    }
}

// ---- Program ---------------------------------------------------------------

std::vector<std::string> CommandLineArguments(int argc, char** argv)
{
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        return std::vector<std::string>(argv, argv + argc);
    }
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; i++) {
        arguments.push_back(Utf8(wide[i]));
    }
    LocalFree(wide);
    return arguments;
}

void LineBufferStandardOutput()
{
    setvbuf(stdout, nullptr, _IONBF, 0);
}

// ---- Writing ---------------------------------------------------------------

namespace {

// errno for what Win32 said, for the messages the writers print.
int ErrnoOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EBUSY;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        return EINVAL;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_DIR_NOT_EMPTY:
        return ENOTEMPTY;
    default:
        return EIO;
    }
}

int LastErrno()
{
    return ErrnoOf(GetLastError());
}

std::atomic<unsigned> tempCounter{0};

// The named temporary files that exist now, for the SIGINT and SIGTERM
// handler: a slot is 0 (free), 1 (being filled) or 2 (holds a path), and the
// handler reads only slots in state 2, from fixed buffers filled before.
constexpr int kSlots = 16;
constexpr int kSlotPath = 4096;  // UTF-16 units, as PATH_MAX on Linux
struct TempSlot {
    std::atomic<int> state{0};
    wchar_t path[kSlotPath];
};
TempSlot slots[kSlots];
std::once_flag handlersInstalled;

extern "C" void RemoveTemporariesAndStop(int signalNumber)
{
    for (TempSlot& slot : slots) {
        if (slot.state.load() == 2) {
            DeleteFileW(slot.path);
        }
    }
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

// The C run-time's signal(), not a console control handler of our own: the
// run-time already turns Ctrl-C into SIGINT and Ctrl-Break into SIGBREAK,
// keeps the one-handler-per-signal rule of the POSIX side (an ignored or
// foreign handler stays), and raise() then ends the run as it would have.
// The handler runs on the thread the console starts for the event, so
// DeleteFileW is safe there. Closing the console window is no signal and
// leaves a temporary, as a kill -9 does on Linux.
void InstallHandlers()
{
    for (int signalNumber : {SIGINT, SIGTERM, SIGBREAK}) {
        const auto old = std::signal(signalNumber, RemoveTemporariesAndStop);
        if (old != SIG_DFL && old != SIG_ERR) {
            std::signal(signalNumber, old);  // someone else's, or ignored: kept
        }
    }
}

int Register(const std::string& path)
{
    const WidePath wide(path);
    if (!wide.Ok()) {
        errno = EINVAL;
        return -1;
    }
    const size_t length = std::wcslen(wide.Get());  // the signal handler takes the wide name as is
    if (length >= static_cast<size_t>(kSlotPath)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::call_once(handlersInstalled, InstallHandlers);
    for (int k = 0; k < kSlots; k++) {
        int expected = 0;
        if (slots[k].state.compare_exchange_strong(expected, 1)) {
            std::wmemcpy(slots[k].path, wide.Get(), length + 1);
            slots[k].state.store(2);
            return k;
        }
    }
    errno = EMFILE;
    return -1;
}

void Unregister(int* slot)
{
    if (*slot >= 0) {
        slots[*slot].state.store(0);
        *slot = -1;
    }
}

std::string InFolder(const std::string& dir, const std::string& name)
{
    return dir.empty() ? name : dir + "/" + name;
}

std::string TempName(const std::string& dir)
{
    return InFolder(dir, ".lumivex-" + std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(++tempCounter) + ".tmp");
}

// Removes the file `path`; a read-only one (SetMode) loses that first, as
// Windows refuses to delete it otherwise.
void RemoveFile(const std::string& path)
{
    const WidePath wide(path);
    if (wide.Ok() && !DeleteFileW(wide.Get())) {
        SetFileAttributesW(wide.Get(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(wide.Get());
    }
}

// Moves `from` to `to`; `flags` 0 fails when `to` exists, which is the
// exclusive claim of a name in one step.
int Move(const std::string& from, const std::string& to, DWORD flags)
{
    const WidePath wfrom(from), wto(to);
    if (!wfrom.Ok() || !wto.Ok()) {
        return EINVAL;
    }
    if (MoveFileExW(wfrom.Get(), wto.Get(), flags | MOVEFILE_WRITE_THROUGH)) {
        return 0;
    }
    const DWORD error = GetLastError();
    // Windows refuses a folder in the way as access denied; say what it is.
    const DWORD attributes = GetFileAttributesW(wto.Get());
    if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return EISDIR;
    }
    return ErrnoOf(error);
}

// The path of the file `h` names, with '/' like every path here and without
// the "\\?\" prefix that a drive path does not need; `fallback` when Windows
// cannot say.
std::string FinalPath(HANDLE h, const std::string& fallback)
{
    std::vector<wchar_t> wide(1024);
    DWORD n = GetFinalPathNameByHandleW(h, wide.data(), static_cast<DWORD>(wide.size()), FILE_NAME_NORMALIZED);
    if (n >= wide.size()) {
        wide.resize(static_cast<size_t>(n) + 1);
        n = GetFinalPathNameByHandleW(h, wide.data(), static_cast<DWORD>(wide.size()), FILE_NAME_NORMALIZED);
    }
    if (n == 0 || n >= wide.size()) {
        return fallback;
    }
    std::string utf8 = Utf8(wide.data());
    if (utf8.size() <= 6 || utf8.compare(0, 4, "\\\\?\\") != 0 || utf8[5] != ':') {
        return fallback;  // a network path: the link itself, rather than a name the writer cannot split
    }
    utf8.erase(0, 4);
    for (char& c : utf8) {
        if (c == '\\') {
            c = '/';
        }
    }
    return utf8;
}

}  // namespace

WriteTarget InspectWriteTarget(const std::string& path)
{
    WriteTarget target;
    target.file = path;
    const WidePath wide(path);
    if (!wide.Ok()) {
        target.error = EINVAL;
        return target;
    }
    const DWORD attributes = GetFileAttributesW(wide.Get());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        target.error = ErrnoOf(error);
        target.kind = (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) ? TargetKind::Absent
                                                                                       : TargetKind::Unknown;
        // A name like NUL or CON has no attributes in a folder but is a device.
        const Handle device(CreateFileW(wide.Get(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING, 0,
                                        nullptr));
        if (device.Ok() && GetFileType(device.h) == FILE_TYPE_CHAR) {
            target.kind = TargetKind::Device;
            target.error = 0;
        }
        return target;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        target.kind = TargetKind::Directory;
        return target;
    }
    // Links are followed by the open; a link to nothing does not open.
    const Handle file(CreateFileW(wide.Get(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!file.Ok()) {
        const DWORD error = GetLastError();
        target.error = ErrnoOf(error);
        target.kind = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) && error == ERROR_FILE_NOT_FOUND
                          ? TargetKind::DanglingLink
                          : TargetKind::Unknown;
        return target;
    }
    const DWORD type = GetFileType(file.h);
    if (type == FILE_TYPE_CHAR) {
        target.kind = TargetKind::Device;
    } else if (type == FILE_TYPE_PIPE) {
        target.kind = TargetKind::Fifo;
    } else if (!GetFileInformationByHandle(file.h, &info)) {
        target.error = LastErrno();
    } else {
        target.kind = TargetKind::Regular;
        // Windows keeps no permission bits: read-only is the one attribute.
        target.mode = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
        target.device = info.dwVolumeSerialNumber;
        target.inode = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            target.file = FinalPath(file.h, path);  // the file replaced, not the link
        }
    }
    return target;
}

int MakeFolder(const std::string& path)
{
    const WidePath wide(path);
    if (!wide.Ok()) {
        return EINVAL;
    }
    return CreateDirectoryW(wide.Get(), nullptr) ? 0 : LastErrno();
}

void RemoveFolder(const std::string& path)
{
    const WidePath wide(path);
    if (wide.Ok()) {
        RemoveDirectoryW(wide.Get());
    }
}

void UseNamedTemporaryFiles(bool)
{
    // Every temporary file has a name on Windows.
}

PendingFile::~PendingFile()
{
    Discard();
}

void PendingFile::Discard()
{
    if (stream_ != nullptr) {
        std::fclose(stream_);  // closes the descriptor and the handle with it
        stream_ = nullptr;
        fd_ = -1;
    }
    for (std::string* name : {&temp_, &kept_}) {
        if (!name->empty()) {
            RemoveFile(*name);
            name->clear();
        }
    }
    Unregister(&slot_);
    Unregister(&keptSlot_);
    final_.clear();
    claimed_ = false;
}

int PendingFile::Create(const std::string& dir)
{
    Discard();
    dir_ = dir;
    for (;;) {
        const std::string temp = TempName(dir);
        slot_ = Register(temp);
        if (slot_ < 0) {
            return errno;
        }
        // Shared for deleting: a claim or Undo never waits on our own handle.
        const HANDLE h = CreateFileW(slots[slot_].path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                     CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            const int code = LastErrno();
            Unregister(&slot_);
            if (code == EEXIST) {
                continue;
            }
            return code;
        }
        temp_ = temp;
        fd_ = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_WRONLY | _O_BINARY);
        if (fd_ < 0) {
            const int code = errno;
            CloseHandle(h);
            Discard();
            return code;
        }
        break;
    }
    stream_ = _fdopen(fd_, "wb");
    if (stream_ == nullptr) {
        const int code = errno;
        _close(fd_);
        fd_ = -1;
        Discard();
        return code;
    }
    return 0;
}

int PendingFile::SetMode(unsigned mode)
{
    // Only what Windows keeps of permission bits: no write bit, read-only.
    if ((mode & 0222) != 0) {
        return 0;
    }
    const WidePath wide(temp_);
    return SetFileAttributesW(wide.Get(), FILE_ATTRIBUTE_READONLY) ? 0 : LastErrno();
}

// Closes the file too: Windows renames and replaces a file that nobody has
// open more surely than one still open, and nothing writes after Finish.
int PendingFile::Finish()
{
    if (stream_ == nullptr) {
        return EBADF;
    }
    errno = 0;
    int code = 0;
    if (std::fflush(stream_) != 0 || std::ferror(stream_) != 0) {
        code = errno != 0 ? errno : EIO;
    }
    errno = 0;
    if (std::fclose(stream_) != 0 && code == 0) {
        code = errno != 0 ? errno : EIO;
    }
    stream_ = nullptr;
    fd_ = -1;
    return code;
}

int PendingFile::NameIt()
{
    return 0;  // always named here
}

int PendingFile::ClaimName(const std::string& path)
{
    const int result = Move(temp_, path, 0);
    if (result == 0) {
        temp_.clear();
        Unregister(&slot_);
        final_ = path;
        claimed_ = true;
    }
    return result;
}

int PendingFile::Replace(const std::string& path, bool keepPrevious)
{
    if (keepPrevious) {
        // A second name for the file about to be replaced (NTFS has hard
        // links; where the volume has none, Undo cannot put it back), then
        // one move over the name: the name never goes missing in between.
        const std::string kept = TempName(dir_);
        keptSlot_ = Register(kept);
        if (keptSlot_ < 0) {
            return errno;
        }
        const WidePath wpath(path);
        if (wpath.Ok() && CreateHardLinkW(slots[keptSlot_].path, wpath.Get(), nullptr)) {
            kept_ = kept;
        } else {
            Unregister(&keptSlot_);
        }
    }
    const int result = Move(temp_, path, MOVEFILE_REPLACE_EXISTING);
    if (result != 0) {
        if (!kept_.empty()) {
            RemoveFile(kept_);
            kept_.clear();
            Unregister(&keptSlot_);
        }
        return result;
    }
    temp_.clear();
    Unregister(&slot_);
    final_ = path;
    return 0;
}

void PendingFile::Undo()
{
    if (final_.empty()) {
        return;
    }
    if (claimed_) {
        RemoveFile(final_);
    } else if (!kept_.empty() && Move(kept_, final_, MOVEFILE_REPLACE_EXISTING) == 0) {
        kept_.clear();
        Unregister(&keptSlot_);
    }
    final_.clear();
    claimed_ = false;
}
