#pragma once

// Reading files and their stamps: the bounded read of a regular file (the
// shader file) and what the file system says of a path, enough to tell one
// save from the next. Paths are UTF-8.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// What the file system says of a path: enough to tell one save from the
// next, also two saves within a second that keep the size (nanosecond times)
// and a rename over the file (another inode).
struct FileStamp {
    bool present = false;  // false: missing or unreadable status
    bool regular = false;  // a regular file, the only kind that is read
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;
    int64_t changedSeconds = 0;
    int64_t changedNanoseconds = 0;

    bool operator==(const FileStamp& other) const;
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// The stamp of `path` (symbolic links followed); an empty stamp when the
// path is missing or its status cannot be read.
FileStamp FileStampOf(const std::string& path);

enum class FileRead {
    kOk,          // `content` holds the whole file
    kCannotOpen,  // missing, unreadable, or anything but a regular file
    kTooLarge,    // its size is above the bound: nothing was read
    kCutOff,      // it gave more than the bound while read (grew, or says size 0 like /proc files)
    kReadError,   // a read failed part-way
    kBusy,        // Windows: another program holds it open and shares no reading; may do later
};

// Reads the regular file `path` from the start, handing its bytes to
// `consume` in order, in chunks of at most 64 KiB, until its end or until
// more than `maxBytes` came in (the chunk that crosses the bound is not
// handed on). Opened without blocking, so that a FIFO without a writer is
// refused at once instead of holding the caller, and checked on the open
// descriptor itself, so that a device (/dev/zero never ends), a directory or
// a socket is refused too. Read to its end, not for the size it gave: a file
// may grow while read, and /proc's files say 0.
FileRead ReadRegularFile(const std::string& path, uint64_t maxBytes,
                         const std::function<void(std::string_view chunk)>& consume);

// The same, whole into `content`: the file's bytes after kOk, what was
// handed on before the failure after kCutOff and kReadError, else empty.
FileRead ReadRegularFile(const std::string& path, uint64_t maxBytes, std::string& content);
