// The shader source reader and the block registry, without GL.

#include "tests/shaders/ShaderTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;  // "..."s keeps embedded NUL bytes

// Expected diagnostics, compared byte for byte with the captured standard error. The last two stop
// at the opening quote, so a case adds the name, the closing quote with its full stop and line
// feed, and then the trailer.
const std::string load = "GlShaderMgr::LoadShaderSource: ";
const std::string noBegin = load + "File contained no #beginglsl line!\n";
const std::string strayEnd = load + "Unexpected #endglsl encountered.\n";
const std::string nestedBegin = load + "Unexpected #beginglsl while reading source code.\n";
const std::string earlyEof = load + "Unexpected EOF encountered, missing #endglsl.\n";
const std::string badType = "GlShaderMgr::AllocateShdrInfo: Invalid shader type name `";
const std::string duplicate = "GlShaderMgr::AllocateShdrInfo: Duplicated shader code block name `";

// The line trailer, with "{file}" standing for the file's path.
std::string Trailer(int line)
{
    return "     Error on line " + std::to_string(line) + " of {file}.\n";
}

// Puts the path in place of every marker, since a case is written down before its file has a path.
// The text is taken by value, so the shared table of cases keeps its markers for the next run.
std::string WithPath(std::string text, const std::string& path)
{
    const std::string marker = "{file}";
    // The search goes on after the path just inserted. Starting again at the same position would
    // find a marker inside the path itself and never end.
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + path.size())) {
        text.replace(at, marker.size(), path);
    }
    return text;
}

// Line feeds become CR LF; the reader must not see a difference.
std::string ToCrLf(const std::string& text)
{
    std::string out;
    // Only line feeds gain a byte: x, CR, y, LF becomes x, CR, y, CR, LF, so a carriage return
    // within a line stays a lone one.
    for (char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

class ShaderSourceTest : public testing::Test {
protected:
    void SetUp() override
    {
        ClearShaderRegistry();
        // GoogleTest does not run a test's body after a fatal failure in SetUp, so no test goes on
        // to write files without a directory.
        ASSERT_FALSE(dir.Path().empty()) << "no temporary directory";
    }

    TempDir dir;
};

// One input file and all that reading it must give. The expected result is the same whether the
// file's lines end in LF or CR LF.
struct SourceCase {
    const char* what;
    std::string file;
    bool result;
    // Whole standard error output, with markers that WithPath fills in; empty when the read
    // succeeds.
    std::string err;
    // Registry after the read, in file order. A failed read may leave records too: blocks
    // completed before the error stay.
    std::vector<BlockRecord> blocks;
};

// A read that reaches the end of the file reports the line after the last one: the empty file
// gives 1, three lines of commentary give 4, and two lines without a final line feed give 3. A bad
// type, a duplicate or a misplaced directive reports its own line. The case with one block of each
// type shows the type indices: 0 vertexshader, 1 fragmentshader, 2 geometryshader, 3 codeblock.
const std::vector<SourceCase>& SourceCases()
{
    // Literals with a NUL inside need the s suffix; converted from a plain literal, the string
    // would end at the first NUL. Text cut short by the end of the file is still stored, and a
    // last line without a line feed gains one.
    static const std::vector<SourceCase> cases = {
        {"empty file", "", false, noBegin + Trailer(1), {}},
        {"commentary only", "free text\n\n#version 330\n", false, noBegin + Trailer(4), {}},
        {"one block of each type",
         "#beginglsl vertexshader v\nvoid main() {}\n#endglsl\n"
         "#beginglsl fragmentshader f\nf1\n#endglsl\n"
         "#beginglsl geometryshader g\ng1\n#endglsl\n"
         "#beginglsl codeblock c\nc1\n#endglsl\n",
         true, "",
         {{0, "v", "void main() {}\n", 0}, {1, "f", "f1\n", 0}, {2, "g", "g1\n", 0}, {3, "c", "c1\n", 0}}},
        {"unterminated last block of a 10-line file",
         "#beginglsl vertexshader a\nx\n#endglsl\ncomment\n#beginglsl fragmentshader b\n"
         "l6\nl7\n\nl9\nl10\n",
         false, earlyEof + Trailer(11),
         {{0, "a", "x\n", 0}, {1, "b", "l6\nl7\n\nl9\nl10\n", 0}}},
        {"last line without line feed, inside a block", "#beginglsl codeblock a\nlast", false,
         earlyEof + Trailer(3), {{3, "a", "last\n", 0}}},
        {"end directive without line feed", "#beginglsl codeblock a\nx\n#endglsl", true, "",
         {{3, "a", "x\n", 0}}},
        {"type glued to the directive is ignored",
         "#beginglslvertexshader fragmentshader blk\nbody\n#endglsl\n", true, "",
         {{1, "blk", "body\n", 0}}},
        {"end directive followed by more", "#beginglsl codeblock a\nx\n#endglsl; and words\n", true, "",
         {{3, "a", "x\n", 0}}},
        {"blanks, tabs, mixed-case type, words after the name",
         "  \t#beginglsl \t VertexShader\t\tmyName extra words\nbody\n\t #endglsl\n", true, "",
         {{0, "myName", "body\n", 0}}},
        {"capitalised directives are text inside a block and ignored outside",
         "#BEGINGLSL vertexshader x\n#beginglsl codeblock c\n#BeginGlsl vertexshader y\n#ENDGLSL\n#endglsl\n"
         "#ENDGLSL\n",
         true, "", {{3, "c", "#BeginGlsl vertexshader y\n#ENDGLSL\n", 0}}},
        {"a directive must be the line's first token",
         "x #beginglsl codeblock a\n#beginglsl codeblock b\ny #endglsl\n#endglsl\n", true, "",
         {{3, "b", "y #endglsl\n", 0}}},
        {"block text kept whole: blank lines, indentation; an empty block has empty text",
         "#beginglsl codeblock a\n\n  indented\t \n\n#endglsl\n#beginglsl codeblock e\n#endglsl\n", true, "",
         {{3, "a", "\n  indented\t \n\n", 0}, {3, "e", "", 0}}},
        {"a byte-order mark hides a directive on the first line",
         "\xEF\xBB\xBF#beginglsl vertexshader a\nx\n#endglsl\n", false, strayEnd + Trailer(3), {}},
        {"end directive outside a block", "#beginglsl codeblock a\n#endglsl\n\n#endglsl\n", false,
         strayEnd + Trailer(4), {{3, "a", "", 0}}},
        {"begin directive inside a block; nothing after it is read",
         "#beginglsl codeblock a\nx\n#beginglsl codeblock b\ny\n#endglsl\n#beginglsl codeblock c\n#endglsl\n",
         false, nestedBegin + Trailer(3), {{3, "a", "x\n", 0}}},
        {"invalid type reported lower-cased; the type is checked before the name",
         "#beginglsl codeblock a\n#endglsl\n#beginglsl VertexShaderX a\n#endglsl\n", false,
         badType + "vertexshaderx'.\n" + Trailer(3), {{3, "a", "", 0}}},
        {"missing type", "#beginglsl\n#endglsl\n", false, badType + "'.\n" + Trailer(1), {}},
        {"type names must match whole", "#beginglsl vertex a\n", false, badType + "vertex'.\n" + Trailer(1), {}},
        {"empty block name registers; a second one is a duplicate",
         "#beginglsl vertexshader\nv\n#endglsl\n#beginglsl fragmentshader\n#endglsl\n", false,
         duplicate + "'.\n" + Trailer(4), {{0, "", "v\n", 0}}},
        {"duplicate leaves the first record untouched",
         "#beginglsl codeblock a\nfirst\n#endglsl\n#beginglsl vertexshader a\nsecond\n#endglsl\n", false,
         duplicate + "a'.\n" + Trailer(4), {{3, "a", "first\n", 0}}},
        {"names differing in case are different names",
         "#beginglsl codeblock Alpha\n#endglsl\n#beginglsl codeblock alpha\n#endglsl\n", true, "",
         {{3, "Alpha", "", 0}, {3, "alpha", "", 0}}},
        {"NUL bytes in names and text are kept; names differing after a NUL are distinct",
         "#beginglsl codeblock a\0b\nx\0y\n#endglsl\n#beginglsl codeblock a\0c\n#endglsl\n"
         "#beginglsl codeblock a\0b\n"s,
         false, duplicate + "a\0b'.\n"s + Trailer(6),
         {{3, "a\0b"s, "x\0y\n"s, 0}, {3, "a\0c"s, "", 0}}},
        {"a carriage return not before a line feed is text",
         "#beginglsl codeblock a\nx\ry\n#endglsl\n", true, "", {{3, "a", "x\ry\n", 0}}},
    };
    return cases;
}

TEST_F(ShaderSourceTest, EachFileGivesItsDiagnosticsAndRegistryWithLfAndCrLfAlike)
{
    for (const SourceCase& c : SourceCases()) {
        // The CR LF pass compares with the same records, whose text holds plain line feeds, so the
        // reader has to drop the CR of each pair.
        for (const bool crlf : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (crlf ? " (CR LF)" : " (LF)"));
            // SetUp runs once for the whole test, not once per case. Without this call, names such
            // as a, which many cases use, would be reported as duplicates from the second pass on.
            ClearShaderRegistry();
            const std::string path = dir.Write("case.glsl", crlf ? ToCrLf(c.file) : c.file);
            const LoadOutcome outcome = LoadCapturing(path);
            EXPECT_EQ(outcome.result, c.result);
            EXPECT_EQ(outcome.err, WithPath(c.err, path));
            EXPECT_EQ(RegistryRecords(), c.blocks);
        }
    }
}

// Why a read failed, in one line for the panel and the banner: in editor
// form where the error has a line.
TEST_F(ShaderSourceTest, AFailedReadLeavesItsErrorInEditorForm)
{
    // An error with a line drops the function's name and becomes path, line and message. The
    // failed open has no line and keeps the text of its diagnostic, without the line feed. The
    // clean read comes after three failures, so its empty string also shows that no earlier error
    // lingers.
    const struct {
        const char* what;
        const char* file;  // null: no file
        const char* error;
    } cases[] = {
        {"a stray end directive", "#beginglsl codeblock a\n#endglsl\n\n#endglsl\n",
         "{file}:4: error: Unexpected #endglsl encountered."},
        {"an invalid type", "#beginglsl VertexShaderX a\n", "{file}:1: error: Invalid shader type name `vertexshaderx'."},
        {"no file", nullptr, "GlShaderMgr::LoadShaderSource: Failed to open shader source file {file}."},
        {"a clean read", "#beginglsl codeblock a\n#endglsl\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearShaderRegistry();
        const std::string path = c.file != nullptr ? dir.Write("case.glsl", c.file) : dir.Path() + "/absent.glsl";
        // The outcome is not needed here; capturing keeps the expected diagnostics out of the
        // test's own output.
        LoadCapturing(path);
        EXPECT_EQ(GlShaderMgr::lastReadError, WithPath(c.error, path));
    }
}

TEST_F(ShaderSourceTest, LoadingTheSameFileTwiceFailsAtItsFirstBlockAndKeepsTheRegistry)
{
    const std::string path =
        dir.Write("twice.glsl", "commentary\n#beginglsl vertexshader v\nbody\n#endglsl\n");
    ASSERT_TRUE(LoadCapturing(path).result);
    // Taken between the two loads, so the comparison at the end shows that the refused load
    // neither added a record nor changed one.
    const std::vector<BlockRecord> before = RegistryRecords();

    const LoadOutcome again = LoadCapturing(path);
    EXPECT_FALSE(again.result);
    EXPECT_EQ(again.err, duplicate + "v'.\n" + WithPath(Trailer(2), path));
    EXPECT_EQ(RegistryRecords(), before);
}

TEST_F(ShaderSourceTest, RegistryAccumulatesOverFilesAndNeedsANewBlockFromEach)
{
    const std::string first = dir.Write("first.glsl", "#beginglsl vertexshader v\n#endglsl\n");
    // CR LF endings and an empty line before the directive test the line count below: each pair
    // must count as one line end.
    const std::string second =
        dir.Write("second.glsl", "commentary\r\n\r\n#beginglsl fragmentshader f\r\n#endglsl\r\n");
    const std::string none = dir.Write("none.glsl", "nothing here\n");
    ASSERT_TRUE(LoadCapturing(first).result);
    const LoadOutcome outcome = LoadCapturing(second);
    EXPECT_TRUE(outcome.result);
    EXPECT_EQ(outcome.err, "");

    // Earlier calls' blocks do not count for a file that holds none.
    const LoadOutcome empty = LoadCapturing(none);
    EXPECT_FALSE(empty.result);
    EXPECT_EQ(empty.err, noBegin + WithPath(Trailer(2), none));
    EXPECT_EQ(RegistryRecords(), (std::vector<BlockRecord>{{0, "v", "", 0}, {1, "f", "", 0}}));
    // Each block knows its file and the file line its text starts on.
    const auto& list = GlShaderMgr::shdrInfoList;
    EXPECT_EQ(list[0].fileName, first);
    EXPECT_EQ(list[0].firstLine, 2u);
    EXPECT_EQ(list[1].fileName, second);
    EXPECT_EQ(list[1].firstLine, 4u);
}

TEST_F(ShaderSourceTest, AllocateLowerCasesTheTypeInPlaceAndKeepsTheNameAsGiven)
{
    // A variable, not a literal, because the call changes its argument; the test reads it back
    // afterwards.
    std::string type = "GeometryShader";
    testing::internal::CaptureStderr();
    EXPECT_TRUE(GlShaderMgr::AllocateShdrInfo(type, "MixedCase"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(type, "geometryshader");

    std::string wrong = "FRAG\xC3\x89";  // only ASCII letters change case
    testing::internal::CaptureStderr();
    EXPECT_FALSE(GlShaderMgr::AllocateShdrInfo(wrong, "other"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), badType + "frag\xC3\x89'.\n");
    // The type is lower-cased even when it is then refused, and the two bytes beyond ASCII stay as
    // they were.
    EXPECT_EQ(wrong, "frag\xC3\x89");
    // The refused call left no record behind.
    EXPECT_EQ(RegistryRecords(), (std::vector<BlockRecord>{{2, "MixedCase", "", 0}}));
}

TEST_F(ShaderSourceTest, FindMatchesWholeNamesByteForByte)
{
    // Names that differ only in case, one that is a prefix of another, and the empty name. They
    // are registered in this order, so each one's position here is its index in the list below.
    for (const char* name : {"abc", "", "ABC", "abcd"}) {
        std::string type = "codeblock";
        testing::internal::CaptureStderr();
        ASSERT_TRUE(GlShaderMgr::AllocateShdrInfo(type, name));
        testing::internal::GetCapturedStderr();
    }
    const auto& list = GlShaderMgr::shdrInfoList;
    EXPECT_EQ(GlShaderMgr::FindShdrInfo("abc"), &list[0]);
    EXPECT_EQ(GlShaderMgr::FindShdrInfo(""), &list[1]);
    EXPECT_EQ(GlShaderMgr::FindShdrInfo("ABC"), &list[2]);
    EXPECT_EQ(GlShaderMgr::FindShdrInfo("abcd"), &list[3]);
    EXPECT_EQ(GlShaderMgr::FindShdrInfo("ab"), nullptr);
    EXPECT_EQ(GlShaderMgr::FindShdrInfo("Abc"), nullptr);
    // The s suffix makes this a name of four bytes, the last a NUL. A lookup that compared C
    // strings would take it for abc.
    EXPECT_EQ(GlShaderMgr::FindShdrInfo("abc\0"s), nullptr);
}

TEST_F(ShaderSourceTest, FindFollowsEveryChangeOfTheRegistry)
{
    const std::string path = dir.Write("a.glsl", "#beginglsl codeblock a\n#endglsl\n");
    auto& list = GlShaderMgr::shdrInfoList;
    ASSERT_TRUE(LoadCapturing(path).result);
    ASSERT_EQ(GlShaderMgr::FindShdrInfo("a"), &list[0]);

    // Reset, emptied, refilled by hand to the same size: the record now
    // there is found and the one gone is not, whichever is looked up first.
    GlShaderMgr::ResetRegistry();  // nothing compiled: no GL call, no context needed
    EXPECT_EQ(GlShaderMgr::FindShdrInfo("a"), nullptr);
    // Written straight into the list, past AllocateShdrInfo, so a lookup cannot rely on being told
    // of each new record.
    list.push_back(ShdrInfo{3, "b", "", 0});
    EXPECT_EQ(GlShaderMgr::FindShdrInfo("b"), &list[0]);
    list.clear();
    // The list again holds one record at index 0, as it did with b. A lookup that remembered only
    // the size or the position would still answer for b.
    list.push_back(ShdrInfo{3, "c", "", 0});
    EXPECT_EQ(GlShaderMgr::FindShdrInfo("c"), &list[0]);
    EXPECT_EQ(GlShaderMgr::FindShdrInfo("b"), nullptr);
    list.clear();
    EXPECT_EQ(GlShaderMgr::FindShdrInfo("c"), nullptr);

    // The file loads again after a reset, without a duplicate.
    ASSERT_TRUE(LoadCapturing(path).result);
    GlShaderMgr::ResetRegistry();
    // Without the reset in between, this load would fail at the block's directive, as in the test
    // that loads one file twice.
    const LoadOutcome again = LoadCapturing(path);
    EXPECT_TRUE(again.result);
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(GlShaderMgr::FindShdrInfo("a"), &list[0]);
}

}  // namespace
