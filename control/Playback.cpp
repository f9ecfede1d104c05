/*
 * Switches, sets, steps and advances the count of triangles drawn, held in shared state. Setting,
 * stepping and restarting go through SetFirstTriangles, which clamps the count and turns the
 * playback on.
 */
#include "control/Playback.h"

#include "control/Controls.h"
#include "scene/AppState.h"
#include "scene/SceneMeshArrays.h"

#include <algorithm>

unsigned SetTrianglePlayback(bool on)
{
    playbackOn = on;
    if (!on) {
        playbackAdvancing = false;
    }
    return kNoFollowUp;
}

unsigned SetFirstTriangles(long long k)
{
    playbackOn = true;
    playbackTriangles = std::clamp(k, 0LL, SceneTriangleMax());
    return kNoFollowUp;
}

unsigned StepFirstTriangles(long long steps)
{
    const long long most = SceneTriangleMax();
    // A stored count above the present maximum is lowered first: with 250 stored and a maximum of
    // 100, a step of -1 gives 99, not 100.
    const long long from = playbackOn ? std::min(playbackTriangles, most) : (steps > 0 ? 0 : most);
    // Clamped before adding, so no step can overflow the sum.
    return SetFirstTriangles(from + std::clamp(steps, -most, most));
}

unsigned SetPlaybackAdvancing(bool on)
{
    playbackAdvancing = on;
    if (on && (!playbackOn || playbackTriangles >= SceneTriangleMax())) {
        SetFirstTriangles(0);
    }
    return kNoFollowUp;
}

void AdvanceTrianglePlayback()
{
    const long long most = SceneTriangleMax();
    if (playbackTriangles < most) {
        playbackTriangles++;
    } else {
        // Reached one call after the last triangle was added.
        playbackAdvancing = false;  // all drawn: the playback is over
    }
}

unsigned SetVertexInspector(bool on)
{
    vertexInspector = on;
    return kNoFollowUp;
}

unsigned ToggleVertexInspector()
{
    return SetVertexInspector(!vertexInspector);
}
