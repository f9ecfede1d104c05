#pragma once

// What Lumivex asks of the operating system, behind one small contract so
// that the rest of the code names no system call. Paths are UTF-8.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

// ---- Reading ---------------------------------------------------------------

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

// ---- Writing ---------------------------------------------------------------
// What the output files (screenshots, exported meshes) need: a look at the
// target before writing, a file written in full before it gets its name,
// the exclusive claim of a new name, the replacement of an existing file,
// and no temporary file left behind when SIGINT or SIGTERM ends the run.

// What a path names, as a writer about to write there sees it.
enum class TargetKind {
    Absent,        // nothing: a new file can be made
    Regular,       // a regular file, or a symbolic link to one
    Directory,
    Device,        // a character or block device
    Fifo,
    Socket,
    DanglingLink,  // a symbolic link to nothing
    Unknown,       // could not be looked at; see `error`
};

struct WriteTarget {
    TargetKind kind = TargetKind::Unknown;
    int error = 0;             // errno when Unknown
    std::string file;          // where to write: the path, or for a link the file it names (resolved)
    unsigned mode = 0;         // Regular: the permission bits (07777)
    uint64_t device = 0;       // Regular: the file's identity, as in FileStamp
    uint64_t inode = 0;
};

// Looks at `path` without opening it; a symbolic link is followed to the
// file it names.
WriteTarget InspectWriteTarget(const std::string& path);

// Makes the folder `path` (its parent must exist); 0 or errno.
int MakeFolder(const std::string& path);
// Removes the empty folder `path`.
void RemoveFolder(const std::string& path);

// A new file being written in a folder, nameless to everyone else until it
// is given its final name. Where the system has unnamed files (Linux's
// O_TMPFILE) it has no name at all while it is written; elsewhere it has a
// temporary name of this process (".lumivex-PID-N.tmp", whatever the final
// name's length) that is removed if SIGINT or SIGTERM arrives, before the
// signal ends the program as it would have without this. A named temporary
// also exists for a moment while an existing file is replaced. Dropping the
// object without a final name leaves nothing behind.
class PendingFile {
public:
    PendingFile() = default;
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Opens the new file in the folder `dir` ("" for the working
    // directory); 0 or errno.
    int Create(const std::string& dir);
    // The stream to write, binary and buffered; valid after Create.
    FILE* Stream() const { return stream_; }
    // Gives the file the permission bits `mode` (a replaced file's, so that
    // a private file stays private); 0 or errno.
    int SetMode(unsigned mode);
    // Flushes the stream; 0 or the errno of the first failed write.
    int Finish();
    // Gives the file the name `path` (in the folder of Create) only if
    // nothing has that name: 0, EEXIST when something has, or errno.
    int ClaimName(const std::string& path);
    // Replaces the file at `path` (in the folder of Create) in one step;
    // 0 or errno. With `keepPrevious`, the file replaced stays under a
    // temporary name (where the file system has hard links) until this
    // object goes, so that Undo can put it back.
    int Replace(const std::string& path, bool keepPrevious = false);
    // Undoes ClaimName or Replace: the claimed name is removed, the replaced
    // file put back when it was kept.
    void Undo();

private:
    int NameIt();  // a temporary name for an unnamed file
    void Discard();

    int fd_ = -1;
    FILE* stream_ = nullptr;
    std::string dir_;
    std::string temp_;   // the temporary name; empty while unnamed or once named
    int slot_ = -1;      // its place in the list the signal handler removes
    std::string final_;  // the name given, once given
    bool claimed_ = false;
    std::string kept_;   // the replaced file, kept for Undo
    int keptSlot_ = -1;
};

// For tests of the systems without unnamed files: true makes every new
// PendingFile take a temporary name, as there.
void UseNamedTemporaryFiles(bool named);
