/*
 * Checks what the shapes do to OpenGL state: the buffers and attribute pointers SetupBuffers
 * leaves, when Draw rebuilds, how failed or refused builds end, and when names are deleted.
 * Results are read back from the driver through small query helpers, a primitive counter and an
 * error log, and compared with the shape's own counts and FillBuffers output. ShapeBuffersTest
 * holds the two checks that are run over the different shape types. Counts written straight into a
 * shape's fields bypass Remesh's clamping, which is how several tests reach sizes that cannot be
 * built.
 */
#include "geom/GlGeomBox.h"
#include "geom/GlGeomCone.h"
#include "geom/GlGeomCylinder.h"
#include "geom/GlGeomIcosphere.h"
#include "geom/GlGeomPlane.h"
#include "geom/GlGeomSphere.h"
#include "geom/GlGeomTorus.h"
#include "tests/support/GlTestContext.h"

#include <GL/glew.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Goes through the copy-read target so that reading a buffer leaves the array binding and the
// vertex array's element binding as the shape left them. Those bindings are themselves under test.
GLint BufferParameter(GLuint buffer, GLenum parameter)
{
    // A query that fails leaves the value as it is, so -1 shows up in a comparison where 0 could
    // pass for a real answer.
    GLint value = -1;
    glBindBuffer(GL_COPY_READ_BUFFER, buffer);
    glGetBufferParameteriv(GL_COPY_READ_BUFFER, parameter, &value);
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    return value;
}

// Reads the whole buffer back as elements of T; a 24-byte buffer gives 6 floats. The buffer must
// be unmapped, because glGetBufferSubData raises an error on a mapped one.
template <class T>
std::vector<T> BufferContents(GLuint buffer)
{
    std::vector<T> data(BufferParameter(buffer, GL_BUFFER_SIZE) / sizeof(T));
    glBindBuffer(GL_COPY_READ_BUFFER, buffer);
    glGetBufferSubData(GL_COPY_READ_BUFFER, 0, data.size() * sizeof(T), data.data());
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    return data;
}

// Whether `action` rebuilt the shape's vertices: a mark written over the
// first vertex's first float before it is gone only if a build wrote the
// buffer anew.
bool Rebuilds(const GlGeomBase& shape, const std::function<void()>& action)
{
    // The value is exactly representable as a float, so it comes back from the buffer bit for bit
    // and a plain != can decide.
    const float mark = -12345.0f;
    // The shape must already have a vertex buffer of at least one float here, or the mark has
    // nowhere to go.
    glBindBuffer(GL_COPY_WRITE_BUFFER, shape.vbo);
    glBufferSubData(GL_COPY_WRITE_BUFFER, 0, sizeof mark, &mark);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    action();
    const std::vector<float> vertices = BufferContents<float>(shape.vbo);
    // An empty buffer counts as rebuilt, since the storage that held the mark must have been
    // replaced.
    return vertices.empty() || vertices[0] != mark;
}

GLint Integer(GLenum name)
{
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
}

// Triangles that reach primitive assembly while `draw` runs.
GLuint TrianglesDrawn(const std::function<void()>& draw)
{
    GLuint query = 0;
    glGenQueries(1, &query);
    // One query of this target can be active at a time, so calls to TrianglesDrawn must not be
    // nested.
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    draw();
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint count = 0;
    // Asking for GL_QUERY_RESULT waits until the count is ready, so no polling is needed.
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &count);
    glDeleteQueries(1, &query);
    return count;
}

// Records every error message the driver reports while it lives. The error
// queue keeps one flag per code, so a second error of the same kind (say, an
// unmap of a buffer that never mapped after a failed map) shows only here.
class DriverErrorLog {
public:
    DriverErrorLog()
    {
        // Synchronous output makes the driver call Record inside the failing GL call, on the same
        // thread. Take can then be called right after that call, and messages_ needs no lock.
        glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
        glEnable(GL_DEBUG_OUTPUT);
        // The driver keeps this raw pointer until the destructor clears it, so the log has to stay
        // at one address; hence the deleted copy operations.
        glDebugMessageCallback(Record, this);
    }
    ~DriverErrorLog()
    {
        // The callback goes first, so that no message can arrive for an object that is being
        // destroyed.
        glDebugMessageCallback(nullptr, nullptr);
        glDisable(GL_DEBUG_OUTPUT);
        glDisable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    }
    DriverErrorLog(const DriverErrorLog&) = delete;
    DriverErrorLog& operator=(const DriverErrorLog&) = delete;

    // The messages so far, and forgets them.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        // Swapping leaves messages_ empty, so each check sees just the errors raised since the
        // previous Take.
        taken.swap(messages_);
        return taken;
    }

private:
    // Static and GLAPIENTRY because the driver calls it as a plain function with its own calling
    // convention; the log comes back through the last argument.
    static void GLAPIENTRY Record(GLenum, GLenum type, GLuint, GLenum, GLsizei,
                                  const GLchar* message, const void* self)
    {
        // Drivers also report performance hints and other notices through this callback, which
        // would upset the exact error counts.
        if (type == GL_DEBUG_TYPE_ERROR) {
            static_cast<DriverErrorLog*>(const_cast<void*>(self))->messages_.push_back(message);
        }
    }

    std::vector<std::string> messages_;
};

// Passes when there are exactly `count` messages and each contains the function's name. With count
// 0 and an empty name it simply demands that nothing was reported.
testing::AssertionResult AllMention(const std::vector<std::string>& messages, std::size_t count,
                                    const char* function)
{
    bool ok = messages.size() == count;
    for (const std::string& m : messages) {
        // A failed unmap names glUnmapBuffer, which does not contain "glMapBuffer", so it cannot
        // be taken for a failed map.
        ok = ok && m.find(function) != std::string::npos;
    }
    if (ok) {
        return testing::AssertionSuccess();
    }
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << "expected " << count << " errors from " << function << ", got:";
    for (const std::string& m : messages) {
        failure << "\n  " << m;
    }
    return failure;
}

// One set of arguments for SetupBuffers with the interleaved vertex format it should produce. A
// location of -1 leaves that attribute out, and its offset is then -1 too.
struct LayoutCase {
    int posLoc, normalLoc, texLoc;
    int strideBytes;
    int normalAt, texAt;  // byte offsets
};

// Position with normals takes 3 + 3 floats, or 24 bytes; with texture coordinates 3 + 2 floats, or
// 20; position alone 12; all three 32. The last row has its locations out of order, so an
// attribute's place in memory cannot be confused with its location.
const LayoutCase kLayouts[] = {
    {0, 2, -1, 24, 12, -1},
    {0, -1, 5, 20, -1, 12},
    {0, -1, -1, 12, -1, -1},
    {3, 1, 6, 32, 12, 24},
};

// The checks are templates over the concrete shape type. A failed ASSERT inside them returns from
// the helper alone, so the calling test goes on with its next shape.
class ShapeBuffersTest : public GlTest {
protected:
    // Builds the shape with the layout and checks the GL state it leaves:
    // attribute pointers, enabled arrays, buffer sizes and contents, and the
    // element-buffer bindings of the shape's and the default vertex array.
    template <class Shape>
    void CheckBuild(Shape& shape, const LayoutCase& c)
    {
        // Something bound before must not survive in the default vertex array.
        GLuint stray = 0;
        glGenBuffers(1, &stray);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, stray);

        shape.SetupBuffers(c.posLoc, c.normalLoc, c.texLoc);
        ASSERT_NE(shape.vao, 0u);
        ASSERT_NE(shape.vbo, 0u);
        ASSERT_NE(shape.ebo, 0u);
        EXPECT_EQ(Integer(GL_VERTEX_ARRAY_BINDING), 0);
        EXPECT_EQ(Integer(GL_ARRAY_BUFFER_BINDING), 0);
        EXPECT_EQ(Integer(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0);
        // Deleted after the binding checks on purpose: deleting a bound buffer resets its binding
        // to 0, which would hide a stray binding that SetupBuffers had left.
        glDeleteBuffers(1, &stray);

        const bool textured = c.texLoc != -1;
        // The vertex count depends on the layout, because a shape may have to repeat vertices
        // where texture coordinates meet at a seam.
        const int vertexCount = textured ? shape.NumVerticesTextured() : shape.NumVerticesPlain();
        // For the 4 x 3 plane with normals this is 20 * 24 = 480 bytes, and its 72 indices take
        // 288 bytes at 4 bytes each.
        EXPECT_EQ(BufferParameter(shape.vbo, GL_BUFFER_SIZE), vertexCount * c.strideBytes);
        EXPECT_EQ(BufferParameter(shape.ebo, GL_BUFFER_SIZE), shape.NumIndices() * 4);
        EXPECT_EQ(BufferParameter(shape.vbo, GL_BUFFER_USAGE), GL_STATIC_DRAW);
        EXPECT_EQ(BufferParameter(shape.vbo, GL_BUFFER_MAPPED), GL_FALSE);
        EXPECT_EQ(BufferParameter(shape.ebo, GL_BUFFER_MAPPED), GL_FALSE);

        // The element-buffer binding belongs to the vertex array, so the shape's own binding is
        // visible only while its array is bound.
        glBindVertexArray(shape.vao);
        EXPECT_EQ(Integer(GL_ELEMENT_ARRAY_BUFFER_BINDING), GLint(shape.ebo));
        // Eight locations reach past 6, the highest in kLayouts, so arrays enabled by mistake
        // beside the wanted ones are noticed as well.
        for (GLuint loc = 0; loc < 8; ++loc) {
            SCOPED_TRACE(testing::Message() << "attribute " << loc);
            GLint enabled = -1, size = -1, type = -1, normalized = -1, stride = -1, buffer = -1;
            void* pointer = nullptr;
            glGetVertexAttribiv(loc, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
            glGetVertexAttribiv(loc, GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
            glGetVertexAttribiv(loc, GL_VERTEX_ATTRIB_ARRAY_TYPE, &type);
            glGetVertexAttribiv(loc, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &normalized);
            glGetVertexAttribiv(loc, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
            glGetVertexAttribiv(loc, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
            glGetVertexAttribPointerv(loc, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
            // Expected byte offset for this location, or -1 if the layout does not use it. In the
            // last layout location 3 gives 0, location 1 gives 12, location 6 gives 24 and the
            // rest -1. An omitted attribute's location is -1, which no loc equals.
            const int at = int(loc) == c.posLoc      ? 0
                           : int(loc) == c.normalLoc ? c.normalAt
                           : int(loc) == c.texLoc    ? c.texAt
                                                     : -1;
            if (at < 0) {
                EXPECT_EQ(enabled, GL_FALSE);
                continue;
            }
            EXPECT_EQ(enabled, GL_TRUE);
            EXPECT_EQ(size, int(loc) == c.texLoc ? 2 : 3);
            EXPECT_EQ(type, GL_FLOAT);
            EXPECT_EQ(normalized, GL_FALSE);
            EXPECT_EQ(stride, c.strideBytes);
            // glVertexAttribPointer stores the array buffer bound at the time of the call, so the
            // attribute still refers to vbo although GL_ARRAY_BUFFER is 0 by now.
            EXPECT_EQ(buffer, GLint(shape.vbo));
            // With a buffer behind the attribute, the pointer is a byte offset into it rather than
            // an address.
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pointer), std::uintptr_t(at));
        }
        glBindVertexArray(0);

        // What went through the mapped storage is the generator's output.
        const int stride = c.strideBytes / 4;
        std::vector<float> vertices(std::size_t(vertexCount) * stride);
        std::vector<uint32_t> indices(shape.NumIndices());
        // FillBuffers counts offsets and stride in floats, the table in bytes. The -1 is passed on
        // by hand because -1 / 4 is 0 in integer division, which would turn an absent attribute
        // into one at offset 0.
        shape.FillBuffers(vertices.data(), indices.data(), 0, c.normalAt < 0 ? -1 : c.normalAt / 4,
                          c.texAt < 0 ? -1 : c.texAt / 4, stride);
        const std::vector<float> storedVertices = BufferContents<float>(shape.vbo);
        // The sizes must agree before memcmp, which reads the length of `vertices` from both.
        ASSERT_EQ(storedVertices.size(), vertices.size());
        // Compares bits rather than values, so even 0 and -0 count as different.
        EXPECT_EQ(std::memcmp(storedVertices.data(), vertices.data(), vertices.size() * 4), 0);
        EXPECT_EQ(BufferContents<uint32_t>(shape.ebo), indices);
    }

    // The one staleness rule: built by SetupBuffers, the shape draws without
    // rebuilding; a Remesh to the same counts (or to counts that clamp to
    // them) changes nothing; new counts make only the next Draw rebuild.
    template <class Shape>
    void CheckLazyRebuild(Shape& shape, const std::function<void()>& sameCounts,
                          const std::function<void()>& newCounts)
    {
        // Position and normals without texture coordinates: the 24-byte stride and the plain
        // vertex count used further down follow from this layout.
        shape.SetupBuffers(0, 2, -1);
        EXPECT_FALSE(shape.Stale());
        const GLint builtSize = BufferParameter(shape.vbo, GL_BUFFER_SIZE);

        // The mark is written before the first Draw and read after the second, so one check covers
        // drawing fresh buffers and drawing after a Remesh that changes nothing.
        EXPECT_FALSE(Rebuilds(shape, [&] {
            EXPECT_EQ(TrianglesDrawn([&] { shape.Draw(); }), GLuint(shape.NumIndices() / 3));
            sameCounts();
            EXPECT_FALSE(shape.Stale());
            EXPECT_EQ(TrianglesDrawn([&] { shape.Draw(); }), GLuint(shape.NumIndices() / 3));
        })) << "Draw rebuilt fresh buffers";

        // Runs the Remesh without drawing, so a build here could only come from Remesh itself.
        EXPECT_FALSE(Rebuilds(shape, newCounts)) << "Remesh rebuilt at once";
        EXPECT_TRUE(shape.Stale());
        EXPECT_TRUE(Rebuilds(shape, [&] {
            EXPECT_EQ(TrianglesDrawn([&] { shape.Draw(); }), GLuint(shape.NumIndices() / 3));
        }));
        EXPECT_FALSE(shape.Stale());
        // Callers must choose new counts that change the number of vertices. The torus going from
        // 6 x 6 to 6 x 9 has 36 and then 54 vertices, or 864 and then 1296 bytes.
        EXPECT_NE(BufferParameter(shape.vbo, GL_BUFFER_SIZE), builtSize);
        EXPECT_EQ(BufferParameter(shape.vbo, GL_BUFFER_SIZE), shape.NumVerticesPlain() * 24);
        EXPECT_FALSE(Rebuilds(shape, [&] { shape.Draw(); }));
        // The rebuild kept the layout of the first build.
        glBindVertexArray(shape.vao);
        // Starts at the failing value, so the check passes only if the query really reports an
        // enabled array.
        GLint normalsEnabled = 0;
        glGetVertexAttribiv(2, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &normalsEnabled);
        glBindVertexArray(0);
        EXPECT_EQ(normalsEnabled, GL_TRUE);
    }
};

TEST_F(ShapeBuffersTest, EachLayoutGetsItsPointersSizesAndContents)
{
    // Every layout gets newly constructed shapes, so no buffer or attribute state carries over
    // from the layout before.
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(testing::Message() << "SetupBuffers(" << c.posLoc << ", " << c.normalLoc
                                        << ", " << c.texLoc << ")");
        {
            SCOPED_TRACE("sphere 6 x 6");
            GlGeomSphere sphere(6, 6);
            CheckBuild(sphere, c);
        }
        {
            SCOPED_TRACE("cylinder 4, 4, 4");
            GlGeomCylinder cylinder(4, 4, 4);
            CheckBuild(cylinder, c);
        }
        {
            SCOPED_TRACE("torus 6 x 6");
            GlGeomTorus torus(6, 6, 0.05f);
            CheckBuild(torus, c);
        }
        {
            SCOPED_TRACE("cone 5 x 3");
            GlGeomCone cone(5, 3);
            CheckBuild(cone, c);
        }
        for (const bool smooth : {false, true}) {
            SCOPED_TRACE(smooth ? "smooth box 3" : "box 3");
            GlGeomBox box(3, smooth);
            CheckBuild(box, c);
        }
        {
            SCOPED_TRACE("plane 4 x 3");
            GlGeomPlane plane(4, 3);
            CheckBuild(plane, c);
        }
        {
            SCOPED_TRACE("icosphere 2");
            GlGeomIcosphere icosphere(2);
            CheckBuild(icosphere, c);
        }
    }
}

TEST_F(ShapeBuffersTest, RebuildReusesTheNamesAndResizesBothBuffers)
{
    GlGeomCylinder cylinder(3, 1, 1);
    cylinder.SetupBuffers(0, 2, -1);
    // Kept as copies, since the shape's fields are what the second build might change.
    const GLuint names[3] = {cylinder.vao, cylinder.vbo, cylinder.ebo};

    cylinder.Remesh(80, 80, 80);
    // Called directly instead of through Draw, and with another layout: normals are dropped and
    // texture coordinates come in, so the stride falls from 24 to 20 bytes while the mesh grows.
    cylinder.SetupBuffers(0, -1, 5);
    EXPECT_EQ(cylinder.vao, names[0]);
    EXPECT_EQ(cylinder.vbo, names[1]);
    EXPECT_EQ(cylinder.ebo, names[2]);
    EXPECT_EQ(BufferParameter(cylinder.vbo, GL_BUFFER_SIZE), cylinder.NumVerticesTextured() * 20);
    EXPECT_EQ(BufferParameter(cylinder.ebo, GL_BUFFER_SIZE), cylinder.NumIndices() * 4);
    // 80 stacks and 80 rings on each of the two ends give (6 * 240 - 6) * 80 = 114720 indices,
    // against 36 for the first build.
    EXPECT_EQ(cylinder.NumIndices(), (6 * (80 + 160) - 6) * 80);
}

TEST_F(ShapeBuffersTest, EachShapeRebuildsOnlyWhenItsCountsDifferFromTheBuiltOnes)
{
    {
        SCOPED_TRACE("sphere");
        GlGeomSphere sphere(3, 3);
        // Two slices are raised to 3, so the first Remesh asks for what is already built.
        CheckLazyRebuild(
            sphere, [&] { sphere.Remesh(2, 3); }, [&] { sphere.Remesh(4, 3); });
    }
    {
        SCOPED_TRACE("cylinder");
        GlGeomCylinder cylinder(3, 1, 1);
        // Stacks of 0 and rings of -4 both clamp to 1, the built values.
        CheckLazyRebuild(
            cylinder, [&] { cylinder.Remesh(3, 0, -4); }, [&] { cylinder.Remesh(5, 2, 3); });
    }
    {
        SCOPED_TRACE("torus");
        GlGeomTorus torus(6, 6, 0.05f);
        CheckLazyRebuild(
            torus, [&] { torus.Remesh(6, 6, 0.05f); }, [&] { torus.Remesh(6, 9, 0.05f); });
    }
    {
        SCOPED_TRACE("cone");
        GlGeomCone cone(3, 1);
        CheckLazyRebuild(
            cone, [&] { cone.Remesh(2, 0); }, [&] { cone.Remesh(3, 2); });
    }
    {
        SCOPED_TRACE("box, from hard to smooth normals");
        GlGeomBox box(1, false);
        // The smooth flag alone has to make the box stale: its division count stays 1, but the
        // number of vertices changes.
        CheckLazyRebuild(
            box, [&] { box.Remesh(0, false); }, [&] { box.Remesh(1, true); });
    }
    {
        SCOPED_TRACE("plane");
        GlGeomPlane plane(4, 3);
        CheckLazyRebuild(
            plane, [&] { plane.Remesh(4, 3); }, [&] { plane.Remesh(4, 4); });
    }
    {
        SCOPED_TRACE("icosphere");
        GlGeomIcosphere icosphere(0);
        // A level of -2 clamps to 0, the built one.
        CheckLazyRebuild(
            icosphere, [&] { icosphere.Remesh(-2); }, [&] { icosphere.Remesh(1); });
    }
    {
        SCOPED_TRACE("torus, only the radius changes");
        // Tested apart from CheckLazyRebuild because a new radius moves the vertices without
        // changing their number, so that helper's demand for a different buffer size would fail.
        GlGeomTorus torus(6, 6, 0.05f);
        torus.SetupBuffers(0, 2, -1);
        torus.Remesh(6, 6, 0.25f);
        EXPECT_TRUE(torus.Stale());
        EXPECT_TRUE(Rebuilds(torus, [&] { torus.Draw(); }));
        EXPECT_FALSE(torus.Stale());
    }
}

// Real driver failures: an empty buffer cannot be mapped, and a negative size
// is refused. The shape must write nothing, unmap only what mapped, stay
// stale and draw nothing.
TEST_F(ShapeBuffersTest, FailedBuildsStayStaleAndDrawNothing)
{
    DriverErrorLog log;
    {
        SCOPED_TRACE("sphere with one stack: empty element buffer");
        // One stack leaves the two poles and no triangles: the indices number 6 * 3 * (1 - 1) = 0.
        // The vertex buffer maps and the empty element buffer does not, so the build fails
        // halfway.
        GlGeomSphere sphere(3, 1);
        sphere.SetupBuffers(0, 2, -1);
        EXPECT_TRUE(AllMention(log.Take(), 1, "glMapBuffer"))
            << "exactly the failed map, and no unmap of the buffer that did not map";
        // The vertex buffer did map, so the failed build still has to unmap it.
        EXPECT_EQ(BufferParameter(sphere.vbo, GL_BUFFER_MAPPED), GL_FALSE);

        EXPECT_TRUE(sphere.Stale());
        EXPECT_EQ(TrianglesDrawn([&] { sphere.Draw(); }), 0u);
        EXPECT_TRUE(sphere.Stale());
        EXPECT_TRUE(AllMention(log.Take(), 1, "glMapBuffer")) << "a failed build is retried by the next Draw";

        sphere.Remesh(3, 3);
        // Three slices and three stacks give 6 * 3 * 2 = 36 indices, or 12 triangles: the earlier
        // failures do not stop a later build.
        EXPECT_EQ(TrianglesDrawn([&] { sphere.Draw(); }), 12u);
        EXPECT_FALSE(sphere.Stale());
        EXPECT_TRUE(AllMention(log.Take(), 0, ""));
    }
    {
        SCOPED_TRACE("torus without sides: both buffers empty");
        GlGeomTorus torus(0, 3, 0.05f);
        torus.SetupBuffers(0, 2, -1);
        // Two errors, because the element buffer is still mapped after the vertex buffer has
        // failed.
        EXPECT_TRUE(AllMention(log.Take(), 2, "glMapBuffer"));
        EXPECT_TRUE(torus.Stale());
        EXPECT_EQ(TrianglesDrawn([&] { torus.Draw(); }), 0u);
        EXPECT_TRUE(torus.Stale());
        EXPECT_TRUE(AllMention(log.Take(), 2, "glMapBuffer"));
    }
    {
        SCOPED_TRACE("cylinder with negative counts: storage refused");
        GlGeomCylinder cylinder(3, 1, 1);
        cylinder.SetupBuffers(0, 2, -1);
        ASSERT_FALSE(cylinder.Stale());
        // Counts set around Remesh: the old, smaller storage must not be filled.
        cylinder.stackCount = -9;
        EXPECT_TRUE(cylinder.Stale());
        EXPECT_EQ(TrianglesDrawn([&] { cylinder.Draw(); }), 0u);
        EXPECT_TRUE(cylinder.Stale());
        EXPECT_TRUE(AllMention(log.Take(), 2, "glBufferData")) << "the next Draw builds again, and is refused";
    }
    {
        // Counts past the tables the box and the icosphere keep are -1.
        SCOPED_TRACE("box and icosphere past their tables: storage refused");
        // Neither shape had SetupBuffers called, so Draw starts the first build itself. Two
        // buffers refused for each of two shapes make the four errors below.
        GlGeomBox box(65, false);
        EXPECT_EQ(TrianglesDrawn([&] { box.Draw(); }), 0u);
        EXPECT_TRUE(box.Stale());
        GlGeomIcosphere icosphere(7);
        EXPECT_EQ(TrianglesDrawn([&] { icosphere.Draw(); }), 0u);
        EXPECT_TRUE(icosphere.Stale());
        EXPECT_TRUE(AllMention(log.Take(), 4, "glBufferData"));
    }
    // The log copies messages but does not clear GL's own error flags, which would still be set
    // for the next glGetError.
    DrainGlErrors();
}

// The lines of `text` that contain `part`.
std::vector<std::string> LinesWith(const std::string& text, const std::string& part)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.find(part) != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

// Counts whose vertices or indices pass 2^31 - 1 used to wrap in int and
// size the buffers too small for what the generator then wrote. Such a shape
// is refused before any GL call and told once on standard error, however
// often it is drawn.
TEST_F(ShapeBuffersTest, MeshesTooLargeForIndicesAreRefusedOnceAndDrawNothing)
{
    // Lets shapes of different types share one table: `with` constructs its shape, hands it to the
    // callback together with a function that draws it, and destroys it on return. The callback
    // must not keep either.
    struct TooLarge {
        const char* name;
        std::function<void(std::function<void(GlGeomBase&, std::function<void()>)>)> with;
        const char* reported;  // the counts as the report gives them
    };
    const TooLarge cases[] = {
        {"torus 92682 x 92682: both counts wrapped to small ones",
         [](auto run) {
             // In 32 bits, 92682 * 92682 = 8589953124 wraps to 18532 and the index count to
             // 111192, both positive and plausible, so a test for negative sizes would not catch
             // them.
             GlGeomTorus t(92682, 92682, 0.05f);
             run(t, [&] { t.Draw(); });
         },
         "8589953124 vertices and 51539718744 indices"},
        {"torus 20000 x 20000: the vertices fit, the indices do not",
         [](auto run) {
             // 400000000 vertices fit in an int, but six indices for each make 2400000000, past
             // 2147483647. Both counts need their own check.
             GlGeomTorus t(20000, 20000, 0.05f);
             run(t, [&] { t.Draw(); });
         },
         "400000000 vertices and 2400000000 indices"},
        {"sphere 2^30 slices",
         [](auto run) {
             // Two rows of 2^30 vertices and two poles come to 2147483650, just 3 past the int
             // limit.
             GlGeomSphere s(1 << 30, 3);
             run(s, [&] { s.Draw(); });
         },
         "2147483650 vertices and 12884901888 indices"},
        {"cylinder with every count at INT_MAX",
         [](auto run) {
             // Counts this large are held at a ceiling instead of computed exactly, so the report
             // says "at least" 2^40.
             GlGeomCylinder c(INT_MAX, INT_MAX, INT_MAX);
             run(c, [&] { c.Draw(); });
         },
         "at least 1099511627776 vertices and at least 1099511627776 indices"},
    };
    for (const TooLarge& c : cases) {
        SCOPED_TRACE(c.name);
        c.with([&](GlGeomBase& shape, const std::function<void()>& draw) {
            DriverErrorLog log;
            // The capture spans SetupBuffers and both draws: three attempts to build, for which a
            // single report is expected.
            testing::internal::CaptureStderr();
            shape.SetupBuffers(0, 2, -1);
            const GLuint drawn = TrianglesDrawn([&] {
                draw();
                draw();
            });
            const std::string err = testing::internal::GetCapturedStderr();
            EXPECT_EQ(drawn, 0u);
            EXPECT_EQ(shape.vao, 0u) << "no GL object is made for a mesh that is not built";
            EXPECT_EQ(shape.vbo, 0u);
            EXPECT_EQ(shape.normalLoc, 2) << "the layout is kept for a later build";
            EXPECT_TRUE(AllMention(log.Take(), 0, ""));
            const std::vector<std::string> reports = LinesWith(err, "too large");
            // Must stop here on a mismatch, because the next check reads reports[0].
            ASSERT_EQ(reports.size(), 1u) << err;
            EXPECT_NE(reports[0].find(c.reported), std::string::npos) << reports[0];
        });
    }
}

// A built shape whose counts are then set past the limit keeps its storage
// untouched and draws nothing; back in range, it builds and draws again.
TEST_F(ShapeBuffersTest, ShapeGrownPastTheLimitKeepsItsStorageAndDrawsNothing)
{
    GlGeomTorus torus(6, 6, 0.05f);
    torus.SetupBuffers(0, 2, -1);
    ASSERT_FALSE(torus.Stale());
    const std::vector<float> built = BufferContents<float>(torus.vbo);

    testing::internal::CaptureStderr();
    // Written to the fields directly, so the built storage is left over from much smaller counts.
    // Drawing with the new index count would read far past its end.
    torus.sideCount = torus.ringCount = 92682;
    EXPECT_EQ(TrianglesDrawn([&] { torus.Draw(); }), 0u);
    EXPECT_EQ(TrianglesDrawn([&] { torus.Draw(); }), 0u);
    EXPECT_TRUE(torus.Stale());
    EXPECT_EQ(BufferContents<float>(torus.vbo), built);

    // Back in range, 6 * 9 * 6 = 324 indices make the 108 triangles expected below. This
    // successful build also allows the refusal to be reported again.
    torus.Remesh(6, 9, 0.05f);
    EXPECT_EQ(TrianglesDrawn([&] { torus.Draw(); }), 108u);
    torus.sideCount = torus.ringCount = 92682;
    EXPECT_EQ(TrianglesDrawn([&] { torus.Draw(); }), 0u);
    const std::string err = testing::internal::GetCapturedStderr();
    // Three refused draws give two reports: the second draw repeats the first and stays silent,
    // while the third follows a successful build.
    EXPECT_EQ(LinesWith(err, "too large").size(), 2u)
        << "once, and once more after the build in between:\n" << err;
}

TEST_F(ShapeBuffersTest, ReleaseAndDestructionDeleteTheNames)
{
    // The names are copied out because the shape and its fields are gone once the inner block
    // ends.
    GLuint names[3];
    {
        GlGeomTorus torus(6, 6, 0.05f);
        torus.SetupBuffers(0, 2, -1);
        names[0] = torus.vao;
        names[1] = torus.vbo;
        names[2] = torus.ebo;
        // glIsVertexArray is true only for a name that has been bound at least once, so this also
        // confirms that SetupBuffers used it. Without it the checks after the block could pass for
        // a name that never became an object.
        ASSERT_TRUE(glIsVertexArray(names[0]));
    }
    // Checked before anything else creates objects, since GL may hand out deleted names again.
    EXPECT_FALSE(glIsVertexArray(names[0]));
    EXPECT_FALSE(glIsBuffer(names[1]));
    EXPECT_FALSE(glIsBuffer(names[2]));

    GlGeomSphere sphere(6, 6);
    sphere.SetupBuffers(0, 2, -1);
    names[0] = sphere.vao;
    names[1] = sphere.vbo;
    names[2] = sphere.ebo;
    sphere.Release();
    EXPECT_EQ(sphere.vao, 0u);
    EXPECT_EQ(sphere.vbo, 0u);
    EXPECT_EQ(sphere.ebo, 0u);
    EXPECT_FALSE(glIsVertexArray(names[0]));
    EXPECT_FALSE(glIsBuffer(names[1]));
    EXPECT_FALSE(glIsBuffer(names[2]));
    sphere.Release();  // nothing held: no GL call, no error

    // Drawn again after a release, the shape builds itself anew.
    EXPECT_EQ(TrianglesDrawn([&] { sphere.Draw(); }), 60u);
    // Release drops the GL names but keeps the counts: 6 slices and 6 stacks still give 6 * 6 * 5
    // = 180 indices, the 60 triangles just drawn.
    EXPECT_TRUE(glIsVertexArray(sphere.vao));
}

}  // namespace
