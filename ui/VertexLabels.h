#pragma once

// The vertex-numbers view (the V key): each shape's vertex numbers drawn
// over the scene at their projected positions (scene/ShapeVertexLabels.h),
// with the panel library's draw lists, in a UI context of their own so that
// they show whether or not the panel does.
//
// A label is dimmer when its vertex faces away (its normal turned from the
// eye) or is hidden: the depth buffer, read once a frame, holds something
// nearer than the vertex at its pixel, by more than a small tolerance. In
// wireframe only lines are in the depth buffer, so what shows through the
// wires stays bright unless it faces away. On ES, which cannot read depth
// back, the depth is drawn as colours and read (scene/EsDepthRead.h).
//
// Above kMaxLabelledResolution no label is drawn (they would overlap); the
// panel says so, and so does one dim line at the window's bottom left.
//
// While vertexNumbers is off nothing exists: no UI context, no GL object,
// no GL call. The first frame with it on creates them, the first frame with
// it off again destroys them.

// Draws the labels over what the frame has drawn, or tears down when the view
// is off. Leaves the GL state as it found it. Needs a current context.
void DrawVertexLabels();

// Whether the labels are up to their resolution bound and so drawn.
bool VertexLabelsDrawable();

// Call before the context goes.
void ReleaseVertexLabels();
