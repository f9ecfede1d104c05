#include "shaders/ShaderFileWatch.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace {

// Larger files are refused by the reader anyway; the watch does not hold
// their bytes.
const int64_t maxContentBytes = int64_t{256} << 20;

}  // namespace

bool FileStamp::operator==(const FileStamp& o) const
{
    return present == o.present && regular == o.regular && device == o.device && inode == o.inode &&
           size == o.size && modifiedSeconds == o.modifiedSeconds && modifiedNanoseconds == o.modifiedNanoseconds &&
           changedSeconds == o.changedSeconds && changedNanoseconds == o.changedNanoseconds;
}

FileStamp StampOf(const std::string& path)
{
    FileStamp stamp;
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        return stamp;
    }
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
    // Only a regular file is opened: opening a FIFO would block.
    const FileStamp stamp = StampOf(path_);
    if (!stamp.regular || stamp.size > maxContentBytes) {
        return false;
    }
    std::ifstream file(path_, std::ios::binary);
    if (!file) {
        return false;
    }
    content.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}
