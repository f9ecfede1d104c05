#pragma once

// Output files that take their names together, all or none (the export's
// five files), also when the run is ended half-way; and the mending of what
// a run that died half-way left behind.

#include "platform/OutputFile.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// One file of a set that NameTogether names.
struct Naming {
    PendingFile* file = nullptr;  // finished
    std::string path;             // its final name, in the folder of its Create
    bool replace = false;         // a file is there to replace; else the name is claimed
};

// Names every file of `set` or none of them: each file that replaces one
// keeps the old file first (nothing has changed if one cannot be kept);
// then, with SIGINT and SIGTERM held so that the handler never runs half-way
// (a signal that comes meanwhile ends the run right after), and for a set of
// several files or an old file moved aside with an undo record in `folder`
// (".lumivex-PID-N.undo", flushed before the first name changes, removed
// when the last has), each file is named in order; if one fails, those
// before it are undone. A run that dies half-way (SIGKILL, a power cut)
// leaves the record, and TidyLeftovers puts the old files back from it.
// A name to claim that something has taken meanwhile is replaced instead
// if `mayReplace` (given the file's place in `set`) says so. The folders
// are flushed before it returns. 0, or the errno of the file at *failed
// (EEXIST for a name taken that may not be replaced).
int NameTogether(const std::vector<Naming>& set, const std::string& folder, size_t* failed,
                 const std::function<bool(size_t)>& mayReplace);

// What TidyLeftovers did in a folder.
struct Tidied {
    int restored = 0;  // old files put back, from an undo record
    int removed = 0;   // temporary files and the new files of an undone set removed
    std::vector<unsigned long> processes;  // the runs they were left by
};

// Puts right what Lumivex runs that are no longer running (their process
// number in the names) left in `dir` ("" for the working directory) when
// they died half-way: from each undo record the old files go back, and the
// new files that the record names go (by identity, so never a file that was
// made since); then every temporary file of theirs goes. Runs that are
// still running, this one included, are left alone.
Tidied TidyLeftovers(const std::string& dir);
