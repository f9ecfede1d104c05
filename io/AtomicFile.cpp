#include "io/AtomicFile.h"

#include "platform/FileReading.h"
#include "scene/AppState.h"

#include <cerrno>
#include <cstring>

namespace {

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return "";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string WriteFailure(const std::string& path, int code)
{
    return "cannot write " + path + ": " + std::strerror(code);
}

std::string RefusalOf(const WriteTarget& target)
{
    switch (target.kind) {
    case TargetKind::Absent:
        return "";
    case TargetKind::Regular: {
        if ((target.mode & 0200) == 0) {
            char mode[8];
            std::snprintf(mode, sizeof mode, "%03o", target.mode & 0777);
            return std::string("it is read-only (mode ") + mode + ")";
        }
        const FileStamp shaders = FileStampOf(shaderFilePath);
        if (shaders.present && shaders.device == target.device && shaders.inode == target.inode) {
            return "it is the shader file that Lumivex reads";
        }
        return "";
    }
    case TargetKind::Directory:
        return "it is a folder";
    case TargetKind::Device:
        return "it is a device, not a regular file";
    case TargetKind::Fifo:
        return "it is a FIFO, not a regular file";
    case TargetKind::Socket:
        return "it is a socket, not a regular file";
    case TargetKind::DanglingLink:
        return "it is a symbolic link to a file that does not exist";
    case TargetKind::Unknown:
        break;
    }
    return std::strerror(target.error);
}

bool StagedFile::Begin(const std::string& path, std::string* error)
{
    path_ = path;
    target_ = InspectWriteTarget(path);
    const std::string refusal = RefusalOf(target_);
    if (!refusal.empty()) {
        *error = "cannot write " + path + ": " + refusal;
        return false;
    }
    int code = file_.Create(FolderOf(target_.file));
    if (code == 0 && target_.kind == TargetKind::Regular) {
        code = file_.SetMode(target_.mode);
    }
    if (code != 0) {
        *error = WriteFailure(path, code);
        return false;
    }
    return true;
}

bool StagedFile::Finish(std::string* error)
{
    if (const int code = file_.Finish()) {
        *error = WriteFailure(path_, code);
        return false;
    }
    return true;
}

bool StagedFile::Commit(std::string* error)
{
    int code = 0;
    if (target_.kind == TargetKind::Absent) {
        code = file_.ClaimName(target_.file);
        if (code == 0) {
            return true;
        }
        if (code != EEXIST) {
            *error = WriteFailure(path_, code);
            return false;
        }
        // Something took the name since Begin: it is checked as any target.
        target_ = InspectWriteTarget(path_);
        const std::string refusal = RefusalOf(target_);
        if (!refusal.empty() || target_.kind == TargetKind::Absent) {
            *error = "cannot write " + path_ + ": " + (refusal.empty() ? std::strerror(EEXIST) : refusal);
            return false;
        }
    }
    code = file_.Replace(target_.file, true);
    if (code != 0) {
        *error = WriteFailure(path_, code);
        return false;
    }
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::function<bool(FILE*)>& write, std::string* error)
{
    StagedFile file;
    if (!file.Begin(path, error)) {
        return false;
    }
    errno = 0;
    if (!write(file.Stream())) {
        const int code = std::ferror(file.Stream()) != 0 && errno != 0 ? errno : EIO;
        *error = WriteFailure(path, code);
        return false;
    }
    return file.Finish(error) && file.Commit(error);
}
