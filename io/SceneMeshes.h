#pragma once

#include <cstddef>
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
    std::string parameters;  // the shape lab's shape: "slices 4, stacks 3"; empty: at the resolution

    int VertexCount() const { return static_cast<int>(vertices.size()) / stride; }
};

// How many meshes there are to export: in the shape lab (scene/ShapeLab.h)
// one, the shown shape; otherwise five: floor, surface, sphere, cylinder and
// torus, in that order.
int SceneMeshCount();

// The name of mesh k (0 .. SceneMeshCount() - 1): the lab shape's, or
// floor, surface, sphere, cylinder or torus.
const char* SceneMeshName(int k);

// Mesh k into `mesh`, whose arrays are reused. In the shape lab, the shown
// shape at its parameters (named in `parameters`). Otherwise at
// meshResolution: the floor and surface as the scene builds them; the
// shapes the scene's own, remeshed with ApplyMeshResolution, filled as
// SetupBuffers fills them with positions and normals, or with `textured`
// also texture coordinates (and the seam copies that come with them). No GL.
void FillSceneMesh(int k, bool textured, ExportMesh& mesh);

// Mesh k's counts as FillSceneMesh makes them: vertices, the floats that
// hold them and indices. No mesh is generated.
struct SceneMeshSize {
    size_t vertices = 0;
    size_t floats = 0;
    size_t indices = 0;
};
SceneMeshSize SizeOfSceneMesh(int k, bool textured);

// Every mesh, each as FillSceneMesh gives it.
std::vector<ExportMesh> SceneMeshes(bool textured);
