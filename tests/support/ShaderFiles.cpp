/*
 * Supplies shader text for tests, whole or with one block cut out line by line.
 */
#include "tests/support/ShaderFiles.h"

#include "tests/support/TempDir.h"

#include <sstream>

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
        // The name is the line's third word, and it must match exactly.
        if (!skipping && first.rfind("#beginglsl", 0) == 0 && name == blockName) {
            skipping = true;
            continue;
        }
        if (skipping) {
            // The end line stops the skipping but is itself still dropped by the continue.
            skipping = first.rfind("#endglsl", 0) != 0;
            continue;
        }
        out += line + "\n";
    }
    return out;
}
