#include "scene/FollowUps.h"

#include "platform/GlApiChoice.h"
#include "scene/AppState.h"
#include "scene/GlDiagnostics.h"
#include "scene/LitProgram.h"
#include "scene/MeshBuild.h"
#include "scene/Projection.h"
#include "scene/SceneObjects.h"
#include "scene/ScenePrograms.h"
#include "scene/ShownView.h"
#include "scene/UvCheckerProgram.h"
#include "scene/Viewer.h"

#include <GL/glew.h>

void CarryOut(unsigned followUps)
{
    if (followUps & kCullChanged) {
        if (cullEnabled) {
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
        // The normals program must know whether back faces are culled to
        // leave out their normals.
        SyncCullBackFaces();
    }
    if (followUps & kFillChanged) {
        // ES has no polygon mode: its wireframe is drawn from the
        // triangles by the passes (scene/EsWireframe.h).
        if (!OnGlEs()) {
            glPolygonMode(GL_FRONT_AND_BACK, fillMode ? GL_FILL : GL_LINE);
        }
    }
    if (followUps & kProjectionChanged) {
        ReloadProjection();
    }
    if (followUps & kViewChanged) {
        RebuildViewMatrix();
    }
    if (followUps & kMeshResolution) {
        // Rebuilt on every change, also at a bound; the shapes only follow
        // when their counts change.
        BuildFloorMesh();
        BuildSurfaceMesh();
        ReportGlErrors();
        ApplyMeshResolution();
    }
    if (followUps & kLightingChanged) {
        // Built on first use, not at start-up, so a run that never lights
        // makes no GL call for it.
        if (litShading && !EnsureLitProgram()) {
            litShading = false;
        }
    }
    if (followUps & kUvCheckerChanged) {
        if (uvChecker && !EnsureUvChecker()) {
            uvChecker = false;
        }
    }
    if (followUps & kFlatChanged) {
        SyncFlatShading();
    }
}
