#pragma once

#include <string>

// The view on screen as the command line's options that give it from the
// start, for a link to this view: "--fill --normals 2 --shape sphere
// --slices 8". Each option only where its state differs from the start
// state, so the start state gives "". What the options cannot set (the
// animation's phase, the panel, the pointer) is left out; with the shape lab
// shown, the scene's own resolution and the settings of the shapes not shown
// are left out too, since the shown shape's are what shows. Parsed and applied (io/Options.h) from the start state,
// the text gives back the same state (a viewer distance that the wheel moved
// to within the last digit). Reads scene/AppState.h and the lab's state;
// GL-free.
std::string ViewOptionsText();
