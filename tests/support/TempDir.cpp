#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

TempDir::TempDir()
{
    char pattern[] = "/tmp/lumivex-test-XXXXXX";
    if (mkdtemp(pattern) != nullptr) {
        path_ = pattern;
    }
}

TempDir::~TempDir()
{
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const
{
    const std::string file = path_ + "/" + name;
    std::FILE* out = std::fopen(file.c_str(), "wb");
    EXPECT_NE(out, nullptr) << "cannot create " << file;
    if (out != nullptr) {
        EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), out), bytes.size()) << file;
        std::fclose(out);
    }
    return file;
}
