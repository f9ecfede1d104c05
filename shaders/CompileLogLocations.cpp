#include "shaders/CompileLogLocations.h"

#include <algorithm>

namespace {

// Far beyond any shader, small enough that no sum below overflows.
const uint64_t maxLineNumber = 1000000000;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads the decimal number at the front of `rest` and cuts it off; false when
// there is none or it exceeds maxLineNumber.
bool TakeNumber(std::string_view& rest, uint64_t& value)
{
    size_t digits = 0;
    value = 0;
    while (digits < rest.size() && IsDigit(rest[digits])) {
        value = value * 10 + static_cast<uint64_t>(rest[digits] - '0');
        if (value > maxLineNumber) {
            return false;
        }
        ++digits;
    }
    rest.remove_prefix(digits);
    return digits > 0;
}

bool Take(std::string_view& rest, std::string_view prefix)
{
    if (rest.substr(0, prefix.size()) != prefix) {
        return false;
    }
    rest.remove_prefix(prefix.size());
    return true;
}

// "S:L(C):" or "S(L) :" (any spaces before the colon).
bool ReadStringAndLine(std::string_view rest, uint64_t& sourceString, uint64_t& line)
{
    uint64_t column = 0;
    if (!TakeNumber(rest, sourceString)) {
        return false;
    }
    if (Take(rest, ":")) {
        return TakeNumber(rest, line) && Take(rest, "(") && TakeNumber(rest, column) && Take(rest, "):");
    }
    if (!(Take(rest, "(") && TakeNumber(rest, line) && Take(rest, ")"))) {
        return false;
    }
    while (Take(rest, " ")) {
    }
    return Take(rest, ":");
}

// "ERROR: S:L:" or "WARNING: S:L:".
bool ReadPrefixedStringAndLine(std::string_view rest, uint64_t& sourceString, uint64_t& line)
{
    return (Take(rest, "ERROR: ") || Take(rest, "WARNING: ")) && TakeNumber(rest, sourceString) &&
           Take(rest, ":") && TakeNumber(rest, line) && Take(rest, ":");
}

uint64_t LineCount(std::string_view text)
{
    const uint64_t feeds = static_cast<uint64_t>(std::count(text.begin(), text.end(), '\n'));
    return feeds + ((!text.empty() && text.back() != '\n') ? 1 : 0);
}

// The piece and the file line that line `line` of the joined text lies on;
// false when it lies beyond the line just after the text.
bool FileLine(uint64_t line, const SourcePiece* pieces, size_t count, const SourcePiece*& piece, uint64_t& fileLine)
{
    const SourcePiece* last = nullptr;
    uint64_t lastCount = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint64_t lines = LineCount(pieces[i].text);
        if (line <= lines) {
            piece = &pieces[i];
            fileLine = pieces[i].firstLine + (line - 1);
            return true;
        }
        line -= lines;
        if (lines > 0) {
            last = &pieces[i];
            lastCount = lines;
        }
    }
    if (line != 1 || last == nullptr) {
        return false;
    }
    piece = last;
    fileLine = last->firstLine + lastCount;
    return true;
}

}  // namespace

bool ReadLogLineNumber(std::string_view logLine, uint64_t& line)
{
    uint64_t sourceString = 0;
    const bool read = ReadStringAndLine(logLine, sourceString, line) ||
                      ReadPrefixedStringAndLine(logLine, sourceString, line);
    return read && sourceString == 0 && line > 0;
}

std::string FileLinesOfLog(std::string_view log, const SourcePiece* pieces, size_t count)
{
    std::string out;
    while (!log.empty()) {
        const size_t feed = log.find('\n');
        const std::string_view logLine = log.substr(0, feed);
        log.remove_prefix(feed == std::string_view::npos ? log.size() : feed + 1);

        uint64_t line = 0;
        const SourcePiece* piece = nullptr;
        uint64_t fileLine = 0;
        if (ReadLogLineNumber(logLine, line) && FileLine(line, pieces, count, piece, fileLine)) {
            out.append("   ").append(piece->fileName).append(" line ").append(std::to_string(fileLine)).append("\n");
        }
    }
    return out;
}
