#pragma once

// Sets the GL state that start-up fixes before the scene is set up: depth
// test with GL_LEQUAL, and polygon mode and culling as fillMode and
// cullEnabled say (wireframe, back faces culled, unless the command line
// says otherwise), through the follow-ups of the operations that change them
// afterwards. Needs a current context.
void SetFixedGlState();
