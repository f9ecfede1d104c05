// The parts of platform/OutputFile.h that are the same on every system.
#include "platform/OutputFile.h"

#include "platform/FileCalls.h"
#include "platform/TemporaryFiles.h"

#include <cerrno>

namespace {

// Why a second name for a file cannot be had: a file system without hard
// links (FAT says EPERM, others EOPNOTSUPP or ENOSYS), the file's link
// limit (EMLINK), or Linux's protected_hardlinks, which refuses a link to
// another user's file (EPERM).
bool NoSecondName(int code)
{
    return code == EPERM || code == EMLINK || code == EOPNOTSUPP || code == ENOSYS;
}

}  // namespace

PendingFile::~PendingFile()
{
    Discard();
}

void PendingFile::Discard()
{
    if (stream_ != nullptr) {
        std::fclose(stream_);  // the descriptor (and on Windows the handle) with it
        stream_ = nullptr;
        fd_ = -1;
    }
    if (keptAside_) {
        kept_.clear();  // reserved only: the old file was never moved there
    }
    for (std::string* name : {&temp_, &kept_}) {
        if (!name->empty()) {
            RemoveFileAt(*name);
            name->clear();
        }
    }
    UnregisterTemporary(&slot_);
    UnregisterTemporary(&keptSlot_);
    final_.clear();
    claimed_ = false;
    keptAside_ = false;
    device_ = inode_ = 0;
}

int PendingFile::KeepPrevious(const std::string& path)
{
    const int code = CreateUnderTemporaryName(
        dir_, [&path](const NativeChar* kept) { return LinkFile(path, kept); }, &kept_, &keptSlot_);
    if (code == 0 || !NoSecondName(code)) {
        return code;
    }
    // The old file itself is moved to this name by Replace; reserved and
    // registered now, like every temporary.
    kept_ = TemporaryName(dir_);
    keptSlot_ = RegisterTemporary(kept_);
    if (keptSlot_ < 0) {
        kept_.clear();
        return errno;
    }
    keptAside_ = true;
    return 0;
}

int PendingFile::Replace(const std::string& path)
{
    if (temp_.empty()) {
        if (const int code = NameIt()) {
            return code;
        }
    }
    const bool aside = keptAside_;
    if (aside) {
        if (const int code = RenameOver(path, kept_)) {
            return code;
        }
        keptAside_ = false;
    }
    if (const int code = RenameOver(temp_, path)) {
        // The old file stays (or comes back) under its name, and no longer
        // needs keeping.
        if (aside) {
            RenameOver(kept_, path);
        } else if (!kept_.empty()) {
            RemoveFileAt(kept_);
        }
        kept_.clear();
        UnregisterTemporary(&keptSlot_);
        return code;
    }
    temp_.clear();
    UnregisterTemporary(&slot_);
    final_ = path;
    return 0;
}

void PendingFile::Undo()
{
    if (final_.empty()) {
        return;
    }
    if (claimed_) {
        RemoveFileAt(final_);
    } else if (!kept_.empty() && RenameOver(kept_, final_) == 0) {
        kept_.clear();
        UnregisterTemporary(&keptSlot_);
    }
    final_.clear();
    claimed_ = false;
}
