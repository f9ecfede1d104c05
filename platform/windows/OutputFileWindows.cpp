// The Windows side of platform/OutputFile.h.
#include "platform/OutputFile.h"

#include "platform/FileCalls.h"
#include "platform/TemporaryFiles.h"
#include "platform/windows/WideText.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <vector>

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
    case ERROR_INVALID_FUNCTION:  // FAT's answer to a hard link
    case ERROR_NOT_SUPPORTED:
        return EOPNOTSUPP;
    case ERROR_TOO_MANY_LINKS:
        return EMLINK;
    default:
        return EIO;
    }
}

int LastErrno()
{
    return ErrnoOf(GetLastError());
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

// A read-only file (SetMode) loses that first, as Windows refuses to delete
// it otherwise.
void RemoveFileAt(const std::string& path)
{
    const WidePath wide(path);
    if (wide.Ok() && !DeleteFileW(wide.Get())) {
        SetFileAttributesW(wide.Get(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(wide.Get());
    }
}

int RenameOver(const std::string& from, const std::string& to)
{
    return Move(from, to, MOVEFILE_REPLACE_EXISTING);
}

int LinkFile(const std::string& existing, const NativeChar* name)
{
    const WidePath wide(existing);
    if (!wide.Ok()) {
        return EINVAL;
    }
    return CreateHardLinkW(name, wide.Get(), nullptr) ? 0 : LastErrno();
}

std::vector<std::string> FolderNames(const std::string& dir)
{
    std::vector<std::string> names;
    const WidePath pattern((dir.empty() ? std::string(".") : dir) + "/*");
    WIN32_FIND_DATAW entry;
    const HANDLE find = pattern.Ok() ? FindFirstFileW(pattern.Get(), &entry) : INVALID_HANDLE_VALUE;
    if (find == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        const std::string name = Utf8(entry.cFileName);
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    } while (FindNextFileW(find, &entry));
    FindClose(find);
    return names;
}

bool ProcessIsRunning(unsigned long pid)
{
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr) {
        return GetLastError() == ERROR_ACCESS_DENIED;  // someone else's
    }
    DWORD status = 0;
    const bool running = GetExitCodeProcess(process, &status) && status == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

int FlushFolder(const std::string&)
{
    return 0;  // every move is made with MOVEFILE_WRITE_THROUGH
}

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
        target.links = 1;  // a folder in use cannot be removed on Windows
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
        target.links = info.nNumberOfLinks;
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

int PendingFile::Create(const std::string& dir)
{
    Discard();
    dir_ = dir;
    HANDLE h = INVALID_HANDLE_VALUE;
    const int code = CreateUnderTemporaryName(
        dir,
        [&h](const wchar_t* path) {
            // Shared for deleting: a claim or Undo never waits on our own handle.
            h = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
            return h != INVALID_HANDLE_VALUE ? 0 : LastErrno();
        },
        &temp_, &slot_);
    if (code != 0) {
        return code;
    }
    fd_ = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_WRONLY | _O_BINARY);
    if (fd_ < 0) {
        const int failure = errno;
        CloseHandle(h);
        Discard();
        return failure;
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
    // The data on the disk before the write-through move names the file.
    const HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd_));
    BY_HANDLE_FILE_INFORMATION info;
    if (code == 0 && (!FlushFileBuffers(h) || !GetFileInformationByHandle(h, &info))) {
        code = LastErrno();
    }
    if (code == 0) {
        device_ = info.dwVolumeSerialNumber;
        inode_ = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    }
    errno = 0;
    if (std::fclose(stream_) != 0 && code == 0) {
        code = errno != 0 ? errno : EIO;
    }
    stream_ = nullptr;
    fd_ = -1;
    return code;
}

int PendingFile::SyncData()
{
    return 0;  // Finish flushed the data before it closed the file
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
        UnregisterTemporary(&slot_);
        final_ = path;
        claimed_ = true;
    }
    return result;
}


