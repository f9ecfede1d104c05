// The vertex inspector's line carries each number as the OBJ export writes
// it: for every vertex of every mesh, plain and textured, its position,
// normal and texture coordinates read the same as the v, vn and vt lines.
#include "io/ObjExport.h"
#include "scene/AppState.h"
#include "scene/SceneMeshArrays.h"
#include "scene/SceneObjects.h"
#include "scene/VertexInspector.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the mesh through WriteObj into a temporary file and returns the text. It uses EXPECT and an
// explicit return because gtest's ASSERT macros cannot be used in a function that returns a value.
std::string ObjText(const ExportMesh& mesh)
{
    TempDir dir;
    const std::string path = dir.Path() + "/mesh.obj";
    FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr);
    if (file == nullptr) {
        return "";
    }
    EXPECT_TRUE(WriteObj(file, mesh, meshResolution));
    // Closing flushes the buffered output; reading the file before that could miss its end.
    std::fclose(file);
    return ReadFile(path);
}

// What the inspector's line should say of vertex v, built from the OBJ's
// lines: "name vertex v:" then " position (x, y, z)" and so on.
std::vector<std::string> ExpectedLines(const std::string& obj, const std::string& name)
{
    std::vector<std::string> lines;
    std::istringstream in(obj);
    std::string row;
    // Turns the blank-separated numbers of a row into the inspector's form without parsing them,
    // so "0 1 0" becomes "(0, 1, 0)" and the digits stay exactly as exported.
    const auto listed = [](const std::string& values) {
        std::istringstream words(values);
        std::string word, out;
        while (words >> word) {
            out += (out.empty() ? "" : ", ") + word;
        }
        return "(" + out + ")";
    };
    while (std::getline(in, row)) {
        // The blank in the prefix keeps "vn" and "vt" rows from matching. Rows of other kinds,
        // such as faces, fall through all three tests and are ignored.
        if (row.rfind("v ", 0) == 0) {
            // The size is read before the new line is added, so vertices are numbered from 0 here,
            // unlike the 1-based indices of an OBJ file.
            lines.push_back(name + " vertex " + std::to_string(lines.size()) + ": position " + listed(row.substr(2)));
        } else if (row.rfind("vn ", 0) == 0) {
            // Appends to the latest vertex, so this needs each normal and texture row to come
            // after its own position row and before the next one.
            lines.back() += " normal " + listed(row.substr(3));
        } else if (row.rfind("vt ", 0) == 0) {
            lines.back() += " texture coordinates " + listed(row.substr(3));
        }
    }
    return lines;
}

TEST(InspectorText, EveryVertexReadsAsTheExportWritesIt)
{
    ResetAppState();
    for (const int resolution : {3, 7}) {
        for (const bool textured : {false, true}) {
            // Has to be set before ApplyMeshResolution, and is also what ObjText passes to
            // WriteObj.
            meshResolution = resolution;
            ApplyMeshResolution();
            SceneMeshArrays shown;
            shown.Update(textured);
            const std::vector<ExportMesh> exported = SceneMeshes(textured);
            // Pairs the inspector's meshes with the exported ones by position, so it must follow
            // the order of SceneMeshes; the name check in the loop catches a mismatch.
            const SceneMesh order[] = {SceneMesh::kFloor, SceneMesh::kSurface, SceneMesh::kSphere,
                                       SceneMesh::kCylinder, SceneMesh::kTorus};
            ASSERT_EQ(exported.size(), 5u);
            for (int m = 0; m < 5; m++) {
                const MeshArrays& mesh = shown.Mesh(order[m]);
                ASSERT_EQ(exported[m].name, mesh.name);
                const std::vector<std::string> expected = ExpectedLines(ObjText(exported[m]), mesh.name);
                // Equal counts are required before expected[v] is read below.
                ASSERT_EQ(static_cast<int>(expected.size()), mesh.VertexCount()) << mesh.name;
                for (int v = 0; v < mesh.VertexCount(); v++) {
                    char text[256];
                    const size_t length = DescribeVertex(mesh, static_cast<uint32_t>(v), text, sizeof text);
                    // Building the string from the returned length checks that length along with
                    // the text.
                    ASSERT_EQ(std::string(text, length), expected[static_cast<size_t>(v)])
                        << mesh.name << " at " << resolution << (textured ? " textured" : "");
                }
            }
        }
    }
}

TEST(InspectorText, ANorthPoleAndATooSmallBuffer)
{
    ResetAppState();
    ApplyMeshResolution();
    SceneMeshArrays shown;
    shown.Update(false);
    char text[256];
    DescribeVertex(shown.Mesh(SceneMesh::kSphere), 1, text, sizeof text);
    EXPECT_STREQ(text, "sphere vertex 1: position (0, 1, 0) normal (0, 1, 0)");
    // Twelve bytes hold 11 characters and the terminator. The text is cut to "sphere vert", and
    // the returned length counts what was written, not what the full line would need.
    char small[12];
    EXPECT_EQ(DescribeVertex(shown.Mesh(SceneMesh::kSphere), 1, small, sizeof small), 11u);
    EXPECT_STREQ(small, "sphere vert");
}

}  // namespace
