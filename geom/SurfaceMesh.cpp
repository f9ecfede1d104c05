#include "geom/SurfaceMesh.h"

#include "core/Vector3d.h"
#include "geom/MeshNumerics.h"

#include <cmath>

namespace {

// The outer radius, about 2.9 pi. The profile f(r) = r sin r / (r + 1) is 0
// where sin r is, at 0, pi and 2 pi: it rises to a first crest, dips through
// a trough and climbs a second crest, and stops on that crest's falling side,
// nine tenths of the way from 2 pi to the next zero at 3 pi, at f = 0.278.
constexpr float kOuterRadius = 9.11062f;

// What a vertex needs of its ring j: the same in every slice.
struct Ring {
    float r;
    float y;      // f(r)
    float slope;  // f'(r)
};

Ring RingAt(int j, float nf)
{
    // Radius in single precision, its sine and cosine in double.
    const float r = static_cast<float>(j) * kOuterRadius / nf;
    const float sinR = static_cast<float>(std::sin(static_cast<double>(r)));
    const float cosR = static_cast<float>(std::cos(static_cast<double>(r)));
    const float r1 = r + 1.0f;
    return {r, (sinR * r) / r1, (cosR * r + sinR) / r1 - (sinR * r) / (r1 * r1)};
}

// The normal at a ring of the slice with cos c and sin s, before it is
// normalised: the angular tangent (-s, 0, c) x the radial tangent
// (c, f', s). Its middle term is c^2 + s^2, computed, not assumed to be 1.
inline Vector3d Tangents(const Ring& ring, float c, float s)
{
    return Vector3d::Cross(Vector3d{-s, 0.0, c}, Vector3d{c, ring.slope, s});
}

// Writes the vertex (r c, f(r), r s) with its unit normal; returns the next.
inline float* PutVertex(float* out, const Ring& ring, float c, float s, const Vector3d& normal)
{
    out[0] = ring.r * c;
    out[1] = ring.y;
    out[2] = ring.r * s;
    out[3] = static_cast<float>(normal.x);
    out[4] = static_cast<float>(normal.y);
    out[5] = static_cast<float>(normal.z);
    return out + 6;
}

}  // namespace

void GenerateSurface(int n, float* vertices, uint32_t* indices)
{
    // The pole.
    const float pole[6] = {0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f};
    for (float value : pole) {
        *vertices++ = value;
    }

    const float nf = static_cast<float>(n);
    Ring rings[geom::kTabulatedSteps];
    for (int j = 1; j <= n && j < geom::kTabulatedSteps; j++) {
        rings[j] = RingAt(j, nf);
    }
    const auto ringAt = [&](int j) { return j < geom::kTabulatedSteps ? rings[j] : RingAt(j, nf); };
    for (int i = 0; i < n; i++) {
        // Angle in single precision, its sine and cosine in double.
        const float theta = static_cast<float>(i) * geom::kTwoPi / nf;
        const float c = static_cast<float>(std::cos(static_cast<double>(theta)));
        const float s = static_cast<float>(std::sin(static_cast<double>(theta)));
        for (int j = 1; j <= n; j++) {
            const Ring ring = ringAt(j);
            Vector3d normal = Tangents(ring, c, s);
            normal.Normalize();
            vertices = PutVertex(vertices, ring, c, s, normal);
        }
    }

    const uint32_t un = static_cast<uint32_t>(n);
    for (uint32_t i = 0; i < un; i++) {
        const uint32_t next = (i + 1 == un) ? 0 : i + 1;
        const uint32_t a = 1 + next * un;
        const uint32_t b = 1 + i * un;
        *indices++ = 0;
        for (uint32_t k = 0; k < un; k++) {
            *indices++ = a + k;
            *indices++ = b + k;
        }
    }
}
