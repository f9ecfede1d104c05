#pragma once

#include "core/Matrix4d.h"

#include <string>

// The application state: plain globals, read and written on the one thread
// that runs main(). The operations of control/Controls.h change them, for
// the keys, the mouse, the panel and the command line; the next frame draws
// from the changed values.

// Viewer (see Viewer.h for how they become viewMatrix).
// The ranges are scene/Viewer.h's (kMaxPitch, kMinDistanceOffset and
// kMaxDistanceOffset), kept by the operations of control/Controls.h.
extern double cameraYaw;             // radians, kept in [-pi, pi] by wrapping
extern double cameraPitch;           // radians, kept in [-kMaxPitch, kMaxPitch]
extern double cameraDistanceOffset;  // scene units, kept in [kMinDistanceOffset, kMaxDistanceOffset]
extern Matrix4d viewMatrix;
// Where the viewer starts, and where ResetViewer puts it back.
constexpr double kStartYaw = 0.0;
constexpr double kStartPitch = 0.25;
constexpr double kStartDistanceOffset = 0.0;

// The one subdivision count shared by every mesh, kept in
// [kMinResolution, kMaxResolution] (control/Controls.h).
extern int meshResolution;
constexpr int kStartResolution = 4;

// Written by OnResize only.
extern Matrix4d projMatrix;

// Animation clock and its two flags (see AnimationClock.h).
extern bool animRunning;
extern bool singleStep;
extern double animIncrement;  // phase added per advancing frame, kept in [kMinSpeed, kMaxSpeed]
constexpr double kStartSpeed = 0.01;
extern double animPhase;      // in [0, 1)

// Render state.
extern bool cullEnabled;  // matches GL_CULL_FACE
extern bool fillMode;     // false: GL_LINE polygon mode
extern int normalsMode;   // 0, 1 or 2: which passes the frame runs
extern bool litShading;   // the plain pass lit (scene/LitProgram.h); off at start
// Teaching views, all off at start.
extern bool uvChecker;      // shapes drawn with the texture-coordinate checker (scene/UvCheckerProgram.h)
extern bool vertexNumbers;  // the shapes' vertex numbers as labels (ui/VertexLabels.h)
extern bool flatShading;    // lit meshes shaded by face normals instead of vertex normals

// The shader source file, relative to the working directory unless absolute:
// "Lumivex.glsl" unless the command line names another. Read at set-up, and
// again whenever it is saved.
extern std::string shaderFilePath;

// Puts every value above back to its start-up value (viewMatrix and
// projMatrix to the identity). Start-up relies on the initialisers; tests use
// this to start each case from a known state.
void ResetAppState();
