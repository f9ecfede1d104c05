#pragma once

#include "core/Matrix4d.h"

class GlGeomCylinder;
class GlGeomSphere;
class GlGeomTorus;
struct ProgramDescription;

// Drawing the scene once, in the program the current pass has put in use,
// described by `program` (scene/ProgramDescription.h): every modelview goes
// to its modelview uniform, and its normal matrix to its normal-matrix
// uniform when that is not -1 (the lit pass, the checker). Together, once a
// pass, the two routines make 6 matrix uploads (12 in the lit pass) and
// 2n + 4 draw calls (n = meshResolution); nothing is allocated.

// Uploads `modelview` to the program's modelview uniform, and its normal
// matrix to its normal-matrix uniform when that is not -1.
void UploadPassModelview(const ProgramDescription& program, const Matrix4d& modelview);

// The floor (pink, constant normal (0,1,0)) and the surface of revolution
// (gold), n strips each; ends with an error report.
void DrawSurfaceAndFloor(const ProgramDescription& program);

// The two green bars (one cylinder drawn twice), the red ring and the violet
// ellipsoid orbiting the group at animPhase. The clock is not advanced here
// but once a frame by the frame loop, so every pass of a frame draws one phase.
void DrawShapes(const ProgramDescription& program);
// The same group drawn from other instances of the shapes (the textured
// copies of the texture-coordinate view); DrawShapes passes the scene's own.
void DrawShapesOf(const ProgramDescription& program, GlGeomCylinder& cylinder, GlGeomTorus& torus,
                  GlGeomSphere& sphere);

// The modelviews, composed on copies (each operation multiplies on the right,
// so the first listed is the outermost). No GL; used by the routines above.
Matrix4d SurfaceModelview(const Matrix4d& view);    // view * T(2.5,0.8,2.5) * S(0.35,0.8,0.35)
Matrix4d ShapeGroupTransform(const Matrix4d& view); // G = view * T(-2.5, 2, -2.5)
Matrix4d BarModelview(const Matrix4d& group, bool second);  // tilted by -/+ pi/6 about z
Matrix4d RingModelview(const Matrix4d& group);              // G * S(0.8)
Matrix4d EllipsoidModelview(const Matrix4d& group, double phase);  // orbit radius 1.8 about y
