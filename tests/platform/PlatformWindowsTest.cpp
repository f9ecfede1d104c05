// The Windows side of the OS unit, run under Wine: names beyond the ANSI code
// page, files that editors hold open or replace, and what is no disk file.
#include "platform/FileReading.h"
#include "platform/OutputFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace {

std::wstring Wide(const std::string& utf8)
{
    std::wstring wide(utf8.size(), L'\0');
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0],
                                      static_cast<int>(wide.size()));
    wide.resize(static_cast<size_t>(n > 0 ? n : 0));
    return wide;
}

// A handle as an editor holds it, closed with the object.
class Held {
public:
    Held(const std::string& path, DWORD access, DWORD share, DWORD disposition)
        : h_(CreateFileW(Wide(path).c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~Held()
    {
        if (Ok()) {
            CloseHandle(h_);
        }
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    bool Ok() const { return h_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return h_; }
    bool Write(const std::string& bytes)
    {
        DWORD done = 0;
        return WriteFile(h_, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) && done == bytes.size();
    }

private:
    HANDLE h_;
};

const DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
const uint64_t kBound = 1 << 20;

TEST(PlatformWindows, NamesWithSpacesAndCharactersBeyondTheCodePageAreReadAndStampedByteForByte)
{
    TempDir dir(" \xCE\xBB \xE5\x9B\xB3");                     // " λ 図"
    const std::string bytes("one\r\ntwo\n\0three\x1a", 16);   // CR LF, NUL and ^Z stay as they are
    const std::string path = dir.Write("Lumivex \xC3\xB8 \xE5\x9B\xB3.glsl", bytes);
    std::string content;
    EXPECT_EQ(ReadRegularFile(path, kBound, content), FileRead::kOk);
    EXPECT_EQ(content, bytes);
    const FileStamp stamp = FileStampOf(path);
    EXPECT_TRUE(stamp.present);
    EXPECT_TRUE(stamp.regular);
    EXPECT_EQ(stamp.size, static_cast<int64_t>(bytes.size()));
    EXPECT_NE(stamp.inode, 0u);
}

TEST(PlatformWindows, AFileAnEditorHoldsOpenIsReadAndEachWriteChangesTheStamp)
{
    TempDir dir;
    const std::string path = dir.Path() + "/held.glsl";
    Held editor(path, GENERIC_WRITE, kShareAll, CREATE_NEW);
    ASSERT_TRUE(editor.Ok());
    ASSERT_TRUE(editor.Write("first"));
    const FileStamp first = FileStampOf(path);
    std::string content;
    EXPECT_EQ(ReadRegularFile(path, kBound, content), FileRead::kOk);
    EXPECT_EQ(content, "first");

    // Written again through the same handle, not closed: the stamp comes
    // from the open file, not from a folder entry that may lag.
    ASSERT_TRUE(editor.Write(" second"));
    const FileStamp second = FileStampOf(path);
    EXPECT_NE(second, first);
    EXPECT_EQ(second.size, 12);
    EXPECT_EQ(ReadRegularFile(path, kBound, content), FileRead::kOk);
    EXPECT_EQ(content, "first second");
}

TEST(PlatformWindows, AFileHeldWithoutSharingIsBusyNotGone)
{
    TempDir dir;
    const std::string path = dir.Write("locked.glsl", "locked");
    Held editor(path, GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING);
    ASSERT_TRUE(editor.Ok());
    std::string content;
    EXPECT_EQ(ReadRegularFile(path, kBound, content), FileRead::kBusy);
    EXPECT_EQ(content, "");
    const FileStamp stamp = FileStampOf(path);
    EXPECT_TRUE(stamp.present) << "looking at its attributes needs no share";
    EXPECT_TRUE(stamp.regular);
}

// An editor's save through a temporary file: a new file takes the name,
// with MoveFileExW over it or with ReplaceFileW. The stamp must change even
// when size and modification time are the same as before.
TEST(PlatformWindows, AFileReplacedThroughATemporaryHasANewStamp)
{
    TempDir dir;
    for (const bool replaceFile : {false, true}) {
        SCOPED_TRACE(replaceFile ? "ReplaceFileW" : "MoveFileExW");
        const std::string path = dir.Write("saved.glsl", "aaaa");
        const std::string temp = dir.Write("saved.glsl.tmp", "bbbb");
        const FileStamp before = FileStampOf(path);
        {
            // The new file gets the old one's modification time.
            const Held old(path, FILE_READ_ATTRIBUTES, kShareAll, OPEN_EXISTING);
            const Held fresh(temp, FILE_WRITE_ATTRIBUTES, kShareAll, OPEN_EXISTING);
            FILETIME written;
            ASSERT_TRUE(GetFileTime(old.Get(), nullptr, nullptr, &written));
            ASSERT_TRUE(SetFileTime(fresh.Get(), nullptr, nullptr, &written));
        }
        const std::wstring wpath = Wide(path), wtemp = Wide(temp);
        ASSERT_TRUE(replaceFile ? ReplaceFileW(wpath.c_str(), wtemp.c_str(), nullptr, 0, nullptr, nullptr) != 0
                                : MoveFileExW(wtemp.c_str(), wpath.c_str(), MOVEFILE_REPLACE_EXISTING) != 0);
        const FileStamp after = FileStampOf(path);
        EXPECT_NE(after, before);
        std::string content;
        EXPECT_EQ(ReadRegularFile(path, kBound, content), FileRead::kOk);
        EXPECT_EQ(content, "bbbb");
    }
}

TEST(PlatformWindows, DevicesAndFoldersAreNoRegularFile)
{
    TempDir dir;
    for (const std::string& path : {std::string("NUL"), std::string("CONIN$"), dir.Path()}) {
        SCOPED_TRACE(path);
        std::string content;
        EXPECT_EQ(ReadRegularFile(path, kBound, content), FileRead::kCannotOpen);
        EXPECT_FALSE(FileStampOf(path).regular);
    }
    EXPECT_EQ(FileStampOf(dir.Path() + "/missing.glsl"), FileStamp());
}

// The Writing section as Windows takes it, in a folder beyond the ANSI code
// page: a new name claimed only where there is none, written in binary, a
// replacement in one move that Undo takes back (through the hard link kept
// of the old file), a folder in the way named as such, the target's kind and
// identity as the Reading section sees it, and no temporary left.
TEST(PlatformWindows, APendingFileClaimsReplacesAndUndoes)
{
    TempDir dir(" \xCE\xBB");
    const std::string target = dir.Write("picture \xE5\x9B\xB3.png", "old");
    const std::string folder = dir.Path() + "/folder";
    ASSERT_TRUE(CreateDirectoryW(Wide(folder).c_str(), nullptr));

    const WriteTarget regular = InspectWriteTarget(target);
    EXPECT_EQ(regular.kind, TargetKind::Regular);
    EXPECT_EQ(regular.mode & 0200, 0200u);
    const FileStamp stamp = FileStampOf(target);
    EXPECT_EQ(regular.device, stamp.device);
    EXPECT_EQ(regular.inode, stamp.inode);
    EXPECT_EQ(InspectWriteTarget(folder).kind, TargetKind::Directory);
    EXPECT_EQ(InspectWriteTarget(dir.Path() + "/missing").kind, TargetKind::Absent);
    EXPECT_EQ(InspectWriteTarget("NUL").kind, TargetKind::Device);
    {
        PendingFile file;
        ASSERT_EQ(file.Create(dir.Path()), 0);
        std::fputs("new\n", file.Stream());
        ASSERT_EQ(file.Finish(), 0);
        EXPECT_EQ(file.ClaimName(target), EEXIST);
        EXPECT_EQ(file.Replace(folder), EISDIR);
        ASSERT_EQ(file.KeepPrevious(target), 0);
        ASSERT_EQ(file.Replace(target), 0);
        EXPECT_EQ(ReadFile(target), "new\n") << "no CR added";
        file.Undo();
        EXPECT_EQ(ReadFile(target), "old");
    }
    {
        PendingFile file;
        ASSERT_EQ(file.Create(dir.Path()), 0);
        std::fputs("claimed", file.Stream());
        ASSERT_EQ(file.Finish(), 0);
        ASSERT_EQ(file.ClaimName(dir.Path() + "/new \xE5\x9B\xB3.png"), 0);
    }
    EXPECT_EQ(ReadFile(dir.Path() + "/new \xE5\x9B\xB3.png"), "claimed");
    EXPECT_EQ(FolderEntries(dir.Path()),
              (std::set<std::string>{"folder", "new \xE5\x9B\xB3.png", "picture \xE5\x9B\xB3.png"}));
}

// A symbolic link is followed to the file it names, so that the writer
// replaces that file and the link stays. Windows only, not Wine: Wine's
// links give the link's own name and stamp, or none at all, from one run to
// the next; and skipped where Windows refuses an unprivileged link.
TEST(PlatformWindows, ALinkIsFollowedToItsFile)
{
    if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr) {
        GTEST_SKIP() << "Wine's symbolic links are not Windows'";
    }
    TempDir dir(" \xCE\xBB");
    const std::string linked = dir.Write("linked \xE5\x9B\xB3.obj", "old");
    const std::string link = dir.Path() + "/link.obj";
    if (!CreateSymbolicLinkW(Wide(link).c_str(), Wide(linked).c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)) {
        GTEST_SKIP() << "no symbolic links here (error " << GetLastError() << ")";
    }
    const WriteTarget target = InspectWriteTarget(link);
    EXPECT_EQ(target.kind, TargetKind::Regular);
    EXPECT_EQ(target.file.find('\\'), std::string::npos) << target.file;
    EXPECT_EQ(FileStampOf(target.file).inode, FileStampOf(linked).inode) << target.file;
    EXPECT_NE(target.file.find("linked \xE5\x9B\xB3.obj"), std::string::npos) << target.file;
}

}  // namespace
