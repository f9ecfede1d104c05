#include "shaders/ShaderFileWatch.h"

#include "shaders/ShaderSource.h"

#include <utility>

ShaderFileWatch::ShaderFileWatch(std::string path, double now)
    : path_(std::move(path)), nextCheck_(now + kCheckInterval), reported_(FileStampOf(path_))
{
    hasContent_ = ReadContent(content_) == FileRead::kOk;
}

bool ShaderFileWatch::Poll(double now)
{
    if (now < nextCheck_) {
        return false;
    }
    nextCheck_ = now + kCheckInterval;

    const FileStamp stamp = FileStampOf(path_);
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
    std::string content;
    const FileRead read = ReadContent(content);
    if (read == FileRead::kBusy) {
        return false;  // held by an editor that shares no reading: tried again at the next check
    }
    hasCandidate_ = false;
    reported_ = stamp;
    const bool readable = read == FileRead::kOk;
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

FileRead ShaderFileWatch::ReadContent(std::string& content) const
{
    // The reader's own read and bound: what this calls readable is what a
    // reload then reads. A FIFO put in the file's place cannot hang the
    // frame loop.
    return ReadRegularFile(path_, ShaderSource::kMaxSourceBytes, content);
}
