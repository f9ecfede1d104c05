#include "geom/GlGeomBase.h"

#include "geom/MeshCount.h"
#include "geom/VertexLayout.h"
#include "platform/GlApiChoice.h"

#include <GL/glew.h>

// The GL half of geom/GlGeomBase.h: building, drawing and deleting the
// shapes' buffers. Apart from the shapes' generators, so that a program that
// only generates meshes links no GL.

namespace {

const void* ByteOffset(int bytes)
{
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

// The bound buffer of `target` mapped for writing all `bytes` of it. ES has
// no glMapBuffer, and WebGL maps a range only with exactly these access bits.
void* MapForWriting(GLenum target, std::int64_t bytes)
{
    if (OnGlEs()) {
        return glMapBufferRange(target, 0, static_cast<GLsizeiptr>(bytes), GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
    }
    return glMapBuffer(target, GL_WRITE_ONLY);
}

// Whether a GL entry point is there: GLEW's are pointers, null until
// glewInit ran; emscripten's are functions, always there.
template <class Function>
bool EntryPointLoaded(Function* function)
{
    return function != nullptr;
}

// Deletes the shape's names, vertex array first; what the first build
// installs as GlGeomBase::deleteNames.
void DeleteNames(const GlGeomBase& shape)
{
    // glDeleteVertexArrays is a GLEW entry point: null until glewInit ran
    // (a program that could not start never loaded it).
    if (!EntryPointLoaded(glDeleteVertexArrays)) {
        return;
    }
    glDeleteVertexArrays(1, &shape.vao);
    const GLuint buffers[2] = {shape.vbo, shape.ebo};
    glDeleteBuffers(2, buffers);
}

}  // namespace

void GlGeomBase::SetupBuffers(int posLocIn, int normalLocIn, int texLocIn)
{
    posLoc = posLocIn;
    normalLoc = normalLocIn;
    texLoc = texLocIn;
    const bool normals = normalLoc != -1;
    const bool textured = texLoc != -1;
    const geom::VertexLayout layout = geom::LayoutOf(normals, textured);

    const std::int64_t vertexCount = textured ? NumVerticesTextured() : NumVerticesPlain();
    const std::int64_t indexCount = NumIndices();
    if (vertexCount > geom::kMaxMeshCount || indexCount > geom::kMaxMeshCount) {
        lastBuildOk = false;
        ReportTooLarge(vertexCount, indexCount);
        return;
    }

    if (vao == 0) {
        deleteNames = DeleteNames;
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ebo);
    }
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);

    const int strideBytes = layout.StrideBytes();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount) * strideBytes, nullptr,
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount) * 4, nullptr,
                 GL_STATIC_DRAW);

    glVertexAttribPointer(posLoc, 3, GL_FLOAT, GL_FALSE, strideBytes, ByteOffset(0));
    glEnableVertexAttribArray(posLoc);
    if (normals) {
        glVertexAttribPointer(normalLoc, 3, GL_FLOAT, GL_FALSE, strideBytes, ByteOffset(layout.NormalBytes()));
        glEnableVertexAttribArray(normalLoc);
    }
    if (textured) {
        glVertexAttribPointer(texLoc, 2, GL_FLOAT, GL_FALSE, strideBytes, ByteOffset(layout.TexBytes()));
        glEnableVertexAttribArray(texLoc);
    }

    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);

    // Counts below the generators' minimum give negative sizes, which the
    // driver rejects while keeping the old storage: never fill that.
    bool filled = false;
    if (vertexCount >= 0 && indexCount >= 0) {
        void* vertices = MapForWriting(GL_ARRAY_BUFFER, vertexCount * strideBytes);
        void* indices = MapForWriting(GL_ELEMENT_ARRAY_BUFFER, indexCount * 4);
        filled = vertices != nullptr && indices != nullptr;
        if (filled) {
            FillBuffers(static_cast<float*>(vertices), static_cast<uint32_t*>(indices), 0,
                        layout.normalAt, layout.texAt, layout.stride);
        }
        // Unmapping a buffer that is not mapped is itself an error: unmap only
        // what mapped. GL_FALSE means the contents were lost meanwhile.
        if (vertices != nullptr && glUnmapBuffer(GL_ARRAY_BUFFER) != GL_TRUE) {
            filled = false;
        }
        if (indices != nullptr && glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER) != GL_TRUE) {
            filled = false;
        }
    }
    lastBuildOk = filled;
    if (filled) {
        built = CurrentParameters();
        refusedVertexCount = refusedIndexCount = 0;  // a later refusal is news again
    }

    // The vertex array goes first, so that clearing the element-buffer
    // binding leaves ebo in the shape's vertex array.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void GlGeomBase::Draw()
{
    if (Stale()) {
        SetupBuffers(posLoc, normalLoc, texLoc);
    }
    // Counts changed into the too-large range since the build (through the
    // public fields) are not drawn either.
    const std::int64_t indexCount = NumIndices();
    if (!lastBuildOk || indexCount > geom::kMaxMeshCount) {
        return;
    }
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

void GlGeomBase::DrawFirst(std::int64_t indexCount)
{
    if (Stale()) {
        SetupBuffers(posLoc, normalLoc, texLoc);
    }
    const std::int64_t all = NumIndices();
    const std::int64_t count = indexCount < all ? indexCount : all;
    if (!lastBuildOk || all > geom::kMaxMeshCount || count <= 0) {
        return;
    }
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}
