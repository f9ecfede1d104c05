#pragma once

// The render passes that normalsMode chooses, all drawn at the current
// animation phase: the plain pass (lit while lit shading is active, its
// shapes checkered while the T view is on), the normals pass with or
// without its edges, or the normals pass and then the plain one. Each goes
// through its program's description (scene/ProgramDescription.h).

// Draws the passes into the bound framebuffer, uploading each program's
// learner uniforms first; a pass whose program is 0 is skipped.
void DrawRenderPasses();

// The first program that a pass of the current state needs but that was not
// built ("plain", "normals" or "lit", the plain pass's lit stand-in while
// lighting is on, or "checker", which draws the plain pass's shapes while
// the T view is on), or nullptr when every pass drawn has its program.
const char* MissingPassProgram();
