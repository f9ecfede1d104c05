#include "shaders/ShaderSource.h"

#include "platform/FileReading.h"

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
std::string ShaderSource::lastReadError;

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

// The last text WriteError wrote, for the read errors' editor form.
std::string lastWritten;

void WriteError(std::string_view text)
{
    lastWritten = text;
    ShaderSource::WriteDiagnostic(text);
}

// The limit in the message's unit, which divides it exactly.
constexpr uint64_t kMiB = uint64_t{1} << 20;
static_assert(ShaderSource::kMaxSourceBytes % kMiB == 0, "the limit is told in whole MiB");

std::string TooLargeMessage(const std::string& fileName)
{
    return "GlShaderMgr::LoadShaderSource: Shader source file " + fileName + " is larger than " +
           std::to_string(ShaderSource::kMaxSourceBytes / kMiB) + " MiB, the most that is read.\n";
}

// The message just written as one line, without the manager's own
// "GlShaderMgr::Function: " in front.
std::string MessageAlone(std::string_view text)
{
    const std::string_view own = "GlShaderMgr::";
    if (text.substr(0, own.size()) == own && text.find(": ") != std::string_view::npos) {
        text.remove_prefix(text.find(": ") + 2);
    }
    return std::string(text.substr(0, text.find('\n')));
}

// After a read error's message: its line, and the error in editor form.
void WriteLineTrailer(uint64_t lineNumber, const std::string& fileName)
{
    ShaderSource::lastReadError =
        fileName + ":" + std::to_string(lineNumber) + ": error: " + MessageAlone(lastWritten);
    WriteError("     Error on line " + std::to_string(lineNumber) + " of " + fileName + ".\n");
}

// A read error that names no line.
void WriteReadError(const std::string& text)
{
    WriteError(text);
    ShaderSource::lastReadError = text.substr(0, text.find('\n'));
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

// Registers the blocks of a file whose bytes come in chunks, reporting the
// first format error and ignoring what follows it. A line is parsed as a
// view into the chunk when it lies within one, else assembled in `carry_`;
// either way each byte is copied at most once, so long lines cost linear
// time. Lines lose their line feed and a carriage return just before it.
class BlockParser {
public:
    explicit BlockParser(const std::string& shownName) : shownName_(shownName) {}

    void Feed(std::string_view chunk)
    {
        while (!chunk.empty() && !formatError_) {
            const void* feed = std::memchr(chunk.data(), '\n', chunk.size());
            if (feed == nullptr) {
                carry_.append(chunk);
                carrying_ = true;
                return;
            }
            const size_t length = static_cast<const char*>(feed) - chunk.data();
            std::string_view line = chunk.substr(0, length);
            if (carrying_) {
                carry_.append(line);
                line = carry_;
            }
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            Parse(line);
            carry_.clear();
            carrying_ = false;
            chunk.remove_prefix(length + 1);
        }
    }

    // The last line of a file that was read whole need not end with a line
    // feed; it is taken as it stands.
    void FinishFile()
    {
        if (carrying_ && !formatError_) {
            Parse(carry_);
        }
    }

    bool FormatError() const { return formatError_; }
    bool InBlock() const { return inBlock_; }
    uint64_t LineNumber() const { return lineNumber_; }  // of the line after the last parsed

private:
    void Parse(std::string_view line)
    {
        ShdrInfoList& list = ShaderSource::shdrInfoList;
        std::string_view rest = line;
        const std::string_view first = TakeToken(rest);
        if (StartsWith(first, "#beginglsl")) {
            if (inBlock_) {
                WriteError("GlShaderMgr::LoadShaderSource: Unexpected #beginglsl while reading source code.\n");
                Fail();
                return;
            }
            std::string typeName(TakeToken(rest));
            const std::string blockName(TakeToken(rest));
            if (!ShaderSource::AllocateShdrInfo(typeName, blockName)) {
                Fail();
                return;
            }
            list.back().fileName = shownName_;
            list.back().firstLine = lineNumber_ + 1;
            inBlock_ = true;
        } else if (StartsWith(first, "#endglsl")) {
            if (!inBlock_) {
                WriteError("GlShaderMgr::LoadShaderSource: Unexpected #endglsl encountered.\n");
                Fail();
                return;
            }
            inBlock_ = false;
        } else if (inBlock_) {
            std::string& source = list.back().source;
            source.append(line);
            source.push_back('\n');
        }
        ++lineNumber_;
    }

    void Fail()
    {
        WriteLineTrailer(lineNumber_, shownName_);
        formatError_ = true;
    }

    const std::string& shownName_;
    std::string carry_;
    bool carrying_ = false;
    bool inBlock_ = false;
    bool formatError_ = false;
    uint64_t lineNumber_ = 1;
};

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
    lastReadError.clear();
    const std::string shownName = fileName != nullptr ? fileName : "";
    const size_t startCount = shdrInfoList.size();
    BlockParser parser(shownName);
    const FileRead read = fileName == nullptr
                              ? FileRead::kCannotOpen
                              : ReadRegularFile(fileName, kMaxSourceBytes,
                                                [&parser](std::string_view chunk) { parser.Feed(chunk); });
    if (read == FileRead::kCannotOpen || read == FileRead::kBusy) {
        WriteReadError("GlShaderMgr::LoadShaderSource: Failed to open shader source file " + shownName + ".\n");
        return false;
    }
    if (read == FileRead::kTooLarge) {
        WriteReadError(TooLargeMessage(shownName));
        return false;
    }
    if (parser.FormatError()) {
        return false;
    }
    // A file that breaks off while being read must not pass for a complete
    // one, whatever was read up to that point; the line it broke off in is
    // not known to end there, so it is not parsed.
    if (read == FileRead::kReadError) {
        WriteError("GlShaderMgr::LoadShaderSource: Failed to read shader source file " + shownName + ".\n");
        WriteLineTrailer(parser.LineNumber(), shownName);
        return false;
    }
    if (read == FileRead::kCutOff) {
        WriteError(TooLargeMessage(shownName));
        WriteLineTrailer(parser.LineNumber(), shownName);
        return false;
    }
    parser.FinishFile();
    if (parser.FormatError()) {
        return false;
    }
    if (parser.InBlock()) {
        WriteError("GlShaderMgr::LoadShaderSource: Unexpected EOF encountered, missing #endglsl.\n");
        WriteLineTrailer(parser.LineNumber(), shownName);
        return false;
    }
    if (shdrInfoList.size() == startCount) {
        WriteError("GlShaderMgr::LoadShaderSource: File contained no #beginglsl line!\n");
        WriteLineTrailer(parser.LineNumber(), shownName);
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
