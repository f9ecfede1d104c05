#pragma once

// viewMatrix for the view shown, from the camera values: the scene's
// (ViewMatrixFor, scene/Viewer.h) or, while the shape lab shows,
// LabViewMatrixFor's. Kept apart from the viewer's arithmetic, which the
// shape lab frames its shapes with.
void RebuildViewMatrix();
