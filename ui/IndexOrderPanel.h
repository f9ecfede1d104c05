#pragma once

// The control panel's index-order part of its "Views" group: the triangle playback (on/off,
// its slider over k, the toggle that adds one triangle a frame, and a line
// "sphere: triangle k of n: vertices a, b, c" for each mesh) and the vertex
// inspector (on/off and the picked vertex's index, position, normal and
// texture coordinates as the export writes them). Every widget goes through
// the operation its key or option uses. Call inside the panel's window.
unsigned IndexOrderWidgets();
