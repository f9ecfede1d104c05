/*
 * Builds the whole hint as one string, then writes and flushes it to standard error.
 */
#include "scene/ShaderFileHint.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

void HintWhereTheShaderFileIsRead(const char* fileName)
{
    std::error_code error;
    // With an error_code a failed lookup doesn't throw; the hint then leaves the directory out.
    const std::string dir = std::filesystem::current_path(error).u8string();
    const std::string hint = std::string("Lumivex: the shader file ") + fileName +
                             " is looked for in the working directory" + (error ? "" : ", " + dir) + ".\n";
    std::fputs(hint.c_str(), stderr);
    std::fflush(stderr);
}
