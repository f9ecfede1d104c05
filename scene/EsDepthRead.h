#pragma once

#include <vector>

// The frame's depth for OpenGL ES, which cannot read a depth buffer back:
// the shown meshes drawn again, from their triangle textures
// (scene/EsTriangleTextures.h) at the frame's places, culling and draw
// limits, into a framebuffer of their own whose colour holds each pixel's
// depth, read back as RGBA. In wireframe only the wires' pixels hold depth,
// as on the desktop. The normal lines are left out: they hide no number
// that matters.

// The depth of the width x height pixels, bottom row first, as
// glReadPixels(GL_DEPTH_COMPONENT, GL_FLOAT) gives it on the desktop (1
// where nothing is drawn) into `depths` (sized already). False, leaving
// `depths` untouched, when its GL objects could not be made (said once).
// Leaves the program and framebuffer bound as they were.
// Needs a current ES context, inside the frame.
bool ReadEsDepths(int width, int height, std::vector<float>& depths);

// Deletes its GL objects; none were made on the desktop.
void ReleaseEsDepthRead();
