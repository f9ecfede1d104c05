#include "platform/NamingTogether.h"

#include "platform/FileCalls.h"
#include "platform/FileReading.h"
#include "platform/TemporaryFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <set>
#include <system_error>
#include <thread>

namespace {

// The undo record: this line, then for each file of the set four fields,
// each ended by a NUL (which no path holds): its final name, the name of
// the old file kept for it ("" where the name was claimed), and the new
// file's device and inode. Names in the record's folder are relative to it,
// so that the record reads the same from any working directory.
constexpr char kRecordHeader[] = "Lumivex undo record 1\n";
constexpr uint64_t kMaxRecordBytes = 1 << 20;

bool IsAbsolute(const std::string& path)
{
    return (!path.empty() && path[0] == '/') || (path.size() > 1 && path[1] == ':');
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return "";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string InFolder(const std::string& folder, const std::string& name)
{
    return folder.empty() || name.empty() || IsAbsolute(name) ? name : folder + "/" + name;
}

std::string RelativeTo(const std::string& folder, const std::string& path)
{
    if (folder.empty() || path.size() <= folder.size() + 1 || path.compare(0, folder.size(), folder) != 0 ||
        path[folder.size()] != '/') {
        return path;
    }
    const size_t name = path.find_first_not_of('/', folder.size());
    return name == std::string::npos ? path : path.substr(name);
}

// Writes the record of `set` into `folder`; 0 or errno, with the record's
// name in *name. It is not flushed on its own: what it guards against is a
// run that dies (the system's cache outlives it), and it reaches the disk
// with the folder's names.
int WriteRecord(const std::vector<Naming>& set, const std::string& folder, std::string* name)
{
    std::string text = kRecordHeader;
    for (const Naming& naming : set) {
        for (const std::string& field :
             {RelativeTo(folder, naming.path), RelativeTo(folder, naming.file->KeptName()),
              std::to_string(naming.file->Device()), std::to_string(naming.file->Inode())}) {
            text += field;
            text += '\0';
        }
    }
    PendingFile record;
    int code = record.Create(folder);
    if (code == 0 && std::fwrite(text.data(), 1, text.size(), record.Stream()) != text.size()) {
        code = errno != 0 ? errno : EIO;
    }
    if (code == 0) {
        code = record.Finish();
    }
    while (code == 0) {
        *name = TemporaryName(folder, ".undo");
        code = record.ClaimName(*name);
        if (code == 0) {
            return 0;
        }
        code = code == EEXIST ? 0 : code;
    }
    name->clear();
    return code;
}

// Waits until the data of every file of `set` are on the disk: 0, or the
// first errno with the file's place in *failed. Side by side, one thread a
// file, so that the disk's cache is flushed for several at once rather than
// once for each in turn (their writes were already started by Finish); but
// only the files whose flush can wait: for the others (in memory) it
// returns at once, and a thread would cost more than it.
int SyncAll(const std::vector<Naming>& set, size_t* failed)
{
    std::vector<int> codes(set.size(), 0);
    std::vector<std::thread> threads;
    size_t own = set.size();  // the one that waits on this thread
    for (size_t k = 0; k < set.size(); k++) {
        if (!set[k].file->SyncCanWait()) {
            codes[k] = set[k].file->SyncData();
        } else if (own == set.size()) {
            own = k;
        } else {
            try {
                threads.emplace_back([&set, &codes, k]() { codes[k] = set[k].file->SyncData(); });
            } catch (const std::system_error&) {
                codes[k] = set[k].file->SyncData();  // no thread to be had: in turn
            }
        }
    }
    if (own < set.size()) {
        codes[own] = set[own].file->SyncData();
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (size_t k = 0; k < codes.size(); k++) {
        if (codes[k] != 0) {
            *failed = k;
            return codes[k];
        }
    }
    return 0;
}

// Flushes the folders that `set` and `folder` name in, each once; 0 or the
// first errno.
int FlushFolders(const std::vector<Naming>& set, const std::string& folder)
{
    std::set<std::string> folders{folder};
    for (const Naming& naming : set) {
        folders.insert(FolderOf(naming.path));
    }
    for (const std::string& dir : folders) {
        if (const int code = FlushFolder(dir)) {
            return code;
        }
    }
    return 0;
}

// ".lumivex-PID-N.tmp" or ".lumivex-PID-N.undo": the process number, and
// whether it is a record; false for any other name.
bool ParseTemporaryName(const std::string& name, unsigned long* pid, bool* record)
{
    const std::string prefix = ".lumivex-";
    if (name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    size_t at = prefix.size();
    const auto digits = [&name, &at]() {
        const size_t start = at;
        while (at < name.size() && name[at] >= '0' && name[at] <= '9') {
            at++;
        }
        return at > start && at - start <= 10;
    };
    if (!digits()) {
        return false;
    }
    *pid = std::strtoul(name.substr(prefix.size(), at - prefix.size()).c_str(), nullptr, 10);
    if (at >= name.size() || name[at++] != '-' || !digits()) {
        return false;
    }
    const std::string suffix = name.substr(at);
    *record = suffix == ".undo";
    return *pid != 0 && (*record || suffix == ".tmp");
}

bool SameFile(const FileStamp& stamp, uint64_t device, uint64_t inode)
{
    return stamp.present && stamp.device == device && stamp.inode == inode;
}

// Puts back what the record `path` in `dir` names.
void UndoFromRecord(const std::string& dir, const std::string& path, Tidied* tidied)
{
    std::string text;
    if (ReadRegularFile(path, kMaxRecordBytes, text) != FileRead::kOk ||
        text.compare(0, sizeof kRecordHeader - 1, kRecordHeader) != 0) {
        return;  // not one of ours to read: removed with the temporaries
    }
    std::vector<std::string> fields;
    for (size_t at = sizeof kRecordHeader - 1, end; (end = text.find('\0', at)) != std::string::npos; at = end + 1) {
        fields.push_back(text.substr(at, end - at));
    }
    for (size_t k = 0; k + 4 <= fields.size(); k += 4) {
        const std::string target = InFolder(dir, fields[k]);
        const std::string kept = InFolder(dir, fields[k + 1]);
        const uint64_t device = std::strtoull(fields[k + 2].c_str(), nullptr, 10);
        const uint64_t inode = std::strtoull(fields[k + 3].c_str(), nullptr, 10);
        const FileStamp now = FileStampOf(target);
        if (!kept.empty()) {
            // Replaced (or moved aside) if the kept file is not what the
            // name holds now; else the kept name is only a second one.
            const FileStamp old = FileStampOf(kept);
            if (old.present && !SameFile(now, old.device, old.inode) && RenameOver(kept, target) == 0) {
                tidied->restored++;
            }
        } else if (SameFile(now, device, inode)) {
            RemoveFileAt(target);  // a name claimed by the set that died
            tidied->removed++;
        }
    }
}

// The name of set[k], to be claimed, was taken meanwhile: the file there is
// kept and replaced as any, and the record (if the set has one, or now
// needs one) is written again to name the kept file; 0 or errno.
int ReplaceTakenName(std::vector<Naming>& set, size_t k, const std::string& folder, bool needsRecord,
                     std::string* record)
{
    Naming& naming = set[k];
    naming.replace = true;
    if (const int code = naming.file->KeepPrevious(naming.path)) {
        return code;
    }
    if (needsRecord || naming.file->KeptAside()) {
        std::string rewritten;
        if (const int code = WriteRecord(set, folder, &rewritten)) {
            return code;
        }
        if (!record->empty()) {
            RemoveFileAt(*record);
        }
        *record = rewritten;
    }
    return naming.file->Replace(naming.path);
}

}  // namespace

int NameTogether(const std::vector<Naming>& files, const std::string& folder, size_t* failed,
                 const std::function<bool(size_t)>& mayReplace)
{
    *failed = 0;
    const EndingSignalsHeld hold;
    std::vector<Naming> set = files;
    bool needsRecord = set.size() > 1;
    for (size_t k = 0; k < set.size(); k++) {
        if (set[k].replace) {
            if (const int code = set[k].file->KeepPrevious(set[k].path)) {
                *failed = k;
                return code;
            }
            needsRecord = needsRecord || set[k].file->KeptAside();
        }
    }
    // Every file's data on the disk before any name changes.
    if (const int code = SyncAll(set, failed)) {
        return code;
    }
    std::string record;
    if (needsRecord) {
        if (const int code = WriteRecord(set, folder, &record)) {
            return code;
        }
    }
    size_t named = 0;
    int code = 0;
    for (; named < set.size(); named++) {
        Naming& naming = set[named];
        if (naming.replace) {
            code = naming.file->Replace(naming.path);
        } else {
            code = naming.file->ClaimName(naming.path);
            if (code == EEXIST && mayReplace(named)) {
                code = ReplaceTakenName(set, named, folder, needsRecord, &record);
            }
        }
        if (code != 0) {
            break;
        }
    }
    if (code != 0) {
        *failed = named;
        while (named-- > 0) {
            set[named].file->Undo();
        }
    }
    // The names as they now stand and the record's removal reach the disk
    // before success is reported: one flush of each folder, since a
    // journaling file system writes a folder's changes in the order made.
    if (!record.empty()) {
        RemoveFileAt(record);
    }
    const int flushed = FlushFolders(set, folder);
    if (code == 0 && flushed != 0) {
        *failed = set.size() - 1;
        return flushed;
    }
    return code;
}

Tidied TidyLeftovers(const std::string& dir)
{
    Tidied tidied;
    const unsigned long self = ThisProcessId();
    std::vector<std::string> records, temporaries;
    std::set<unsigned long> alive;
    for (const std::string& name : FolderNames(dir)) {
        unsigned long pid = 0;
        bool record = false;
        if (!ParseTemporaryName(name, &pid, &record) || pid == self || alive.count(pid) != 0) {
            continue;
        }
        if (std::find(tidied.processes.begin(), tidied.processes.end(), pid) == tidied.processes.end()) {
            if (ProcessIsRunning(pid)) {
                alive.insert(pid);
                continue;
            }
            tidied.processes.push_back(pid);
        }
        (record ? records : temporaries).push_back(InFolder(dir, name));
    }
    // Records first: the old files they name are among the temporaries.
    for (const std::string& record : records) {
        UndoFromRecord(dir, record, &tidied);
        RemoveFileAt(record);
    }
    for (const std::string& temporary : temporaries) {
        if (FileStampOf(temporary).present) {
            RemoveFileAt(temporary);
            tidied.removed++;
        }
    }
    if (!tidied.processes.empty()) {
        FlushFolder(dir);
    }
    return tidied;
}
