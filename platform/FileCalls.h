#pragma once

// The platform layer's own: the two file calls that the shared part of
// platform/OutputFile.h makes, each system's (posix/OutputFilePosix.cpp,
// windows/OutputFileWindows.cpp).

#include <string>

// Removes the file `path`, a read-only one too.
void RemoveFileAt(const std::string& path);
// Renames `from` to `to` in one step, replacing a file at `to`; 0 or errno.
int RenameOver(const std::string& from, const std::string& to);
