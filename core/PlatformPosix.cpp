#include "core/Platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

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

FileRead ReadRegularFile(const std::string& path, uint64_t maxBytes, std::string& content)
{
    content.clear();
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
    // Read until the end rather than for the size stat gave: a file may grow
    // while read, and /proc's files say 0 (and some read only in whole
    // records, so reads ask for 64 KiB multiples). Bytes beyond the bound
    // tell a file that is cut off from one that just fits.
    const uint64_t chunk = uint64_t{1} << 16;
    const uint64_t capacity = maxBytes + chunk;
    uint64_t done = 0;
    content.resize(static_cast<size_t>(
        std::min(std::max(static_cast<uint64_t>(status.st_size) + 1, chunk), capacity)));
    for (;;) {
        if (done > maxBytes) {
            content.resize(done);
            return FileRead::kCutOff;
        }
        if (done == content.size()) {
            content.resize(static_cast<size_t>(std::min(2 * done, capacity)));
        }
        const ssize_t n = read(fd.Get(), &content[done], content.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            content.resize(done);
            return FileRead::kReadError;
        }
        if (n == 0) {
            break;
        }
        done += static_cast<uint64_t>(n);
    }
    content.resize(done);
    return FileRead::kOk;
}
