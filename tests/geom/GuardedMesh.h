#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// A procedural mesh generated into arrays with one guard element on each
// side; construction checks that the generator wrote nothing outside them.
template <int FloatsPerVertex>
struct GuardedMesh {
    using Generate = void (*)(int n, float* vertices, uint32_t* indices);

    GuardedMesh(int n, int vertexCount, int indexCount, Generate generate)
        : n(n), vertices(FloatsPerVertex * vertexCount + 2, sentinel), indices(indexCount + 2, indexSentinel)
    {
        generate(n, vertices.data() + 1, indices.data() + 1);
        EXPECT_EQ(vertices.front(), sentinel);
        EXPECT_EQ(vertices.back(), sentinel);
        EXPECT_EQ(indices.front(), indexSentinel);
        EXPECT_EQ(indices.back(), indexSentinel);
    }
    const float* At(uint32_t v) const { return &vertices[1 + FloatsPerVertex * v]; }
    uint32_t I(int k) const { return indices[1 + k]; }

    static constexpr float sentinel = -12345.0f;
    static constexpr uint32_t indexSentinel = 0xDEADBEEF;

    int n;
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
};
