#include "tests/support/ScopedWorkDir.h"

#include "tests/support/E2eHarness.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ftw.h>
#include <limits.h>
#include <sstream>
#include <unistd.h>

namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return remove(path);
}

}  // namespace

ScopedWorkDir::ScopedWorkDir()
{
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) != nullptr) {
        previous_ = cwd;
    }
    char pattern[] = "/tmp/lumivex-test-XXXXXX";
    if (mkdtemp(pattern) != nullptr && chdir(pattern) == 0) {
        path_ = pattern;
    }
}

ScopedWorkDir::~ScopedWorkDir()
{
    if (!previous_.empty() && chdir(previous_.c_str()) != 0) {
        perror("chdir");
    }
    if (!path_.empty()) {
        nftw(path_.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
}

void ScopedWorkDir::Write(const std::string& name, const std::string& content) const
{
    std::ofstream(path_ + "/" + name, std::ios::binary) << content;
}

std::string ShippedShaderFile()
{
    return ReadFile(std::string(LUMIVEX_SOURCE_DIR) + "/data/Lumivex.glsl");
}

std::string WithoutBlock(const std::string& glsl, const std::string& blockName)
{
    std::istringstream in(glsl);
    std::string line, out;
    bool skipping = false;
    while (std::getline(in, line)) {
        std::istringstream tokens(line);
        std::string first, type, name;
        tokens >> first >> type >> name;
        if (!skipping && first.rfind("#beginglsl", 0) == 0 && name == blockName) {
            skipping = true;
            continue;
        }
        if (skipping) {
            skipping = first.rfind("#endglsl", 0) != 0;
            continue;
        }
        out += line + "\n";
    }
    return out;
}
