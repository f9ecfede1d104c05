#pragma once

// The operations of the triangle playback and the vertex inspector, shared
// by the keys ([ and ], i), the panel and the command line
// (--first-triangles, --pick). No GL; none needs a follow-up, since the
// frame draws from the state.

// The playback on or off; on, it keeps the count it had.
unsigned SetTrianglePlayback(bool on);
// Each mesh draws its first k drawn triangles: the playback turned on with
// k clamped to [0, SceneTriangleMax()].
unsigned SetFirstTriangles(long long k);
// k moved by `steps` within the same bounds. From off, a step forward
// starts from none drawn and a step back from all.
unsigned StepFirstTriangles(long long steps);
// One more triangle a frame in place of the animation (which stays where
// it is), until all are drawn; turning it on turns the playback on, from
// none drawn when it stood at the end.
unsigned SetPlaybackAdvancing(bool on);
// What the frame does in place of the animation clock while advancing.
void AdvanceTrianglePlayback();

unsigned SetVertexInspector(bool on);
unsigned ToggleVertexInspector();
