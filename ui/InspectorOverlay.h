#pragma once

// What the triangle playback and the vertex inspector write over the frame:
// the three vertex numbers at the corners of each mesh's highlighted
// triangle (scene/PlaybackHighlight.h), and a ring around the inspected
// vertex with its number. Drawn with the panel library's draw lists, in a UI
// context of their own, so that they show whether or not the panel does.
//
// While both the playback and the inspector are off nothing exists: no UI
// context, no GL object, no GL call. The first frame with either on creates
// them, the first with both off again destroys them.

// Draws over what the frame has drawn, from shownMeshes and
// inspectedVertex, or tears down. Leaves the GL state as it found it.
void DrawInspectorOverlay();

// Call before the context goes.
void ReleaseInspectorOverlay();
