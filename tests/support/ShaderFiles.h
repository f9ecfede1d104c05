#pragma once

#include <string>

// The shipped shader file, as text.
std::string ShippedShaderFile();

// `glsl` without the block named `blockName` (its begin line to its end line).
std::string WithoutBlock(const std::string& glsl, const std::string& blockName);
