// The playback's operations: its bounds follow the resolution, and the
// advancing playback runs from none to all and stops there.
#include "control/Controls.h"
#include "control/Playback.h"
#include "scene/AppState.h"
#include "scene/SceneMeshArrays.h"

#include <gtest/gtest.h>

namespace {

class PlaybackTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAppState(); }
};

TEST_F(PlaybackTest, TheCountStaysWithinTheLargestMeshAtEachResolution)
{
    // The largest mesh is the cylinder, with its caps' rings:
    // (2(K + 2R) - 2) S triangles, (6n - 2) n at resolution n.
    const struct {
        int resolution;
        long long most;
    } cases[] = {{3, 48}, {4, 88}, {80, (6 * 80 - 2) * 80}};
    for (const auto& c : cases) {
        SetMeshResolution(c.resolution);
        const long long most = SceneTriangleMax();
        EXPECT_EQ(most, c.most) << c.resolution;
        EXPECT_EQ(SetFirstTriangles(most + 5), kNoFollowUp);
        EXPECT_EQ(playbackTriangles, most);
        SetFirstTriangles(-5);
        EXPECT_EQ(playbackTriangles, 0);
        StepFirstTriangles(1LL << 62);  // no overflow, just all
        EXPECT_EQ(playbackTriangles, most);
        StepFirstTriangles(-(1LL << 62));
        EXPECT_EQ(playbackTriangles, 0);
    }
    // A count above a lower resolution's bound is stepped from that bound.
    SetMeshResolution(8);
    SetFirstTriangles(100);
    SetMeshResolution(3);
    StepFirstTriangles(-1);
    EXPECT_EQ(playbackTriangles, 47);
}

TEST_F(PlaybackTest, AdvancingAddsOneTriangleAFrameAndStopsAtAll)
{
    SetMeshResolution(3);
    SetPlaybackAdvancing(true);
    EXPECT_TRUE(playbackOn && playbackAdvancing);
    EXPECT_EQ(playbackTriangles, 0);
    for (int frame = 1; frame <= 48; frame++) {
        AdvanceTrianglePlayback();
        EXPECT_EQ(playbackTriangles, frame);
    }
    AdvanceTrianglePlayback();
    EXPECT_EQ(playbackTriangles, 48);
    EXPECT_FALSE(playbackAdvancing);
    EXPECT_TRUE(playbackOn);
    // Turned on again at the end, it starts over; in the middle it goes on.
    SetPlaybackAdvancing(true);
    EXPECT_EQ(playbackTriangles, 0);
    SetFirstTriangles(9);
    SetPlaybackAdvancing(true);
    EXPECT_EQ(playbackTriangles, 9);
    // Off, the playback takes its advance with it and keeps its count.
    SetTrianglePlayback(false);
    EXPECT_FALSE(playbackOn || playbackAdvancing);
    SetTrianglePlayback(true);
    EXPECT_EQ(playbackTriangles, 9);
}

TEST_F(PlaybackTest, TheInspectorTogglesAndNeedsNoFollowUp)
{
    EXPECT_EQ(ToggleVertexInspector(), kNoFollowUp);
    EXPECT_TRUE(vertexInspector);
    EXPECT_EQ(SetVertexInspector(false), kNoFollowUp);
    EXPECT_FALSE(vertexInspector);
}

}  // namespace
