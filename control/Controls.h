#pragma once

#include "scene/FollowUps.h"

// The operations that change the application state. Keys, the mouse, the
// control panel and the command line all go through them, so no two inputs
// can disagree about what a change means.
//
// Each operation changes the state in one step, with its clamp or wrap
// applied, so no value outside its range is ever stored, and returns the
// follow-ups that the change needs (scene/FollowUps.h). The operations make
// no GL call; CarryOut, beside the GL code that it calls, does the
// follow-ups' GL work.

// Mesh resolution range shared by every mesh.
constexpr int kMinResolution = 3;
constexpr int kMaxResolution = 80;

// The steps of one key press or repeat (arrows, Home and End); a wheel notch
// moves the viewer as far as Home or End.
constexpr double kYawStep = 0.01;
constexpr double kPitchStep = 0.01;
constexpr double kDistanceStep = 0.2;

// Viewer. Yaw wraps into [-pi, pi]; pitch is clamped to [-kMaxPitch,
// kMaxPitch]; the distance offset to [kMinDistanceOffset, kMaxDistanceOffset]
// (a positive step brings the viewer nearer). A step that is not finite
// changes nothing; a huge one acts like a held key run to its bound (a yaw
// step is taken modulo a whole turn).
unsigned TurnViewer(double yawStep);
unsigned TiltViewer(double pitchStep);
unsigned MoveViewer(double offsetStep);

// The same values set outright, for inputs that name a value rather than a
// step (the command line, the panel's sliders), with the same wrap, clamps
// and non-finite rule.
// The distance is the viewer's from its target, kBaseDistance -
// cameraDistanceOffset (25 to 37).
unsigned SetViewerYaw(double yaw);
unsigned SetViewerPitch(double pitch);
unsigned SetViewerDistance(double distance);
// The viewer back where it starts (yaw 0, pitch 0.25, distance 29), for
// Backspace and the panel's button; the animation, the modes and the
// resolution stay as they are.
unsigned ResetViewer();

// Mesh resolution, clamped to [kMinResolution, kMaxResolution]. Always asks
// for the rebuild, also when the value stays at its bound.
unsigned SetMeshResolution(int resolution);
unsigned StepMeshResolution(int steps);

// Render state.
unsigned SetCulling(bool enabled);
unsigned ToggleCulling();
unsigned SetFillMode(bool fill);
unsigned ToggleFillMode();
unsigned SetNormalsMode(int mode);  // clamped to [0, 2]
unsigned CycleNormalsMode();  // 0 -> 1 -> 2 -> 0
// Lit shading of the plain pass (scene/LitProgram.h). CarryOut turns it off
// again when the lit program cannot be built.
unsigned SetLighting(bool lit);
unsigned ToggleLighting();
// The teaching views. The checker is built on first use (CarryOut turns it
// off again when its program cannot be built); the vertex numbers need no GL
// work here (the labels follow vertexNumbers at their next frame); flat
// shading is told to the programs that shade by normals.
unsigned SetUvChecker(bool on);
unsigned ToggleUvChecker();
unsigned SetVertexNumbers(bool on);
unsigned ToggleVertexNumbers();
unsigned SetFlatShading(bool on);
unsigned ToggleFlatShading();

// What each normals mode draws, for display; null outside [0, 2].
const char* NormalsModeName(int mode);

// Animation (the two flags' state machine is in scene/AnimationClock.h).
unsigned RunOrPause();             // from single-step mode: run; otherwise toggle
unsigned StepAnimation();          // take one step, then stop
// The animation's speed, animIncrement (phase per step), stays within
// [kMinSpeed, kMaxSpeed], shared by F and f, the panel's slider and --speed.
// Beyond a step of half a turn the motion is lost; so close to 0 it would be
// still, and the powers of sqrt(2) must be able to raise it again.
constexpr double kMinSpeed = 0.0001;
constexpr double kMaxSpeed = 0.5;
// `increment` clamped into that range; what both operations below store.
double ClampedSpeed(double increment);
// animIncrement *= factor, clamped; a factor that is not finite and positive
// changes nothing.
unsigned ScaleSpeed(double factor);
// animIncrement set outright (the panel's slider, --speed), clamped; a value
// that is not finite and positive changes nothing.
unsigned SetSpeed(double increment);
