// The parts of platform/FileReading.h that need no system call: the same on
// every system.
#include "platform/FileReading.h"

bool FileStamp::operator==(const FileStamp& o) const
{
    return present == o.present && regular == o.regular && device == o.device && inode == o.inode &&
           size == o.size && modifiedSeconds == o.modifiedSeconds && modifiedNanoseconds == o.modifiedNanoseconds &&
           changedSeconds == o.changedSeconds && changedNanoseconds == o.changedNanoseconds;
}

FileRead ReadRegularFile(const std::string& path, uint64_t maxBytes, std::string& content)
{
    content.clear();
    return ReadRegularFile(path, maxBytes, [&content](std::string_view chunk) { content.append(chunk); });
}
