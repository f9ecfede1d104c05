/*
 * Creates and removes temporary directories, and writes and lists files for tests.
 */
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <dirent.h>
#include <cstdlib>
#include <filesystem>

TempDir::TempDir()
{
    // A writable array, since mkdtemp replaces the X's in place with the name it chose.
    char pattern[] = "/tmp/lumivex-test-XXXXXX";
    if (mkdtemp(pattern) != nullptr) {
        path_ = pattern;
    }
}

TempDir::~TempDir()
{
    // The path stays empty when no directory could be made, and nothing is removed.
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const
{
    const std::string file = path_ + "/" + name;
    std::FILE* out = std::fopen(file.c_str(), "wb");
    // Not an ASSERT, which cannot be used in a function that returns a value.
    EXPECT_NE(out, nullptr) << "cannot create " << file;
    if (out != nullptr) {
        EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), out), bytes.size()) << file;
        std::fclose(out);
    }
    return file;
}

std::set<std::string> FolderEntries(const std::string& dir)
{
    // A set gives a sorted result, whereas readdir promises no order.
    std::set<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") {
                names.insert(name);
            }
        }
        closedir(d);
    }
    return names;
}
