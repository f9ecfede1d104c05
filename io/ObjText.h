#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

// OBJ text: lines assembled in a buffer of the writer's own and written to
// a FILE in large pieces. One writer serves any number of files in turn, so
// that its buffer and its table of recent floats are made once.
//
// Floats come out in the shortest form that reads back to the same float
// (std::to_chars); integers in decimal. Most floats of a mesh recur (a ring's
// height, a column's texture coordinate, a normal), so the text of recent
// ones is kept by their bits and copied rather than formatted again.
class ObjTextWriter {
public:
    ObjTextWriter();
    ObjTextWriter(const ObjTextWriter&) = delete;
    ObjTextWriter& operator=(const ObjTextWriter&) = delete;

    // Later lines go to `file`, which the writer does not close. Call Finish
    // before the next Begin.
    void Begin(FILE* file);

    // Room for one more line of at most kLongestLine characters: write it
    // from the pointer returned, then call End with the end of what was
    // written.
    static constexpr size_t kLongestLine = 256;
    char* Line();
    void End(char* end) { used_ = static_cast<size_t>(end - buffer_.get()); }

    // "tag v1 v2 ...": count (at most 4) floats after the tag (at most 4
    // characters).
    void Floats(const char* tag, const float* values, int count);

    // A vertex's lines, as Floats writes them: "v" with the 3 floats at
    // `vertex`, then "vn" with the 3 at vertex + normalAt and "vt" with the
    // 2 at vertex + texAt, each only when its offset is not negative.
    void Vertex(const float* vertex, int normalAt, int texAt);

    // "f a b c", each corner number n (counted from 0) written as n+1, or as
    // n+1//n+1 with `normals`, or n+1/n+1/n+1 with both: every attribute of
    // a vertex has the vertex's number. Numbers below the count given to
    // NumberVertices are copied from text made once.
    void Face(const uint32_t* corners, bool normals, bool texCoords);

    // Starts fetching the recent-text entries of `count` floats that a later
    // Floats call writes, so that their lookups then wait less for memory.
    // Changes nothing that is written.
    void Prefetch(const float* values, int count) const
    {
#if defined(__GNUC__)
        for (int k = 0; k < count; k++) {
            __builtin_prefetch(&recent_[Slot(values[k])]);
        }
#else
        (void)values;
        (void)count;
#endif
    }

    // Makes the text of the numbers 1..count for Face (kept for later files).
    void NumberVertices(uint32_t count);

    // Writes what is buffered. False if any write to this file failed
    // (errno set by the failed write).
    bool Finish();

private:
    struct Recent {
        uint32_t bits = 0;
        uint32_t length = 0;  // 0: empty
        char text[16];        // 15 at most: "-1.17549435e-38"
    };

    struct Number {
        char text[15];   // "4294967296" at most
        uint8_t length;
    };

    // The entry of recent_ that holds `value`'s text when it is there.
    static size_t Slot(float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return (bits * 2654435761u) >> (32 - kRecentBits);
    }

    static Number Next(Number number);  // the text of one more
    char* Float(char* at, float value);
    char* PutFloats(char* at, const char* tag, const float* values, int count);
    void Flush();

    static constexpr size_t kBufferSize = 1 << 17;
    static constexpr int kRecentBits = 14;
    FILE* file_ = nullptr;
    bool ok_ = true;
    size_t used_ = 0;
    std::unique_ptr<char[]> buffer_;  // not cleared: only what is written is read
    std::unique_ptr<Recent[]> recent_;
    std::vector<Number> numbers_;  // numbers_[n]: the text of n + 1
};
