#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

TempDir::TempDir(const std::string& nameTail)
{
    // A random name, made only if nothing has it, as mkdtemp does; the
    // standard library's calls keep it the same on every system.
    std::error_code error;
    const fs::path base = fs::temp_directory_path(error);
    if (error) {
        return;
    }
    std::random_device seed;
    std::mt19937_64 random(seed());
    const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = "lumivex-test-";
        for (int i = 0; i < 6; ++i) {
            name += letters[random() % (sizeof letters - 1)];
        }
        const fs::path dir = base / fs::u8path(name + nameTail);
        if (fs::create_directory(dir, error)) {
            path_ = dir.generic_u8string();
            return;
        }
    }
}

TempDir::~TempDir()
{
    if (!path_.empty()) {
        std::error_code ignored;
        fs::remove_all(fs::u8path(path_), ignored);
    }
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const
{
    const std::string file = path_ + "/" + name;
    std::ofstream out(fs::u8path(file), std::ios::binary);
    EXPECT_TRUE(out.is_open()) << "cannot create " << file;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    EXPECT_TRUE(out.good()) << "cannot write " << file;
    return file;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream f(fs::u8path(path), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::set<std::string> FolderEntries(const std::string& dir)
{
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fs::u8path(dir), error)) {
        names.insert(entry.path().filename().u8string());
    }
    return names;
}
