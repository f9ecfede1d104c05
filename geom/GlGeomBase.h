#pragma once

#include <cstdint>

// Base of the built-in mesh shapes. Each shape owns one vertex array, one
// buffer of interleaved vertex floats and one buffer of 32-bit triangle
// indices, generated straight into mapped GL storage by the subclass.
//
// Vertex layout: geom::LayoutOf(normalLoc != -1, texLoc != -1)
// (geom/VertexLayout.h). With texture coordinates the seam vertices are duplicated (the
// copy carries s or t = 1), so the vertex count is NumVerticesTextured();
// otherwise seams are shared and it is NumVerticesPlain().
//
// Triangles are wound counter-clockwise seen from outside the solid.
//
// The counts and the generators are GL-free (library lumivex_geom); the
// members that make GL calls, SetupBuffers, Draw and DrawFirst, and the
// deletion of the names, are in geom/GlGeomBuffers.cpp (lumivex_geom_gl),
// so that a program that only generates meshes links no GL.
class GlGeomBase {
public:
    // GL names (GLuint) and attribute locations (GLint).
    unsigned int vao = 0;
    unsigned int vbo = 0;
    unsigned int ebo = 0;
    int posLoc = 0;
    int normalLoc = 0;
    int texLoc = 0;

    // Computed in 64 bits from the counts, so that no counts wrap them
    // (geom/MeshCount.h).
    virtual std::int64_t NumIndices() const = 0;
    virtual std::int64_t NumVerticesTextured() const = 0;
    virtual std::int64_t NumVerticesPlain() const = 0;

    // Writes every vertex and every index. Offsets and stride count floats;
    // a negative normalOffset or texOffset means the attribute is not stored,
    // and a non-negative texOffset selects the numbering with seam copies.
    // Writes nothing outside vertexCount * stride floats and NumIndices()
    // indices, and allocates nothing.
    virtual void FillBuffers(float* vertexData, uint32_t* indexData, int posOffset,
                             int normalOffset, int texOffset, int stride) const = 0;

    // (Re)builds the buffers for the current counts with the given attribute
    // locations (-1: not stored). Needs a current context. Not virtual, so
    // that a shape's GL-free parts do not bring its GL calls along. Names are created
    // on the first call and reused afterwards; the storage of both buffers is
    // allocated anew every time, so a change of counts resizes them.
    //
    // The vertices and indices are generated straight into both buffers,
    // mapped write-only. If either buffer cannot be mapped (or unmapping
    // reports its contents lost), nothing is generated, only the buffer that
    // did map is unmapped, and the build counts as failed: the shape stays
    // stale, so its next Draw tries again, and until a build succeeds Draw
    // draws nothing from the unfilled storage. The GL error that the driver
    // raised stays queued for the caller's error report. Counts that give a
    // negative vertex or index count (possible only through the unchecked
    // constructors) fail the same way, without mapping.
    //
    // A vertex or index count above geom::kMaxMeshCount (2^31 - 1: the
    // largest a 32-bit index and glDrawElements' GLsizei count both hold)
    // fails before any GL call: no name is created, nothing is allocated or
    // written, and the shape draws nothing. It is reported on standard error
    // once, and again only for other counts or after a build succeeded, so
    // a Draw every frame does not repeat it.
    void SetupBuffers(int posLoc, int normalLoc, int texLoc);

    // Builds (with the locations of the last SetupBuffers) when the shape is
    // Stale(), then draws: binds vao, draws NumIndices() indices as triangles
    // and binds vertex array 0. The draw makes no GL call unless the last
    // build filled the buffers and NumIndices() is within geom::kMaxMeshCount.
    void Draw();
    // As Draw, but only the first `indexCount` indices (at most
    // NumIndices()), and no draw call when that leaves none.
    void DrawFirst(std::int64_t indexCount);

    // Whether the next Draw builds: the shape's counts (CurrentParameters())
    // differ from those of the last build that filled the buffers, or the
    // last build failed, or none was made yet (or the names were released).
    // Setting a count through the public fields makes a shape stale as
    // Remesh does.
    bool Stale() const;

    // Deletes the three GL names (vertex array first, then both buffers) and
    // zeroes them. Must run while the context that made them is current; a
    // shape holding no names makes no GL call, nor does one in a process
    // that never built a shape (its names, set by hand, are only zeroed).
    //
    // Shapes with static lifetime must be released by the program before it
    // destroys its context (before glfwTerminate): their destructors run after
    // main returns, when no context exists.
    void Release();

protected:
    // What a build depends on besides the layout: up to three counts and the
    // torus' tube radius (0 for the others), compared bit for bit.
    struct Parameters {
        int a = 0, b = 0, c = 0;
        float radius = 0.0f;
        bool operator==(const Parameters& other) const;
    };
    virtual Parameters CurrentParameters() const = 0;

    GlGeomBase() = default;
    // Not virtual: shapes are never destroyed through a base pointer. Calls
    // Release, which deletes names only if some are still held and the GL
    // entry points were ever loaded, so a shape never built, or released
    // already, makes no GL call (a program that could not start never loaded
    // them). A shape still holding names must be destroyed while its context
    // is current.
    ~GlGeomBase();
    GlGeomBase(const GlGeomBase&) = delete;
    GlGeomBase& operator=(const GlGeomBase&) = delete;

private:
    // Prints the refusal of a mesh too large to build, unless these counts
    // were the last ones refused.
    void ReportTooLarge(std::int64_t vertexCount, std::int64_t indexCount);

    // Whether the last SetupBuffers filled both buffers (false before the
    // first build, when mapping failed and after Release), and the
    // parameters it built.
    bool lastBuildOk = false;
    Parameters built;
    std::int64_t refusedVertexCount = 0;
    std::int64_t refusedIndexCount = 0;

    // The GL deletion of a shape's names, installed by the first build that
    // makes names; null while none was made (Release then only zeroes).
    static void (*deleteNames)(const GlGeomBase& shape);
};
