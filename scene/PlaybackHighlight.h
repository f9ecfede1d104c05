#pragma once

// The triangle playback's highlight: the last drawn triangle of every shown
// mesh drawn again, filled in a bright yellow over what the passes drew,
// with the plain program, in every normals mode and in fill and wireframe
// alike. Its vertex numbers are drawn by ui/InspectorOverlay.h.
//
// While the playback is off it makes no GL call. Restores the polygon mode
// and culling that fillMode and cullEnabled say, and leaves the plain
// program in use. Needs shownMeshes up to date (UpdateShownMeshes).
void DrawPlaybackHighlight();
