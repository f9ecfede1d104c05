#pragma once

// The GL work that follows a change of the application state. The
// operations of control/Controls.h change the state without GL and return
// which follow-ups the change needs; whoever called them passes those to
// CarryOut while the context is current.

// Follow-up bits.
constexpr unsigned kNoFollowUp = 0;
constexpr unsigned kCullChanged = 1u << 1;     // GL culling and the normals program's cullBackFaces
constexpr unsigned kFillChanged = 1u << 2;     // polygon mode
constexpr unsigned kViewChanged = 1u << 3;     // rebuild viewMatrix
constexpr unsigned kMeshResolution = 1u << 4;  // rebuild floor and surface, remesh the shapes
constexpr unsigned kLightingChanged = 1u << 5; // build the lit program when first needed
constexpr unsigned kUvCheckerChanged = 1u << 6; // build the checker program and textured shapes when first needed
constexpr unsigned kFlatChanged = 1u << 7;      // tell the lit and checker programs
constexpr unsigned kProjectionChanged = 1u << 8; // the projection of the view shown (the scene's or the shape lab's)

// Carries out the follow-ups' GL work, in this order: culling (glEnable or
// glDisable, then cullBackFaces in the normals program when it exists, which
// leaves that program in use: SyncCullBackFaces), polygon mode, the
// projection of the view shown (ReloadProjection), the view matrix, the mesh
// rebuild (floor and surface regenerated, GL errors reported, shapes
// remeshed for their next draw), and lighting (the lit program built the
// first time lighting goes on; if that fails, reported once, litShading is
// cleared), the checker (built the first time it goes on, cleared when that
// fails) and flat shading (flatShading uploaded to the lit and checker
// programs that exist). Needs a current context.
void CarryOut(unsigned followUps);
