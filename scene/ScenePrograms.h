#pragma once

#include "scene/LearnerUniforms.h"

#include <GL/glew.h>

// The scene's two shader programs, built from the named blocks of a shader
// file. Start-up and every reload go through the same code, so a reloaded
// file is built, and reported, exactly as it would be at start-up.

struct SceneProgramPair {
    GLuint plain = 0;    // vertexShader_PosColorOnly2 + fragmentShader_simple
    GLuint normals = 0;  // vertexShader_PosColorNormalInfo + geomShaderNormals + fragmentShader_simple
};

// Reads `fileName` into the shader manager's registry (on top of what it
// holds: start-up calls this once, reloads reset the registry first) and
// compiles and links both programs, recording each in scene/ProgramStatus.h.
// A program whose blocks are missing or do not compile or link is 0; every
// failure is reported by the manager, and when a block was missing (the
// file unreadable, or lacking it) one line on standard error then says
// where the file is looked for.
SceneProgramPair BuildScenePrograms(const char* fileName);

// One line on standard error, "Lumivex: the shader file <file> is looked for
// in the working directory, <dir>.", for when a block was missing (the file
// could not be read, or lacks it): what a user who started the binary from
// another folder needs to know. A file that was read and fails to compile
// was found, so it gets no hint.
void HintWhereTheShaderFileIsRead(const char* fileName);

// Whether the last BuildScenePrograms, at start-up or in a reload, built
// both programs: what the shader file now holds builds (the running programs
// may be an earlier version's when it does not).
bool SceneProgramsBuilt();

// The learner uniforms of the plain and normals programs (scene/LearnerUniforms.h).
extern LearnerUniformLocations learnerLocPlain, learnerLocNormals;

// Makes `programs` the scene's programs and reads their uniform locations,
// the learner uniforms' included (-1 for a program that is 0; a learner
// uniform of the wrong type is said and left at -1, its line recorded as the
// program's uniform note). Sets no uniform.
void InstallScenePrograms(const SceneProgramPair& programs);

// Tells the normals program whether back faces are culled (cullBackFaces
// from cullEnabled), leaving it in use; nothing when it does not exist.
void SyncCullBackFaces();

// Rebuilds the programs from `fileName`, read afresh into an emptied
// registry: the plain and normals ones, and the lit one when the file holds
// one of its blocks or lighting has been asked for (lighting stays as it
// was). The plain and normals programs replace the running ones together,
// when both built; the lit one on its own; a new one also takes the place of
// a program that was 0, as after a start without a usable file. Replaced
// programs and built ones left unused are deleted; after a change the
// uniform locations of the programs that changed are read again (their
// learner uniforms checked), the projection loaded into every
// program and cullBackFaces set from cullEnabled. Failures are reported as
// at start-up, the "looked for" line when a block was missing. Only when
// every program built does one line on standard output say
// "Reloaded the shaders from <file>."; otherwise one line on standard error
// names each program that failed and what draws now, e.g.
// "Lumivex.glsl: the lit program did not build; the last good one stays.",
// and the result is false. The checker program (scene/UvCheckerProgram.h)
// is rebuilt too once its view has been asked for, and its failure is named
// in that line.
bool ReloadScenePrograms(const char* fileName);
