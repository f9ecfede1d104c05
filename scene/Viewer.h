#pragma once

#include "core/Matrix4d.h"

// The viewer orbits the point (0, 3.5, 0) at distance 29 - cameraDistanceOffset
// (25 to 37). The eye sits at
//   (d cos(pitch) sin(yaw), 3.5 + d sin(pitch), d cos(pitch) cos(yaw)):
// yaw 0 on the +z side, growing yaw towards +x, positive pitch above.

// Limits of the camera values; the operations of control/Controls.h keep
// every stored value inside them.
constexpr double kMaxPitch = 1.5207963267948965;  // pi/2 - 0.05
constexpr double kMinDistanceOffset = -8.0;
constexpr double kMaxDistanceOffset = 4.0;
// Eye to target at a distance offset of 0.
constexpr double kBaseDistance = 29.0;

// T(0, 0, offset - kBaseDistance) * Rx(pitch) * Ry(-yaw) * T(0, -3.5, 0):
// the scene's view for the given values (scene/ShownView.h keeps viewMatrix
// to the view shown); the start view is
// ViewMatrixFor(kStartYaw, kStartPitch, kStartDistanceOffset).
Matrix4d ViewMatrixFor(double yaw, double pitch, double distanceOffset);

// The shape lab's viewer (scene/ShapeLab.h): the same angles, orbiting the
// origin at a kLabViewScale-th of the scene's distance (25/6 to 37/6), so
// that its one shape of about unit size is seen as the scene is, its normal
// lines (a quarter unit long in eye space) included:
// T(0, 0, (offset - kBaseDistance) / kLabViewScale) * Rx(pitch) * Ry(-yaw).
constexpr double kLabViewScale = 6.0;
Matrix4d LabViewMatrixFor(double yaw, double pitch, double distanceOffset);
