/*
 * Stages an output file in its target's folder and gives it the final name only once its contents
 * are complete, wording the message for a step that fails. A StagedFile goes through Begin,
 * writing to its stream, Finish, then Commit; target_, filled in by Begin, decides the folder, the
 * mode and whether naming replaces an old file. CommitTogether names one file or several by the
 * same path, and WriteFileAtomically runs the whole sequence for a single file.
 */
#include "io/AtomicFile.h"

#include "platform/Downloads.h"
#include "platform/FileReading.h"
#include "platform/NamingTogether.h"
#include "scene/AppState.h"

#include <cerrno>
#include <cstring>

namespace {

std::string Count(int n, const char* what)
{
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

}  // namespace

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return "";
    }
    // A slash at 0 needs its own case: the empty substring would mean the working directory, not
    // the root.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string CreateFailure(const std::string& path, const std::string& folder, int code)
{
    // A folder that is there (not one removed while in use) and still says
    // "No such file" to a new file in it is one whose file system makes no
    // files (/proc, /sys).
    const WriteTarget where = code == ENOENT ? InspectWriteTarget(folder.empty() ? "." : folder) : WriteTarget();
    if (where.kind == TargetKind::Directory && where.links > 0) {
        return "cannot write " + path + ": the folder " + (folder.empty() ? "." : folder) +
               " takes no new files (its file system makes none)";
    }
    return WriteFailure(path, code);
}

std::string TidyOutputFolder(const std::string& dir)
{
    const Tidied tidied = TidyLeftovers(dir);
    if (tidied.processes.empty()) {
        return "";
    }
    std::string runs = tidied.processes.size() == 1 ? "Lumivex process " : "Lumivex processes ";
    for (size_t k = 0; k < tidied.processes.size(); k++) {
        // Processes 12, 34 and 56 read "12, 34 and 56": no separator before the first, "and"
        // before the last.
        runs += (k == 0 ? "" : k + 1 == tidied.processes.size() ? " and " : ", ") +
                std::to_string(tidied.processes[k]);
    }
    std::string done;
    if (tidied.restored > 0) {
        done = "put back " + Count(tidied.restored, "old file");
    }
    // The removed count is also given when nothing was restored, even if it is 0, so that the text
    // after the colon is never empty.
    if (tidied.removed > 0 || tidied.restored == 0) {
        done += (done.empty() ? "removed " : ", removed ") + Count(tidied.removed, "leftover file");
    }
    return runs + " ended half-way through writing into " +
           (dir.empty() ? "the working directory" : dir) + ": " + done + ".";
}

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
        // Device and inode together identify the file, so another path or a hard link to the
        // shader file is refused too.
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
    // Only Unknown gets here, and its reason is the error that the inspection recorded.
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
    // Only a replaced file passes on its mode; a new one keeps the mode that Create gave it.
    if (code == 0 && target_.kind == TargetKind::Regular) {
        code = file_.SetMode(target_.mode);
    }
    if (code != 0) {
        *error = CreateFailure(path, FolderOf(target_.file), code);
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

bool StagedFile::MayReplaceNow(std::string* error)
{
    // The fresh result stays in target_, so it replaces what Begin saw. Absent fails here as well,
    // with EEXIST as the reason, because this is asked only after the name was found taken.
    target_ = InspectWriteTarget(path_);
    const std::string refusal = RefusalOf(target_);
    if (!refusal.empty() || target_.kind == TargetKind::Absent) {
        *error = "cannot write " + path_ + ": " + (refusal.empty() ? std::strerror(EEXIST) : refusal);
        return false;
    }
    return true;
}

bool StagedFile::Commit(std::string* error)
{
    return CommitTogether({this}, FolderOf(target_.file), error);
}

bool CommitTogether(const std::vector<StagedFile*>& files, const std::string& folder, std::string* error)
{
    std::vector<Naming> set;
    for (StagedFile* file : files) {
        // The last value says whether an old file is to be replaced; for an absent target it is
        // false, and the name is claimed exclusively.
        set.push_back({&file->file_, file->target_.file, file->target_.kind == TargetKind::Regular});
    }
    std::string refusal;
    size_t failed = 0;
    const int code =
        NameTogether(set, folder, &failed, [&files, &refusal](size_t k) { return files[k]->MayReplaceNow(&refusal); });
    if (code == 0) {
        for (StagedFile* file : files) {
            OfferAsDownload(file->target_.file);
        }
        return true;
    }
    *error = !refusal.empty() ? refusal : WriteFailure(files[failed]->Path(), code);
    return false;
}

bool WriteFileAtomically(const std::string& path, const std::function<bool(FILE*)>& write, std::string* error)
{
    StagedFile file;
    if (!file.Begin(path, error)) {
        return false;
    }
    // Cleared so that an errno left by an earlier call is not blamed on this write; if the stream
    // shows no error or errno is still 0, EIO is reported.
    errno = 0;
    if (!write(file.Stream())) {
        const int code = std::ferror(file.Stream()) != 0 && errno != 0 ? errno : EIO;
        *error = WriteFailure(path, code);
        return false;
    }
    // Commit runs only if Finish succeeded; on any earlier return the StagedFile is dropped
    // unnamed and the target stays as it was.
    return file.Finish(error) && file.Commit(error);
}
