// The Windows side of platform/FileReading.h.
#include "platform/FileReading.h"
#include "platform/windows/WideText.h"

#include <vector>

namespace {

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
