/*
 * Keeps the state of a single-shape view and turns it into a mesh, a modelview and descriptive
 * text. labState holds the chosen shape and its parameters, and LabMesh remeshes one of two static
 * sets of shapes, plain or textured, to that state on each call, so callers need not track
 * changes. LabModelview measures the plain mesh at a fixed start view and scales it to fit the
 * frame, caching the scale until an input changes. The tables and labState.counts are indexed by
 * the value of LabShape, so their rows must follow the enum's order.
 */
#include "scene/ShapeLab.h"

#include "scene/AppState.h"
#include "geom/GlGeomBox.h"
#include "geom/GlGeomCone.h"
#include "geom/GlGeomCylinder.h"
#include "geom/GlGeomIcosphere.h"
#include "geom/GlGeomPlane.h"
#include "geom/GlGeomSphere.h"
#include "geom/GlGeomTorus.h"
#include "scene/Viewer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Serves both directions: LabShapeName indexes it and LabShapeNamed searches it, so a name read
// from one is accepted by the other.
const char* const kNames[kLabShapeCount] = {"scene", "sphere", "cylinder", "torus",
                                            "cone",  "box",    "plane",    "icosphere"};

// Bounds as the generators' Remesh clamps them.
const LabShapeParameters kParameters[kLabShapeCount] = {
    {{}, 0, false, false},
    {{{"slices", 3, 255, 8}, {"stacks", 3, 255, 6}}, 2, false, false},
    {{{"slices", 3, 255, 8}, {"stacks", 1, 255, 1}, {"rings", 1, 255, 1}}, 3, false, false},
    {{{"sides", 3, 255, 8}, {"rings", 3, 255, 12}}, 2, true, false},
    {{{"slices", 3, 255, 8}, {"stacks", 1, 255, 1}}, 2, false, false},
    {{{"segments", 1, GlGeomBox::kMaxSegments, 1}}, 1, false, true},
    {{{"slices", 1, 255, 4}, {"stacks", 1, 255, 3}}, 2, false, false},
    {{{"subdivisions", 0, GlGeomIcosphere::kMaxSubdivisions, 1}}, 1, false, false},
};

// A copy of each shape for each layout; built on their first draw.
struct LabMeshes {
    // The constructor arguments repeat the start values in kParameters, so a shape first shown at
    // its start state already has the right mesh.
    GlGeomSphere sphere{8, 6};
    GlGeomCylinder cylinder{8, 1, 1};
    GlGeomTorus torus{8, 12, kLabMinorRadiusStart};
    GlGeomCone cone{8, 1};
    GlGeomBox box{1, false};
    GlGeomPlane plane{4, 3};
    GlGeomIcosphere icosphere{1};

    // Applies the state to the shown shape alone; the others keep their last mesh. The counts are
    // passed by position, so the order in kParameters must be the order Remesh takes: for the
    // torus c[0] is sides and c[1] is rings.
    GlGeomBase* Remeshed(const LabState& s)
    {
        const int* c = s.counts[static_cast<int>(s.shape)];
        switch (s.shape) {
        case LabShape::Scene: return nullptr;
        case LabShape::Sphere: sphere.Remesh(c[0], c[1]); return &sphere;
        case LabShape::Cylinder: cylinder.Remesh(c[0], c[1], c[2]); return &cylinder;
        case LabShape::Torus: torus.Remesh(c[0], c[1], s.minorRadius); return &torus;
        case LabShape::Cone: cone.Remesh(c[0], c[1]); return &cone;
        case LabShape::Box: box.Remesh(c[0], s.smoothNormals); return &box;
        case LabShape::Plane: plane.Remesh(c[0], c[1]); return &plane;
        case LabShape::Icosphere: icosphere.Remesh(c[0]); return &icosphere;
        }
        return nullptr;
    }

    void Release()
    {
        GlGeomBase* all[] = {&sphere, &cylinder, &torus, &cone, &box, &plane, &icosphere};
        for (GlGeomBase* shape : all) {
            shape->Release();
        }
    }
};

// Two sets, because a shape's buffers are set up for one layout; switching between plain and
// textured drawing then needs no new setup.
LabMeshes plainMeshes, texturedMeshes;

// Shapes fitted by their width instead of their height.
bool Flat(LabShape shape)
{
    return shape == LabShape::Plane || shape == LabShape::Torus;
}

// Two thirds: inside the 0.6 to 0.75 the lab keeps at the start.
constexpr double kStartFraction = 0.67;

// At most this much of the other side of the frame: in a window taller than
// wide, a shape two thirds of its height would not fit across.
constexpr double kMostAcross = 0.9;

// Sizes are fractions of the framebuffer, 1.0 being its full width or height.
struct Extent {
    double main;   // across the height, or the width for the flat ones
    double other;
};

// The shape's projected extent at the start view, drawn at `scale`: the
// bounding box of its projected vertices as fractions of the framebuffer.
Extent StartExtent(const std::vector<float>& positions, LabShape shape, double scale, const Matrix4d& projection)
{
    // Measured at the start view, not the current one, so orbiting or zooming doesn't change the
    // shape's scale.
    Matrix4d m = LabViewMatrixFor(kStartYaw, kStartPitch, kStartDistanceOffset);
    m.Scale(scale, scale, scale);
    // The limits start inverted so that the first vertex replaces both. With no vertices they stay
    // inverted and the extent comes out negative, which StartScale checks for.
    double low[2] = {1e300, 1e300}, high[2] = {-1e300, -1e300};
    for (size_t v = 0; v + 2 < positions.size(); v += 3) {
        double eye[4];
        for (int r = 0; r < 4; ++r) {
            eye[r] = m(r, 0) * positions[v] + m(r, 1) * positions[v + 1] + m(r, 2) * positions[v + 2] + m(r, 3);
        }
        double clip[2] = {0.0, 0.0};
        double w = 0.0;
        for (int c = 0; c < 4; ++c) {
            clip[0] += projection(0, c) * eye[c];
            clip[1] += projection(1, c) * eye[c];
            w += projection(3, c) * eye[c];
        }
        for (int a = 0; a < 2; ++a) {
            // Dividing by w applies the perspective, giving coordinates that run from -1 to 1
            // across the frame.
            low[a] = std::min(low[a], clip[a] / w);
            high[a] = std::max(high[a], clip[a] / w);
        }
    }
    // The frame is 2 units across in these coordinates, so half the span is the fraction: -0.5 to
    // 0.5 gives 0.5.
    const double width = (high[0] - low[0]) / 2.0, height = (high[1] - low[1]) / 2.0;
    return Flat(shape) ? Extent{width, height} : Extent{height, width};
}

// The scale that gives the shape kStartFraction at the start view, found
// from its own vertices whenever the shape, its parameters or the
// projection change (not every frame).
class StartScale {
public:
    double Of(const LabState& s, const GlGeomBase& shape, const Matrix4d& projection)
    {
        const int k = static_cast<int>(s.shape);
        // Holds what the scale depends on. Two projection entries are enough for a centred
        // perspective, where they set the horizontal and vertical magnification; the near and far
        // planes don't affect the extent. A new parameter that changes a shape's outline must be
        // added here, or a stale scale is returned.
        const double key[8] = {double(k),         double(s.counts[k][0]), double(s.counts[k][1]),
                               double(s.counts[k][2]), double(s.minorRadius), s.smoothNormals ? 1.0 : 0.0,
                               projection(0, 0),  projection(1, 1)};
        if (valid_ && std::equal(key, key + 8, key_)) {
            return scale_;
        }
        std::copy(key, key + 8, key_);
        // Negative counts are raised to 0 before the cast, which would otherwise turn them into
        // huge sizes.
        positions_.resize(static_cast<size_t>(std::max<std::int64_t>(shape.NumVerticesPlain(), 0)) * 3);
        indices_.resize(static_cast<size_t>(std::max<std::int64_t>(shape.NumIndices(), 0)));
        // Positions alone, 3 floats per vertex, with -1 leaving out normals and texture
        // coordinates. The indices aren't used here, but FillBuffers is given room for them.
        shape.FillBuffers(positions_.data(), indices_.data(), 0, -1, -1, 3);
        // The extent grows almost in proportion to the scale (only the
        // perspective bends it): a few steps of that proportion settle it,
        // on the other side too when that would pass kMostAcross.
        scale_ = 1.0;
        // Each step measures at the current scale and corrects by the ratio still missing. If main
        // is 0.335 and other is 0.5 at scale 1, byMain is 2 and byOther 1.8, so the scale becomes
        // 1.8 and the next step measures again.
        for (int step = 0; step < 8; ++step) {
            const Extent extent = StartExtent(positions_, s.shape, scale_, projection);
            // Written as a negation so that NaN stops the loop too. An empty mesh stops at the
            // first step and keeps scale 1.
            if (!(extent.main > 0.0)) {
                break;
            }
            const double byMain = kStartFraction / extent.main;
            // With no extent on the other side there is nothing to limit, and the division by zero
            // is avoided.
            const double byOther = extent.other > 0.0 ? kMostAcross / extent.other : byMain;
            scale_ *= std::min(byMain, byOther);
        }
        valid_ = true;
        return scale_;
    }

private:
    bool valid_ = false;
    double key_[8] = {};
    double scale_ = 1.0;
    std::vector<float> positions_;
    std::vector<uint32_t> indices_;
};

StartScale startScale;

}  // namespace

LabState labState;

namespace {
// Fills the start counts during static initialisation, before main, since LabState's own defaults
// leave them at 0. It must stay below labState, because objects in one source file are initialised
// in order.
const bool kStartFilled = (ResetLabState(), true);
}

const char* LabShapeName(LabShape shape)
{
    const int k = static_cast<int>(shape);
    return k >= 0 && k < kLabShapeCount ? kNames[k] : "?";
}

bool LabShapeNamed(const char* name, LabShape* shape)
{
    // The match is exact and case-sensitive; without one, *shape keeps its value.
    for (int k = 0; k < kLabShapeCount; ++k) {
        if (std::strcmp(name, kNames[k]) == 0) {
            *shape = static_cast<LabShape>(k);
            return true;
        }
    }
    return false;
}

const LabShapeParameters& ParametersOf(LabShape shape)
{
    return kParameters[static_cast<int>(shape)];
}

void ResetLabState()
{
    // Clears everything first, so count slots that a shape doesn't use hold 0.
    labState = LabState{};
    for (int k = 0; k < kLabShapeCount; ++k) {
        for (int i = 0; i < kParameters[k].countCount; ++i) {
            labState.counts[k][i] = kParameters[k].counts[i].start;
        }
    }
}

GlGeomBase* LabMesh(bool textured)
{
    return (textured ? texturedMeshes : plainMeshes).Remeshed(labState);
}

Matrix4d LabModelview(const Matrix4d& view, const Matrix4d& projection)
{
    // The plain copy is measured even when the textured one is drawn, so both get the same scale
    // and share one cache entry.
    const GlGeomBase* shape = LabMesh(false);
    const double scale = shape == nullptr ? 1.0 : startScale.Of(labState, *shape, projection);
    Matrix4d out = view;
    out.Scale(scale, scale, scale);
    return out;
}

void DescribeLabCounts(bool textured, LabCountsText& out)
{
    const GlGeomBase* shape = LabMesh(textured);
    out = LabCountsText{};
    if (shape == nullptr) {
        return;
    }
    // The totals come from the mesh, while the formulas below are only text around them. A change
    // to a generator's vertex sharing must be repeated in the matching formula, or the printed
    // equation no longer holds.
    out.vertices = textured ? shape->NumVerticesTextured() : shape->NumVerticesPlain();
    out.indices = shape->NumIndices();
    const int* c = labState.counts[static_cast<int>(labState.shape)];
    const long long v = out.vertices, i = out.indices;
    char* vf = out.vertexFormula;
    char* xf = out.indexFormula;
    const size_t vn = sizeof out.vertexFormula, xn = sizeof out.indexFormula;
    switch (labState.shape) {
    case LabShape::Scene: break;
    case LabShape::Sphere:
        // Both formats take the same arguments in the same order. S is slices, c[0], and K is
        // stacks, c[1]: the start values 8 and 6 give 5*8 + 2 = 42 plain vertices and 30*8 = 240
        // indices.
        std::snprintf(vf, vn, textured ? "(K-1)(S+1) + 2 = (%d-1)(%d+1) + 2 = %lld" : "(K-1)S + 2 = (%d-1)%d + 2 = %lld",
                      c[1], c[0], v);
        std::snprintf(xf, xn, "(6K - 6)S = (6*%d - 6)%d = %lld", c[1], c[0], i);
        break;
    case LabShape::Cylinder:
        if (textured) {
            std::snprintf(vf, vn, "(K+1)(S+1) + 2(RS + 1) = (%d+1)(%d+1) + 2(%d*%d + 1) = %lld", c[1], c[0], c[2],
                          c[0], v);
        } else {
            // R is rings, c[2]. At K = 1, R = 1, S = 8 this gives 4*8 + 2 = 34, against 36 in the
            // textured layout.
            std::snprintf(vf, vn, "(K + 2R + 1)S + 2 = (%d + 2*%d + 1)%d + 2 = %lld", c[1], c[2], c[0], v);
        }
        std::snprintf(xf, xn, "(6(K + 2R) - 6)S = (6(%d + 2*%d) - 6)%d = %lld", c[1], c[2], c[0], i);
        break;
    case LabShape::Torus:
        // A is sides and B is rings: 8 and 12 give 96 plain vertices, or 9*13 = 117 when textured.
        std::snprintf(vf, vn, textured ? "(A+1)(B+1) = (%d+1)(%d+1) = %lld" : "A B = %d * %d = %lld", c[0], c[1], v);
        std::snprintf(xf, xn, "6 A B = 6 * %d * %d = %lld", c[0], c[1], i);
        break;
    case LabShape::Cone:
        if (textured) {
            std::snprintf(vf, vn, "K(S+1) + 2S + 1 = %d(%d+1) + 2*%d + 1 = %lld", c[1], c[0], c[0], v);
        } else {
            std::snprintf(vf, vn, "(K + 2)S + 1 = (%d + 2)%d + 1 = %lld", c[1], c[0], v);
        }
        std::snprintf(xf, xn, "6 K S = 6 * %d * %d = %lld", c[1], c[0], i);
        break;
    case LabShape::Box:
        // Faces share their edge vertices only with smooth normals in the plain layout: N = 1
        // gives 8 vertices there and 24 otherwise.
        if (labState.smoothNormals && !textured) {
            std::snprintf(vf, vn, "6N^2 + 2 = 6*%d^2 + 2 = %lld", c[0], v);
        } else {
            std::snprintf(vf, vn, "6(N+1)^2 = 6(%d+1)^2 = %lld", c[0], v);
        }
        std::snprintf(xf, xn, "36 N^2 = 36*%d^2 = %lld", c[0], i);
        break;
    case LabShape::Plane:
        std::snprintf(vf, vn, "(S+1)(K+1) = (%d+1)(%d+1) = %lld", c[0], c[1], v);
        std::snprintf(xf, xn, "6 S K = 6 * %d * %d = %lld", c[0], c[1], i);
        break;
    case LabShape::Icosphere:
        if (textured) {
            // The shift computes 2^L: at L = 1, n is 2, giving 120 textured or 42 plain vertices
            // and 240 indices.
            std::snprintf(vf, vn, "10(n+1)(n+2), n = 2^L = %d: %lld", 1 << c[0], v);
        } else {
            std::snprintf(vf, vn, "10 n^2 + 2, n = 2^L = %d: %lld", 1 << c[0], v);
        }
        std::snprintf(xf, xn, "60 n^2 = 60*%d^2 = %lld", 1 << c[0], i);
        break;
    }
}

void DescribeLabParameters(char* out, int size)
{
    const int k = static_cast<int>(labState.shape);
    const LabShapeParameters& p = kParameters[k];
    int used = 0;
    // Written without checking size, so the buffer must hold at least one character.
    out[0] = '\0';
    const auto add = [&](const char* format, const char* name, double value) {
        // snprintf returns the length the full text needed, so after a truncation used can reach
        // or pass size. This test then stops further writes; without it size - used could go
        // negative and become a huge size_t.
        if (used < size) {
            const int n = std::snprintf(out + used, static_cast<size_t>(size - used), format, used == 0 ? "" : ", ",
                                        name, value);
            used += n > 0 ? n : 0;
        }
    };
    for (int i = 0; i < p.countCount; ++i) {
        add("%s%s %.0f", p.counts[i].name, labState.counts[k][i]);
    }
    if (p.minorRadius) {
        add("%s%s %g", "minor radius", labState.minorRadius);
    }
    // Comes last, so used need not advance.
    if (p.smoothNormals && used < size) {
        std::snprintf(out + used, static_cast<size_t>(size - used), "%s%s", used == 0 ? "" : ", ",
                      labState.smoothNormals ? "smooth normals" : "hard normals");
    }
}

void ReleaseLabShapes()
{
    plainMeshes.Release();
    texturedMeshes.Release();
}
