#pragma once

#include "scene/ProgramDescription.h"

// The scene's program descriptions by short names, for the tests' checks:
// each always shows what its program's unit last filled in.
inline const ProgramDescription& plainProgram = DescriptionOf(ShaderProgram::kPlain);
inline const ProgramDescription& normalsProgram = DescriptionOf(ShaderProgram::kNormals);
inline const ProgramDescription& litProgram = DescriptionOf(ShaderProgram::kLit);
inline const ProgramDescription& checkerProgram = DescriptionOf(ShaderProgram::kChecker);
