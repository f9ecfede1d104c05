#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

// The scene's meshes as plain arrays, holding exactly what the GPU gets: the
// generators fill them (no GL, no window).

// An allocator whose resize leaves new floats and indices unset, since a
// generator writes every one of them next.
template <class T>
struct UnsetAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };
    UnsetAllocator() = default;
    template <class U>
    UnsetAllocator(const UnsetAllocator<U>&) noexcept
    {
    }
    template <class U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// One mesh as its buffers hold it.
struct ExportMesh {
    std::string name;      // floor, surface, sphere, cylinder or torus
    int stride = 3;        // floats a vertex
    int normalAt = -1;     // offsets within a vertex, in floats; -1: not stored
    int texAt = -1;
    std::vector<float, UnsetAllocator<float>> vertices;
    std::vector<uint32_t, UnsetAllocator<uint32_t>> indices;
    int stripLength = 0;   // > 0: triangle strips of this many indices, end to end; 0: a triangle list

    int VertexCount() const { return static_cast<int>(vertices.size()) / stride; }
};

// The names of the five meshes, in the order SceneMeshes gives them.
constexpr int kSceneMeshCount = 5;
extern const char* const kSceneMeshNames[kSceneMeshCount];

// Mesh k (0..4: floor, surface, sphere, cylinder, torus) at meshResolution,
// into `mesh`, whose arrays are reused. The floor and surface come as the
// scene builds them; the shapes are the scene's own, remeshed with
// ApplyMeshResolution, filled as SetupBuffers fills them with positions and
// normals, or with `textured` also texture coordinates (and the seam copies
// that come with them). No GL.
void FillSceneMesh(int k, bool textured, ExportMesh& mesh);

// The five meshes, each as FillSceneMesh gives it.
std::vector<ExportMesh> SceneMeshes(bool textured);
