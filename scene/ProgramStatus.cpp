/*
 * Keeps one build record per scene program in a static array indexed by SceneProgramId. A build
 * overwrites the whole record, a uniform note is added to it afterwards, and FirstShaderFileError
 * picks the one message worth showing.
 */
#include "scene/ProgramStatus.h"

namespace {

ProgramStatus statuses[kSceneProgramCount];

}  // namespace

const char* SceneProgramName(SceneProgramId id)
{
    // In the order of SceneProgramId, which indexes it.
    static const char* const names[kSceneProgramCount] = {"plain", "normals", "lit"};
    return names[id];
}

std::string MissingBlockError(SceneProgramId id, const std::string& fileName, const std::string& block)
{
    return fileName + ": error: the block " + block + " is missing; the " + SceneProgramName(id) + " program needs it";
}

const ProgramStatus& StatusOfProgram(SceneProgramId id)
{
    return statuses[id];
}

void RecordProgramBuild(SceneProgramId id, bool built, const std::string& firstError)
{
    statuses[id].state = built ? ProgramState::Built : ProgramState::Failed;
    statuses[id].firstError = built ? std::string() : firstError;
    // A note describes one build only, so RecordUniformNote has to be called after this, or its
    // note is lost.
    statuses[id].uniformNote.clear();
}

void RecordUniformNote(SceneProgramId id, const std::string& note)
{
    statuses[id].uniformNote = note;
}

const std::string* FirstShaderFileError()
{
    // Two passes let a failure outrank a note: if plain has a note and lit failed, lit's error is
    // returned.
    for (const ProgramStatus& status : statuses) {
        if (status.state == ProgramState::Failed) {
            return &status.firstError;
        }
    }
    for (const ProgramStatus& status : statuses) {
        if (status.state == ProgramState::Built && !status.uniformNote.empty()) {
            return &status.uniformNote;
        }
    }
    return nullptr;
}

void ResetProgramStatus()
{
    for (ProgramStatus& status : statuses) {
        status = ProgramStatus{};
    }
}
