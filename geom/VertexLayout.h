#pragma once

// Where each attribute sits in an interleaved vertex of floats. Every mesh
// is stored this way: the shapes' buffers, the floor's and the surface's, and
// the arrays the exporter writes out.
namespace geom {

struct VertexLayout {
    int normalAt;  // offsets in floats; -1: the attribute is not stored
    int texAt;
    int stride;    // floats a vertex

    int StrideBytes() const { return stride * 4; }
    int NormalBytes() const { return normalAt * 4; }
    int TexBytes() const { return texAt * 4; }
};

// The one rule: position (3 floats) at 0, then the normal (3) if stored,
// then the texture coordinates (2) if stored, giving strides of 3, 6, 5 or 8.
constexpr VertexLayout LayoutOf(bool normals, bool textured)
{
    const int texAt = textured ? (normals ? 6 : 3) : -1;
    return {normals ? 3 : -1, texAt, 3 + (normals ? 3 : 0) + (textured ? 2 : 0)};
}

constexpr bool operator==(const VertexLayout& a, const VertexLayout& b)
{
    return a.normalAt == b.normalAt && a.texAt == b.texAt && a.stride == b.stride;
}

}  // namespace geom
