#pragma once

// What every key and mouse gesture does, one line each, in the order shown.
// --help's "Keys:" list and the control panel's "Keys" section both print
// this table, the README's key table repeats it, and the key handling
// (app/KeyControls.cpp) is tested against it, so none of them can name a key
// the others lack. Here, below both the command line (io/) and the panel
// (ui/), because both print it; it names what the operations of
// control/Controls.h do.
//
// ASCII only: the panel's font has no other glyphs.

struct KeyHelpLine {
    // As pressed: "r, R" (either does the same), "F / f" (the first does the
    // first half of the description), "Left / Right".
    const char* keys;
    const char* does;
    bool mouse;  // a mouse gesture rather than keys
};

inline constexpr KeyHelpLine kKeyHelp[] = {
    {"Left / Right", "turn the viewer around the scene (yaw, wraps around)", false},
    {"Up / Down", "raise or lower the viewer (pitch, stops just short of straight down or up)", false},
    {"Home / End", "move the viewer nearer / farther (25 to 37 units from the centre)", false},
    {"Backspace", "put the viewer back at its start (yaw 0, pitch 0.25, distance 29)", false},
    {"r, R", "run or pause the animation; leaves single-step mode", false},
    {"s, S", "single-step the animation: one step a press, then stop", false},
    {"F / f", "speed up / slow down the animation (x1.414 / x0.707 a press)", false},
    {"M / m", "raise / lower the resolution of every mesh (3 to 80, start 4); in the shape lab, every count of its shape", false},
    {"g / G", "shape lab: the next / previous of scene, sphere, cylinder, torus, cone, box, plane, icosphere", false},
    {"c, C", "toggle back-face culling (on at start)", false},
    {"w, W", "toggle wireframe and filled polygons (wireframe at start)", false},
    {"n, N", "cycle the three normal-vector modes", false},
    {"l, L", "toggle lighting of the meshes (off at start)", false},
    {"t, T", "toggle the texture-coordinate checker on the shapes (off at start)", false},
    {"v, V", "show or hide the shapes' vertex numbers (off at start)", false},
    {"d, D", "toggle flat and smooth shading of the lit meshes (smooth at start)", false},
    {"p, P", "save the frame as the next free lumivex-001.png, lumivex-002.png, ...", false},
    {"h, H", "show or hide the control panel (hidden at start)", false},
    {"Escape", "quit", false},
    {"left drag", "turn the viewer: the window's width is half a turn; up and down raise or lower it", true},
    {"wheel, scroll", "move the viewer nearer / farther, one Home / End step a notch", true},
};
