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
// compiles and links both programs. A program whose blocks are missing or
// do not compile or link is 0; every failure is reported by the manager,
// and then one line on standard error says where the file is looked for.
SceneProgramPair BuildScenePrograms(const char* fileName);

// Whether the last BuildScenePrograms, at start-up or in a reload, built
// both programs: what the shader file now holds builds (the running programs
// may be an earlier version's when it does not).
bool SceneProgramsBuilt();

// The learner uniforms of the plain and normals programs (scene/LearnerUniforms.h).
extern LearnerUniformLocations learnerLocPlain, learnerLocNormals;

// Makes `programs` the scene's programs and reads their uniform locations,
// the learner uniforms' included (-1 for a program that is 0). Sets no uniform.
void InstallScenePrograms(const SceneProgramPair& programs);

// Tells the normals program whether back faces are culled (cullBackFaces
// from cullEnabled), leaving it in use; nothing when it does not exist.
void SyncCullBackFaces();

// Rebuilds both programs from `fileName`, read afresh into an emptied
// registry, and the lit and checker programs too once they have been asked
// for. When
// the plain and normals programs build, they replace the running ones
// (and so does the lit program, if it built), which are deleted; the
// uniform locations are read again, the projection loaded into every
// program, cullBackFaces set from cullEnabled, and one line says so on
// standard output. When any fails, the failures are reported as at start-up and
// the running programs stay (a new one only takes the place of a program
// that was 0, as after a start without a usable file); returns false.
bool ReloadScenePrograms(const char* fileName);
