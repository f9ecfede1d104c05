#include "io/AtomicFile.h"

#include "core/Platform.h"

#include <cerrno>
#include <cstring>

namespace {

std::string Failure(const std::string& path, int code)
{
    return "cannot write " + path + ": " + std::strerror(code);
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const std::function<bool(FILE*)>& write, std::string* error)
{
    // A name of this process's own, created exclusively: two runs writing
    // into one folder never share a temporary file.
    const std::string temp = path + ".tmp" + std::to_string(ProcessId());
    int code = 0;
    FILE* file = CreateNewFile(temp, &code);
    if (file == nullptr) {
        *error = Failure(path, code);
        return false;
    }
    errno = 0;
    bool ok = write(file) && fflush(file) == 0;
    code = errno;
    if (fclose(file) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (ok) {
        code = RenameOver(temp, path);
        ok = code == 0;
    }
    if (!ok) {
        RemoveFile(temp);
        *error = Failure(path, code != 0 ? code : EIO);
    }
    return ok;
}
