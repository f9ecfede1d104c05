#include "shaders/EditorDiagnostics.h"

#include "shaders/FileColumns.h"

#include <set>
#include <tuple>
#include <utility>

namespace {

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string_view TrimFront(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    return text;
}

// Splits the text after a location into the driver's severity word and its
// message: "error: x" (Mesa), "error C1008: x" (the code stays with the
// message). The third form carries its word before the location instead.
// Without a word of its own a message counts as an error. `indented` tells
// whether the message starts with blanks: a continuation.
void SplitSeverity(const LogLocation& location, std::string& severity, std::string_view& message, bool& indented)
{
    std::string_view rest = location.rest;
    if (!rest.empty() && rest.front() == ' ') {
        rest.remove_prefix(1);
    }
    severity.clear();
    if (!location.prefix.empty()) {
        for (char c : location.prefix) {
            severity.push_back(Lower(c));
        }
    } else {
        size_t end = 0;
        while (end < rest.size() && IsLetter(rest[end])) {
            ++end;
        }
        std::string word;
        for (size_t i = 0; i < end; ++i) {
            word.push_back(Lower(rest[i]));
        }
        const bool known = word == "error" || word == "warning" || word == "note" || word == "info";
        if (known && end < rest.size() && (rest[end] == ':' || rest[end] == ' ')) {
            severity = word;
            rest.remove_prefix(end + (rest[end] == ':' ? 1 : 0));
            if (!rest.empty() && rest.front() == ' ') {
                rest.remove_prefix(1);
            }
        } else {
            severity = "error";
        }
    }
    indented = !rest.empty() && (rest.front() == ' ' || rest.front() == '\t');
    message = TrimFront(rest);
}

// The lines of `text`, without their line ends.
std::vector<std::string_view> LinesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t feed = text.find('\n');
        lines.push_back(text.substr(0, feed));
        text.remove_prefix(feed == std::string_view::npos ? text.size() : feed + 1);
    }
    return lines;
}

}  // namespace

std::string EditorLocation(const EditorDiagnostic& diagnostic)
{
    std::string out = diagnostic.fileName + ":" + std::to_string(diagnostic.line);
    if (diagnostic.column != 0) {
        out += ":" + std::to_string(diagnostic.column);
    }
    return out;
}

std::string EditorLine(const EditorDiagnostic& diagnostic)
{
    return EditorLocation(diagnostic) + ": " + diagnostic.severity + ": " + diagnostic.message;
}

std::vector<EditorDiagnostic> EditorDiagnosticsOfLog(std::string_view log, const SourcePiece* pieces, size_t count)
{
    std::vector<EditorDiagnostic> out;
    // A set, so that a huge log of distinct places stays fast.
    std::set<std::tuple<std::string_view, uint64_t, uint64_t>> seen;
    // Each piece's lines, split when a column on one of them is first read.
    std::vector<std::vector<std::string_view>> pieceLines(count);
    while (!log.empty()) {
        const size_t feed = log.find('\n');
        std::string_view logLine = log.substr(0, feed);
        log.remove_prefix(feed == std::string_view::npos ? log.size() : feed + 1);
        if (!logLine.empty() && logLine.back() == '\r') {
            logLine.remove_suffix(1);
        }

        LogLocation location;
        const SourcePiece* piece = nullptr;
        uint64_t fileLine = 0;
        if (!ReadLogLocation(logLine, location) || !FileLineOf(location.line, pieces, count, piece, fileLine)) {
            continue;
        }
        EditorDiagnostic diagnostic;
        std::string_view message;
        bool indented = false;
        SplitSeverity(location, diagnostic.severity, message, indented);
        if (indented) {
            continue;
        }
        diagnostic.fileName = std::string(piece->fileName);
        diagnostic.line = fileLine;
        diagnostic.column = location.column;
        if (location.column != 0) {
            std::vector<std::string_view>& lines = pieceLines[static_cast<size_t>(piece - pieces)];
            if (lines.empty()) {
                lines = LinesOf(piece->text);
            }
            // The line just past the end (an unexpected end of input) has
            // no text: its column stays the driver's.
            const uint64_t index = fileLine - piece->firstLine;
            if (index < lines.size()) {
                diagnostic.column = FileColumnOf(lines[index], location.column);
            }
        }
        diagnostic.message = std::string(message);
        if (seen.emplace(piece->fileName, fileLine, diagnostic.column).second) {
            out.push_back(std::move(diagnostic));
        }
    }
    return out;
}
