// The POSIX side of platform/FileReading.h.
#include "platform/FileReading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

// Closes the descriptor on every way out of ReadRegularFile; a copy would close the same number
// twice, so copying is deleted.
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

FileStamp FileStampOf(const std::string& path)
{
    struct stat status;
    // stat follows symbolic links, so the stamp is the target's; any failure, not just a missing
    // file, gives the default stamp.
    return stat(path.c_str(), &status) == 0 ? StampFrom(status) : FileStamp();
}

FileRead ReadRegularFile(const std::string& path, uint64_t maxBytes,
                         const std::function<void(std::string_view chunk)>& consume)
{
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang here, before the check
    // below can turn it away.
    const Descriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) {
        return FileRead::kCannotOpen;
    }
    struct stat status;
    // Asked of the open descriptor, not the path, so the file checked is the one read even if the
    // name is replaced meanwhile.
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
        // The size checked above may be out of date or, under /proc, 0, so the bytes are counted
        // too. Testing before consume keeps what it gets within maxBytes: with maxBytes 100000 and
        // full reads of a file that has grown, the first 65536 bytes are passed on, the second
        // read makes 131072 and ends in kCutOff.
        if (total > maxBytes) {
            return FileRead::kCutOff;
        }
        consume(std::string_view(chunk.data(), static_cast<size_t>(n)));
    }
}
