#include "shaders/ShaderSource.h"

#include "core/Platform.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

const char* const ShaderSource::shaderTypeNames[4] = {
    "vertexshader",
    "fragmentshader",
    "geometryshader",
    "codeblock",
};

ShdrInfoList ShaderSource::shdrInfoList;
std::string ShaderSource::firstDiagnostic;

void ShdrInfoList::push_back(ShdrInfo info)
{
    positions_.emplace(info.name, records_.size());  // keeps the first of equal names
    records_.push_back(std::move(info));
}

void ShdrInfoList::clear()
{
    records_.clear();
    positions_.clear();
}

ShdrInfo* ShdrInfoList::Find(const std::string& name)
{
    const auto it = positions_.find(name);
    return it == positions_.end() ? nullptr : &records_[it->second];
}

namespace {

const char* const maxSourceText = "256 MiB";

void WriteError(std::string_view text)
{
    ShaderSource::WriteDiagnostic(text);
}

std::string TooLargeMessage(const std::string& fileName)
{
    return "GlShaderMgr::LoadShaderSource: Shader source file " + fileName + " is larger than " +
           maxSourceText + ", the most that is read.\n";
}

void WriteLineTrailer(uint64_t lineNumber, const std::string& fileName)
{
    WriteError("     Error on line " + std::to_string(lineNumber) + " of " + fileName + ".\n");
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

// Cuts the next whitespace-separated token off the front of `rest`; empty
// when none is left.
std::string_view TakeToken(std::string_view& rest)
{
    size_t begin = 0;
    while (begin < rest.size() && IsBlank(rest[begin])) {
        ++begin;
    }
    size_t end = begin;
    while (end < rest.size() && !IsBlank(rest[end])) {
        ++end;
    }
    const std::string_view token = rest.substr(begin, end - begin);
    rest.remove_prefix(end);
    return token;
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// Hands out the lines of `bytes`: without the line feed and a carriage
// return just before it. The last line need not end with a line feed; when
// it does not, it is given as it stands.
class LineSplitter {
public:
    explicit LineSplitter(std::string_view bytes) : rest_(bytes) {}

    bool Next(std::string_view& line)
    {
        if (rest_.empty()) {
            return false;
        }
        const void* feed = std::memchr(rest_.data(), '\n', rest_.size());
        if (feed == nullptr) {
            line = rest_;
            rest_ = std::string_view();
            return true;
        }
        const size_t length = static_cast<const char*>(feed) - rest_.data();
        line = rest_.substr(0, length);
        rest_.remove_prefix(length + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        return true;
    }

private:
    std::string_view rest_;
};

enum class Parse { kDone, kFormatError, kOpenBlock };

// Registers the blocks of `bytes`, reporting the first format error. Counts
// lines in `lineNumber`, which ends as the number of the line after the last.
Parse RegisterBlocks(std::string_view bytes, const std::string& shownName, uint64_t& lineNumber)
{
    ShdrInfoList& list = ShaderSource::shdrInfoList;
    bool inBlock = false;
    LineSplitter lines(bytes);
    std::string_view line;
    while (lines.Next(line)) {
        std::string_view rest = line;
        const std::string_view first = TakeToken(rest);
        if (StartsWith(first, "#beginglsl")) {
            if (inBlock) {
                WriteError("GlShaderMgr::LoadShaderSource: Unexpected #beginglsl while reading source code.\n");
                WriteLineTrailer(lineNumber, shownName);
                return Parse::kFormatError;
            }
            std::string typeName(TakeToken(rest));
            const std::string blockName(TakeToken(rest));
            if (!ShaderSource::AllocateShdrInfo(typeName, blockName)) {
                WriteLineTrailer(lineNumber, shownName);
                return Parse::kFormatError;
            }
            list.back().fileName = shownName;
            list.back().firstLine = lineNumber + 1;
            inBlock = true;
        } else if (StartsWith(first, "#endglsl")) {
            if (!inBlock) {
                WriteError("GlShaderMgr::LoadShaderSource: Unexpected #endglsl encountered.\n");
                WriteLineTrailer(lineNumber, shownName);
                return Parse::kFormatError;
            }
            inBlock = false;
        } else if (inBlock) {
            std::string& source = list.back().source;
            source.append(line);
            source.push_back('\n');
        }
        ++lineNumber;
    }
    return inBlock ? Parse::kOpenBlock : Parse::kDone;
}

}  // namespace

void ShaderSource::WriteDiagnostic(std::string_view text)
{
    if (firstDiagnostic.empty()) {
        // Two lines at most: after "compilation failed!" or "link failed!"
        // the second is the driver's first log line, which says why.
        size_t end = text.find('\n');
        if (end != std::string_view::npos && end + 1 < text.size()) {
            end = text.find('\n', end + 1);
        }
        firstDiagnostic = text.substr(0, end);
        std::replace(firstDiagnostic.begin(), firstDiagnostic.end(), '\n', ' ');
    }
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

bool ShaderSource::LoadShaderSource(const char* fileName)
{
    const std::string shownName = fileName != nullptr ? fileName : "";
    std::string bytes;
    const FileRead read = fileName != nullptr ? ReadRegularFile(fileName, kMaxSourceBytes, bytes) : FileRead::kCannotOpen;
    if (read == FileRead::kCannotOpen) {
        WriteError("GlShaderMgr::LoadShaderSource: Failed to open shader source file " + shownName + ".\n");
        return false;
    }
    if (read == FileRead::kTooLarge) {
        WriteError(TooLargeMessage(shownName));
        return false;
    }
    std::string_view text = bytes;
    if (read != FileRead::kOk) {
        // Only the lines that came in whole: the one a failure broke off is
        // not known to end there.
        const size_t lastFeed = text.rfind('\n');
        text = text.substr(0, lastFeed == std::string_view::npos ? 0 : lastFeed + 1);
    }

    const size_t startCount = shdrInfoList.size();
    uint64_t lineNumber = 1;
    const Parse parse = RegisterBlocks(text, shownName, lineNumber);
    if (parse == Parse::kFormatError) {
        return false;
    }
    // A file that breaks off while being read must not pass for a complete
    // one, whatever was read up to that point.
    if (read == FileRead::kReadError) {
        WriteError("GlShaderMgr::LoadShaderSource: Failed to read shader source file " + shownName + ".\n");
        WriteLineTrailer(lineNumber, shownName);
        return false;
    }
    if (read == FileRead::kCutOff) {
        WriteError(TooLargeMessage(shownName));
        WriteLineTrailer(lineNumber, shownName);
        return false;
    }
    if (parse == Parse::kOpenBlock) {
        WriteError("GlShaderMgr::LoadShaderSource: Unexpected EOF encountered, missing #endglsl.\n");
        WriteLineTrailer(lineNumber, shownName);
        return false;
    }
    if (shdrInfoList.size() == startCount) {
        WriteError("GlShaderMgr::LoadShaderSource: File contained no #beginglsl line!\n");
        WriteLineTrailer(lineNumber, shownName);
        return false;
    }
    return true;
}

bool ShaderSource::AllocateShdrInfo(std::string& typeName, const std::string& blockName)
{
    for (char& c : typeName) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    int32_t typeIndex = -1;
    for (int32_t i = 0; i < 4; ++i) {
        if (typeName == shaderTypeNames[i]) {
            typeIndex = i;
            break;
        }
    }
    if (typeIndex < 0) {
        WriteError("GlShaderMgr::AllocateShdrInfo: Invalid shader type name `" + typeName + "'.\n");
        return false;
    }
    if (FindShdrInfo(blockName) != nullptr) {
        WriteError("GlShaderMgr::AllocateShdrInfo: Duplicated shader code block name `" + blockName + "'.\n");
        return false;
    }
    shdrInfoList.push_back(ShdrInfo{typeIndex, blockName, std::string(), 0});
    return true;
}

ShdrInfo* ShaderSource::FindShdrInfo(const std::string& name)
{
    return shdrInfoList.Find(name);
}
