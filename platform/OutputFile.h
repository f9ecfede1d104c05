#pragma once

// Writing output files (screenshots, exported meshes): a look at the target
// before writing, a file written in full before it gets its name, the
// exclusive claim of a new name, the replacement of an existing file, and no
// temporary file left behind when SIGINT or SIGTERM ends the run. Paths are
// UTF-8.

#include <cstdint>
#include <cstdio>
#include <string>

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
    uint64_t links = 0;        // Regular or Directory: its names (0: a folder removed while in use)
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
    // Flushes the stream, and starts writing the data out to the disk, so
    // that several files' writes overlap (on Windows it flushes the data,
    // FlushFileBuffers, and closes the file: nothing writes after Finish);
    // 0 or the errno of the first failed write.
    int Finish();
    // Waits until the file's data are on the disk (fdatasync), as they must
    // be before the file gets its name, so that a power cut never leaves
    // the name with less; 0 or errno. (Nothing to wait for on Windows.)
    int SyncData();
    // Whether SyncData can wait for a disk, known after Finish: not where
    // the file's data live only in memory (tmpfs, ramfs), nor on Windows,
    // where Finish flushed them.
    bool SyncCanWait() const { return syncCanWait_; }
    // Gives the file the name `path` (in the folder of Create) only if
    // nothing has that name: 0, EEXIST when something has, or errno.
    int ClaimName(const std::string& path);
    // Keeps the file now at `path` (in the folder of Create) for Undo, under
    // a temporary name, until this object goes: a second name (a hard link)
    // where the file system has them; where it has none (FAT: EPERM, or
    // EMLINK at the link limit) the file itself is moved aside by Replace.
    // 0, or errno with nothing changed (the file cannot be kept).
    int KeepPrevious(const std::string& path);
    // Replaces the file at `path` (in the folder of Create); 0 or errno,
    // with the old file still at `path`. In one step, unless KeepPrevious
    // could only move the old file aside: then `path` is missing between
    // the two moves, which is why NameTogether holds the ending signals and
    // keeps an undo record while names change.
    int Replace(const std::string& path);
    // Undoes ClaimName or Replace: the claimed name is removed, the replaced
    // file put back when it was kept.
    void Undo();

    // The kept file's temporary name, "" when none is kept.
    const std::string& KeptName() const { return kept_; }
    // Whether Replace will move the old file aside (no second name for it).
    bool KeptAside() const { return keptAside_; }
    // The file's identity, as FileStamp gives it, after Finish.
    uint64_t Device() const { return device_; }
    uint64_t Inode() const { return inode_; }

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
    bool syncCanWait_ = false;
    int keptSlot_ = -1;
    bool keptAside_ = false;  // kept_ is not made yet: Replace moves the old file there
    uint64_t device_ = 0;
    uint64_t inode_ = 0;
};

// Flushes the folder `dir` ("" for the working directory), so that the
// names given in it survive a power cut; 0 or errno. (A no-op on Windows,
// whose moves are written through.)
int FlushFolder(const std::string& dir);

// For tests of the systems without unnamed files: true makes every new
// PendingFile take a temporary name, as there.
void UseNamedTemporaryFiles(bool named);
