#pragma once

#include <GL/glew.h>

// Lit shading of the plain pass: a program built from the shader file's
// "vertexShader_Lit" and "fragmentShader_Lit" blocks, which light each mesh
// per fragment with a headlight fixed in eye space. Its normals come through
// a "normalMatrix" uniform (core/NormalMatrix.h), uploaded by the drawing
// routines only while the lit pass runs.
//
// The program is not built at start-up: a run that never turns lighting on
// makes no GL call for it. Its handle and locations are its description,
// DescriptionOf(ShaderProgram::kLit) (scene/ProgramDescription.h).

// Compiles and links the lit program from the blocks of the loaded shader
// file; 0 when a block is missing or fails (reported by the shader manager).
// Records the outcome in scene/ProgramStatus.h and counts as the program
// having been asked for (LitProgramRequested).
GLuint LinkLitProgram();

// Whether the loaded shader file holds either of the lit program's blocks,
// and whether it lacks one of them.
bool ShaderFileHoldsLitBlocks();
bool LitBlockMissing();

// Makes `program` the lit program, looks up its uniforms (filling in its
// description, the learner uniforms' included), loads projMatrix
// into it and sets flatShading in it when that is on (leaving it in use).
// Does not delete the previous one: whoever
// replaces it (the shader reload) owns the old program.
void InstallLitProgram(GLuint program);

// Links and installs the lit program, ending with an error report. True when
// it was built. Needs a current context.
bool BuildLitProgram();

// For turning lighting on: the first call builds the lit program unless a
// reload already tried, and when that fails says on standard error, after
// the manager's report (and where the file is looked for, when a lit block
// is missing), "<file>: the lit program did not build; lighting goes off.";
// later calls only tell whether there is a lit program, so a
// failure is reported once however often lighting is asked for.
bool EnsureLitProgram();

// Whether the lit program has been built or tried, at the first use of
// lighting or by a reload: a reload that finds no lit block in the file
// builds it only then.
bool LitProgramRequested();

// Tells the lit program, when it exists, whether to shade by face normals
// (flatShading), leaving it in use.
void SyncFlatShading();

// Whether the plain pass draws lit: lighting on and a lit program to do it.
bool LitShadingActive();

// Forgets the lit program and that it was asked for, as at start-up, so the
// next request builds it again; makes no GL call (whoever made the context
// owns the old program). For test fixtures, which share one process, as
// GlShaderMgr::ResetRegistry() is for the shader registry.
void ResetLitProgram();
