#pragma once

struct ProgramDescription;

// The shape lab's drawing (scene/ShapeLab.h holds its GL-free state).

// Draws the shown shape with the program in use: its colour, its modelview
// (viewMatrix, projMatrix) and the mesh, built at its first draw with these
// attribute locations (texLoc -1: the plain copy). No GL call for the scene.
void DrawLabShape(const ProgramDescription& program, int posLoc, int normalLoc, int texLoc);
