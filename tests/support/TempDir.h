#pragma once

#include <set>
#include <string>

// A fresh directory under /tmp, removed with everything in it when the
// object goes.
class TempDir {
public:
    TempDir();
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

// The names in the folder `dir`, without "." and ".."; empty when it cannot
// be read.
std::set<std::string> FolderEntries(const std::string& dir);
