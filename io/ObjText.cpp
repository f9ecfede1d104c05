#include "io/ObjText.h"

#include "core/DecimalText.h"

#include <charconv>
#include <cstring>

ObjTextWriter::ObjTextWriter()
    : buffer_(new char[kBufferSize]), recent_(new Recent[size_t{1} << kRecentBits])
{
}

void ObjTextWriter::Begin(FILE* file)
{
    file_ = file;
    ok_ = true;
    used_ = 0;
}

char* ObjTextWriter::Line()
{
    if (used_ > kBufferSize - kLongestLine) {
        Flush();
    }
    return buffer_.get() + used_;
}

inline char* ObjTextWriter::Float(char* at, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Recent& recent = recent_[Slot(value)];
    if (recent.length == 0 || recent.bits != bits) {
        char text[32];  // ShortestDecimal's room; the entry keeps the text
        recent.bits = bits;
        recent.length = static_cast<uint32_t>(ShortestDecimal(text, value) - text);
        std::memcpy(recent.text, text, sizeof recent.text);
    }
    std::memcpy(at, recent.text, sizeof recent.text);  // the line has room for it all
    return at + recent.length;
}

// Defined before its callers so that, with Float, it is compiled into them:
// a call for each line and each float costs as much as the lookup itself.
inline char* ObjTextWriter::PutFloats(char* at, const char* tag, const float* values, int count)
{
    while (*tag != '\0') {
        *at++ = *tag++;
    }
    for (int k = 0; k < count; k++) {
        *at++ = ' ';
        at = Float(at, values[k]);
    }
    *at++ = '\n';
    return at;
}

void ObjTextWriter::Floats(const char* tag, const float* values, int count)
{
    End(PutFloats(Line(), tag, values, count));
}

void ObjTextWriter::Vertex(const float* vertex, int normalAt, int texAt)
{
    // Three lines of at most 4 + 3 * 17 + 1 characters fit in one Line.
    char* at = PutFloats(Line(), "v", vertex, 3);
    if (normalAt >= 0) {
        at = PutFloats(at, "vn", vertex + normalAt, 3);
    }
    if (texAt >= 0) {
        at = PutFloats(at, "vt", vertex + texAt, 2);
    }
    End(at);
}

void ObjTextWriter::Face(const uint32_t* corners, bool normals, bool texCoords)
{
    // The table is taken into locals first: every store of a character may
    // alias it, and it would be read again.
    const Number* numbers = numbers_.data();
    const size_t numbered = numbers_.size();
    char* at = Line();
    *at++ = 'f';
    for (int c = 0; c < 3; c++) {
        Number made;
        const Number* number = &made;
        if (corners[c] < numbered) {
            number = &numbers[corners[c]];
        } else {
            made.length = static_cast<uint8_t>(std::to_chars(made.text, made.text + 11, corners[c] + 1ull).ptr - made.text);
        }
        // Each number's text copied as a whole 16 bytes (the line has room),
        // then the end moved on by its length; both read before any store.
        char text[sizeof(Number)];
        std::memcpy(text, number, sizeof text);
        const size_t length = number->length;
        *at++ = ' ';
        std::memcpy(at, text, sizeof text);
        at += length;
        if (normals) {
            *at++ = '/';
            if (texCoords) {
                std::memcpy(at, text, sizeof text);
                at += length;
            }
            *at++ = '/';
            std::memcpy(at, text, sizeof text);
            at += length;
        }
    }
    *at++ = '\n';
    End(at);
}

void ObjTextWriter::NumberVertices(uint32_t count)
{
    // Counting up in decimal: the next number's text from the last one's.
    Number text = numbers_.empty() ? Number{{'1'}, 1} : numbers_.back();
    if (!numbers_.empty() && numbers_.size() < count) {
        text = Next(text);
    }
    numbers_.reserve(count);
    while (numbers_.size() < count) {
        numbers_.push_back(text);
        text = Next(text);
    }
}

ObjTextWriter::Number ObjTextWriter::Next(Number number)
{
    int k = number.length - 1;
    while (k >= 0 && number.text[k] == '9') {
        number.text[k--] = '0';
    }
    if (k >= 0) {
        number.text[k]++;
    } else {
        std::memmove(number.text + 1, number.text, number.length);
        number.text[0] = '1';
        number.length++;
    }
    return number;
}

bool ObjTextWriter::Finish()
{
    Flush();
    return ok_;
}

void ObjTextWriter::Flush()
{
    if (used_ > 0 && std::fwrite(buffer_.get(), 1, used_, file_) != used_) {
        ok_ = false;
    }
    used_ = 0;
}
