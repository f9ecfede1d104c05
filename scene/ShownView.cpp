/*
 * Stores a snapshot in viewMatrix, so later changes to the camera values or LabShown need another
 * call.
 */
#include "scene/ShownView.h"

#include "scene/AppState.h"
#include "scene/ShapeLab.h"
#include "scene/Viewer.h"

void RebuildViewMatrix()
{
    viewMatrix = LabShown() ? LabViewMatrixFor(cameraYaw, cameraPitch, cameraDistanceOffset)
                            : ViewMatrixFor(cameraYaw, cameraPitch, cameraDistanceOffset);
}
