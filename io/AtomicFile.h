#pragma once

#include "platform/OutputFile.h"

#include <vector>

#include <cstdio>
#include <functional>
#include <string>

// Output files written safely. A file is written in full under no name (or
// a temporary one) and only then given its final name, so that a failure or
// a signal never leaves half a file or a temporary file behind. Only a
// place that is absent or a regular file is written:
// - a device, FIFO, socket or folder is refused, and so is a symbolic link
//   to nothing; a link to a regular file is followed, and the file it names
//   is replaced, so that the link stays;
// - a file whose mode gives its owner no write permission is refused (by
//   the mode bits, so also when running as root);
// - the shader file that the program reads (shaderFilePath, compared by
//   file identity, not by name) is never overwritten;
// - the file that replaces another gets its permission bits.
// Every message has the form "cannot write <path>: <reason>".

// One file on its way to its final name: Begin checks the target and opens
// the file, the caller writes Stream(), Finish flushes it, Commit names it.
// Dropped before Commit, it leaves the target as it was.
class StagedFile {
public:
    bool Begin(const std::string& path, std::string* error);
    FILE* Stream() const { return file_.Stream(); }
    bool Finish(std::string* error);
    // An absent target is claimed exclusively (if it has appeared meanwhile
    // it is looked at again); a regular one is replaced, the old file kept
    // until the StagedFile goes. As CommitTogether with this file alone.
    bool Commit(std::string* error);
    const std::string& Path() const { return path_; }

private:
    friend bool CommitTogether(const std::vector<StagedFile*>& files, const std::string& folder,
                               std::string* error);
    // The target looked at again, after it appeared since Begin: whether
    // it may be replaced now; if not, the message in *error.
    bool MayReplaceNow(std::string* error);

    std::string path_;
    WriteTarget target_;
    PendingFile file_;
};

// Names the finished `files` together, all or none (platform's
// NameTogether, with its undo record in `folder`): after a failure, or a
// SIGINT or SIGTERM while names change, the targets are as they were
// before or all new, never a mix. Named, each is offered as a download
// (platform/Downloads.h; in a browser only). False with the message in *error.
bool CommitTogether(const std::vector<StagedFile*>& files, const std::string& folder, std::string* error);

// Mends what Lumivex runs that died half-way left in `dir` ("" for the
// working directory; platform's TidyLeftovers) and says what was done in
// one line, without a newline; "" when there was nothing.
std::string TidyOutputFolder(const std::string& dir);

// The folder of `path`: "" for a bare name, "/" for one at the root.
std::string FolderOf(const std::string& path);

// The reason why `target` must not be written, or "" when it may.
std::string RefusalOf(const WriteTarget& target);

// The message for a new file in `folder`, for `path`, that could not be
// made: WriteFailure's, but for the ENOENT of a folder that exists and
// makes no files (/proc), which says so.
std::string CreateFailure(const std::string& path, const std::string& folder, int code);

// "cannot write <path>: <strerror(code)>"
std::string WriteFailure(const std::string& path, int code);

// Writes `path` with a StagedFile; `write` returns false when it could not
// write (a stream error is then reported by its errno). On failure returns
// false with the message in *error.
bool WriteFileAtomically(const std::string& path, const std::function<bool(FILE*)>& write, std::string* error);
