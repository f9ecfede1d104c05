/*
 * Keeps arrays of the drawn meshes and turns the playback's triangle count into an index limit for
 * each. Update compares the current counts with those of its last fill and refills only on a
 * difference. UpdateShownMeshes calls it while the playback or the inspector is on, and for the
 * playback then writes each mesh's end into drawLimits, which the draw code reads. The lab shape
 * and the scene's meshes have separate slots and keys, so filling one leaves the other intact.
 */
#include "scene/SceneMeshArrays.h"

#include "geom/FloorMesh.h"
#include "geom/SurfaceMesh.h"
#include "scene/AppState.h"
#include "scene/SceneObjects.h"
#include "scene/ShapeLab.h"

#include <algorithm>
#include <cstring>

DrawLimits drawLimits;

long long SceneTriangleMax()
{
    if (LabShown()) {
        return static_cast<long long>(LabMesh(false)->NumIndices() / 3);
    }
    // Comes first because the NumIndices calls below have to see the new counts.
    ApplyMeshResolution();
    const int n = meshResolution;
    return std::max({static_cast<long long>(FloorTriangleCount(n)), static_cast<long long>(SurfaceTriangleCount(n)),
                     static_cast<long long>(sphereShape.NumIndices() / 3),
                     static_cast<long long>(cylinderShape.NumIndices() / 3),
                     static_cast<long long>(torusShape.NumIndices() / 3)});
}

bool SceneMeshArrays::Update(bool texturedShapes)
{
    if (LabShown()) {
        // The shape, its counts, its radius and smooth normals, as its mesh
        // is made from them.
        const int shape = static_cast<int>(labState.shape);
        int radius = 0;
        // The radius joins the integer key as its raw bits, so a difference in any of them
        // refills.
        std::memcpy(&radius, &labState.minorRadius, sizeof radius);
        const int key[6] = {shape, labState.counts[shape][0], labState.counts[shape][1], labState.counts[shape][2],
                            radius, labState.smoothNormals ? 1 : 0};
        // lab_ guards the first call, when labKey_ has not yet been set from a shape.
        if (lab_ && std::equal(key, key + 6, labKey_) && texturedShapes == labTextured_) {
            return false;
        }
        FillShapeArrays(LabShapeName(labState.shape), *LabMesh(texturedShapes),
                        texturedShapes, meshes_[static_cast<int>(SceneMesh::kLabShape)]);
        std::copy(key, key + 6, labKey_);
        lab_ = true;
        labTextured_ = texturedShapes;
        return true;
    }
    const int counts[8] = {meshResolution,           sphereShape.sliceCount,  sphereShape.stackCount,
                           cylinderShape.sliceCount, cylinderShape.stackCount, cylinderShape.ringCount,
                           torusShape.sideCount,     torusShape.ringCount};
    // Kept apart from the layout test: when only the layout changes, the floor and surface keep
    // their arrays and just the three shapes are refilled.
    const bool sameCounts = filled_ && std::equal(counts, counts + 8, counts_);
    if (sameCounts && texturedShapes == textured_) {
        return false;
    }
    auto slot = [this](SceneMesh mesh) -> MeshArrays& { return meshes_[static_cast<int>(mesh)]; };
    if (!sameCounts) {
        const int n = meshResolution;
        FillStripArrays(NameOf(SceneMesh::kFloor), n, kFloorLayout, FloorVertexCount(n), FloorIndexCount(n),
                        GenerateFloor, slot(SceneMesh::kFloor));
        FillStripArrays(NameOf(SceneMesh::kSurface), n, kSurfaceLayout, SurfaceVertexCount(n), SurfaceIndexCount(n),
                        GenerateSurface, slot(SceneMesh::kSurface));
    }
    const struct {
        SceneMesh mesh;
        const GlGeomBase& shape;
    } shapes[] = {
        {SceneMesh::kSphere, sphereShape}, {SceneMesh::kCylinder, cylinderShape}, {SceneMesh::kTorus, torusShape}};
    for (const auto& s : shapes) {
        FillShapeArrays(NameOf(s.mesh), s.shape, texturedShapes, slot(s.mesh));
    }
    std::copy(counts, counts + 8, counts_);
    filled_ = true;
    textured_ = texturedShapes;
    return true;
}

SceneMeshArrays shownMeshes;

void UpdateShownMeshes(bool texturedShapes)
{
    drawLimits.limited = false;
    if (playbackOn || vertexInspector) {
        shownMeshes.Update(texturedShapes);
    } else if (shownMeshes.Filled() || shownMeshes.LabFilled()) {
        // The fresh object has both flags false, so the next call skips this branch.
        shownMeshes = SceneMeshArrays();
    }
    if (playbackOn) {
        // Has to follow Update, since each end is worked out from the arrays it fills.
        for (int m = 0; m < kDrawnMeshCount; m++) {
            drawLimits.end[m] = PlaybackOf(static_cast<SceneMesh>(m)).end;
        }
        drawLimits.limited = true;
    }
}

geom::FirstTriangles PlaybackOf(SceneMesh mesh)
{
    const MeshArrays& arrays = shownMeshes.Mesh(mesh);
    return geom::FirstTrianglesOf(arrays.Buffer(), arrays.trianglePositions, playbackTriangles);
}
