#pragma once

#include "core/Matrix4d.h"

struct GLFWwindow;
struct ProgramDescription;

// The perspective projection for a framebuffer of width x height pixels: a
// symmetric frustum that frames the 16-by-12 box at distance 20 from the eye
// (half-extents 8 and 6), widened in one direction to the window's aspect, so
// the box is always wholly in view and nothing is stretched: m(0,0) is
// 20 / halfWidth, m(1,1) 20 / halfHeight. Its near and far planes, 16 and 46,
// enclose the whole scene at every distance and pitch the viewer allows.
// Zero sizes count as 1. No GL.
Matrix4d FrustumProjection(int width, int height);

// The shape lab's (scene/ShapeLab.h): the same framing, its depth range 1 to
// 9 around its nearer viewer (scene/Viewer.h, LabViewMatrixFor).
Matrix4d LabFrustumProjection(int width, int height);

// The projection of the view shown: the lab's while it shows a shape.
Matrix4d CurrentProjection(int width, int height);

// projMatrix made anew for the view shown and the current viewport, and
// loaded into every valid program; ends with an error report. For a change
// between the scene and the lab.
void ReloadProjection();

// Loads projMatrix into `program`'s projection uniform, leaving the program
// in use; does nothing when its handle is not a valid program object.
void LoadProjection(const ProgramDescription& program);

// Loads projMatrix into each valid program of scene/ProgramDescription.h, in
// its order (a program that is not one, 0 say, is skipped; the lit and
// checker ones only once they have been built), leaving the last one served
// in use.
void LoadProjectionIntoPrograms();

// The framebuffer-size callback: sets the viewport, recomputes projMatrix
// (CurrentProjection) and
// loads it into each valid program (the lit one once it has been built);
// ends with an error report.
void OnResize(GLFWwindow* window, int width, int height);
