#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Sequential writers for the generators: one vertex or one triangle per call,
// straight into the destination (mapped GL storage or any array).
namespace geom {

// Writes vertices in a layout known at compile time; the four layouts that
// SetupBuffers uses get one each, so the stores have fixed offsets.
template <int Stride, int NormalAt, int TexAt>
class FixedLayoutWriter {
public:
    static constexpr bool kTextured = TexAt >= 0;

    explicit FixedLayoutWriter(float* data) : p_(data) {}

    // A writer positioned `vertices` vertices after this one.
    FixedLayoutWriter Skip(int vertices) const
    {
        return FixedLayoutWriter(p_ + static_cast<std::ptrdiff_t>(vertices) * Stride);
    }

    void Put(float x, float y, float z, float nx, float ny, float nz, float s, float t)
    {
        p_[0] = x;
        p_[1] = y;
        p_[2] = z;
        if constexpr (NormalAt >= 0) {
            p_[NormalAt] = nx;
            p_[NormalAt + 1] = ny;
            p_[NormalAt + 2] = nz;
        }
        if constexpr (TexAt >= 0) {
            p_[TexAt] = s;
            p_[TexAt + 1] = t;
        }
        p_ += Stride;
    }

private:
    float* p_;
};

// Writes vertices with offsets and stride given at run time (any layout a
// caller of FillBuffers may ask for).
template <bool Normals, bool Textured>
class OffsetLayoutWriter {
public:
    static constexpr bool kTextured = Textured;

    OffsetLayoutWriter(float* data, int posOffset, int normalOffset, int texOffset, int stride)
        : p_(data), pos_(posOffset), normal_(normalOffset), tex_(texOffset), stride_(stride)
    {
    }

    OffsetLayoutWriter Skip(int vertices) const
    {
        OffsetLayoutWriter w = *this;
        w.p_ += static_cast<std::ptrdiff_t>(vertices) * stride_;
        return w;
    }

    void Put(float x, float y, float z, float nx, float ny, float nz, float s, float t)
    {
        p_[pos_] = x;
        p_[pos_ + 1] = y;
        p_[pos_ + 2] = z;
        if constexpr (Normals) {
            p_[normal_] = nx;
            p_[normal_ + 1] = ny;
            p_[normal_ + 2] = nz;
        }
        if constexpr (Textured) {
            p_[tex_] = s;
            p_[tex_ + 1] = t;
        }
        p_ += stride_;
    }

private:
    float* p_;
    int pos_;
    int normal_;
    int tex_;
    int stride_;
};

// Calls gen(writer) with the writer for the given layout (offsets and stride
// in floats; a negative normal or texture offset: attribute not stored).
template <class Gen>
void WithVertexWriter(float* data, int posOffset, int normalOffset, int texOffset, int stride,
                      Gen&& gen)
{
    const bool normals = normalOffset >= 0;
    const bool textured = texOffset >= 0;
    if (posOffset == 0) {
        if (!normals && !textured && stride == 3) {
            return gen(FixedLayoutWriter<3, -1, -1>(data));
        }
        if (normals && !textured && normalOffset == 3 && stride == 6) {
            return gen(FixedLayoutWriter<6, 3, -1>(data));
        }
        if (!normals && textured && texOffset == 3 && stride == 5) {
            return gen(FixedLayoutWriter<5, -1, 3>(data));
        }
        if (normals && textured && normalOffset == 3 && texOffset == 6 && stride == 8) {
            return gen(FixedLayoutWriter<8, 3, 6>(data));
        }
    }
    if (normals && textured) {
        return gen(OffsetLayoutWriter<true, true>(data, posOffset, normalOffset, texOffset, stride));
    }
    if (normals) {
        return gen(OffsetLayoutWriter<true, false>(data, posOffset, normalOffset, texOffset, stride));
    }
    if (textured) {
        return gen(OffsetLayoutWriter<false, true>(data, posOffset, normalOffset, texOffset, stride));
    }
    gen(OffsetLayoutWriter<false, false>(data, posOffset, normalOffset, texOffset, stride));
}

// Writes triangles, three indices each, and strips of quadrilaterals.
class IndexWriter {
public:
    explicit IndexWriter(uint32_t* data) : p_(data) {}

    void Tri(uint32_t a, uint32_t b, uint32_t c)
    {
        p_[0] = a;
        p_[1] = b;
        p_[2] = c;
        p_ += 3;
    }

    // Quads whose corners are a and b, each advanced by 1 per quad, as the
    // two triangles (a, b, b+1), (a, b+1, a+1): the split from a to b+1.
    void StripAB(uint32_t a, uint32_t b, int quads) { Strip<0>(a, b, quads); }

    // Quads as the two triangles (b, a+1, a), (b, b+1, a+1): the split from
    // b to a+1.
    void StripBA(uint32_t a, uint32_t b, int quads) { Strip<1>(a, b, quads); }

private:
    // Two indices in one 64-bit store, the first at the lower address.
    static uint64_t Pair(uint32_t first, uint32_t second)
    {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        return uint64_t(first) << 32 | second;
#else
        return uint64_t(second) << 32 | first;
#endif
    }

    // Six indices a quad, written as three 64-bit stores of pairs that all
    // advance together: a third of the stores of one index at a time. Every
    // index stays below 2^32 - 1, so no pair carries into its neighbour.
    template <int Pattern>
    void Strip(uint32_t a, uint32_t b, int quads)
    {
        uint64_t p0, p1, p2;
        if constexpr (Pattern == 0) {
            p0 = Pair(a, b);
            p1 = Pair(b + 1, a);
            p2 = Pair(b + 1, a + 1);
        } else {
            p0 = Pair(b, a + 1);
            p1 = Pair(a, b);
            p2 = Pair(b + 1, a + 1);
        }
        const uint64_t step = Pair(1, 1);
        unsigned char* out = reinterpret_cast<unsigned char*>(p_);
        for (int q = 0; q < quads; ++q) {
            std::memcpy(out, &p0, 8);
            std::memcpy(out + 8, &p1, 8);
            std::memcpy(out + 16, &p2, 8);
            out += 24;
            p0 += step;
            p1 += step;
            p2 += step;
        }
        p_ += 6 * static_cast<std::ptrdiff_t>(quads > 0 ? quads : 0);
    }

    uint32_t* p_;
};

}  // namespace geom
