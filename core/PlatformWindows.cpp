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

#include <cerrno>
#include <cstdio>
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

// ---- Files -----------------------------------------------------------------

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
    default:
        return EIO;
    }
}

}  // namespace

FILE* CreateNewFile(const std::string& path, int* error)
{
    const WidePath wide(path);
    if (!wide.Ok()) {
        *error = EINVAL;
        return nullptr;
    }
    // Shared for reading and deleting: it can be renamed while still open.
    const HANDLE h = CreateFileW(wide.Get(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                 CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        *error = ErrnoOf(GetLastError());
        return nullptr;
    }
    // Binary: the C run-time's text mode would write every "\n" as "\r\n".
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
        *error = errno;
        CloseHandle(h);
        DeleteFileW(wide.Get());
        return nullptr;
    }
    FILE* file = _fdopen(fd, "wb");
    if (file == nullptr) {
        *error = errno;
        _close(fd);
        DeleteFileW(wide.Get());
    }
    return file;
}

// MoveFileExW with MOVEFILE_REPLACE_EXISTING: the closest Windows has to
// rename(2) over a file; the C run-time's rename refuses an existing target.
int RenameOver(const std::string& from, const std::string& to)
{
    const WidePath wfrom(from), wto(to);
    if (!wfrom.Ok() || !wto.Ok()) {
        return EINVAL;
    }
    if (MoveFileExW(wfrom.Get(), wto.Get(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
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

void RemoveFile(const std::string& path)
{
    const WidePath wide(path);
    if (wide.Ok()) {
        DeleteFileW(wide.Get());
    }
}

unsigned long ProcessId()
{
    return GetCurrentProcessId();
}

int LookAtFolder(const std::string& path)
{
    const WidePath wide(path);
    if (!wide.Ok()) {
        return EINVAL;
    }
    const DWORD attributes = GetFileAttributesW(wide.Get());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return ErrnoOf(GetLastError());
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : -1;
}
