// The shader source reader on large and odd input: huge files, huge lines,
// binary bytes, and paths that name no readable file.

#include "tests/shaders/ShaderTestSupport.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>

namespace {

const std::string openFailure = "GlShaderMgr::LoadShaderSource: Failed to open shader source file ";

// Generous: the sizes here read in well under a second; a reader that is
// quadratic in lines or blocks takes minutes.
const double maxSeconds = 30.0;

class ShaderSourceLargeInputTest : public testing::Test {
protected:
    void SetUp() override
    {
        ClearShaderRegistry();
        ASSERT_FALSE(dir.Path().empty()) << "no temporary directory";
    }

    // Loads and times the file.
    LoadOutcome TimedLoad(const std::string& path, double& seconds)
    {
        const auto start = std::chrono::steady_clock::now();
        LoadOutcome outcome = LoadCapturing(path);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return outcome;
    }

    TempDir dir;
};

TEST_F(ShaderSourceLargeInputTest, HundredMegabyteFileOfManyBlocksReadsWhole)
{
    std::string body;
    for (int i = 0; body.size() < 4000; ++i) {
        body += "    vec4 v" + std::to_string(i) + " = modelviewMatrix * vec4(position, 1.0);\n";
    }
    const size_t target = 100u << 20;
    std::string file;
    file.reserve(target + body.size() + 100);
    size_t blocks = 0;
    while (file.size() < target) {
        file += "#beginglsl codeblock block" + std::to_string(blocks++) + "\n";
        file += body;
        file += "#endglsl\n";
    }
    const std::string path = dir.Write("large.glsl", file);
    file = std::string();

    double seconds = 0;
    const LoadOutcome outcome = TimedLoad(path, seconds);
    unlink(path.c_str());
    EXPECT_TRUE(outcome.result);
    EXPECT_EQ(outcome.err, "");
    ASSERT_EQ(GlShaderMgr::shdrInfoList.size(), blocks);
    EXPECT_EQ(GlShaderMgr::shdrInfoList.front().source, body);
    EXPECT_EQ(GlShaderMgr::shdrInfoList.back().name, "block" + std::to_string(blocks - 1));
    EXPECT_EQ(GlShaderMgr::shdrInfoList.back().source, body);
    EXPECT_LT(seconds, maxSeconds);
}

TEST_F(ShaderSourceLargeInputTest, FileOfDirectivesOnlyRegistersEveryEmptyBlockInLinearTime)
{
    const size_t blocks = 300000;
    std::string file;
    for (size_t i = 0; i < blocks; ++i) {
        file += "#beginglsl vertexshader n" + std::to_string(i) + "\n#endglsl\n";
    }
    // The last one repeats the first name: found only by a complete lookup.
    file += "#beginglsl vertexshader n0\n";
    const std::string path = dir.Write("directives.glsl", file);

    double seconds = 0;
    const LoadOutcome outcome = TimedLoad(path, seconds);
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.err, "GlShaderMgr::AllocateShdrInfo: Duplicated shader code block name `n0'.\n"
                           "     Error on line " + std::to_string(2 * blocks + 1) + " of " + path + ".\n");
    ASSERT_EQ(GlShaderMgr::shdrInfoList.size(), blocks);
    for (const ShdrInfo& info : GlShaderMgr::shdrInfoList) {
        ASSERT_EQ(info.source, "") << info.name;
    }
    EXPECT_LT(seconds, maxSeconds);
}

TEST_F(ShaderSourceLargeInputTest, TenMegabyteLinesAreReadWhole)
{
    const std::string longLine(10u << 20, 'x');
    struct Case {
        const char* what;
        std::string file;
        bool result;
        std::string err;           // after the path is appended to a trailer
        std::string blockName;     // of the one block expected, if any
        std::string blockSource;
    };
    const Case cases[] = {
        {"inside a block", "#beginglsl codeblock big\n" + longLine + "\n#endglsl\n", true, "", "big",
         longLine + "\n"},
        {"the whole file, no line feed", longLine, false,
         "GlShaderMgr::LoadShaderSource: File contained no #beginglsl line!\n     Error on line 2 of ", "", ""},
        {"a directive token that goes on for 10 MB",
         "#beginglsl" + longLine + " VertexShader glued\nx\n#endglsl\n", true, "", "glued", "x\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearShaderRegistry();
        const std::string path = dir.Write("long.glsl", c.file);
        double seconds = 0;
        const LoadOutcome outcome = TimedLoad(path, seconds);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.err, c.err.empty() ? "" : c.err + path + ".\n");
        if (c.blockName.empty()) {
            EXPECT_TRUE(GlShaderMgr::shdrInfoList.empty());
        } else {
            ASSERT_EQ(GlShaderMgr::shdrInfoList.size(), 1u);
            EXPECT_EQ(GlShaderMgr::shdrInfoList[0].name, c.blockName);
            EXPECT_TRUE(GlShaderMgr::shdrInfoList[0].source == c.blockSource);
        }
        EXPECT_LT(seconds, maxSeconds);
    }
}

TEST_F(ShaderSourceLargeInputTest, BinaryBytesInsideABlockAreStoredExactly)
{
    // Every byte value but the line feed, NULs and lone carriage returns
    // included; each line ends in a byte other than CR so it stays text.
    std::mt19937 random(7);
    std::string text;
    for (int line = 0; line < 2000; ++line) {
        const int length = static_cast<int>(random() % 200);
        for (int i = 0; i < length; ++i) {
            char c = static_cast<char>(random() % 256);
            text += c == '\n' ? '\0' : c;
        }
        text += "|\n";
    }
    const std::string path = dir.Write("binary.glsl", "#beginglsl codeblock bin\n" + text + "#endglsl\n");
    const LoadOutcome outcome = LoadCapturing(path);
    // A line that happens to start (after blanks) with a directive would end
    // the block early; the seed gives none, which the result confirms.
    EXPECT_TRUE(outcome.result);
    EXPECT_EQ(outcome.err, "");
    ASSERT_EQ(GlShaderMgr::shdrInfoList.size(), 1u);
    EXPECT_TRUE(GlShaderMgr::shdrInfoList[0].source == text);
}

TEST_F(ShaderSourceLargeInputTest, CrLfSplitAtAnyOffsetStillEndsTheLine)
{
    // Runs of empty CR LF lines put a CR LF pair across every even offset,
    // and after the one-byte line across every odd one, so whatever size the
    // reader reads in, some pair is split between two reads.
    const size_t run = 1u << 20;
    std::string file = "#beginglsl codeblock a\r\n";
    std::string expected;
    for (size_t i = 0; i < run; ++i) {
        file += "\r\n";
    }
    file += "x\r\n";
    for (size_t i = 0; i < run; ++i) {
        file += "\r\n";
    }
    file += "#endglsl\r\n";
    expected = std::string(run, '\n') + "x\n" + std::string(run, '\n');

    const LoadOutcome outcome = LoadCapturing(dir.Write("split.glsl", file));
    EXPECT_TRUE(outcome.result);
    EXPECT_EQ(outcome.err, "");
    ASSERT_EQ(GlShaderMgr::shdrInfoList.size(), 1u);
    EXPECT_TRUE(GlShaderMgr::shdrInfoList[0].source == expected);
}

TEST_F(ShaderSourceLargeInputTest, PathsThatNameNoReadableFileReportTheOpenFailure)
{
    const std::string missing = dir.Path() + "/no-such-file.glsl";
    const std::string cases[] = {missing, dir.Path(), "/"};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        const LoadOutcome outcome = LoadCapturing(path);
        EXPECT_FALSE(outcome.result);
        EXPECT_EQ(outcome.err, openFailure + path + ".\n");
        EXPECT_TRUE(GlShaderMgr::shdrInfoList.empty());
    }

    testing::internal::CaptureStderr();
    EXPECT_FALSE(GlShaderMgr::LoadShaderSource(nullptr));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), openFailure + ".\n");
}

TEST_F(ShaderSourceLargeInputTest, AnythingButARegularFileIsRefusedAsUnopenableWithoutBlocking)
{
    const std::string fifo = dir.Path() + "/fifo.glsl";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string zeroLink = dir.Path() + "/zero.glsl";
    ASSERT_EQ(symlink("/dev/zero", zeroLink.c_str()), 0);
    const std::string socketPath = dir.Path() + "/socket.glsl";
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);

    // A FIFO without a writer would block an ordinary open for good: a
    // reader that still does so ends this process instead of the test hanging.
    alarm(20);
    for (const std::string& path : {fifo, zeroLink, socketPath, std::string("/dev/null")}) {
        SCOPED_TRACE(path);
        const LoadOutcome outcome = LoadCapturing(path);
        EXPECT_FALSE(outcome.result);
        EXPECT_EQ(outcome.err, openFailure + path + ".\n");
        EXPECT_TRUE(GlShaderMgr::shdrInfoList.empty());
    }
    alarm(0);
    close(listener);
}

TEST_F(ShaderSourceLargeInputTest, FileBeyond256MiBIsRefusedBeforeItIsRead)
{
    ASSERT_TRUE(LoadCapturing(dir.Write("a.glsl", "#beginglsl codeblock a\nx\n#endglsl\n")).result);
    // Sparse: as large as they say, without taking the space. Read, the 16 GB
    // one would take a minute and all the memory there is.
    const std::string path = dir.Write("huge.glsl", "#beginglsl codeblock huge\n#endglsl\n");
    for (const off_t size : {(off_t(256) << 20) + 1, off_t(16) << 30}) {
        SCOPED_TRACE(size);
        ASSERT_EQ(truncate(path.c_str(), size), 0);
        const LoadOutcome outcome = LoadCapturing(path);
        EXPECT_FALSE(outcome.result);
        EXPECT_EQ(outcome.err, "GlShaderMgr::LoadShaderSource: Shader source file " + path +
                                   " is larger than 256 MiB, the most that is read.\n");
        EXPECT_EQ(RegistryRecords(), (std::vector<BlockRecord>{{3, "a", "x\n", 0}}));
    }
}

TEST_F(ShaderSourceLargeInputTest, FileThatGivesMoreThanItsSizeSaysIsCutOffAtTheBound)
{
    // A regular file of size 0 that reads on for hundreds of gigabytes: one
    // entry for every page of the address space.
    const std::string path = "/proc/self/pagemap";
    const LoadOutcome outcome = LoadCapturing(path);
    EXPECT_FALSE(outcome.result);
    const std::string message =
        "GlShaderMgr::LoadShaderSource: Shader source file " + path + " is larger than 256 MiB, the most that is read.\n";
    EXPECT_EQ(outcome.err.substr(0, message.size()), message);
    EXPECT_NE(outcome.err.find("     Error on line "), std::string::npos) << outcome.err;
    EXPECT_TRUE(GlShaderMgr::shdrInfoList.empty());
}

TEST_F(ShaderSourceLargeInputTest, FailedOpenLeavesEarlierBlocksInPlace)
{
    ASSERT_TRUE(LoadCapturing(dir.Write("a.glsl", "#beginglsl codeblock a\nx\n#endglsl\n")).result);
    EXPECT_FALSE(LoadCapturing(dir.Path()).result);
    EXPECT_EQ(RegistryRecords(), (std::vector<BlockRecord>{{3, "a", "x\n", 0}}));
}

TEST_F(ShaderSourceLargeInputTest, FileThatOpensButCannotBeReadIsNoEmptyFile)
{
    // Opening succeeds, and the first read fails (nothing is mapped at
    // address 0), unlike a file that is merely empty.
    const std::string path = "/proc/self/mem";
    const LoadOutcome outcome = LoadCapturing(path);
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.err, "GlShaderMgr::LoadShaderSource: Failed to read shader source file " + path +
                               ".\n     Error on line 1 of " + path + ".\n");
}

TEST_F(ShaderSourceLargeInputTest, FileWithoutReadPermissionCannotBeOpened)
{
    if (geteuid() == 0) {
        GTEST_SKIP() << "running as root, which reads files regardless of their permissions";
    }
    const std::string path = dir.Write("locked.glsl", "#beginglsl codeblock a\n#endglsl\n");
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    const LoadOutcome outcome = LoadCapturing(path);
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.err, openFailure + path + ".\n");
}

}  // namespace
