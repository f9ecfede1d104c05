#include "core/Platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/syscall.h>
#endif

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

FileStamp StampFrom(const struct stat& status)
{
    FileStamp stamp;
    stamp.present = true;
    stamp.regular = S_ISREG(status.st_mode);
    stamp.device = static_cast<uint64_t>(status.st_dev);
    stamp.inode = static_cast<uint64_t>(status.st_ino);
    stamp.size = static_cast<int64_t>(status.st_size);
#ifdef __APPLE__
    stamp.modifiedSeconds = status.st_mtimespec.tv_sec;
    stamp.modifiedNanoseconds = status.st_mtimespec.tv_nsec;
    stamp.changedSeconds = status.st_ctimespec.tv_sec;
    stamp.changedNanoseconds = status.st_ctimespec.tv_nsec;
#else
    stamp.modifiedSeconds = status.st_mtim.tv_sec;
    stamp.modifiedNanoseconds = status.st_mtim.tv_nsec;
    stamp.changedSeconds = status.st_ctim.tv_sec;
    stamp.changedNanoseconds = status.st_ctim.tv_nsec;
#endif
    return stamp;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

bool FileStamp::operator==(const FileStamp& o) const
{
    return present == o.present && regular == o.regular && device == o.device && inode == o.inode &&
           size == o.size && modifiedSeconds == o.modifiedSeconds && modifiedNanoseconds == o.modifiedNanoseconds &&
           changedSeconds == o.changedSeconds && changedNanoseconds == o.changedNanoseconds;
}

FileStamp FileStampOf(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? StampFrom(status) : FileStamp();
}

FileRead ReadRegularFile(const std::string& path, uint64_t maxBytes,
                         const std::function<void(std::string_view chunk)>& consume)
{
    const Descriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) {
        return FileRead::kCannotOpen;
    }
    struct stat status;
    if (fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return FileRead::kCannotOpen;
    }
    if (static_cast<uint64_t>(status.st_size) > maxBytes) {
        return FileRead::kTooLarge;
    }
    // 64 KiB: large enough for the read calls not to count, small enough to
    // stay in cache while the caller goes through it; some /proc files read
    // only in whole records of a power-of-two size.
    std::vector<char> chunk(size_t{1} << 16);
    uint64_t total = 0;
    for (;;) {
        const ssize_t n = read(fd.Get(), chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return FileRead::kReadError;
        }
        if (n == 0) {
            return FileRead::kOk;
        }
        total += static_cast<uint64_t>(n);
        if (total > maxBytes) {
            return FileRead::kCutOff;
        }
        consume(std::string_view(chunk.data(), static_cast<size_t>(n)));
    }
}

FileRead ReadRegularFile(const std::string& path, uint64_t maxBytes, std::string& content)
{
    content.clear();
    return ReadRegularFile(path, maxBytes, [&content](std::string_view chunk) { content.append(chunk); });
}

// ---- Writing ---------------------------------------------------------------

namespace {

std::atomic<bool> namedOnly{false};
std::atomic<unsigned> tempCounter{0};

// The named temporary files that exist now, for the signal handler. A slot
// is 0 (free), 1 (being filled) or 2 (holds a path). The handler reads only
// slots in state 2 and calls only unlink, signal and raise, which are safe
// in a handler; the paths sit in fixed buffers filled before the state says
// so.
constexpr int kSlots = 16;
struct TempSlot {
    std::atomic<int> state{0};
    char path[PATH_MAX];
};
TempSlot slots[kSlots];
std::once_flag handlersInstalled;

extern "C" void RemoveTemporariesAndStop(int signalNumber)
{
    for (TempSlot& slot : slots) {
        if (slot.state.load() == 2) {
            unlink(slot.path);
        }
    }
    // The default action, as if no handler had been there: the run ends by
    // the signal, with the exit status that gives.
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

// Only where the signal still has its default action: a run started with
// SIGINT ignored (nohup, a background job) keeps ignoring it.
void InstallHandlers()
{
    for (int signalNumber : {SIGINT, SIGTERM}) {
        struct sigaction old {};
        if (sigaction(signalNumber, nullptr, &old) == 0 && (old.sa_flags & SA_SIGINFO) == 0 &&
            old.sa_handler == SIG_DFL) {
            struct sigaction action {};
            action.sa_handler = RemoveTemporariesAndStop;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESTART;
            sigaction(signalNumber, &action, nullptr);
        }
    }
}

// A slot holding `path`, or -1 (errno set) when none is free or the path
// does not fit.
int Register(const std::string& path)
{
    if (path.size() >= PATH_MAX) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::call_once(handlersInstalled, InstallHandlers);
    for (int k = 0; k < kSlots; k++) {
        int expected = 0;
        if (slots[k].state.compare_exchange_strong(expected, 1)) {
            path.copy(slots[k].path, path.size());
            slots[k].path[path.size()] = '\0';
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
    return InFolder(dir, ".lumivex-" + std::to_string(getpid()) + "-" + std::to_string(++tempCounter) + ".tmp");
}

// Renames `from` to `to` only if nothing is at `to`: link(2), which every
// POSIX file system with hard links has; else renameat2's RENAME_NOREPLACE
// (Linux); else a placeholder made exclusively at `to`, then renamed over.
int RenameNoReplace(const std::string& from, const std::string& to)
{
    if (link(from.c_str(), to.c_str()) == 0) {
        unlink(from.c_str());
        return 0;
    }
    if (errno == EEXIST) {
        return EEXIST;
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS && errno != EXDEV) {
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
    } else if (S_ISDIR(info.st_mode)) {
        target.kind = TargetKind::Directory;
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

PendingFile::~PendingFile()
{
    Discard();
}

void PendingFile::Discard()
{
    if (stream_ != nullptr) {
        std::fclose(stream_);
        stream_ = nullptr;
        fd_ = -1;
    }
    for (std::string* name : {&temp_, &kept_}) {
        if (!name->empty()) {
            unlink(name->c_str());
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
#ifdef O_TMPFILE
    if (!namedOnly) {
        // Older kernels and some file systems do not have unnamed files; and
        // where one cannot be made the named file's error is the one that
        // says why (EPERM for an unnamed file in a removed folder, ENOENT
        // for a named one).
        fd_ = open(dir.empty() ? "." : dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    }
#endif
    while (fd_ < 0) {
        const std::string temp = TempName(dir);
        slot_ = Register(temp);
        if (slot_ < 0) {
            return errno;
        }
        fd_ = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            temp_ = temp;
        } else {
            const int code = errno;
            Unregister(&slot_);
            if (code != EEXIST) {
                return code;
            }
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
    return 0;
}

int PendingFile::NameIt()
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    for (;;) {
        const std::string temp = TempName(dir_);
        slot_ = Register(temp);
        if (slot_ < 0) {
            return errno;
        }
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temp_ = temp;
            return 0;
        }
        const int code = errno;
        Unregister(&slot_);
        if (code != EEXIST) {
            return code;
        }
    }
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
            Unregister(&slot_);
        }
    }
    if (result == 0) {
        final_ = path;
        claimed_ = true;
    }
    return result;
}

int PendingFile::Replace(const std::string& path, bool keepPrevious)
{
    if (temp_.empty()) {
        if (const int code = NameIt()) {
            return code;
        }
    }
    if (keepPrevious) {
        const std::string kept = TempName(dir_);
        keptSlot_ = Register(kept);
        if (keptSlot_ >= 0 && link(path.c_str(), kept.c_str()) == 0) {
            kept_ = kept;
        } else {
            Unregister(&keptSlot_);
        }
    }
    if (rename(temp_.c_str(), path.c_str()) != 0) {
        const int code = errno;
        if (!kept_.empty()) {
            unlink(kept_.c_str());
            kept_.clear();
        }
        Unregister(&keptSlot_);
        return code;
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
        unlink(final_.c_str());
    } else if (!kept_.empty() && rename(kept_.c_str(), final_.c_str()) == 0) {
        kept_.clear();
        Unregister(&keptSlot_);
    }
    final_.clear();
    claimed_ = false;
}
