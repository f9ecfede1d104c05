#pragma once

// The control panel's "Shape lab" group: the chooser of the shape shown
// (the scene or one shape alone), a slider for each of the shape's own
// parameters, the box's smooth normals beside flat shading, and the shape's
// vertex and index counts beside the formulas that give them. Every widget
// goes through the operation its key or option uses
// (control/ShapeLabControls.h). Call inside the panel's window, under its
// header; returns the follow-ups.
unsigned ShapeLabWidgets();
