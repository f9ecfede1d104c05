#include "scene/Viewer.h"

#include "scene/AppState.h"

void RebuildViewMatrix()
{
    viewMatrix.SetIdentity();
    viewMatrix.Translate(0.0, 0.0, cameraDistanceOffset - kBaseDistance);
    viewMatrix.Rotate(cameraPitch, Vector3d{1.0, 0.0, 0.0});
    viewMatrix.Rotate(-cameraYaw, Vector3d{0.0, 1.0, 0.0});
    viewMatrix.Translate(0.0, -3.5, 0.0);
}
