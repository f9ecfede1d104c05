#pragma once

#include "geom/VertexLayout.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// The two writers the shape generators share: vertices by their number into
// an interleaved array, and triangles one after another. Both write straight
// into the memory they are given (mapped GL storage or any array).
namespace geom {

struct Vec3f {
    float x, y, z;
};

// Four and two floats as one value each, for wide loads and stores (GCC's
// and Clang's vector extension).
using Float4 = float __attribute__((vector_size(16)));
using Float2 = float __attribute__((vector_size(8)));

// Writes vertex number v at float v * stride of the array: its position at
// posOffset from there, its normal at normalOffset and its texture
// coordinates at texOffset (offsets and stride in floats). A negative normal
// or texture offset means that attribute is not stored, and its values are
// dropped.
class VertexWriter {
public:
    VertexWriter(float* data, int posOffset, int normalOffset, int texOffset, int stride)
        : data_(data), pos_(posOffset), normal_(normalOffset), tex_(texOffset), stride_(stride)
    {
    }

    // Texture coordinates are stored: the shape numbers its seam copies too.
    bool Textured() const { return tex_ >= 0; }

    void Put(int v, Vec3f position, Vec3f normal, float s, float t) const
    {
        float* const p = data_ + static_cast<std::ptrdiff_t>(v) * stride_;
        p[pos_] = position.x;
        p[pos_ + 1] = position.y;
        p[pos_ + 2] = position.z;
        if (normal_ >= 0) {
            p[normal_] = normal.x;
            p[normal_ + 1] = normal.y;
            p[normal_ + 2] = normal.z;
        }
        if (tex_ >= 0) {
            p[tex_] = s;
            p[tex_ + 1] = t;
        }
    }

    // Put, with the position and the normal's x packed as four floats, the
    // normal's y and z as two (see FixedLayoutWriter::PutPacked).
    void PutPacked(int v, Float4 positionNormalX, Float2 normalYZ, float s, float t) const
    {
        Put(v, {positionNormalX[0], positionNormalX[1], positionNormalX[2]},
            {positionNormalX[3], normalYZ[0], normalYZ[1]}, s, t);
    }

private:
    float* data_;
    int pos_;
    int normal_;
    int tex_;
    int stride_;
};

// Three vertex numbers, as the shapes number their vertices.
struct Triangle {
    int a, b, c;
};

// Writes triangles in order, three vertex numbers each.
class TriangleWriter {
public:
    explicit TriangleWriter(uint32_t* data) : p_(data) {}

    void Put(uint32_t a, uint32_t b, uint32_t c)
    {
        *p_++ = a;
        *p_++ = b;
        *p_++ = c;
    }

    // Writes `count` quads along a strip, two triangles each: the first
    // quad's are `first` and `second`, and each next quad's six vertex
    // numbers are one more than the one before's. The six numbers run on,
    // one more each quad, rather than each being worked out from the quad's
    // number: the same values, in a loop that the compiler turns into a few
    // wide adds and stores.
    void PutQuads(int count, Triangle first, Triangle second)
    {
        for (int q = 0; q < count; ++q) {
            Put(first.a, first.b, first.c);
            Put(second.a, second.b, second.c);
            ++first.a, ++first.b, ++first.c;
            ++second.a, ++second.b, ++second.c;
        }
    }

private:
    uint32_t* p_;
};

// The writes of VertexWriter with the layout fixed at compile time: the
// compiler then merges each vertex's floats into a few wide stores, with no
// tests. The values written are the same as VertexWriter's.
template <int Stride, int NormalAt, int TexAt>
class FixedLayoutWriter {
public:
    explicit FixedLayoutWriter(float* data) : data_(data) {}

    bool Textured() const { return TexAt >= 0; }

    void Put(int v, Vec3f position, Vec3f normal, float s, float t) const
    {
        float* const p = data_ + static_cast<std::ptrdiff_t>(v) * Stride;
        p[0] = position.x;
        p[1] = position.y;
        p[2] = position.z;
        if constexpr (NormalAt >= 0) {
            p[NormalAt] = normal.x;
            p[NormalAt + 1] = normal.y;
            p[NormalAt + 2] = normal.z;
        }
        if constexpr (TexAt >= 0) {
            p[TexAt] = s;
            p[TexAt + 1] = t;
        }
    }

    // The same floats as Put, in two wide stores rather than six or eight
    // scalar ones, given packed: the position and the normal's x, then the
    // normal's y and z.
    void PutPacked(int v, Float4 positionNormalX, Float2 normalYZ, float s, float t) const
    {
        static_assert(NormalAt == 3 && (TexAt < 0 || (TexAt == 6 && Stride == 8)),
                      "the normal right after the position, the texture coordinates after it");
        float* const p = data_ + static_cast<std::ptrdiff_t>(v) * Stride;
        std::memcpy(p, &positionNormalX, sizeof positionNormalX);
        if constexpr (TexAt < 0) {
            std::memcpy(p + 4, &normalYZ, sizeof normalYZ);
        } else {
            const Float2 st = {s, t};
            const Float4 rest = __builtin_shufflevector(normalYZ, st, 0, 1, 2, 3);
            std::memcpy(p + 4, &rest, sizeof rest);
        }
    }

private:
    float* data_;
};

// Calls write(writer) with a FixedLayoutWriter for the two layouts with
// normals that SetupBuffers makes (the scene's: position and normal; and
// position, normal and texture coordinates), else with a VertexWriter.
template <class Write>
void WithVertexWriter(float* data, int posOffset, int normalOffset, int texOffset, int stride,
                      Write&& write)
{
    constexpr VertexLayout kScene = LayoutOf(true, false);
    constexpr VertexLayout kEvery = LayoutOf(true, true);
    const VertexLayout asked = {normalOffset, texOffset < 0 ? -1 : texOffset, stride};
    if (posOffset == 0 && asked == kScene) {
        return write(FixedLayoutWriter<kScene.stride, kScene.normalAt, kScene.texAt>(data));
    }
    if (posOffset == 0 && asked == kEvery) {
        return write(FixedLayoutWriter<kEvery.stride, kEvery.normalAt, kEvery.texAt>(data));
    }
    write(VertexWriter(data, posOffset, normalOffset, texOffset, stride));
}

}  // namespace geom
