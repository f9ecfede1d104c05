#pragma once

#include <string>

// What the shader file's latest version gave for each of the scene's
// programs: not built yet, built, or failed with its first error. The panel
// and the on-screen error banner read this one record, so they cannot
// disagree. It tells what the file holds, not what draws: after a failed
// reload the last good programs may still be running. GL-free.

enum class ProgramState { NotBuilt, Built, Failed };

enum SceneProgramId { kPlainProgram, kNormalsProgram, kLitProgram, kSceneProgramCount };

struct ProgramStatus {
    ProgramState state = ProgramState::NotBuilt;
    // When failed: the first error, in editor form where the driver named a
    // place ("Lumivex.glsl:228:37: error: `toLigh' undeclared", the file
    // named as the program was given it), the block that is missing
    // (MissingBlockError), or else the manager's message (a failed link),
    // or the reader's when the file could not be read.
    std::string firstError;
    // When built: the first line said about a learner uniform that it
    // declares with a type Lumivex does not set (scene/LearnerUniforms.h),
    // or empty.
    std::string uniformNote;
};

// "plain", "normals" or "lit".
const char* SceneProgramName(SceneProgramId id);

// The first error of program `id` when it was block `block` missing from the
// file `fileName`, in the words of the file, not the manager's:
// "Lumivex.glsl: error: the block fragmentShader_simple is missing; the plain program needs it".
std::string MissingBlockError(SceneProgramId id, const std::string& fileName, const std::string& block);

const ProgramStatus& StatusOfProgram(SceneProgramId id);

// Records the outcome of a build of program `id`: built, or failed with
// `firstError`. Clears its uniform note.
void RecordProgramBuild(SceneProgramId id, bool built, const std::string& firstError);

// Records what the uniform check of program `id`'s latest build found
// (empty: nothing).
void RecordUniformNote(SceneProgramId id, const std::string& note);

// The first error of the first failed program (plain, normals, lit), else
// the first uniform note of a built one, or null when there is neither: what
// the banner shows. The pointer stays valid until the next
// RecordProgramBuild, RecordUniformNote or ResetProgramStatus.
const std::string* FirstShaderFileError();

// Every program back to not built yet (a run's start).
void ResetProgramStatus();
