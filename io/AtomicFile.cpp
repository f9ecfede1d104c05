#include "io/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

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
    const std::string temp = path + ".tmp" + std::to_string(getpid());
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0) {
        *error = Failure(path, errno);
        return false;
    }
    FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        const int code = errno;
        close(fd);
        unlink(temp.c_str());
        *error = Failure(path, code);
        return false;
    }
    errno = 0;
    bool ok = write(file) && fflush(file) == 0;
    int code = errno;
    if (fclose(file) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (ok && rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        unlink(temp.c_str());
        *error = Failure(path, code != 0 ? code : EIO);
    }
    return ok;
}
