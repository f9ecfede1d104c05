#pragma once

#include <cstdio>
#include <functional>
#include <string>

// Writes `path` through a temporary file in the same folder that is renamed
// onto `path` only once `write` has succeeded and the file is closed, so a
// failure never leaves a partial file under the final name (and leaves no
// temporary file either). `write` returns false when it could not write.
// On failure returns false with a message naming `path` and the reason in
// *error.
bool WriteFileAtomically(const std::string& path, const std::function<bool(FILE*)>& write, std::string* error);
