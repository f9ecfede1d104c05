#pragma once

#include "scene/LearnerUniforms.h"

#include <GL/glew.h>

// What the projection and the drawing code need of one of the scene's shader
// programs: its handle and the locations of the uniforms they load. The unit
// that builds a program fills in its description (scene/ScenePrograms.h the
// plain and normals programs', scene/LitProgram.h and
// scene/UvCheckerProgram.h their own); everyone else reads it here, so a
// uniform is looked up in one place and loaded through the description. The
// switches that only a program's own unit sets (drawEdges, cullBackFaces,
// flatShading, lit) stay with that unit.

struct ProgramDescription {
    GLuint handle = 0;        // 0 until built, and when it could not be; its locations are then -1
    GLint projection = -1;    // projectionMatrix
    GLint modelview = -1;     // modelviewMatrix
    GLint normalMatrix = -1;  // normalMatrix; -1 in the programs that do not light (plain, normals)
    LearnerUniformLocations learner;
};

// The scene's programs, in the order the projection is loaded into them. The
// first three are also scene/ProgramStatus.h's, whose builds are recorded.
enum class ShaderProgram { kPlain, kNormals, kLit, kChecker };

const ProgramDescription& DescriptionOf(ShaderProgram program);

// The same, to be filled in: for the unit that builds the program alone.
ProgramDescription& DescriptionToFill(ShaderProgram program);
