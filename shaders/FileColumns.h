#pragma once

#include <cstdint>
#include <string_view>

// Turns a driver's column back into the learner's own column. GL-free.
//
// Mesa counts columns in the preprocessed text, where every run of blanks
// and comments within a line has become a single space: with a four-space
// indent its columns are 3 too small. Editors (Vim's quickfix, VS Code's
// problem matchers) read a column as the character in the file, 1-based,
// with a tab as one character; that is what these functions give.

// The 1-based column in `line` (one line of the file, without its line end)
// of the character at 1-based `driverColumn` of that line's preprocessed
// form. A driver column on a collapsed run names the start of the token
// after it, the nearest token start at or after that point; one past the
// line's end keeps its distance from the end. UTF-8 in comments counts one
// column a character. 0 stays 0 (no column given).
uint64_t FileColumnOf(std::string_view line, uint64_t driverColumn);

