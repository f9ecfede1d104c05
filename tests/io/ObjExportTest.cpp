/*
 * Exports meshes into a temporary folder, reads the OBJ files back and compares them with arrays
 * taken straight from the generators, so the export is never checked against itself. ReadObj turns
 * a file into an ObjFile, while Procedural and Shape build the matching Expected; the tests then
 * walk both side by side. The meshes exported depend on application state shared between tests, so
 * that state has to be set before each export. Other tests fix the files' exact bytes, the
 * unrolling of strips, and what a failed export leaves in the folder.
 */
#include "io/ObjExport.h"


#include "control/Controls.h"
#include "scene/AppState.h"
#include "core/MathConstants.h"
#include "geom/GlGeomCylinder.h"
#include "geom/GlGeomSphere.h"
#include "geom/GlGeomTorus.h"
#include "geom/FloorMesh.h"
#include "geom/SurfaceMesh.h"
#include "scene/ShapeLab.h"
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include "tests/support/E2eHarness.h"
#endif
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>


#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace {

// An OBJ file as read back: every float exactly as strtof reads it.
struct ObjFile {
    std::string header;  // the first line
    std::string object;  // the name on the "o" line
    std::vector<std::array<float, 3>> positions, normals;
    std::vector<std::array<float, 2>> texCoords;
    std::vector<std::array<int, 3>> faces;  // 1-based vertex numbers
    bool cornersAgree = true;               // every corner's v, vt and vn numbers equal
    std::vector<std::string> unexpected;    // lines of any other kind
};

// Takes the first line as the header whatever it holds, then sorts each later line by its first
// word. Words beyond those a line needs are ignored, and a line with an unknown tag, an empty one
// included, is kept in unexpected so that a test can refuse it.
ObjFile ReadObj(const std::string& path)
{
    ObjFile obj;
    std::istringstream in(ReadFile(path));
    std::getline(in, obj.header);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string tag;
        words >> tag;
        const auto floats = [&](float* out, int n) {
            for (int k = 0; k < n; k++) {
                // A new string for each number: if the line runs out, the word stays empty and
                // reads as 0 instead of repeating the number before it.
                std::string word;
                words >> word;
                out[k] = std::strtof(word.c_str(), nullptr);
            }
        };
        if (tag == "o") {
            words >> obj.object;
        } else if (tag == "v") {
            floats(obj.positions.emplace_back().data(), 3);
        } else if (tag == "vn") {
            floats(obj.normals.emplace_back().data(), 3);
        } else if (tag == "vt") {
            floats(obj.texCoords.emplace_back().data(), 2);
        } else if (tag == "f") {
            std::array<int, 3>& face = obj.faces.emplace_back();
            for (int& v : face) {
                std::string corner;
                words >> corner;
                // atoi stops at the first slash, so "12//12" gives 12 as the position number.
                v = std::atoi(corner.c_str());
                // Visits what follows each slash. For "5//5" the first rest is "/5", an omitted
                // texture number that is skipped, and the second is "5", which agrees. For "5/6/5"
                // the first rest reads as 6 and clears the flag, which nothing sets again.
                for (size_t slash = corner.find('/'); slash != std::string::npos; slash = corner.find('/', slash + 1)) {
                    const std::string rest = corner.substr(slash + 1);
                    obj.cornersAgree = obj.cornersAgree && (rest.empty() || rest[0] == '/' || std::atoi(rest.c_str()) == v);
                }
            }
        } else {
            obj.unexpected.push_back(line);
        }
    }
    return obj;
}

// Stricter than ==: 0 and -0 differ here, and a NaN equals itself when its bits do, so a sign lost
// in the decimal text would show.
bool SameBits(const float* a, const float* b, int n)
{
    return std::memcmp(a, b, sizeof(float) * static_cast<size_t>(n)) == 0;
}

// What the generators give for one mesh, independently of the export.
struct Expected {
    const char* name;
    // Counted in floats, not bytes, as are the two offsets below.
    int stride;
    // Where the normal starts within a vertex, or -1 if the mesh has none; texAt follows the same
    // rule.
    int normalAt;
    int texAt;
    std::vector<float> vertices;
    std::vector<uint32_t> indices;  // triangle lists only
    // Kept apart from indices because a strip's triangle count can't be had by dividing its index
    // count by three.
    size_t triangles;
};

// For the floor and the surface, whose generators are plain functions. There are never texture
// coordinates, so the textured export is expected to give the same arrays as the plain one.
Expected Procedural(const char* name, int n, int stride, int normalAt, int vertexCount, int indexCount,
                    void (*generate)(int, float*, uint32_t*), size_t triangles)
{
    Expected e{name, stride, normalAt, -1, std::vector<float>(static_cast<size_t>(vertexCount * stride)),
               std::vector<uint32_t>(static_cast<size_t>(indexCount)), triangles};
    generate(n, e.vertices.data(), e.indices.data());
    // The generator needs the index buffer to write to, but these indices are not a triangle list.
    // Left empty, they tell the test to skip the index comparison and rely on winding and area
    // instead.
    e.indices.clear();
    return e;
}

// For shapes whose indices are a triangle list. A vertex is position, normal and, if textured, two
// texture coordinates: 3 + 3 + 2 = 8 floats, or 6 without them. The vertex count is asked for by
// layout, since the shape gives one for each.
Expected Shape(const char* name, const GlGeomBase& shape, bool textured)
{
    const int stride = textured ? 8 : 6;
    const int vertexCount = textured ? shape.NumVerticesTextured() : shape.NumVerticesPlain();
    Expected e{name, stride, 3, textured ? 6 : -1, std::vector<float>(static_cast<size_t>(vertexCount * stride)),
               std::vector<uint32_t>(static_cast<size_t>(shape.NumIndices())),
               static_cast<size_t>(shape.NumIndices() / 3)};
    shape.FillBuffers(e.vertices.data(), e.indices.data(), 0, 3, e.texAt, stride);
    return e;
}

using Vec = std::array<double, 3>;

// Cross product of the edges from the first corner, so its length is twice the triangle's area and
// its direction follows the winding. Corners (0,0,0), (0,0,1), (1,0,0) give y = 1 * 1 - 0 * 0 = 1:
// facing up, area one half. The face's numbers start at 1 and must already be known to be in
// range.
Vec FaceNormal(const ObjFile& obj, const std::array<int, 3>& f)
{
    const auto& a = obj.positions[f[0] - 1];
    const auto& b = obj.positions[f[1] - 1];
    const auto& c = obj.positions[f[2] - 1];
    const Vec u{double(b[0]) - a[0], double(b[1]) - a[1], double(b[2]) - a[2]};
    const Vec v{double(c[0]) - a[0], double(c[1]) - a[1], double(c[2]) - a[2]};
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

// The tests change the mesh resolution, which outlives a test, so each one begins from the reset
// state.
class ObjExportTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAppState(); }
};

// Every file read back: the generators' vertices bit for bit, in order, and
// the triangles as drawn, wound so that they face outwards (up for the floor
// and surface).
TEST_F(ObjExportTest, FilesHoldTheGeneratorsArraysAndTheDrawnTriangles)
{
    // The smallest resolution the command line accepts, the one the program starts with, and the
    // largest.
    for (int n : {3, 4, 80}) {
        for (bool textured : {false, true}) {
            SCOPED_TRACE("resolution " + std::to_string(n) + (textured ? ", textured" : ", plain"));
            SetMeshResolution(n);
            TempDir dir;
            std::ostringstream out, err;
            ASSERT_TRUE(ExportSceneMeshes(dir.Path(), textured, out, err)) << err.str();
            EXPECT_EQ(err.str(), "");

            const GlGeomSphere sphere(n, n);
            const GlGeomCylinder cylinder(n, n, n);
            // The minor radius has to be the very float the scene's torus is made with, because
            // the vertices are compared bit for bit.
            const GlGeomTorus torus(n, n, 0.05f);
            // In the order the export reports its files, as the list of paths built below is
            // compared as one text. The triangle counts are formulas in n, independent of the
            // generators: at n = 3 the floor has 2 * 3 * 3 = 18 and the surface 3 * 5 = 15.
            const Expected meshes[] = {
                Procedural("floor", n, 3, -1, FloorVertexCount(n), FloorIndexCount(n), GenerateFloor,
                           static_cast<size_t>(2 * n * n)),
                Procedural("surface", n, 6, 3, SurfaceVertexCount(n), SurfaceIndexCount(n), GenerateSurface,
                           static_cast<size_t>(n * (2 * n - 1))),
                Shape("sphere", sphere, textured),
                Shape("cylinder", cylinder, textured),
                Shape("torus", torus, textured),
            };
            std::string listed;
            for (const Expected& e : meshes) {
                SCOPED_TRACE(e.name);
                const std::string path = dir.Path() + "/" + e.name + ".obj";
                listed += "Wrote " + path + "\n";
                const ObjFile obj = ReadObj(path);
                const size_t vertexCount = e.vertices.size() / static_cast<size_t>(e.stride);

                // Rebuilds the whole first line. Only attributes the file really has are named at
                // its end, so the floor's stops at "positions" even in a textured export.
                std::string header = std::string("# Lumivex ") + e.name + ", resolution " + std::to_string(n) + ": " +
                                     std::to_string(vertexCount) + " vertices, " + std::to_string(e.triangles) +
                                     " triangles; positions";
                header += e.normalAt >= 0 ? ", normals" : "";
                header += e.texAt >= 0 ? ", texture coordinates" : "";
                EXPECT_EQ(obj.header, header);
                EXPECT_EQ(obj.object, e.name);
                // front() is reached only when the check fails, and then there is at least one
                // line to show.
                EXPECT_TRUE(obj.unexpected.empty()) << obj.unexpected.front();

                // Stops the test on a mismatch, since the loop below indexes positions up to this
                // count.
                ASSERT_EQ(obj.positions.size(), vertexCount);
                EXPECT_EQ(obj.normals.size(), e.normalAt >= 0 ? vertexCount : 0);
                EXPECT_EQ(obj.texCoords.size(), e.texAt >= 0 ? vertexCount : 0);
                for (size_t v = 0; v < vertexCount; v++) {
                    const float* expected = &e.vertices[v * static_cast<size_t>(e.stride)];
                    ASSERT_TRUE(SameBits(obj.positions[v].data(), expected, 3)) << "vertex " << v;
                    if (e.normalAt >= 0) {
                        ASSERT_TRUE(SameBits(obj.normals[v].data(), expected + e.normalAt, 3)) << "normal " << v;
                    }
                    if (e.texAt >= 0) {
                        ASSERT_TRUE(SameBits(obj.texCoords[v].data(), expected + e.texAt, 2)) << "texcoord " << v;
                    }
                }

                // Also keeps the reads of the expected indices below, at 3 * t + k, within their
                // array.
                ASSERT_EQ(obj.faces.size(), e.triangles);
                EXPECT_TRUE(obj.cornersAgree);
                double upwardArea = 0.0;
                for (size_t t = 0; t < obj.faces.size(); t++) {
                    const std::array<int, 3>& f = obj.faces[t];
                    for (int v : f) {
                        // The range is checked before FaceNormal uses these numbers as indices.
                        ASSERT_GE(v, 1);
                        ASSERT_LE(static_cast<size_t>(v), vertexCount);
                    }
                    if (!e.indices.empty()) {  // a triangle list: drawn as listed
                        for (int k = 0; k < 3; k++) {
                            ASSERT_EQ(static_cast<uint32_t>(f[k] - 1), e.indices[3 * t + k]) << "face " << t;
                        }
                    }
                    const Vec normal = FaceNormal(obj, f);
                    // Half the y component is the triangle's signed area seen from above. One that
                    // faced down would subtract, so the sum shows missing, doubled and flipped
                    // triangles alike.
                    upwardArea += normal[1] / 2;
                    if (e.normalAt < 0) {
                        ASSERT_GT(normal[1], 0.0) << "face " << t;  // the floor's front faces look up
                        continue;
                    }
                    // Adds up the face normal's products with all three vertex normals, so one
                    // corner's normal may lean away without failing the face. A triangle without
                    // area gives 0 and fails.
                    double facing = 0.0;
                    for (int v : f) {
                        const auto& vn = obj.normals[v - 1];
                        facing += normal[0] * vn[0] + normal[1] * vn[1] + normal[2] * vn[2];
                    }
                    ASSERT_GT(facing, 0.0) << "face " << t;  // outwards, with the vertex normals
                }
                // Seen from above, the floor's triangles tile its 10 by 10
                // square and the surface's its n-gon of radius 9.11062, once.
                if (std::string(e.name) == "floor") {
                    EXPECT_NEAR(upwardArea, 100.0, 1e-3);
                } else if (std::string(e.name) == "surface") {
                    const double r = 9.11062;
                    // A regular n-gon is n triangles of area r * r * sin(2 pi / n) / 2. For n = 4
                    // that is 2 * 83.0034 * 1, about 166.007. The tolerance leaves room for the
                    // rounding of float positions.
                    EXPECT_NEAR(upwardArea, n / 2.0 * r * r * std::sin(2 * kPi / n), 1e-2);
                }
            }
            EXPECT_EQ(out.str(), listed);
        }
    }
}

// In the shape lab the export is the shown shape alone, NAME.obj, at its
// parameters: the counts the panel shows, the generator's arrays bit for bit.
TEST_F(ObjExportTest, TheShapeLabExportsItsShapeAloneWithItsParameters)
{
    // Counts stand in the order the parameter text names them, with 0 in slots a shape doesn't
    // use. The totals can be worked out by hand: a sphere of 4 slices and 3 stacks has two poles
    // and two rings of 4, so 10 vertices, and 4 + 8 + 4 = 16 triangles.
    const struct {
        LabShape shape;
        int counts[3];
        bool smooth;
        const char* parameters;
        int vertices, triangles;
    } cases[] = {
        {LabShape::Sphere, {4, 3, 0}, false, "slices 4, stacks 3", 10, 16},
        {LabShape::Box, {1, 0, 0}, false, "segments 1, hard normals", 24, 12},
        {LabShape::Box, {1, 0, 0}, true, "segments 1, smooth normals", 8, 12},
        {LabShape::Icosphere, {0, 0, 0}, false, "subdivisions 0", 12, 20},
        {LabShape::Icosphere, {1, 0, 0}, false, "subdivisions 1", 42, 80},
        {LabShape::Plane, {4, 3, 0}, false, "slices 4, stacks 3", 20, 24},
        {LabShape::Cone, {4, 2, 0}, false, "slices 4, stacks 2", 17, 16},
        {LabShape::Torus, {3, 4, 0}, false, "sides 3, rings 4, minor radius 0.35", 12, 24},
        {LabShape::Cylinder, {3, 1, 1}, false, "slices 3, stacks 1, rings 1", 14, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameters);
        ResetLabState();
        labState.shape = c.shape;
        // Each shape has its own row of counts, found by its enum value, so only the tested
        // shape's row is changed.
        std::copy(c.counts, c.counts + 3, labState.counts[static_cast<int>(c.shape)]);
        labState.smoothNormals = c.smooth;
        TempDir dir;
        std::ostringstream out, err;
        ASSERT_TRUE(ExportSceneMeshes(dir.Path(), false, out, err)) << err.str();
        const std::string name = LabShapeName(c.shape);
        const std::string path = dir.Path() + "/" + name + ".obj";
        EXPECT_EQ(out.str(), "Wrote " + path + "\n");
        // The folder is new for each case, so a floor.obj in it could only come from this export.
        EXPECT_FALSE(std::ifstream(dir.Path() + "/floor.obj").good()) << "the scene's meshes were written too";

        const ObjFile obj = ReadObj(path);
        EXPECT_EQ(obj.header, "# Lumivex " + name + ", " + c.parameters + ": " + std::to_string(c.vertices) +
                                  " vertices, " + std::to_string(c.triangles) + " triangles; positions, normals");
        // Expected keeps just the pointer to the name, so the string has to outlive it. The mesh
        // is asked for after the lab's state is set, as it depends on that state.
        const Expected e = Shape(name.c_str(), *LabMesh(false), false);
        ASSERT_EQ(obj.positions.size(), static_cast<size_t>(c.vertices));
        for (size_t v = 0; v < obj.positions.size(); v++) {
            ASSERT_TRUE(SameBits(obj.positions[v].data(), &e.vertices[v * 6], 3)) << "vertex " << v;
            ASSERT_TRUE(SameBits(obj.normals[v].data(), &e.vertices[v * 6 + 3], 3)) << "normal " << v;
        }
        ASSERT_EQ(obj.faces.size(), static_cast<size_t>(c.triangles));
        for (size_t t = 0; t < obj.faces.size(); t++) {
            for (int k = 0; k < 3; k++) {
                ASSERT_EQ(static_cast<uint32_t>(obj.faces[t][k] - 1), e.indices[3 * t + k]) << "face " << t;
            }
        }
    }
    // A shape left selected would make a later export write that shape alone instead of the
    // scene's meshes.
    ResetLabState();
}

// A strip with a degenerate join: the odd triangles are swapped back to the
// strip's winding, and triangles that repeat a vertex are not exported.
// The files' bytes, fingerprinted (FNV-1a, 64 bits): the same on every
// system, the browser build's own decimal writing included (core/DecimalText).
// A change to the text, or to a generator, shows here.
TEST_F(ObjExportTest, TheFilesAreTheSameBytesOnEverySystem)
{
    // The floor and the surface have equal values in both columns, because the textured setting
    // doesn't change their files.
    const struct {
        const char* name;
        uint64_t plain, textured;
    } files[] = {
        {"floor.obj", 8041175610276927108ull, 8041175610276927108ull},  // no texture coordinates of its own
        {"surface.obj", 6959047771703089602ull, 6959047771703089602ull},
        {"sphere.obj", 8376528535411299315ull, 417972966439095550ull},
        {"cylinder.obj", 3149687657603377847ull, 3622503497616670964ull},
        {"torus.obj", 5874932423485801046ull, 8091456359699419277ull},
    };
    // The fingerprints hold for this resolution only; another one changes each file and so each
    // value.
    SetMeshResolution(7);
    for (bool textured : {false, true}) {
        TempDir dir;
        std::ostringstream out, err;
        ASSERT_TRUE(ExportSceneMeshes(dir.Path(), textured, out, err)) << err.str();
        for (const auto& file : files) {
            uint64_t hash = 14695981039346656037ull;
            for (const char c : ReadFile(dir.Path() + "/" + file.name)) {
                // The cast matters where plain char is signed: a byte of 128 or more would be
                // extended with ones and alter the upper half of the hash. The product wraps
                // modulo 2^64, which is defined for unsigned integers.
                hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
            }
            EXPECT_EQ(hash, textured ? file.textured : file.plain) << file.name << (textured ? ", textured" : "");
        }
    }
}

TEST(ObjExport, StripsUnrollWithAlternatingWindingAndSkipDegenerates)
{
    ExportMesh strip;
    strip.indices = {0, 1, 2, 3, 3, 4, 4, 5, 6, 7, 8, 9, 9, 9};
    strip.stripLength = 7;  // two strips: 0 1 2 3 3 4 4, then 5 6 7 8 9 9 9
    // In the first strip 0 1 2 stays, 1 2 3 is odd and becomes 2 1 3, and the three windows after
    // it repeat a vertex. The second strip starts again as even, so 5 6 7 keeps its order. Nothing
    // spans the two: read as one strip, they would also give a triangle of 4, 5 and 6.
    EXPECT_EQ(DrawnTriangles(strip), (std::vector<uint32_t>{0, 1, 2, 2, 1, 3, 5, 6, 7, 7, 6, 8, 7, 8, 9}));

    ExportMesh list;
    list.indices = {0, 1, 2, 3, 3, 4, 5, 6, 7};
    // With stripLength left as it is, the indices are taken three at a time, and 3 3 4 is dropped
    // for its repeated vertex.
    EXPECT_EQ(DrawnTriangles(list), (std::vector<uint32_t>{0, 1, 2, 5, 6, 7}));
}

// Each entry's name, a blank and what it holds.
std::set<std::string> Entries(const std::string& dir)
{
    std::set<std::string> entries;
    for (const std::string& name : FolderEntries(dir)) {
        // A folder reads as nothing, so it appears as its name and a blank. The set makes the
        // order of the listing irrelevant.
        entries.insert(name + " " + ReadFile(dir + "/" + name));
    }
    return entries;
}

// A folder that cannot be used, or one target that cannot be written: a
// message, and the folder exactly as it was (no file written, replaced or
// left half or temporary).
TEST_F(ObjExportTest, AFailureLeavesTheFolderAsItWas)
{
    TempDir dir;
    const std::string file = dir.Write("not-a-folder", "");
    const std::string blocked = dir.Path() + "/blocked";
    ASSERT_TRUE(std::filesystem::create_directory(blocked));
    // Two old files that could be replaced, while surface.obj and cylinder.obj don't exist. An
    // export that wrote file by file would change this folder before it reached the torus.
    dir.Write("blocked/floor.obj", "old floor");
    dir.Write("blocked/sphere.obj", "old sphere");
    ASSERT_TRUE(std::filesystem::create_directory(blocked + "/torus.obj"));  // a folder where the last file would go
    dir.Write("blocked/torus.obj/keep", "");
    // Taken once the folder is complete and before any export, as the state that all three
    // failures have to leave.
    const std::set<std::string> before = Entries(blocked);
    const struct {
        std::string dir;
        std::string err;
    } cases[] = {
        {dir.Path() + "/missing/meshes",
         "Cannot export the meshes to " + dir.Path() + "/missing/meshes: No such file or directory\n"},
        {file, "Cannot export the meshes to " + file + ": not a folder\n"},
        {blocked, "Cannot export the meshes: cannot write " + blocked + "/torus.obj: it is a folder\n"},
    };
    for (const auto& c : cases) {
        std::ostringstream out, err;
        EXPECT_FALSE(ExportSceneMeshes(c.dir, false, out, err));
        EXPECT_EQ(err.str(), c.err);
        EXPECT_EQ(out.str(), "");
    }
    EXPECT_EQ(Entries(blocked), before);
    // Checks the parent too: no "missing" folder was made on the way to the first case's target.
    EXPECT_EQ(Entries(dir.Path()), (std::set<std::string>{"blocked ", "not-a-folder "}));
}

// A target that passes every check and still cannot be replaced (an
// immutable file): the naming of the last file fails, and the files named
// before it are undone, the new ones removed and the replaced ones back.
// Linux only: chattr and its immutable attribute (no tools under node).
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
TEST_F(ObjExportTest, AFailureWhileNamingPutsTheFolderBack)
{
    TempDir dir;
    // Floor and sphere exist and would be replaced, surface and cylinder would be new, so both
    // kinds of undoing are needed.
    dir.Write("floor.obj", "old floor");
    dir.Write("sphere.obj", "old sphere");
    const std::string torus = dir.Write("torus.obj", "old torus");
    // Starts as a failure, so if no status is stored the test is skipped rather than run without
    // the attribute.
    int status = -1;
    RunTool({"chattr", "+i", torus}, "", &status);
    if (status != 0) {
        GTEST_SKIP() << "chattr +i is not permitted here (it needs root and a file system with the attribute)";
    }
    // An immutable file can't be deleted, even by root, so the attribute has to go before the
    // folder is cleaned up. Declared after dir, this object is destroyed first, on each way out of
    // the test.
    struct Mutable {
        std::string path;
        ~Mutable() { RunTool({"chattr", "-i", path}, ""); }
    } unlock{torus};
    const std::set<std::string> before = Entries(dir.Path());
    std::ostringstream out, err;
    EXPECT_FALSE(ExportSceneMeshes(dir.Path(), false, out, err));
    EXPECT_EQ(err.str(), "Cannot export the meshes: cannot write " + torus + ": Operation not permitted\n");
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(Entries(dir.Path()), before);
}
#endif

// A folder that does not exist yet is made when its parent exists.
TEST_F(ObjExportTest, AMissingFolderIsMadeInAnExistingParent)
{
    TempDir dir;
    std::ostringstream out, err;
    ASSERT_TRUE(ExportSceneMeshes(dir.Path() + "/meshes", false, out, err)) << err.str();
    // Exactly the five meshes, so no temporary file stays behind.
    EXPECT_EQ(Entries(dir.Path() + "/meshes").size(), 5u);
    // rfind with position 0 tries only the start of the text, so this asks whether the output
    // begins with the floor's line.
    EXPECT_EQ(out.str().rfind("Wrote " + dir.Path() + "/meshes/floor.obj\n", 0), 0u);
}

}  // namespace
