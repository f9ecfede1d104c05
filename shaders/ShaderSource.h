#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The GL-free half of the shader manager: the shader file's bytes become
// named blocks in a registry, with every format diagnostic. GlShaderMgr
// compiles and links on top of it; the reader's fuzzer and benchmark link
// this alone.

// One named code block read from a shader source file.
struct ShdrInfo {
    int32_t typeIndex;   // index into ShaderSource::shaderTypeNames
    std::string name;    // as written in the file, case preserved, may be empty
    std::string source;  // every line of the block, each followed by "\n"
    unsigned shader;     // a GLuint: 0 until GlShaderMgr compiles the block, then its shader object
    // Where the block's text came from, so compile errors can name the file
    // line: the file as named to LoadShaderSource, and the line of the
    // block's first text line (the one after its begin directive).
    std::string fileName{};
    uint64_t firstLine = 0;
};

// The registry's records in registration order, with an index by name that
// every change of the list keeps in step, so that a lookup is right however
// the list was changed (appended to, cleared, refilled) and registering the
// many blocks of a large file stays linear. Records may be changed in place,
// except for their names: a record keeps the name it was added with.
class ShdrInfoList {
public:
    using iterator = std::vector<ShdrInfo>::iterator;
    using const_iterator = std::vector<ShdrInfo>::const_iterator;

    size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    ShdrInfo& operator[](size_t i) { return records_[i]; }
    const ShdrInfo& operator[](size_t i) const { return records_[i]; }
    ShdrInfo& front() { return records_.front(); }
    const ShdrInfo& front() const { return records_.front(); }
    ShdrInfo& back() { return records_.back(); }
    const ShdrInfo& back() const { return records_.back(); }
    iterator begin() { return records_.begin(); }
    iterator end() { return records_.end(); }
    const_iterator begin() const { return records_.begin(); }
    const_iterator end() const { return records_.end(); }
    const ShdrInfo* data() const { return records_.data(); }

    // Appends a record. Equal names may be added (the registry itself never
    // does); Find keeps returning the first of them.
    void push_back(ShdrInfo info);
    void clear();

    // The first record whose name equals `name` byte for byte, or null.
    ShdrInfo* Find(const std::string& name);

private:
    std::vector<ShdrInfo> records_;
    std::unordered_map<std::string, size_t> positions_;
};

// The process-wide registry and its reader: static operations over shared
// tables. Reached as GlShaderMgr's members by the GL code. All diagnostics go
// to standard error, flushed at once.
class ShaderSource {
public:
    ShaderSource() = delete;

    // The largest shader source file read (256 MiB). The scene's file is a
    // few kilobytes; this leaves room for generated files of many blocks
    // while keeping a stray huge file from being read for minutes and
    // exhausting memory.
    static constexpr uint64_t kMaxSourceBytes = uint64_t{256} << 20;

    // Reads `fileName` (relative to the working directory) and registers its
    // code blocks. True when the whole file read cleanly and at least one
    // block was registered. Blocks registered before an error stay usable;
    // the registry accumulates over calls. Anything but a regular file (a
    // directory, FIFO, device or socket) counts as a file that cannot be
    // opened, and a FIFO never blocks the call. A file larger than
    // kMaxSourceBytes is refused before it is read, registering nothing; one that grows
    // beyond that while read, or a read error part-way through, fails the
    // call with its own message.
    static bool LoadShaderSource(const char* fileName);

    // Registers an empty block. Lower-cases `typeName` in place.
    static bool AllocateShdrInfo(std::string& typeName, const std::string& blockName);
    // The first block whose name equals `name` byte for byte, or null.
    static ShdrInfo* FindShdrInfo(const std::string& name);

    // Writes a diagnostic to standard error and flushed, with its length:
    // names are arbitrary bytes, NUL included. The first one written is kept
    // in firstDiagnostic.
    static void WriteDiagnostic(std::string_view text);

    static const char* const shaderTypeNames[4];
    static ShdrInfoList shdrInfoList;
    // The start of the first diagnostic written (its first two lines at
    // most, joined by a space), for the control panel; empty while none was
    // written. Clearing it (GlShaderMgr::ResetRegistry does) records the next one.
    static std::string firstDiagnostic;
    // Why the last LoadShaderSource failed, as one line: in editor form when
    // the error has a line ("Lumivex.glsl:2: error: Unexpected #endglsl
    // encountered."), else the message itself; empty after a clean read.
    static std::string lastReadError;
};
