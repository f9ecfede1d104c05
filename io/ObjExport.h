#pragma once

#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <string>
#include <vector>

// The scene's meshes as Wavefront OBJ files, holding exactly what the GPU
// gets: the generators fill plain arrays (no GL, no window), and the faces
// are the triangles the draw calls make of the indices.

// One mesh as its buffers hold it.
struct ExportMesh {
    std::string name;      // floor, surface, sphere, cylinder or torus
    int stride = 3;        // floats a vertex
    int normalAt = -1;     // offsets within a vertex, in floats; -1: not stored
    int texAt = -1;
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
    int stripLength = 0;   // > 0: triangle strips of this many indices, end to end; 0: a triangle list
    std::string parameters;  // the shape lab's shape: "slices 4, stacks 3"; empty: at the resolution

    int VertexCount() const { return static_cast<int>(vertices.size()) / stride; }
};

// In the shape lab (scene/ShapeLab.h), only the shown shape at its
// parameters, named after it. Otherwise the five meshes at meshResolution,
// in the order floor, surface, sphere, cylinder, torus. The floor and surface come as the scene builds them; the
// shapes are the scene's own, remeshed with ApplyMeshResolution, filled as
// SetupBuffers fills them with positions and normals, or with `textured`
// also texture coordinates (and the seam copies that come with them). No GL.
std::vector<ExportMesh> SceneMeshes(bool textured);

// The triangles the GPU draws from the mesh's indices, three indices each,
// wound as drawn: a strip's odd-numbered triangles with their first two
// vertices swapped, as GL keeps a strip's winding. Triangles that repeat a
// vertex (a strip's degenerate joins) are left out.
std::vector<uint32_t> DrawnTriangles(const ExportMesh& mesh);

// Writes the mesh as OBJ text: a comment line naming the mesh, its counts
// and `resolution` (or the lab shape's parameters), then its vertices in order (v, then vn and vt where
// stored), each float in the shortest form that reads back bit-identical,
// then one f line per drawn triangle. False on a write error (errno set).
bool WriteObj(FILE* file, const ExportMesh& mesh, int resolution);

// Writes floor.obj, surface.obj, sphere.obj, cylinder.obj and torus.obj (in
// the shape lab its shape's NAME.obj alone) into the folder `dir`, made first if only it is missing, and names each file on
// `out`. All or nothing (io/AtomicFile.h): every target is checked, then
// every file written, then all are named; on any failure the folder is left
// as it was (a folder made for the export goes again), with a message on
// `err` and false.
bool ExportSceneMeshes(const std::string& dir, bool textured, std::ostream& out, std::ostream& err);
