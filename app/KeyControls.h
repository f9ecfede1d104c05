#pragma once

#include "control/Controls.h"

#include <vector>

struct GLFWwindow;

// What a key asks of the program itself rather than of its state; kept apart
// from the follow-up bits (scene/FollowUps.h), which are CarryOut's alone.
enum class ProgramRequest { kNone, kCloseWindow, kSaveScreenshot };

struct KeyEffect {
    unsigned followUps = kNoFollowUp;  // for CarryOut
    ProgramRequest request = ProgramRequest::kNone;
};

// Applies one key press or repeat (GLFW key code and modifier bits) through
// the shared operations of control/Controls.h and returns the follow-ups it
// needs, or the request to the program (Escape closes, P saves a picture);
// keys not in the table return neither. Only Shift is examined, and only for
// F and M. No GL.
KeyEffect ApplyKey(int key, int mods);

// Every key OnKey acts on: the table's, then H. What control/KeyHelp.h must
// describe.
std::vector<int> BoundKeys();

// Applies one typed character ([ and ] step the triangle playback, by ten
// with Shift; { and } by ten) through the shared operations; others return
// nothing. No GL.
KeyEffect ApplyCharacter(unsigned codepoint, bool shift);

// Every character ApplyCharacter acts on.
std::vector<unsigned> BoundCharacters();

// What the character callback does after the panel has seen the character:
// applies it, unless a panel widget takes typing, Shift read from the
// window.
void OnCharacter(GLFWwindow* window, unsigned codepoint);

// The windowing library's key callback: ignores releases, applies the key
// and carries out its follow-ups. Every key event also goes to the control
// panel when it is shown; H (press only) shows or hides it. Keys stay with
// the panel only while a panel widget has the keyboard (PanelWantsKeyboard);
// the pointer over the panel keeps the mouse there, not the keys.
void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
