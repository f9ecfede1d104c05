#pragma once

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
// where the file is looked for (scene/ShaderFileHint.h).
SceneProgramPair BuildScenePrograms(const char* fileName);

// Whether the last BuildScenePrograms, at start-up or in a reload, built
// both programs: what the shader file now holds builds (the running programs
// may be an earlier version's when it does not).
bool SceneProgramsBuilt();

// Makes `programs` the scene's programs: fills in their descriptions
// (scene/ProgramDescription.h) and the normals program's switches, reading
// every uniform location, the learner uniforms' included (-1 for a program
// that is 0; a learner uniform of the wrong type is said and left at -1, its
// line recorded as the program's uniform note). Sets no uniform.
void InstallScenePrograms(const SceneProgramPair& programs);

// The normals program's own switches: whether a pass draws the edges
// (drawEdges) and whether back faces are culled (cullBackFaces); -1 while
// the program is 0.
struct NormalsSwitchLocations {
    GLint drawEdges = -1;
    GLint cullBackFaces = -1;
};
const NormalsSwitchLocations& NormalsSwitches();

// Sets drawEdges (1 or 0) in the normals program, which must be in use.
void SetDrawEdges(int drawEdges);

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
