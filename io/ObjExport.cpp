#include "io/ObjExport.h"

#include "core/AppState.h"
#include "geom/FloorMesh.h"
#include "geom/SurfaceMesh.h"
#include "geom/VertexLayout.h"
#include "io/AtomicFile.h"
#include "scene/SceneObjects.h"
#include "scene/ShapeLab.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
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

// OBJ text formatted into a buffer of its own and written in large
// pieces: the numbers by std::to_chars, each float in the shortest form
// that reads back to the same float. Most floats of a mesh recur (a ring's
// height, a column's texture coordinate, a normal), so the text of recent
// ones is kept by their bits: about 70 % of the floats at resolution 80 are
// copied rather than formatted again.
class ObjWriter {
public:
    explicit ObjWriter(FILE* file) : file_(file), buffer_(new char[kBufferSize]), recent_(kRecent) {}
    ~ObjWriter() { Flush(); }
    ObjWriter(const ObjWriter&) = delete;
    ObjWriter& operator=(const ObjWriter&) = delete;

    // Room for one more line of any kind this file has.
    char* Line()
    {
        if (used_ > kBufferSize - kLongestLine) {
            Flush();
        }
        return buffer_.get() + used_;
    }
    void End(char* end) { used_ = static_cast<size_t>(end - buffer_.get()); }

    void Floats(const char* tag, const float* values, int count)
    {
        char* at = Line();
        at = Copy(at, tag);
        for (int k = 0; k < count; k++) {
            *at++ = ' ';
            at = Float(at, values[k]);
        }
        *at++ = '\n';
        End(at);
    }

    // "f a b c" with each corner as n, n//n or n/n/n (OBJ counts from 1).
    void Face(const uint32_t* corners, bool normals, bool texCoords)
    {
        char* at = Line();
        *at++ = 'f';
        for (int c = 0; c < 3; c++) {
            char number[12];
            char* const end = std::to_chars(number, number + sizeof number, corners[c] + 1ull).ptr;
            *at++ = ' ';
            at = std::copy(number, end, at);
            if (normals) {
                *at++ = '/';
                if (texCoords) {
                    at = std::copy(number, end, at);
                }
                *at++ = '/';
                at = std::copy(number, end, at);
            }
        }
        *at++ = '\n';
        End(at);
    }

    bool Flush()
    {
        if (used_ > 0 && std::fwrite(buffer_.get(), 1, used_, file_) != used_) {
            ok_ = false;
        }
        used_ = 0;
        return ok_;
    }

private:
    struct Recent {
        uint32_t bits = 0;
        uint32_t length = 0;  // 0: empty
        char text[16];        // 15 at most: "-1.17549435e-38"
    };

    char* Float(char* at, float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Recent& recent = recent_[(bits * 2654435761u) >> (32 - kRecentBits)];
        if (recent.length == 0 || recent.bits != bits) {
            recent.bits = bits;
            recent.length = static_cast<uint32_t>(std::to_chars(recent.text, recent.text + 16, value).ptr - recent.text);
        }
        std::memcpy(at, recent.text, sizeof recent.text);  // the line has room for it all
        return at + recent.length;
    }

    static char* Copy(char* at, const char* text)
    {
        while (*text != '\0') {
            *at++ = *text++;
        }
        return at;
    }

    static constexpr size_t kBufferSize = 1 << 20;
    static constexpr size_t kLongestLine = 256;  // a header of a name, or 3 corners of 3 numbers of 10 digits
    static constexpr int kRecentBits = 14;
    static constexpr size_t kRecent = size_t{1} << kRecentBits;
    FILE* file_;
    bool ok_ = true;
    size_t used_ = 0;
    std::unique_ptr<char[]> buffer_;  // not cleared: only what is written is read
    std::vector<Recent> recent_;
};

}  // namespace

std::vector<ExportMesh> SceneMeshes(bool textured)
{
    if (const GlGeomBase* shape = LabMesh(textured)) {
        ExportMesh mesh = ShapeMesh(LabShapeName(labState.shape), *shape, textured);
        char parameters[128];
        DescribeLabParameters(parameters, sizeof parameters);
        mesh.parameters = parameters;
        return {mesh};
    }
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
    triangles.reserve(mesh.stripLength == 0 ? mesh.indices.size() : 3 * mesh.indices.size());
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
    ObjWriter writer(file);
    char* line = writer.Line();
    char settings[160];
    if (mesh.parameters.empty()) {
        std::snprintf(settings, sizeof settings, "resolution %d", resolution);
    } else {
        std::snprintf(settings, sizeof settings, "%s", mesh.parameters.c_str());
    }
    const int length = std::snprintf(line, 200, "# Lumivex %s, %s: %d vertices, %zu triangles; positions%s%s\no %s\n",
                                     mesh.name.c_str(), settings, mesh.VertexCount(), triangles.size() / 3,
                                     normals ? ", normals" : "", texCoords ? ", texture coordinates" : "",
                                     mesh.name.c_str());
    writer.End(line + std::clamp(length, 0, 199));
    for (int v = 0; v < mesh.VertexCount(); v++) {
        const float* vertex = &mesh.vertices[static_cast<size_t>(v) * mesh.stride];
        writer.Floats("v", vertex, 3);
        if (normals) {
            writer.Floats("vn", vertex + mesh.normalAt, 3);
        }
        if (texCoords) {
            writer.Floats("vt", vertex + mesh.texAt, 2);
        }
    }
    // Every attribute of a vertex has the vertex's number.
    for (size_t k = 0; k < triangles.size(); k += 3) {
        writer.Face(&triangles[k], normals, texCoords);
    }
    return writer.Flush() && std::ferror(file) == 0;
}

bool ExportSceneMeshes(const std::string& dir, bool textured, std::ostream& out, std::ostream& err)
{
    // The folder is made when only it is missing, as a first run's
    // "--export meshes" needs; it goes again if the export fails.
    const WriteTarget folder = InspectWriteTarget(dir);
    bool madeFolder = false;
    if (folder.kind == TargetKind::Absent) {
        if (const int code = MakeFolder(dir)) {
            err << "Cannot export the meshes to " << dir << ": " << std::strerror(code) << "\n";
            return false;
        }
        madeFolder = true;
    } else if (folder.kind != TargetKind::Directory) {
        const std::string why = folder.kind == TargetKind::Unknown ? std::strerror(folder.error) : "not a folder";
        err << "Cannot export the meshes to " << dir << ": " << why << "\n";
        return false;
    }

    // All or nothing: every target checked, then every file written in
    // full, then every file named, and the names undone if one fails.
    const int resolution = meshResolution;
    const std::vector<ExportMesh> meshes = SceneMeshes(textured);
    std::vector<std::unique_ptr<StagedFile>> files;
    std::string error;
    bool ok = true;
    for (const ExportMesh& mesh : meshes) {
        files.push_back(std::make_unique<StagedFile>());
        ok = ok && files.back()->Begin(dir + "/" + mesh.name + ".obj", &error);
    }
    for (size_t k = 0; ok && k < meshes.size(); k++) {
        StagedFile& file = *files[k];
        errno = 0;
        if (!WriteObj(file.Stream(), meshes[k], resolution)) {
            error = WriteFailure(file.Path(), errno != 0 ? errno : EIO);
            ok = false;
        }
        ok = ok && file.Finish(&error);
    }
    size_t named = 0;
    while (ok && named < files.size()) {
        ok = files[named]->Commit(&error);
        named += ok ? 1 : 0;
    }
    if (!ok) {
        // Files named before the failure: a new one goes, a replaced one
        // comes back.
        for (size_t k = 0; k < named; k++) {
            files[k]->Undo();
        }
        if (madeFolder) {
            RemoveFolder(dir);
        }
        err << "Cannot export the meshes: " << error << "\n";
        return false;
    }
    for (const std::unique_ptr<StagedFile>& file : files) {
        out << "Wrote " << file->Path() << "\n";
    }
    return true;
}
