#pragma once

// The control panel's "Views" group: the three teaching views' checkboxes
// (texture-coordinate checker, vertex numbers, flat shading), each through
// the operation its key uses, with a note where a view shows nothing in the
// current state. Call inside the panel's window, under its "Views" header;
// returns the follow-ups.
unsigned ViewsWidgets();
