#pragma once

#include <set>
#include <string>

// A fresh directory in the system's temporary folder (/tmp), removed with
// everything in it when the object goes. Paths are UTF-8; `nameTail`, when
// given, ends the directory's name (to try names with spaces or non-ASCII
// characters).
class TempDir {
public:
    explicit TempDir(const std::string& nameTail = "");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    // Writes `bytes` (any bytes, NULs included) to the file `name` in the
    // directory and returns the file's full path.
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    std::string path_;
};

// Reads a whole file (UTF-8 path); empty when it cannot be read.
std::string ReadFile(const std::string& path);
// The names in the folder `dir`, without "." and ".."; empty when it cannot
// be read.
std::set<std::string> FolderEntries(const std::string& dir);
