#pragma once

// One line on standard error, "Lumivex: the shader file <file> is looked for
// in the working directory, <dir>.", for when a block was missing (the file
// could not be read, or lacks it): what a user who started the binary from
// another folder needs to know. A file that was read and fails to compile
// was found, so it gets no hint. No GL.
void HintWhereTheShaderFileIsRead(const char* fileName);
