/*
 * Builds the two orbit views; each call multiplies on the right, so the last one written acts on a
 * point first.
 */
#include "scene/Viewer.h"

Matrix4d ViewMatrixFor(double yaw, double pitch, double distanceOffset)
{
    Matrix4d m;
    m.SetIdentity();
    m.Translate(0.0, 0.0, distanceOffset - kBaseDistance);
    m.Rotate(pitch, Vector3d{1.0, 0.0, 0.0});
    m.Rotate(-yaw, Vector3d{0.0, 1.0, 0.0});
    m.Translate(0.0, -3.5, 0.0);
    return m;
}

Matrix4d LabViewMatrixFor(double yaw, double pitch, double distanceOffset)
{
    Matrix4d m;
    m.SetIdentity();
    // Offset 4 gives (4 - 29) / 6, about -4.17.
    m.Translate(0.0, 0.0, (distanceOffset - kBaseDistance) / kLabViewScale);
    m.Rotate(pitch, Vector3d{1.0, 0.0, 0.0});
    m.Rotate(-yaw, Vector3d{0.0, 1.0, 0.0});
    return m;
}
