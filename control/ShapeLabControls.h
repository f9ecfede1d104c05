#pragma once

#include "scene/ShapeLab.h"

// The operations that change the shape lab (scene/ShapeLab.h). Its key, the
// panel's chooser and sliders and the command line's --shape and shape
// options all go through them. Each keeps the value in its bounds and
// returns the follow-ups for CarryOut (control/Controls.h); the lab's meshes
// need none, since a changed shape rebuilds at its next draw.

// Shows `shape` (the scene, or one shape alone); between the scene and the
// lab the view and the projection follow (kViewChanged, kProjectionChanged).
unsigned SetLabShape(LabShape shape);
// The next (steps 1) or previous (-1) in the order scene, sphere, cylinder,
// torus, cone, box, plane, icosphere, and round again.
unsigned CycleLabShape(int steps);

// Count `index` of `shape` (in ParametersOf(shape)'s order), clamped to its
// bounds; an index the shape lacks changes nothing.
unsigned SetLabCount(LabShape shape, int index, int value);
// Every count of the shown shape set to n, or moved by `steps`, each within
// its bounds; nothing for the scene.
unsigned SetLabCounts(int n);
unsigned StepLabCounts(int steps);
// The torus' tube radius; a value not strictly between kLabMinorRadiusLow
// and kLabMinorRadiusHigh (or not finite) changes nothing.
unsigned SetLabMinorRadius(float radius);
// The box's mesh: shared corners with averaged normals, or each face its own.
unsigned SetLabSmoothNormals(bool smooth);

// M and m: the shown shape's every count by one, or in the scene the one
// mesh resolution (SetMeshResolution's follow-ups).
unsigned StepResolution(int steps);
