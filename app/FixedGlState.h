#pragma once

// Sets the GL state that start-up fixes before the scene is set up: depth
// test with GL_LEQUAL, and polygon mode and culling as fillMode and
// cullEnabled say (wireframe, back faces culled; the command line's values
// follow after set-up, as keys would), through the follow-ups of the
// operations that change them afterwards. Needs a current context.
void SetFixedGlState();
