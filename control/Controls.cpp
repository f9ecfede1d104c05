/*
 * Writes the shared application state and hands back flags that tell the caller what work remains.
 * Toggles, cycling and resolution steps compute a new value and pass it to the matching setter, so
 * the limits and the returned flag are decided in one place. Viewer and speed operations test
 * their argument before writing, since a NaN would pass through std::clamp and stay in the state.
 */
#include "control/Controls.h"

#include "core/MathConstants.h"
#include "scene/AppState.h"
#include "scene/Viewer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double twoPi = 2 * kPi;

}  // namespace

unsigned TurnViewer(double yawStep)
{
    if (!std::isfinite(yawStep)) {
        return kNoFollowUp;
    }
    // fmod is exact and leaves steps under a whole turn untouched, so a key's
    // 0.01 wraps exactly as a single subtraction of 2 pi would.
    cameraYaw += std::fmod(yawStep, twoPi);
    // One correction is enough: the old yaw lies in [-pi, pi] and the remainder is shorter than a
    // turn. For example, 3.0 + 0.5 = 3.5 becomes about -2.783.
    if (cameraYaw > kPi) {
        cameraYaw -= twoPi;
    } else if (cameraYaw < -kPi) {
        cameraYaw += twoPi;
    }
    return kViewChanged;
}

unsigned TiltViewer(double pitchStep)
{
    if (!std::isfinite(pitchStep)) {
        return kNoFollowUp;
    }
    cameraPitch = std::clamp(cameraPitch + pitchStep, -kMaxPitch, kMaxPitch);
    return kViewChanged;
}

unsigned MoveViewer(double offsetStep)
{
    if (!std::isfinite(offsetStep)) {
        return kNoFollowUp;
    }
    cameraDistanceOffset = std::clamp(cameraDistanceOffset + offsetStep, kMinDistanceOffset, kMaxDistanceOffset);
    return kViewChanged;
}

unsigned SetViewerYaw(double yaw)
{
    // Tested here as well as in TurnViewer, because the yaw is zeroed before that call and a
    // refused value would otherwise still reset it.
    if (!std::isfinite(yaw)) {
        return kNoFollowUp;
    }
    // From 0 a turn inside [-pi, pi] lands exactly on the value asked for.
    cameraYaw = 0.0;
    return TurnViewer(yaw);
}

unsigned SetViewerPitch(double pitch)
{
    if (!std::isfinite(pitch)) {
        return kNoFollowUp;
    }
    cameraPitch = std::clamp(pitch, -kMaxPitch, kMaxPitch);
    return kViewChanged;
}

unsigned SetViewerDistance(double distance)
{
    if (!std::isfinite(distance)) {
        return kNoFollowUp;
    }
    // Distance and offset run in opposite directions, so the smallest distance meets
    // kMaxDistanceOffset and the largest kMinDistanceOffset.
    cameraDistanceOffset = std::clamp(kBaseDistance - distance, kMinDistanceOffset, kMaxDistanceOffset);
    return kViewChanged;
}

unsigned ResetViewer()
{
    cameraYaw = kStartYaw;
    cameraPitch = kStartPitch;
    cameraDistanceOffset = kStartDistanceOffset;
    return kViewChanged;
}

unsigned SetMeshResolution(int resolution)
{
    meshResolution = std::clamp(resolution, kMinResolution, kMaxResolution);
    return kMeshResolution;
}

// From 80, a step of -1000 is cut to -80, and the sum 0 is then raised to 3 by the setter.
unsigned StepMeshResolution(int steps)
{
    // Clamped before adding, so no step count can overflow the sum.
    return SetMeshResolution(meshResolution + std::clamp(steps, -kMaxResolution, kMaxResolution));
}

unsigned SetCulling(bool enabled)
{
    cullEnabled = enabled;
    return kCullChanged;
}

unsigned ToggleCulling()
{
    return SetCulling(!cullEnabled);
}

unsigned SetFillMode(bool fill)
{
    fillMode = fill;
    return kFillChanged;
}

unsigned ToggleFillMode()
{
    return SetFillMode(!fillMode);
}

unsigned SetNormalsMode(int mode)
{
    normalsMode = std::clamp(mode, 0, 2);
    return kNoFollowUp;
}

unsigned CycleNormalsMode()
{
    // The modulo has to wrap 3 to 0 before the call, as the setter's clamp would hold it at 2.
    return SetNormalsMode((normalsMode + 1) % 3);
}

const char* NormalsModeName(int mode)
{
    // Indexed by mode, so a further mode means changing this array, the clamp in SetNormalsMode
    // and the modulo in CycleNormalsMode together.
    static const char* const names[3] = {"meshes", "edges and normals", "normals, then meshes"};
    return mode >= 0 && mode < 3 ? names[mode] : nullptr;
}

unsigned SetLighting(bool lit)
{
    litShading = lit;
    return kLightingChanged;
}

unsigned ToggleLighting()
{
    return SetLighting(!litShading);
}

unsigned SetUvChecker(bool on)
{
    uvChecker = on;
    return kUvCheckerChanged;
}

unsigned ToggleUvChecker()
{
    return SetUvChecker(!uvChecker);
}

unsigned SetVertexNumbers(bool on)
{
    vertexNumbers = on;
    return kNoFollowUp;
}

unsigned ToggleVertexNumbers()
{
    return SetVertexNumbers(!vertexNumbers);
}

unsigned SetFlatShading(bool on)
{
    flatShading = on;
    return kFlatChanged;
}

unsigned ToggleFlatShading()
{
    return SetFlatShading(!flatShading);
}

unsigned RunOrPause()
{
    // In single-step mode animRunning may still be true, and a plain toggle would then pause
    // instead of run.
    if (singleStep) {
        singleStep = false;
        animRunning = true;
    } else {
        animRunning = !animRunning;
    }
    return kNoFollowUp;
}

unsigned StepAnimation()
{
    singleStep = true;
    animRunning = true;
    return kNoFollowUp;
}

double ClampedSpeed(double increment)
{
    // Zero and negative values become kMinSpeed, but a NaN would come back unchanged, so
    // ScaleSpeed and SetSpeed test for it first.
    return std::clamp(increment, kMinSpeed, kMaxSpeed);
}

unsigned ScaleSpeed(double factor)
{
    if (std::isfinite(factor) && factor > 0.0) {
        // What the clamp cuts off is not remembered: 0.4 * 1.5 is stored as 0.5, and scaling by 1
        // / 1.5 then gives about 0.333, not 0.4.
        animIncrement = ClampedSpeed(animIncrement * factor);
    }
    return kNoFollowUp;
}

unsigned SetSpeed(double increment)
{
    if (std::isfinite(increment) && increment > 0.0) {
        animIncrement = ClampedSpeed(increment);
    }
    return kNoFollowUp;
}
