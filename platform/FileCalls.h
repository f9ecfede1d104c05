#pragma once

// The platform layer's own: the file calls that the shared parts of
// platform/OutputFile.h and platform/NamingTogether.h make, each system's
// (posix/OutputFilePosix.cpp, windows/OutputFileWindows.cpp).

#include "platform/TemporaryFiles.h"

#include <string>
#include <vector>

// Removes the file `path`, a read-only one too.
void RemoveFileAt(const std::string& path);
// Renames `from` to `to` in one step, replacing a file at `to`; 0 or errno.
int RenameOver(const std::string& from, const std::string& to);
// Gives the existing file `existing` the second name `name` (a hard link);
// 0 or errno.
int LinkFile(const std::string& existing, const NativeChar* name);
// The names in the folder `dir` ("" for the working directory), "." and
// ".." left out; empty when it cannot be read.
std::vector<std::string> FolderNames(const std::string& dir);
// Whether a process with the number `pid` is running (one of another user
// counts).
bool ProcessIsRunning(unsigned long pid);
