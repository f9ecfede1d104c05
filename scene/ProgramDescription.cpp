#include "scene/ProgramDescription.h"

namespace {

// One for each ShaderProgram, the checker last.
ProgramDescription descriptions[static_cast<int>(ShaderProgram::kChecker) + 1];

}  // namespace

const ProgramDescription& DescriptionOf(ShaderProgram program)
{
    return descriptions[static_cast<int>(program)];
}

ProgramDescription& DescriptionToFill(ShaderProgram program)
{
    return descriptions[static_cast<int>(program)];
}
