#include "geom/SurfaceMesh.h"

#include "core/Vector3d.h"
#include "geom/MeshNumerics.h"

#include <cmath>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace {

// The outer radius, about 2.9 pi. The profile f(r) = r sin r / (r + 1) is 0
// where sin r is, at 0, pi and 2 pi: it rises to a first crest, dips through
// a trough and climbs a second crest, and stops on that crest's falling side,
// nine tenths of the way from 2 pi to the next zero at 3 pi, at f = 0.278.
constexpr float kOuterRadius = 9.11062f;

// What a vertex needs of its rings: the same in every slice. One array per
// value, so that a slice's loop reads each as consecutive numbers.
struct Rings {
    float r[geom::kTabulatedSteps];
    float y[geom::kTabulatedSteps];       // f(r)
    double slope[geom::kTabulatedSteps];  // f'(r), a float widened
};

// Ring j's values into slot k of `rings`.
void PutRing(Rings& rings, int k, int j, float nf)
{
    // Radius in single precision, its sine and cosine in double.
    const float r = static_cast<float>(j) * kOuterRadius / nf;
    const float sinR = static_cast<float>(std::sin(static_cast<double>(r)));
    const float cosR = static_cast<float>(std::cos(static_cast<double>(r)));
    const float r1 = r + 1.0f;
    rings.r[k] = r;
    rings.y[k] = (sinR * r) / r1;
    rings.slope[k] = (cosR * r + sinR) / r1 - (sinR * r) / (r1 * r1);
}

// The normal at a ring of the slice with cos c and sin s, before it is
// normalised: the angular tangent (-s, 0, c) x the radial tangent
// (c, f', s). Its middle term is c^2 + s^2, computed, not assumed to be 1.
inline Vector3d Tangents(double slope, float c, float s)
{
    return Vector3d::Cross(Vector3d{-s, 0.0, c}, Vector3d{c, slope, s});
}

// A slice's vertices, one array per float of a vertex, as its loop
// computes them.
struct SliceColumns {
    float x[geom::kTabulatedSteps], y[geom::kTabulatedSteps], z[geom::kTabulatedSteps];
    float nx[geom::kTabulatedSteps], ny[geom::kTabulatedSteps], nz[geom::kTabulatedSteps];
};

// The vertices (r c, f(r), r s) of the slice with cos c and sin s at ring
// slots 1..count, each with its unit normal, into `slice`: a loop of nothing
// but arithmetic on consecutive values, which the compiler runs on several
// rings at once.
inline void ComputeSlice(const Rings& rings, int count, float c, float s, SliceColumns& slice)
{
    const double* slope = rings.slope + 1;
    const float* r = rings.r + 1;
    const float* y = rings.y + 1;
    for (int k = 0; k < count; k++) {
        Vector3d normal = Tangents(slope[k], c, s);
        normal.Normalize();
        slice.x[k] = r[k] * c;
        slice.y[k] = y[k];
        slice.z[k] = r[k] * s;
        slice.nx[k] = static_cast<float>(normal.x);
        slice.ny[k] = static_cast<float>(normal.y);
        slice.nz[k] = static_cast<float>(normal.z);
    }
}

// Interleaves the slice's first `count` vertices at `out`, six floats each;
// returns the next. Where SSE is there, four vertices at a time: their 24
// floats regrouped in registers and stored four at a time.
inline float* Interleave(const SliceColumns& slice, int count, float* out)
{
    int k = 0;
#if defined(__SSE__)
    for (; k + 4 <= count; k += 4) {
        __m128 x = _mm_loadu_ps(slice.x + k), y = _mm_loadu_ps(slice.y + k);
        __m128 z = _mm_loadu_ps(slice.z + k), nx = _mm_loadu_ps(slice.nx + k);
        _MM_TRANSPOSE4_PS(x, y, z, nx);  // now vertex k..k+3's first four floats
        const __m128 ny = _mm_loadu_ps(slice.ny + k), nz = _mm_loadu_ps(slice.nz + k);
        const __m128 last01 = _mm_unpacklo_ps(ny, nz);  // ny nz of vertex k, then k+1
        const __m128 last23 = _mm_unpackhi_ps(ny, nz);
        _mm_storeu_ps(out, x);
        _mm_storeu_ps(out + 4, _mm_movelh_ps(last01, y));
        _mm_storeu_ps(out + 8, _mm_shuffle_ps(y, last01, _MM_SHUFFLE(3, 2, 3, 2)));
        _mm_storeu_ps(out + 12, z);
        _mm_storeu_ps(out + 16, _mm_movelh_ps(last23, nx));
        _mm_storeu_ps(out + 20, _mm_shuffle_ps(nx, last23, _MM_SHUFFLE(3, 2, 3, 2)));
        out += 24;
    }
#endif
    for (; k < count; k++) {
        out[0] = slice.x[k];
        out[1] = slice.y[k];
        out[2] = slice.z[k];
        out[3] = slice.nx[k];
        out[4] = slice.ny[k];
        out[5] = slice.nz[k];
        out += 6;
    }
    return out;
}

// The slice with cos c and sin s at ring slots 1..count: its vertices
// written at `out`, and the next returned. Inlined into both builds below.
#if defined(__GNUC__) || defined(__clang__)
__attribute__((always_inline))
#endif
inline float* PutSliceBody(const Rings& rings, int count, float c, float s, float* out)
{
    SliceColumns slice;
    ComputeSlice(rings, count, c, s, slice);
    return Interleave(slice, count, out);
}

// The same built for AVX as well, which takes four rings at once where the
// baseline x86-64 build takes two, and chosen where the processor has it:
// the same IEEE operations in the same order (no fused multiply-adds), so the
// same bits. What each of these buys: bench/README.md, "The surface".
using SliceWriter = float* (*)(const Rings&, int, float, float, float*);
float* PutSlice(const Rings& rings, int count, float c, float s, float* out)
{
    return PutSliceBody(rings, count, c, s, out);
}
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("avx"))) float* PutSliceAvx(const Rings& rings, int count, float c, float s, float* out)
{
    return PutSliceBody(rings, count, c, s, out);
}
SliceWriter ChooseSliceWriter()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") ? PutSliceAvx : PutSlice;
}
#else
SliceWriter ChooseSliceWriter() { return PutSlice; }
#endif

}  // namespace

void GenerateSurface(int n, float* vertices, uint32_t* indices)
{
    // The pole.
    const float pole[6] = {0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f};
    for (float value : pole) {
        *vertices++ = value;
    }

    static const SliceWriter putSlice = ChooseSliceWriter();
    const float nf = static_cast<float>(n);
    Rings rings;
    const int tabulated = n < geom::kTabulatedSteps ? n : geom::kTabulatedSteps - 1;
    for (int j = 1; j <= tabulated; j++) {
        PutRing(rings, j, j, nf);
    }
    for (int i = 0; i < n; i++) {
        // Angle in single precision, its sine and cosine in double.
        const float theta = static_cast<float>(i) * geom::kTwoPi / nf;
        const float c = static_cast<float>(std::cos(static_cast<double>(theta)));
        const float s = static_cast<float>(std::sin(static_cast<double>(theta)));
        vertices = putSlice(rings, tabulated, c, s, vertices);
        // Rings past the table, which only larger counts than Remesh keeps
        // have, one at a time through slot 1 of a table of their own, and
        // through the same call as the others: inlined here for one ring,
        // GCC 12's straight-line vectoriser gave some normals another last
        // bit.
        for (int j = tabulated + 1; j <= n; j++) {
            Rings ring;
            PutRing(ring, 1, j, nf);
            vertices = putSlice(ring, 1, c, s, vertices);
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
