#include "scene/VertexPick.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Whether the segment from the eye (the origin) to `to` crosses the triangle
// (p, q, r) before it reaches `to`: the ray and triangle test of Moller and
// Trumbore, in eye space. The last ten-thousandth of the way is left out, so
// that triangles meeting at the vertex itself (its seam copies' too) do not
// hide it.
bool SegmentCrosses(const float* to, const float* p, const float* q, const float* r)
{
    const double e1[3] = {double(q[0]) - p[0], double(q[1]) - p[1], double(q[2]) - p[2]};
    const double e2[3] = {double(r[0]) - p[0], double(r[1]) - p[1], double(r[2]) - p[2]};
    const double d[3] = {to[0], to[1], to[2]};
    const double h[3] = {d[1] * e2[2] - d[2] * e2[1], d[2] * e2[0] - d[0] * e2[2], d[0] * e2[1] - d[1] * e2[0]};
    const double det = e1[0] * h[0] + e1[1] * h[1] + e1[2] * h[2];
    if (std::fabs(det) < 1e-12) {
        return false;  // the segment runs along the triangle's plane
    }
    const double inv = 1.0 / det;
    const double s[3] = {-double(p[0]), -double(p[1]), -double(p[2])};
    const double u = inv * (s[0] * h[0] + s[1] * h[1] + s[2] * h[2]);
    if (u < 0.0 || u > 1.0) {
        return false;
    }
    const double g[3] = {s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2], s[0] * e1[1] - s[1] * e1[0]};
    const double v = inv * (d[0] * g[0] + d[1] * g[1] + d[2] * g[2]);
    if (v < 0.0 || u + v > 1.0) {
        return false;
    }
    const double t = inv * (e2[0] * g[0] + e2[1] * g[1] + e2[2] * g[2]);
    return t > 0.0 && t < 1.0 - 1e-4;
}


void EyePoint(const float* m, const float* q, float* eye)
{
    for (int r = 0; r < 3; r++) {
        eye[r] = m[4 * r] * q[0] + m[4 * r + 1] * q[1] + m[4 * r + 2] * q[2] + m[4 * r + 3];
    }
}

}  // namespace

void VertexPicker::Reserve(size_t vertices, size_t triangles)
{
    codes_.reserve(vertices);
    candidates_.reserve(vertices);
    occluders_.reserve(triangles);
}

VertexPicker::Projected VertexPicker::PixelOfVertex(int target, uint32_t v, const PickTarget* targets) const
{
    const float* c = rows_[target].clip;
    const float* q = targets[target].mesh->Vertex(v);
    const float w = c[12] * q[0] + c[13] * q[1] + c[14] * q[2] + c[15];
    if (!(w > 0.0f)) {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan};
    }
    const float x = (c[0] * q[0] + c[1] * q[1] + c[2] * q[2] + c[3]) / w;
    const float y = (c[4] * q[0] + c[5] * q[1] + c[6] * q[2] + c[7]) / w;
    return {(x + 1.0f) * 0.5f * static_cast<float>(width_), (1.0f - y) * 0.5f * static_cast<float>(height_)};
}

bool VertexPicker::Hidden(const Candidate& candidate, const PickTarget* targets) const
{
    const Projected at = candidate.at;
    float to[3];
    EyePoint(rows_[candidate.target].modelview, targets[candidate.target].mesh->Vertex(candidate.vertex), to);
    for (const Occluder& o : occluders_) {
        if (o.target == candidate.target && (o.a == candidate.vertex || o.b == candidate.vertex || o.c == candidate.vertex)) {
            continue;
        }
        const Projected &a = o.pa, &b = o.pb, &c = o.pc;
        // Only a triangle whose picture covers the vertex's pixel can hide
        // it; one reaching behind the eye (NaN) is tested in full.
        if ((a.x < at.x && b.x < at.x && c.x < at.x) || (a.x > at.x && b.x > at.x && c.x > at.x) ||
            (a.y < at.y && b.y < at.y && c.y < at.y) || (a.y > at.y && b.y > at.y && c.y > at.y)) {
            continue;
        }
        const MeshArrays& mesh = *targets[o.target].mesh;
        const float* m = rows_[o.target].modelview;
        float p[3], q[3], r[3];
        EyePoint(m, mesh.Vertex(o.a), p);
        EyePoint(m, mesh.Vertex(o.b), q);
        EyePoint(m, mesh.Vertex(o.c), r);
        if (SegmentCrosses(to, p, q, r)) {
            return true;
        }
    }
    return false;
}

PickedVertex VertexPicker::Pick(const PickTarget* targets, int targetCount, const Matrix4d& projection, int width,
                                int height, double x, double y, bool cullBackFaces)
{
    codes_.clear();
    firstCode_.clear();
    rows_.clear();
    candidates_.clear();
    occluders_.clear();
    width_ = width;
    height_ = height;
    const float radius = static_cast<float>(kPickRadius);
    const float px = static_cast<float>(x), py = static_cast<float>(y);
    // The square around the pointer in normalised device coordinates (y up),
    // so that a vertex is placed against it without a division.
    const float left = 2.0f * (px - radius) / static_cast<float>(width) - 1.0f;
    const float right = 2.0f * (px + radius) / static_cast<float>(width) - 1.0f;
    const float bottom = 1.0f - 2.0f * (py + radius) / static_cast<float>(height);
    const float top = 1.0f - 2.0f * (py - radius) / static_cast<float>(height);

    for (int t = 0; t < targetCount; t++) {
        const PickTarget& target = targets[t];
        const MeshArrays& mesh = *target.mesh;
        firstCode_.push_back(codes_.size());
        Matrix4d mvp = projection;
        mvp.Multiply(target.modelview);
        Rows rows;
        for (int r = 0; r < 4; r++) {
            for (int k = 0; k < 4; k++) {
                rows.clip[4 * r + k] = static_cast<float>(mvp(r, k));
                if (r < 3) {
                    rows.modelview[4 * r + k] = static_cast<float>(target.modelview(r, k));
                }
            }
        }
        rows_.push_back(rows);
        const float* c = rows.clip;
        const int count = mesh.VertexCount();
        const long long drawn = std::min(target.drawnTriangles, mesh.TriangleCount());
        const size_t first = codes_.size();
        codes_.resize(first + static_cast<size_t>(count));
        uint8_t* code = codes_.data() + first;
        const int stride = mesh.layout.stride;
        const float* q = mesh.vertices.data();
        for (int v = 0; v < count; v++, q += stride) {
            const float w = c[12] * q[0] + c[13] * q[1] + c[14] * q[2] + c[15];
            const float cx = c[0] * q[0] + c[1] * q[1] + c[2] * q[2] + c[3];
            const float cy = c[4] * q[0] + c[5] * q[1] + c[6] * q[2] + c[7];
            const uint8_t sides = static_cast<uint8_t>((cx < left * w) | (cx > right * w) << 1 |
                                                       (cy < bottom * w) << 2 | (cy > top * w) << 3);
            code[v] = w > 0.0f ? sides : 0;
            if (w > 0.0f && sides == 0 && mesh.firstTriangleOf[static_cast<size_t>(v)] < drawn) {
                const Projected at = {(cx / w + 1.0f) * 0.5f * static_cast<float>(width),
                                      (1.0f - cy / w) * 0.5f * static_cast<float>(height)};
                const float dx = at.x - px, dy = at.y - py;
                const float d2 = dx * dx + dy * dy;
                if (d2 <= radius * radius) {
                    candidates_.push_back({t, static_cast<uint32_t>(v), at, d2, w});
                }
            }
        }
    }
    if (candidates_.empty()) {
        return {};
    }

    // The triangles that can hide a candidate: drawn, reaching into the
    // square that holds every candidate, and facing the viewer when back
    // faces are culled.
    for (int t = 0; t < targetCount; t++) {
        const MeshArrays& mesh = *targets[t].mesh;
        const geom::IndexBuffer buffer = mesh.Buffer();
        const uint8_t* code = codes_.data() + firstCode_[t];
        const long long drawn = std::min(targets[t].drawnTriangles, mesh.TriangleCount());
        for (long long k = 0; k < drawn; k++) {
            const geom::WoundTriangle w = geom::TriangleAt(buffer, mesh.trianglePositions[static_cast<size_t>(k)]);
            if ((code[w.a] & code[w.b] & code[w.c]) != 0) {
                continue;  // all three beyond one side of the square
            }
            const Occluder o = {t, w.a, w.b, w.c, PixelOfVertex(t, w.a, targets), PixelOfVertex(t, w.b, targets),
                                PixelOfVertex(t, w.c, targets)};
            // Counter-clockwise on the screen (y up) faces the viewer; with
            // y down that is a negative area. A NaN corner keeps it.
            const float area = (o.pb.x - o.pa.x) * (o.pc.y - o.pa.y) - (o.pb.y - o.pa.y) * (o.pc.x - o.pa.x);
            if (cullBackFaces && area >= 0.0f) {
                continue;
            }
            occluders_.push_back(o);
        }
    }

    // Nearest the pointer first, the nearer to the eye of two as near.
    std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
        return a.distance2 != b.distance2 ? a.distance2 < b.distance2 : a.depth < b.depth;
    });
    for (const Candidate& candidate : candidates_) {
        if (!Hidden(candidate, targets)) {
            return {true, candidate.target, candidate.vertex, candidate.at.x, candidate.at.y};
        }
    }
    return {};
}

bool PixelOf(const Matrix4d& modelview, const Matrix4d& projection, int width, int height, const float* point,
             float* x, float* y)
{
    Matrix4d mvp = projection;
    mvp.Multiply(modelview);
    double clip[4];
    for (int r = 0; r < 4; r++) {
        clip[r] = mvp(r, 0) * point[0] + mvp(r, 1) * point[1] + mvp(r, 2) * point[2] + mvp(r, 3);
    }
    if (!(clip[3] > 0.0)) {
        return false;
    }
    *x = static_cast<float>((clip[0] / clip[3] + 1.0) * 0.5 * width);
    *y = static_cast<float>((1.0 - clip[1] / clip[3]) * 0.5 * height);
    return true;
}
