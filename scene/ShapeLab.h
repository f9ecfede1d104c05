#pragma once

#include "core/Matrix4d.h"

#include <cstdint>

class GlGeomBase;

// The shape lab: one shape alone at the centre of the view, unsquashed, with
// its own parameters, in place of the scene. The scene is the lab's first
// entry, so that cycling through the shapes comes back to it.
//
// Nothing of the lab is built until it is first shown: its shapes hold no GL
// name and no mesh until their first draw.

enum class LabShape { Scene, Sphere, Cylinder, Torus, Cone, Box, Plane, Icosphere };
constexpr int kLabShapeCount = 8;

// "scene", "sphere", ... "icosphere": the names --shape takes.
const char* LabShapeName(LabShape shape);
// The shape of that name; false for no shape's.
bool LabShapeNamed(const char* name, LabShape* shape);

// A whole-number parameter of a shape, named as its option and slider, with
// the bounds that the shape's generator keeps and its start value.
struct LabCount {
    const char* name;
    int min, max, start;
};

// What each shape takes: up to three counts, and for the torus its tube's
// radius, for the box its smooth normals.
struct LabShapeParameters {
    LabCount counts[3];
    int countCount;
    bool minorRadius;
    bool smoothNormals;
};
const LabShapeParameters& ParametersOf(LabShape shape);

// The tube's radius, strictly between these; and where it starts.
constexpr float kLabMinorRadiusLow = 0.0f;
constexpr float kLabMinorRadiusHigh = 1.0f;
constexpr float kLabMinorRadiusStart = 0.35f;

// The lab's state, read and written on the main thread; changed only
// through control/ShapeLabControls.h.
struct LabState {
    LabShape shape = LabShape::Scene;
    int counts[kLabShapeCount][3] = {};  // filled with the start values
    float minorRadius = kLabMinorRadiusStart;
    bool smoothNormals = false;
};
extern LabState labState;

// Whether the view shows one shape rather than the scene.
inline bool LabShown()
{
    return labState.shape != LabShape::Scene;
}

// Puts the lab back to its start state (the scene, every count at its start).
void ResetLabState();

// The shown shape's mesh at the lab's parameters: the plain copy (position
// and normal), or the textured one the checker draws. Remeshed to the
// parameters on every call (no GL; a changed mesh rebuilds at its next
// draw). The scene has none: null.
GlGeomBase* LabMesh(bool textured);

// The shape's modelview: view * S(scale), the shape at the origin, which the
// lab's viewer orbits (scene/Viewer.h, LabViewMatrixFor), the scale chosen
// from the projection so that at the start view the shape's projected extent
// is about two thirds of the framebuffer's height (of its width for the flat
// plane and torus).
Matrix4d LabModelview(const Matrix4d& view, const Matrix4d& projection);

// The shown shape's vertex and index counts (the vertices of the layout the
// plain pass draws, or the textured one) and the formulas that give them,
// e.g. "(K-1)S + 2 = 10" for the sphere at S = 4, K = 3, written into the
// caller's buffers (no allocation).
struct LabCountsText {
    std::int64_t vertices = 0;
    std::int64_t indices = 0;
    char vertexFormula[96] = "";
    char indexFormula[96] = "";
};
void DescribeLabCounts(bool textured, LabCountsText& out);

// The shown shape's parameters as text, "slices 4, stacks 3", "segments 1,
// smooth normals", "sides 8, rings 12, minor radius 0.35"; "" for the scene.
void DescribeLabParameters(char* out, int size);

// Releases the lab's GL names; no GL call when it was never shown. Call
// while the context is current.
void ReleaseLabShapes();
