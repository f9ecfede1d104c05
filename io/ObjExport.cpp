#include "io/ObjExport.h"

#include "core/AppState.h"
#include "core/Platform.h"
#include "geom/FloorMesh.h"
#include "geom/SurfaceMesh.h"
#include "geom/VertexLayout.h"
#include "io/AtomicFile.h"
#include "scene/SceneObjects.h"

#include <cstring>
#include <ostream>

namespace {

// A procedural mesh, drawn as n strips laid end to end.
ExportMesh StripMesh(const char* name, int n, geom::VertexLayout layout, int vertexCount, int indexCount,
                     void (*generate)(int, float*, uint32_t*))
{
    ExportMesh mesh;
    mesh.name = name;
    mesh.stride = layout.stride;
    mesh.normalAt = layout.normalAt;
    mesh.texAt = layout.texAt;
    mesh.vertices.resize(static_cast<size_t>(vertexCount) * layout.stride);
    mesh.indices.resize(static_cast<size_t>(indexCount));
    generate(n, mesh.vertices.data(), mesh.indices.data());
    mesh.stripLength = indexCount / n;
    return mesh;
}

// A shape filled as SetupBuffers fills its buffers with normals, and with
// texture coordinates if `textured`.
ExportMesh ShapeMesh(const char* name, const GlGeomBase& shape, bool textured)
{
    ExportMesh mesh;
    mesh.name = name;
    const geom::VertexLayout layout = geom::LayoutOf(true, textured);
    mesh.stride = layout.stride;
    mesh.normalAt = layout.normalAt;
    mesh.texAt = layout.texAt;
    const int vertexCount = textured ? shape.NumVerticesTextured() : shape.NumVerticesPlain();
    mesh.vertices.resize(static_cast<size_t>(vertexCount) * mesh.stride);
    mesh.indices.resize(static_cast<size_t>(shape.NumIndices()));
    shape.FillBuffers(mesh.vertices.data(), mesh.indices.data(), 0, mesh.normalAt, mesh.texAt, mesh.stride);
    return mesh;
}

void PutFloats(FILE* file, const char* tag, const float* values, int count)
{
    std::fputs(tag, file);
    for (int k = 0; k < count; k++) {
        std::fprintf(file, " %.9g", static_cast<double>(values[k]));
    }
    std::fputc('\n', file);
}

}  // namespace

std::vector<ExportMesh> SceneMeshes(bool textured)
{
    const int n = meshResolution;
    ApplyMeshResolution();
    std::vector<ExportMesh> meshes;
    meshes.push_back(StripMesh("floor", n, kFloorLayout, FloorVertexCount(n), FloorIndexCount(n), GenerateFloor));
    meshes.push_back(StripMesh("surface", n, kSurfaceLayout, SurfaceVertexCount(n), SurfaceIndexCount(n), GenerateSurface));
    meshes.push_back(ShapeMesh("sphere", sphereShape, textured));
    meshes.push_back(ShapeMesh("cylinder", cylinderShape, textured));
    meshes.push_back(ShapeMesh("torus", torusShape, textured));
    return meshes;
}

std::vector<uint32_t> DrawnTriangles(const ExportMesh& mesh)
{
    std::vector<uint32_t> triangles;
    const auto add = [&](uint32_t a, uint32_t b, uint32_t c) {
        if (a != b && b != c && a != c) {
            triangles.insert(triangles.end(), {a, b, c});
        }
    };
    const uint32_t* index = mesh.indices.data();
    const size_t count = mesh.indices.size();
    if (mesh.stripLength == 0) {
        for (size_t k = 0; k + 2 < count; k += 3) {
            add(index[k], index[k + 1], index[k + 2]);
        }
        return triangles;
    }
    const size_t length = static_cast<size_t>(mesh.stripLength);
    for (size_t start = 0; start + length <= count; start += length) {
        const uint32_t* strip = index + start;
        for (size_t k = 0; k + 2 < length; k++) {
            if (k % 2 == 0) {
                add(strip[k], strip[k + 1], strip[k + 2]);
            } else {
                add(strip[k + 1], strip[k], strip[k + 2]);
            }
        }
    }
    return triangles;
}

bool WriteObj(FILE* file, const ExportMesh& mesh, int resolution)
{
    const std::vector<uint32_t> triangles = DrawnTriangles(mesh);
    const bool normals = mesh.normalAt >= 0;
    const bool texCoords = mesh.texAt >= 0;
    std::fprintf(file, "# Lumivex %s, resolution %d: %d vertices, %zu triangles; positions%s%s\n",
                 mesh.name.c_str(), resolution, mesh.VertexCount(), triangles.size() / 3,
                 normals ? ", normals" : "", texCoords ? ", texture coordinates" : "");
    std::fprintf(file, "o %s\n", mesh.name.c_str());
    for (int v = 0; v < mesh.VertexCount(); v++) {
        const float* vertex = &mesh.vertices[static_cast<size_t>(v) * mesh.stride];
        PutFloats(file, "v", vertex, 3);
        if (normals) {
            PutFloats(file, "vn", vertex + mesh.normalAt, 3);
        }
        if (texCoords) {
            PutFloats(file, "vt", vertex + mesh.texAt, 2);
        }
    }
    // OBJ counts from 1; every attribute of a vertex has the vertex's number.
    const char* const corner = normals ? (texCoords ? " %u/%u/%u" : " %u//%u") : " %u";
    for (size_t k = 0; k < triangles.size(); k += 3) {
        std::fputc('f', file);
        for (size_t c = k; c < k + 3; c++) {
            const unsigned number = triangles[c] + 1;
            std::fprintf(file, corner, number, number, number);
        }
        std::fputc('\n', file);
    }
    return std::ferror(file) == 0;
}

bool ExportSceneMeshes(const std::string& dir, bool textured, std::ostream& out, std::ostream& err)
{
    const int folder = LookAtFolder(dir);
    if (folder != 0) {
        const std::string why = folder < 0 ? "not a folder" : std::strerror(folder);
        err << "Cannot export the meshes to " << dir << ": " << why << "\n";
        return false;
    }
    const int resolution = meshResolution;
    for (const ExportMesh& mesh : SceneMeshes(textured)) {
        const std::string path = dir + "/" + mesh.name + ".obj";
        std::string error;
        if (!WriteFileAtomically(path, [&](FILE* file) { return WriteObj(file, mesh, resolution); }, &error)) {
            err << "Cannot export the meshes: " << error << "\n";
            return false;
        }
        out << "Wrote " << path << "\n";
    }
    return true;
}
