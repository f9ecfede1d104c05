#include "geom/GlGeomBase.h"

#include "geom/MeshCount.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// A count as printed; one at or past the ceiling of the count arithmetic is
// only known to be that large.
std::string CountText(std::int64_t count)
{
    return count >= geom::kCountCeiling ? "at least " + std::to_string(geom::kCountCeiling)
                                        : std::to_string(count);
}

}  // namespace

void (*GlGeomBase::deleteNames)(const GlGeomBase& shape) = nullptr;

GlGeomBase::~GlGeomBase()
{
    Release();
}

void GlGeomBase::Release()
{
    if (vao == 0 && vbo == 0 && ebo == 0) {
        return;
    }
    // Set by the first build, which made the names; names set by hand
    // without a build are only forgotten.
    if (deleteNames != nullptr) {
        deleteNames(*this);
    }
    vao = vbo = ebo = 0;
    lastBuildOk = false;
}

void GlGeomBase::ReportTooLarge(std::int64_t vertexCount, std::int64_t indexCount)
{
    if (vertexCount == refusedVertexCount && indexCount == refusedIndexCount) {
        return;
    }
    refusedVertexCount = vertexCount;
    refusedIndexCount = indexCount;
    const std::string text = "GlGeomBase::SetupBuffers: a mesh of " + CountText(vertexCount) +
                             " vertices and " + CountText(indexCount) +
                             " indices is too large to build (at most " +
                             std::to_string(geom::kMaxMeshCount) +
                             " of each fit 32-bit indices); the shape draws nothing.\n";
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}

bool GlGeomBase::Parameters::operator==(const Parameters& other) const
{
    // The radius by its bits: a NaN radius is then not stale forever.
    return a == other.a && b == other.b && c == other.c &&
           std::memcmp(&radius, &other.radius, sizeof radius) == 0;
}

bool GlGeomBase::Stale() const
{
    return !lastBuildOk || !(CurrentParameters() == built);
}
