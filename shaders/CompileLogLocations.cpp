/*
 * Reads the line and column out of one line of a driver's compile log and maps that line to a
 * place in the source file. ReadLogLocation tries the known forms in turn, each parser cutting
 * what it recognised off the front of a string view; FileLineOf then walks the source pieces to
 * find the one holding the line. Nothing is kept between calls, and the views handed back point
 * into the caller's text.
 */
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
        // Tested after each digit, so the value stays below 10 * maxLineNumber + 10 and cannot
        // wrap, however long the run of digits is.
        if (value > maxLineNumber) {
            return false;
        }
        ++digits;
    }
    rest.remove_prefix(digits);
    return digits > 0;
}

// Cuts `prefix` off only on a match; a mismatch leaves `rest` as it was, so the caller can test
// for another form.
bool Take(std::string_view& rest, std::string_view prefix)
{
    if (rest.substr(0, prefix.size()) != prefix) {
        return false;
    }
    rest.remove_prefix(prefix.size());
    return true;
}

// "S:L(C):" or "S(L) :" (any spaces before the colon); cuts it off `rest`.
bool ReadStringAndLine(std::string_view& rest, uint64_t& sourceString, LogLocation& location)
{
    if (!TakeNumber(rest, sourceString)) {
        return false;
    }
    if (Take(rest, ":")) {
        return TakeNumber(rest, location.line) && Take(rest, "(") && TakeNumber(rest, location.column) &&
               Take(rest, "):");
    }
    if (!(Take(rest, "(") && TakeNumber(rest, location.line) && Take(rest, ")"))) {
        return false;
    }
    while (Take(rest, " ")) {
    }
    return Take(rest, ":");
}

// "ERROR: S:L:" or "WARNING: S:L:"; cuts it off `rest`.
bool ReadPrefixedStringAndLine(std::string_view& rest, uint64_t& sourceString, LogLocation& location)
{
    for (const std::string_view prefix : {std::string_view("ERROR"), std::string_view("WARNING")}) {
        // Each word is tried on a copy, so a failed ERROR leaves `rest` whole for WARNING.
        std::string_view after = rest;
        if (Take(after, prefix) && Take(after, ": ")) {
            rest = after;
            location.prefix = prefix;
            return TakeNumber(rest, sourceString) && Take(rest, ":") && TakeNumber(rest, location.line) &&
                   Take(rest, ":");
        }
    }
    return false;
}

uint64_t LineCount(std::string_view text)
{
    // An unfinished last line counts too: "a\nb" has 2 lines, "a\n" has 1, empty text 0.
    const uint64_t feeds = static_cast<uint64_t>(std::count(text.begin(), text.end(), '\n'));
    return feeds + ((!text.empty() && text.back() != '\n') ? 1 : 0);
}

}  // namespace

bool FileLineOf(uint64_t line, const SourcePiece* pieces, size_t count, const SourcePiece*& piece,
                uint64_t& fileLine)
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

bool ReadLogLocation(std::string_view logLine, LogLocation& location)
{
    uint64_t sourceString = 0;
    std::string_view rest = logLine;
    location = LogLocation{};
    bool read = ReadStringAndLine(rest, sourceString, location);
    if (!read) {
        // The first attempt may have consumed text and stored a line before failing, as "0:12: x"
        // does at the missing bracket, so both start afresh.
        rest = logLine;
        location = LogLocation{};
        read = ReadPrefixedStringAndLine(rest, sourceString, location);
    }
    location.rest = rest;
    return read && sourceString == 0 && location.line > 0;
}

bool ReadLogLineNumber(std::string_view logLine, uint64_t& line)
{
    LogLocation location;
    const bool read = ReadLogLocation(logLine, location);
    // Written even when the read failed, so callers must go by the result.
    line = location.line;
    return read;
}
