// The POSIX side of platform/OutputFile.h.
#include "platform/OutputFile.h"

#include "platform/FileCalls.h"
#include "platform/TemporaryFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/magic.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#endif

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

std::atomic<bool> namedOnly{false};

// Renames `from` to `to` only if nothing is at `to`: link(2), which every
// POSIX file system with hard links has; else renameat2's RENAME_NOREPLACE
// (Linux); else a placeholder made exclusively at `to`, then renamed over
// (a file system without hard links: the browser's).
int RenameNoReplace(const std::string& from, const std::string& to)
{
    if (link(from.c_str(), to.c_str()) == 0) {
        unlink(from.c_str());
        return 0;
    }
    if (errno == EEXIST) {
        return EEXIST;
    }
    // EMLINK: a file system without hard links that says so that way (a
    // new temporary file has one name, so never too many).
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS && errno != EXDEV && errno != EMLINK) {
        return errno;
    }
#if defined(__linux__) && defined(SYS_renameat2)
    constexpr unsigned kNoReplace = 1;  // RENAME_NOREPLACE
    if (syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), kNoReplace) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
#endif
    const int placeholder = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (placeholder < 0) {
        return errno;
    }
    close(placeholder);
    if (rename(from.c_str(), to.c_str()) != 0) {
        const int code = errno;
        unlink(to.c_str());
        return code;
    }
    return 0;
}

}  // namespace

void RemoveFileAt(const std::string& path)
{
    unlink(path.c_str());
}

int RenameOver(const std::string& from, const std::string& to)
{
    return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int LinkFile(const std::string& existing, const NativeChar* name)
{
    return link(existing.c_str(), name) == 0 ? 0 : errno;
}

std::vector<std::string> FolderNames(const std::string& dir)
{
    std::vector<std::string> names;
    DIR* folder = opendir(dir.empty() ? "." : dir.c_str());
    if (folder == nullptr) {
        return names;
    }
    while (const struct dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    closedir(folder);
    return names;
}

bool ProcessIsRunning(unsigned long pid)
{
    if (pid == 0 || pid > static_cast<unsigned long>(INT_MAX)) {
        return false;  // no process has that number (and 0 would be our group)
    }
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

int FlushFolder(const std::string& dir)
{
    const int fd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    // Some file systems cannot flush a folder (EINVAL): their names are as
    // safe as they get.
    const int code = fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    close(fd);
    return code;
}

WriteTarget InspectWriteTarget(const std::string& path)
{
    WriteTarget target;
    target.file = path;
    struct stat info;
    if (lstat(path.c_str(), &info) != 0) {
        target.error = errno;
        target.kind = errno == ENOENT ? TargetKind::Absent : TargetKind::Unknown;
        return target;
    }
    if (S_ISLNK(info.st_mode)) {
        char* resolved = realpath(path.c_str(), nullptr);
        if (resolved == nullptr) {
            target.error = errno;
            target.kind = errno == ENOENT ? TargetKind::DanglingLink : TargetKind::Unknown;
            return target;
        }
        target.file = resolved;
        std::free(resolved);
        if (stat(target.file.c_str(), &info) != 0) {
            target.error = errno;
            target.kind = TargetKind::Unknown;
            return target;
        }
    }
    if (S_ISREG(info.st_mode)) {
        target.kind = TargetKind::Regular;
        target.mode = static_cast<unsigned>(info.st_mode & 07777);
        target.device = static_cast<uint64_t>(info.st_dev);
        target.inode = static_cast<uint64_t>(info.st_ino);
        target.links = static_cast<uint64_t>(info.st_nlink);
    } else if (S_ISDIR(info.st_mode)) {
        target.kind = TargetKind::Directory;
        target.links = static_cast<uint64_t>(info.st_nlink);
    } else if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) {
        target.kind = TargetKind::Device;
    } else if (S_ISFIFO(info.st_mode)) {
        target.kind = TargetKind::Fifo;
    } else {
        target.kind = TargetKind::Socket;
    }
    return target;
}

int MakeFolder(const std::string& path)
{
    return mkdir(path.c_str(), 0777) == 0 ? 0 : errno;
}

void RemoveFolder(const std::string& path)
{
    rmdir(path.c_str());
}

void UseNamedTemporaryFiles(bool named)
{
    namedOnly = named;
}

int PendingFile::Create(const std::string& dir)
{
    Discard();
    dir_ = dir;
#ifdef O_TMPFILE
    if (!namedOnly) {
        // Older kernels and some file systems do not have unnamed files; and
        // where one cannot be made the named file's error is the one that
        // says why (EPERM for an unnamed file in a removed folder, ENOENT
        // for a named one).
        fd_ = open(dir.empty() ? "." : dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        // A system that knows the flag but not the unnamed file opens the
        // folder itself (the browser's): a named file, then.
        struct stat opened;
        if (fd_ >= 0 && (fstat(fd_, &opened) != 0 || !S_ISREG(opened.st_mode))) {
            close(fd_);
            fd_ = -1;
        }
    }
#endif
    if (fd_ < 0) {
        const int code = CreateUnderTemporaryName(
            dir,
            [this](const char* path) {
                fd_ = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                return fd_ >= 0 ? 0 : errno;
            },
            &temp_, &slot_);
        if (code != 0) {
            return code;
        }
    }
    stream_ = fdopen(fd_, "wb");
    if (stream_ == nullptr) {
        const int code = errno;
        close(fd_);
        fd_ = -1;
        Discard();
        return code;
    }
    return 0;
}

int PendingFile::SetMode(unsigned mode)
{
    return fchmod(fd_, static_cast<mode_t>(mode)) == 0 ? 0 : errno;
}

int PendingFile::Finish()
{
    errno = 0;
    if (std::fflush(stream_) != 0 || std::ferror(stream_) != 0) {
        return errno != 0 ? errno : EIO;
    }
#if defined(__linux__)
    // Only started here: SyncData waits. Advisory, so a failure is no error.
    sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
    struct statfs system;
    syncCanWait_ = fstatfs(fd_, &system) != 0 ||
                   (system.f_type != static_cast<decltype(system.f_type)>(TMPFS_MAGIC) &&
                    system.f_type != static_cast<decltype(system.f_type)>(RAMFS_MAGIC));
#else
    syncCanWait_ = true;
#endif
    struct stat status;
    if (fstat(fd_, &status) != 0) {
        return errno;
    }
    device_ = static_cast<uint64_t>(status.st_dev);
    inode_ = static_cast<uint64_t>(status.st_ino);
    return 0;
}

int PendingFile::SyncData()
{
    // The data, not the times: the name the file gets next is flushed with
    // its folder.
#if defined(__linux__)
    return fdatasync(fd_) == 0 ? 0 : errno;
#else
    return fsync(fd_) == 0 ? 0 : errno;
#endif
}

int PendingFile::NameIt()
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    return CreateUnderTemporaryName(
        dir_,
        [&self](const char* path) {
            return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path, AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
        },
        &temp_, &slot_);
}

int PendingFile::ClaimName(const std::string& path)
{
    int result = 0;
    if (temp_.empty()) {
        // Unnamed: linkat gives it the name whole, or fails if it is taken.
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        result = linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
    } else {
        result = RenameNoReplace(temp_, path);
        if (result == 0) {
            temp_.clear();
            UnregisterTemporary(&slot_);
        }
    }
    if (result == 0) {
        final_ = path;
        claimed_ = true;
    }
    return result;
}


