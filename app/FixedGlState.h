#pragma once

// Sets the GL state that start-up fixes before the scene is set up: depth
// test with GL_LEQUAL, wireframe polygons, back faces culled. Only the W and
// C keys change the last two afterwards. Needs a current context.
void SetFixedGlState();
