/*
 * Turns a pointer position into a stored vertex pick, and a mesh vertex into a line of text.
 * PickShownVertex gathers the shown meshes, makes room in the one shared picker, then picks with
 * the current projection and culling state, leaving its result in two globals. DescribeVertex does
 * not depend on a pick and writes through a small bounded appender.
 */
#include "scene/VertexInspector.h"

#include "core/DecimalText.h"

#include "scene/AppState.h"
#include "scene/SceneTargets.h"

#include <charconv>
#include <cstring>

PickedVertex inspectedVertex;
SceneMesh inspectedMesh = SceneMesh::kFloor;

namespace {

VertexPicker picker;
size_t reservedVertices = 0;

// Room for the shown meshes, found anew only when they grew.
void ReserveForShown(const ShownTargets& shown)
{
    size_t vertices = 0, triangles = 0;
    for (int t = 0; t < shown.count; t++) {
        vertices += static_cast<size_t>(shown.targets[t].mesh->VertexCount());
        triangles += static_cast<size_t>(shown.targets[t].mesh->TriangleCount());
    }
    // reservedVertices is the largest vertex total so far, so going back to smaller meshes
    // reserves nothing.
    if (vertices > reservedVertices) {
        picker.Reserve(vertices, triangles);
        reservedVertices = vertices;
    }
}

// Appends to a text of fixed room, cutting what does not fit.
class Text {
public:
    // end_ is the last byte, kept for the terminator, so size must be at least 1; with 256, 255
    // characters fit.
    Text(char* text, size_t size) : at_(text), end_(text + size - 1) {}
    ~Text() { *at_ = '\0'; }
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;

    Text& operator<<(const char* words)
    {
        while (*words != '\0' && at_ < end_) {
            *at_++ = *words++;
        }
        return *this;
    }
    // The shortest text that reads back to the same number, as the export
    // writes it.
    Text& operator<<(uint32_t value)
    {
        char digits[32];
        *std::to_chars(digits, digits + sizeof digits - 1, value).ptr = '\0';
        return *this << static_cast<const char*>(digits);
    }
    Text& operator<<(float value)
    {
        char digits[32];
        *ShortestDecimal(digits, value) = '\0';
        return *this << static_cast<const char*>(digits);
    }
    size_t Length(const char* start) const { return static_cast<size_t>(at_ - start); }

private:
    char* at_;
    char* end_;
};

void Floats(Text& text, const char* name, const float* values, int count)
{
    text << " " << name << " (";
    for (int k = 0; k < count; k++) {
        text << (k > 0 ? ", " : "") << values[k];
    }
    text << ")";
}

}  // namespace

const PickedVertex& PickShownVertex(double x, double y, int width, int height)
{
    ShownTargets shown;
    SceneTargets(shownMeshes, playbackOn ? playbackTriangles : -1, shown);
    ReserveForShown(shown);
    inspectedVertex = picker.Pick(shown.targets, shown.count, projMatrix, width, height, x, y, cullEnabled);
    // A miss has target -1, which must not index the meshes; inspectedMesh then keeps its earlier
    // value.
    if (inspectedVertex.found) {
        inspectedMesh = shown.meshes[inspectedVertex.target];
    }
    return inspectedVertex;
}

size_t DescribeVertex(const MeshArrays& mesh, uint32_t vertex, char* text, size_t size)
{
    // With no room, even the terminator from Text's destructor would land outside the buffer.
    if (size == 0) {
        return 0;
    }
    size_t length = 0;
    {
        Text out(text, size);
        out << mesh.name << " vertex " << vertex << ":";
        const float* v = mesh.Vertex(vertex);
        Floats(out, "position", v, 3);
        // A negative offset marks an attribute the mesh does not store; otherwise it counts floats
        // from the vertex's start.
        if (mesh.layout.normalAt >= 0) {
            Floats(out, "normal", v + mesh.layout.normalAt, 3);
        }
        if (mesh.layout.texAt >= 0) {
            Floats(out, "texture coordinates", v + mesh.layout.texAt, 2);
        }
        length = out.Length(text);
    }
    return length;
}
