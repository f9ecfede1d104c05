#include "shaders/ShaderDialect.h"

namespace {

constexpr std::string_view kEsVersionLine = "#version 300 es\n";
constexpr int kFragmentType = 1;

std::string_view TrimFront(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    return text;
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// The line of `source` starting at `at`, its line feed included (the last
// line may lack one).
std::string_view LineAt(std::string_view source, size_t at)
{
    const size_t feed = source.find('\n', at);
    return source.substr(at, feed == std::string_view::npos ? std::string_view::npos : feed + 1 - at);
}

bool IsBlankLine(std::string_view line)
{
    return TrimFront(line).find_first_not_of("\r\n\v\f") == std::string_view::npos;
}

// Whether the version line names an ES version ("#version 300 es").
bool NamesEs(std::string_view line)
{
    const size_t es = line.find(" es");
    return es != std::string_view::npos &&
           (es + 3 == line.size() || line[es + 3] == '\n' || line[es + 3] == '\r' || line[es + 3] == ' ');
}

}  // namespace

void AdaptBlockForApi(std::string_view source, int typeIndex, std::string_view fileName, uint64_t firstLine,
                      GlApi api, DialectSource& out)
{
    out.text.clear();
    out.pieces.clear();
    // Find the version line: its offset and its number within the block.
    size_t at = 0;
    uint64_t lineIndex = 0;
    while (at < source.size()) {
        const std::string_view line = LineAt(source, at);
        if (!IsBlankLine(line) && !StartsWith(TrimFront(line), "//")) {
            break;
        }
        at += line.size();
        ++lineIndex;
    }
    const bool hasVersion = at < source.size() && StartsWith(TrimFront(LineAt(source, at)), "#version");
    if (api == GlApi::kDesktop || !hasVersion) {
        out.text.assign(source);
        out.pieces.push_back({out.text, fileName, firstLine});
        return;
    }
    const std::string_view versionLine = LineAt(source, at);
    size_t afterVersion = at + versionLine.size();
    uint64_t linesBefore = lineIndex + 1;  // up to the version line and the #extension lines after it
    while (afterVersion < source.size() && StartsWith(TrimFront(LineAt(source, afterVersion)), "#extension")) {
        afterVersion += LineAt(source, afterVersion).size();
        ++linesBefore;
    }
    // Built whole before the pieces point into it.
    out.text.assign(source.substr(0, at));
    out.text += NamesEs(versionLine) ? std::string(versionLine) : std::string(kEsVersionLine);
    out.text.append(source.substr(at + versionLine.size(), afterVersion - at - versionLine.size()));
    const size_t headEnd = out.text.size();
    if (typeIndex == kFragmentType) {
        out.text += kEsFragmentPrecision;
    }
    const size_t restStart = out.text.size();
    out.text.append(source.substr(afterVersion));

    const std::string_view text = out.text;
    out.pieces.push_back({text.substr(0, headEnd), fileName, firstLine});
    // One piece a precision line, each named as the version line.
    for (size_t at = headEnd; at < restStart;) {
        const std::string_view line = LineAt(text, at);
        out.pieces.push_back({line, fileName, firstLine + lineIndex});
        at += line.size();
    }
    if (restStart < text.size()) {
        out.pieces.push_back({text.substr(restStart), fileName, firstLine + linesBefore});
    }
}
