#include "shaders/FileColumns.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

// A UTF-8 continuation byte does not start a character of its own.
bool StartsCharacter(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// The end of the run of blanks and comments that starts at `at`, or `at`
// when none does. A comment left open runs to the line's end.
size_t EndOfRun(std::string_view line, size_t at)
{
    size_t i = at;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
        } else if (line.substr(i, 2) == "//") {
            return line.size();
        } else if (line.substr(i, 2) == "/*") {
            const size_t close = line.find("*/", i + 2);
            if (close == std::string_view::npos) {
                return line.size();
            }
            i = close + 2;
        } else {
            break;
        }
    }
    return i;
}

}  // namespace

uint64_t FileColumnOf(std::string_view line, uint64_t driverColumn)
{
    if (driverColumn == 0) {
        return 0;
    }
    uint64_t driver = 1;      // the driver's column of the text at `i`
    uint64_t characters = 0;  // the file's characters before `i`
    size_t i = 0;
    while (i < line.size()) {
        const size_t runEnd = EndOfRun(line, i);
        if (runEnd != i) {
            for (; i < runEnd; ++i) {
                characters += StartsCharacter(line[i]) ? 1 : 0;
            }
            if (driver == driverColumn) {
                return characters + 1;
            }
        } else {
            if (driver == driverColumn) {
                return characters + 1;
            }
            characters += StartsCharacter(line[i]) ? 1 : 0;
            ++i;
        }
        ++driver;
    }
    return characters + 1 + (driverColumn - driver);
}

