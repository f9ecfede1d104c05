#include "shaders/GlShaderMgr.h"

#include "shaders/CompileLogLocations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

const char* const GlShaderMgr::shaderTypeNames[4] = {
    "vertexshader",
    "fragmentshader",
    "geometryshader",
    "codeblock",
};

const GLenum GlShaderMgr::glShaderTypes[3] = {
    GL_VERTEX_SHADER,
    GL_FRAGMENT_SHADER,
    GL_GEOMETRY_SHADER,
};

ShdrInfoList GlShaderMgr::shdrInfoList;
std::vector<GLuint> GlShaderMgr::linkedPrograms;
std::string GlShaderMgr::firstDiagnostic;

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

const int32_t codeBlockType = 3;

const uint64_t maxSourceBytes = GlShaderMgr::kMaxSourceBytes;
const char* const maxSourceText = "256 MiB";

// Diagnostics may hold NUL bytes (names are arbitrary bytes), so they are
// written with their length. Flushed at once so that they interleave with
// other output in the order written.
void WriteError(std::string_view text)
{
    if (GlShaderMgr::firstDiagnostic.empty()) {
        // Two lines at most: after "compilation failed!" or "link failed!"
        // the second is the driver's first log line, which says why.
        size_t end = text.find('\n');
        if (end != std::string_view::npos && end + 1 < text.size()) {
            end = text.find('\n', end + 1);
        }
        GlShaderMgr::firstDiagnostic = text.substr(0, end);
        std::replace(GlShaderMgr::firstDiagnostic.begin(), GlShaderMgr::firstDiagnostic.end(), '\n', ' ');
    }
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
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

// Reads a file line by line in large chunks. A line is handed out as a view
// into the chunk when it lies within one, else assembled in `carry_`; either
// way each byte is copied at most once, so long lines cost linear time.
// Reading stops once more than `maxBytes` came in, so that memory stays
// bounded also for a file that grows while read or whose size tells nothing
// (the pseudo-files of /proc report 0).
class LineReader {
public:
    LineReader(std::FILE* file, uint64_t maxBytes) : file_(file), chunk_(1 << 16), maxBytes_(maxBytes) {}

    // The next line, without its line feed and a carriage return just before
    // it. False at the end of the file, on a read error (see Failed) or
    // beyond the bound (see TooLarge). The view stays valid until the next
    // call.
    bool Next(std::string_view& line)
    {
        carry_.clear();
        bool carrying = false;
        for (;;) {
            if (pos_ == end_ && !Refill()) {
                break;
            }
            const char* start = chunk_.data() + pos_;
            const size_t available = end_ - pos_;
            const void* feed = std::memchr(start, '\n', available);
            if (feed == nullptr) {
                carry_.append(start, available);
                carrying = true;
                pos_ = end_;
                continue;
            }
            const size_t length = static_cast<const char*>(feed) - start;
            pos_ += length + 1;
            if (carrying) {
                carry_.append(start, length);
                line = carry_;
            } else {
                line = std::string_view(start, length);
            }
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            return true;
        }
        if (failed_ || tooLarge_) {
            return false;
        }
        // The last line need not end with a line feed.
        line = carry_;
        return carrying;
    }

    bool Failed() const { return failed_; }
    bool TooLarge() const { return tooLarge_; }

private:
    bool Refill()
    {
        if (done_) {
            return false;
        }
        pos_ = 0;
        end_ = std::fread(chunk_.data(), 1, chunk_.size(), file_);
        if (end_ == 0) {
            done_ = true;
            failed_ = std::ferror(file_) != 0;
            return false;
        }
        bytesRead_ += end_;
        if (bytesRead_ > maxBytes_) {
            done_ = true;
            tooLarge_ = true;
            return false;
        }
        return true;
    }

    std::FILE* file_;
    std::vector<char> chunk_;
    size_t pos_ = 0;
    size_t end_ = 0;
    std::string carry_;
    uint64_t maxBytes_;
    uint64_t bytesRead_ = 0;
    bool done_ = false;
    bool failed_ = false;
    bool tooLarge_ = false;
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens `fileName` for reading, or gives null when it is anything but a
// regular file: a directory yields no lines, a FIFO or a terminal would hold
// start-up until someone writes to it, a device like /dev/zero never ends.
// Opened without blocking, so that a FIFO without a writer is seen for what
// it is instead of waiting for one; `size` is the file's size then.
FilePtr OpenRegularFile(const char* fileName, off_t& size)
{
    if (fileName == nullptr) {
        return nullptr;
    }
    const int fd = open(fileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FilePtr file(fdopen(fd, "rb"));
    if (!file) {
        close(fd);
    }
    size = status.st_size;
    return file;
}

bool IsCompiledShader(GLuint shader)
{
    if (!glIsShader(shader)) {
        return false;
    }
    GLint status = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    return status != 0;
}

// The shader's info log up to its first NUL; empty for a name that is no
// shader.
std::string ShaderInfoLog(GLuint shader)
{
    if (!glIsShader(shader)) {
        return std::string();
    }
    GLint logLength = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    logLength = logLength < 0 ? 0 : logLength;
    std::vector<GLchar> log(static_cast<size_t>(logLength) + 1);
    glGetShaderInfoLog(shader, logLength, nullptr, log.data());
    log[logLength] = '\0';
    return std::string(log.data());
}

}  // namespace

bool GlShaderMgr::LoadShaderSource(const char* fileName)
{
    const std::string shownName = fileName != nullptr ? fileName : "";
    off_t size = 0;
    const FilePtr file = OpenRegularFile(fileName, size);
    if (!file) {
        WriteError("GlShaderMgr::LoadShaderSource: Failed to open shader source file " + shownName + ".\n");
        return false;
    }
    if (static_cast<uint64_t>(size) > maxSourceBytes) {
        WriteError(TooLargeMessage(shownName));
        return false;
    }

    const size_t startCount = shdrInfoList.size();
    bool inBlock = false;
    uint64_t lineNumber = 1;
    LineReader reader(file.get(), maxSourceBytes);
    std::string_view line;
    while (reader.Next(line)) {
        std::string_view rest = line;
        const std::string_view first = TakeToken(rest);
        if (StartsWith(first, "#beginglsl")) {
            if (inBlock) {
                WriteError("GlShaderMgr::LoadShaderSource: Unexpected #beginglsl while reading source code.\n");
                WriteLineTrailer(lineNumber, shownName);
                return false;
            }
            std::string typeName(TakeToken(rest));
            const std::string blockName(TakeToken(rest));
            if (!AllocateShdrInfo(typeName, blockName)) {
                WriteLineTrailer(lineNumber, shownName);
                return false;
            }
            shdrInfoList.back().fileName = shownName;
            shdrInfoList.back().firstLine = lineNumber + 1;
            inBlock = true;
        } else if (StartsWith(first, "#endglsl")) {
            if (!inBlock) {
                WriteError("GlShaderMgr::LoadShaderSource: Unexpected #endglsl encountered.\n");
                WriteLineTrailer(lineNumber, shownName);
                return false;
            }
            inBlock = false;
        } else if (inBlock) {
            std::string& source = shdrInfoList.back().source;
            source.append(line);
            source.push_back('\n');
        }
        ++lineNumber;
    }

    // A file that breaks off while being read must not pass for a complete
    // one, whatever was read up to that point.
    if (reader.Failed()) {
        WriteError("GlShaderMgr::LoadShaderSource: Failed to read shader source file " + shownName + ".\n");
        WriteLineTrailer(lineNumber, shownName);
        return false;
    }
    if (reader.TooLarge()) {
        WriteError(TooLargeMessage(shownName));
        WriteLineTrailer(lineNumber, shownName);
        return false;
    }
    if (inBlock) {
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

bool GlShaderMgr::AllocateShdrInfo(std::string& typeName, const std::string& blockName)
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

ShdrInfo* GlShaderMgr::FindShdrInfo(const std::string& name)
{
    return shdrInfoList.Find(name);
}

void GlShaderMgr::ResetRegistry()
{
    for (const ShdrInfo& info : shdrInfoList) {
        if (info.shader != 0) {
            glDeleteShader(info.shader);
        }
    }
    shdrInfoList.clear();
    linkedPrograms.clear();
    firstDiagnostic.clear();
}

GLuint GlShaderMgr::CompileShader(const char* name)
{
    if (name == nullptr || name[0] == '\0') {
        WriteError("GlShaderMgr::CompileShader: Null shader name not permitted.\n");
        return 0;
    }
    const std::string blockName(name);
    ShdrInfo* info = FindShdrInfo(blockName);
    if (info == nullptr) {
        WriteError("GlShaderMgr::CompileShader: No shader with name '" + blockName + ".\n");
        return 0;
    }
    if (info->typeIndex == codeBlockType) {
        WriteError("GlShaderMgr::CompileShader: Cannot compile code block '" + blockName + "' by itself!\n");
        return 0;
    }
    if (info->shader != 0) {
        return info->shader;
    }

    const GLuint shader = glCreateShader(glShaderTypes[info->typeIndex]);
    // One string with its explicit length: the text needs no terminator and
    // may hold any bytes.
    const GLchar* text = info->source.data();
    const GLint length = static_cast<GLint>(info->source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    if (!check_compile_status(shader)) {
        // Not cached: the next request compiles again and reports again.
        WriteError("   Above errors from compiling: " + blockName + ".\n");
        // The driver counts lines in the text it was given, which today is
        // the block alone.
        const SourcePiece pieces[] = {{info->source, info->fileName, info->firstLine}};
        const std::string fileLines = FileLinesOfLog(ShaderInfoLog(shader), pieces, 1);
        if (!fileLines.empty()) {
            WriteError(fileLines);
        }
        return 0;
    }
    info->shader = shader;
    return shader;
}

bool GlShaderMgr::check_compile_status(GLuint shader)
{
    if (!glIsShader(shader)) {
        WriteError("GlShaderMgr compilation: Not a shader! Possibly an allocation error.\n");
        return false;
    }
    GLint status = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status != 0) {
        return true;
    }
    WriteError("GlShaderMgr compilation::Shader compilation failed!\n" + ShaderInfoLog(shader) + "\n");
    return false;
}

bool GlShaderMgr::check_ok_to_link(int32_t count, const GLuint* shaders)
{
    std::vector<GLint> seenTypes;
    for (int32_t i = 0; i < count; ++i) {
        if (shaders == nullptr || !IsCompiledShader(shaders[i])) {
            WriteError("GlShaderMgr::check_ok_to_link: Shader is not valid or did not compile. \n");
            return false;
        }
        GLint type = 0;
        glGetShaderiv(shaders[i], GL_SHADER_TYPE, &type);
        for (GLint seen : seenTypes) {
            if (seen == type) {
                WriteError("GlShaderMgr::check_ok_to_link: Cannot link with two shaders of the same type!\n");
                return false;
            }
        }
        seenTypes.push_back(type);
    }
    return true;
}

GLuint GlShaderMgr::LinkShaders(int32_t count, const GLuint* shaders)
{
    if (!check_ok_to_link(count, shaders)) {
        return 0;
    }
    const GLuint program = glCreateProgram();
    for (int32_t i = 0; i < count; ++i) {
        glAttachShader(program, shaders[i]);
    }
    glLinkProgram(program);
    if (!glIsProgram(program)) {
        WriteError("GlShaderMgr linking: Not a shader program! Possibly an allocation error.\n");
        return 0;
    }
    GLint status = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status == 0) {
        GLint logLength = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
        logLength = logLength < 0 ? 0 : logLength;
        std::vector<GLchar> log(static_cast<size_t>(logLength) + 1);
        if (logLength > 0) {
            glGetProgramInfoLog(program, logLength, nullptr, log.data());
        }
        log[logLength] = '\0';
        WriteError(std::string("GlShaderMgr linking: Shader program link failed!\n") + log.data() + "\n");
        return 0;
    }
    linkedPrograms.push_back(program);
    return program;
}
