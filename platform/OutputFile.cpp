// The parts of platform/OutputFile.h that are the same on every system.
#include "platform/OutputFile.h"

#include "platform/FileCalls.h"
#include "platform/TemporaryFiles.h"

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
