#include "shaders/ShaderFileWatch.h"

#include "shaders/GlShaderMgr.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Fills in a stamp from a status already read.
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

}  // namespace

bool FileStamp::operator==(const FileStamp& o) const
{
    return present == o.present && regular == o.regular && device == o.device && inode == o.inode &&
           size == o.size && modifiedSeconds == o.modifiedSeconds && modifiedNanoseconds == o.modifiedNanoseconds &&
           changedSeconds == o.changedSeconds && changedNanoseconds == o.changedNanoseconds;
}

FileStamp StampOf(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? StampFrom(status) : FileStamp();
}

ShaderFileWatch::ShaderFileWatch(std::string path, double now)
    : path_(std::move(path)), nextCheck_(now + kCheckInterval), reported_(StampOf(path_))
{
    hasContent_ = ReadContent(content_);
}

bool ShaderFileWatch::Poll(double now)
{
    if (now < nextCheck_) {
        return false;
    }
    nextCheck_ = now + kCheckInterval;

    const FileStamp stamp = StampOf(path_);
    if (stamp == reported_) {
        hasCandidate_ = false;
        return false;
    }
    if (!hasCandidate_ || stamp != candidate_) {
        // Seen for the first time: wait one check for the writer to finish.
        candidate_ = stamp;
        hasCandidate_ = true;
        return false;
    }
    hasCandidate_ = false;
    reported_ = stamp;

    std::string content;
    const bool readable = ReadContent(content);
    if (readable && hasContent_ && content == content_) {
        return false;  // touched, or saved unchanged
    }
    if (!readable && !hasContent_) {
        return false;  // still nothing to build from
    }
    hasContent_ = readable;
    content_.swap(content);
    return true;
}

bool ShaderFileWatch::ReadContent(std::string& content) const
{
    // Opened without blocking, so that a FIFO put in the file's place cannot
    // hang the frame loop, then checked on the descriptor itself: only a
    // regular file within the reader's bound is read.
    const int fd = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat status;
    bool ok = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
              static_cast<uint64_t>(status.st_size) <= GlShaderMgr::kMaxSourceBytes;
    if (ok) {
        content.resize(static_cast<size_t>(status.st_size));
        size_t done = 0;
        while (done < content.size()) {
            const ssize_t n = read(fd, &content[done], content.size() - done);
            if (n <= 0) {
                ok = n == 0;  // the file shrank while being read: keep what is there
                break;
            }
            done += static_cast<size_t>(n);
        }
        content.resize(done);
    }
    close(fd);
    return ok;
}
