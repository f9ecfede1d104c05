/*
 * Builds the text by comparing the live view state with its start values, in a fixed order: shape
 * or mesh resolution, normals, on/off flags, camera, speed, playback. Each Value overload ends in
 * the string one, which calls Flag, so dashes and spacing are decided in one place. The state is
 * read from globals, and none is assigned here.
 */
#include "io/ViewOptions.h"

#include "core/DecimalText.h"
#include "scene/AppState.h"
#include "scene/ShapeLab.h"
#include "scene/Viewer.h"

namespace {

class OptionsText {
public:
    // Only the first option goes without a leading space: "--fill", then "--fill --paused".
    void Flag(const char* name) { text_ += (text_.empty() ? "--" : " --") + std::string(name); }
    void Value(const char* name, const std::string& value)
    {
        Flag(name);
        text_ += " " + value;
    }
    void Value(const char* name, long long value) { Value(name, std::to_string(value)); }
    void Value(const char* name, double value)
    {
        char digits[32];
        Value(name, std::string(digits, ShortestDecimal(digits, value)));
    }
    // A float keeps its own overload: widened to double, 0.1f would be 0.10000000149011612.
    void Value(const char* name, float value)
    {
        char digits[32];
        Value(name, std::string(digits, ShortestDecimal(digits, value)));
    }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

void ShapeLabOptions(OptionsText& out)
{
    const LabShape shape = labState.shape;
    const LabShapeParameters& parameters = ParametersOf(shape);
    // Written even when all the shape's settings are at their start, as the sign that the lab is
    // shown.
    out.Value("shape", LabShapeName(shape));
    const int* counts = labState.counts[static_cast<int>(shape)];
    for (int i = 0; i < parameters.countCount; ++i) {
        if (counts[i] != parameters.counts[i].start) {
            // The cast picks the long long overload; a plain int would be ambiguous between long
            // long, double and float.
            out.Value(parameters.counts[i].name, static_cast<long long>(counts[i]));
        }
    }
    // Unlike the counts, this and smoothNormals are single values, not one per shape, so the
    // shape's parameters decide whether they apply.
    if (parameters.minorRadius && labState.minorRadius != kLabMinorRadiusStart) {
        out.Value("minor-radius", labState.minorRadius);
    }
    if (parameters.smoothNormals && labState.smoothNormals) {
        out.Flag("smooth-normals");
    }
}

}  // namespace

std::string ViewOptionsText()
{
    OptionsText out;
    if (LabShown()) {
        ShapeLabOptions(out);
    } else if (meshResolution != kStartResolution) {
        out.Value("resolution", static_cast<long long>(meshResolution));
    }
    if (normalsMode != 0) {
        out.Value("normals", static_cast<long long>(normalsMode));
    }
    // Built on each call from the current state; culling and animation are negated because their
    // options turn them off.
    const struct {
        bool set;
        const char* name;
    } flags[] = {
        {fillMode, "fill"},         {!cullEnabled, "no-cull"},          {!animRunning, "paused"},
        {litShading, "lighting"},   {uvChecker, "uv-checker"},          {vertexNumbers, "vertex-numbers"},
        {flatShading, "flat"},
    };
    for (const auto& flag : flags) {
        if (flag.set) {
            out.Flag(flag.name);
        }
    }
    if (cameraYaw != kStartYaw) {
        out.Value("yaw", cameraYaw);
    }
    if (cameraPitch != kStartPitch) {
        out.Value("pitch", cameraPitch);
    }
    if (cameraDistanceOffset != kStartDistanceOffset) {
        // --distance sets the offset as kBaseDistance - distance, which gives
        // back this one exactly for every distance it was set to.
        out.Value("distance", kBaseDistance - cameraDistanceOffset);
    }
    if (animIncrement != kStartSpeed) {
        out.Value("speed", animIncrement);
    }
    if (playbackOn) {
        out.Value("first-triangles", playbackTriangles);
    }
    return out.Text();
}
