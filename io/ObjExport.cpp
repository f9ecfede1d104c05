#include "io/ObjExport.h"

#include "scene/AppState.h"
#include "io/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <ostream>
#include <vector>

bool WriteObj(ObjTextWriter& writer, FILE* file, const ExportMesh& mesh, int resolution)
{
    const bool normals = mesh.normalAt >= 0;
    const bool texCoords = mesh.texAt >= 0;
    writer.Begin(file);
    writer.NumberVertices(static_cast<uint32_t>(mesh.VertexCount()));
    char settings[160];
    if (mesh.parameters.empty()) {
        std::snprintf(settings, sizeof settings, "resolution %d", resolution);
    } else {
        std::snprintf(settings, sizeof settings, "%s", mesh.parameters.c_str());
    }
    char* line = writer.Line();
    const int length = std::snprintf(line, 200, "# Lumivex %s, %s: %d vertices, %zu triangles; positions%s%s\no %s\n",
                                     mesh.name.c_str(), settings, mesh.VertexCount(), DrawnTriangleCount(mesh),
                                     normals ? ", normals" : "", texCoords ? ", texture coordinates" : "",
                                     mesh.name.c_str());
    writer.End(line + std::clamp(length, 0, 199));
    for (int v = 0; v < mesh.VertexCount(); v++) {
        const float* vertex = &mesh.vertices[static_cast<size_t>(v) * mesh.stride];
        // The floats of a vertex a few lines on are looked up ahead, so that
        // a lookup that misses the cache does not hold up every line.
        if (v + 8 < mesh.VertexCount()) {
            writer.Prefetch(vertex + 8 * mesh.stride, mesh.stride);
        }
        writer.Vertex(vertex, mesh.normalAt, mesh.texAt);
    }
    ForEachDrawnTriangle(mesh, [&](uint32_t a, uint32_t b, uint32_t c) {
        const uint32_t corners[3] = {a, b, c};
        writer.Face(corners, normals, texCoords);
    });
    return writer.Finish() && std::ferror(file) == 0;
}

bool WriteObj(FILE* file, const ExportMesh& mesh, int resolution)
{
    ObjTextWriter writer;
    return WriteObj(writer, file, mesh, resolution);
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

    if (const std::string tidied = TidyOutputFolder(dir); !tidied.empty()) {
        out << tidied << "\n";
    }

    // All or nothing: every target checked, then every file written in
    // full, then every file named together (io/AtomicFile.h). One mesh at
    // a time, through one writer, into arrays that each next mesh reuses.
    const int resolution = meshResolution;
    std::vector<std::unique_ptr<StagedFile>> files;
    std::string error;
    bool ok = true;
    const int count = SceneMeshCount();
    for (int k = 0; k < count; k++) {
        files.push_back(std::make_unique<StagedFile>());
        ok = ok && files.back()->Begin(dir + "/" + SceneMeshName(k) + ".obj", &error);
    }
    // The arrays and the vertex numbers' text made once, for the largest
    // mesh: an array that grew would be copied, and new pages cost a fault each.
    SceneMeshSize largest;
    for (int k = 0; k < count; k++) {
        const SceneMeshSize size = SizeOfSceneMesh(k, textured);
        largest = {std::max(largest.vertices, size.vertices), std::max(largest.floats, size.floats),
                   std::max(largest.indices, size.indices)};
    }
    ObjTextWriter writer;
    writer.NumberVertices(static_cast<uint32_t>(largest.vertices));
    ExportMesh mesh;
    mesh.vertices.reserve(largest.floats);
    mesh.indices.reserve(largest.indices);
    for (int k = 0; ok && k < count; k++) {
        StagedFile& file = *files[static_cast<size_t>(k)];
        FillSceneMesh(k, textured, mesh);
        errno = 0;
        if (!WriteObj(writer, file.Stream(), mesh, resolution)) {
            error = WriteFailure(file.Path(), errno != 0 ? errno : EIO);
            ok = false;
        }
        ok = ok && file.Finish(&error);
    }
    if (ok) {
        std::vector<StagedFile*> set;
        for (const std::unique_ptr<StagedFile>& file : files) {
            set.push_back(file.get());
        }
        ok = CommitTogether(set, dir, &error);
    }
    if (!ok) {
        files.clear();  // their temporaries first, so that a folder made here is empty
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
