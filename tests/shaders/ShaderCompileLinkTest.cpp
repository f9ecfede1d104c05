// Compiling blocks and linking programs on the real driver.

#include "tests/shaders/ShaderTestSupport.h"
#include "tests/support/GlTestContext.h"

#include <GL/glew.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Checks compiling and linking through GlShaderMgr on a live GL context, with the driver asked
// directly wherever its own log or verdict decides the result. SetUp writes this text to a
// temporary file and loads it, so the block names here are the ones the tests pass to
// CompileShader. The resulting shaders go on to LinkShaders, and programs that link are recorded
// in linkedPrograms. Messages are compared whole, and counts of live objects around a call show
// whether it left anything behind. Position matters: a line added above the block named broken
// changes the line number its test expects.
const char* const shaderFile =
    "#beginglsl vertexshader vertex\n"
    "#version 330 core\n"
    "layout (location = 0) in vec3 position;\n"
    "void main() { gl_Position = vec4(position, 1.0); }\n"
    "#endglsl\n"
    "#beginglsl vertexshader vertex2\n"
    "#version 330 core\n"
    "void main() { gl_Position = vec4(0.0); }\n"
    "#endglsl\n"
    "#beginglsl fragmentshader fragment\n"
    "#version 330 core\n"
    "out vec4 color;\n"
    "void main() { color = vec4(1.0); }\n"
    "#endglsl\n"
    "#beginglsl geometryshader geometry\n"
    "#version 330 core\n"
    "layout (triangles) in;\n"
    "layout (points, max_vertices = 1) out;\n"
    "void main() { gl_Position = gl_in[0].gl_Position; EmitVertex(); }\n"
    "#endglsl\n"
    "#beginglsl fragmentshader fragmentWithoutMain\n"
    "#version 330 core\n"
    "float unused() { return 1.0; }\n"
    "#endglsl\n"
    "#beginglsl vertexshader broken\n"
    "#version 330 core\n"
    "void main() { gl_Position = undeclared; }\n"
    "#endglsl\n"
    "#beginglsl codeblock library\n"
    "float helper() { return 1.0; }\n"
    "#endglsl\n"
    "#beginglsl vertexshader empty\n"
    "#endglsl\n";

// What the driver itself says about compiling `source` as `type`.
std::string DriverCompileLog(GLenum type, const std::string& source)
{
    // Works on a shader of its own and deletes it before returning, so neither the registry nor a
    // later count of live objects is affected.
    const GLuint shader = glCreateShader(type);
    const GLchar* text = source.data();
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint size = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &size);
    // The extra byte keeps the buffer non-empty and terminated even when the driver reports a log
    // length of 0, which then comes back as an empty string.
    std::vector<GLchar> log(size + 1, '\0');
    glGetShaderInfoLog(shader, size, nullptr, log.data());
    glDeleteShader(shader);
    return log.data();
}

// Gives every test a freshly loaded registry, plus wrappers that pair each GlShaderMgr call with
// what it wrote to standard error.
class ShaderCompileLinkTest : public GlTest {
protected:
    void SetUp() override
    {
        // A fatal failure inside GlTest::SetUp only leaves that function. The macro makes this one
        // return too, before it goes on without a context.
        ASSERT_NO_FATAL_FAILURE(GlTest::SetUp());
        ClearShaderRegistry();
        ASSERT_FALSE(dir.Path().empty());
        path = dir.Write("test.glsl", shaderFile);
        const LoadOutcome loaded = LoadCapturing(path);
        ASSERT_TRUE(loaded.result) << loaded.err;
    }

    // CompileShader, with what it wrote to standard error.
    GLuint Compile(const char* name, std::string& err)
    {
        // The capture spans just this one call and must be ended before another starts, since
        // googletest allows only one capture of standard error at a time.
        testing::internal::CaptureStderr();
        const GLuint shader = GlShaderMgr::CompileShader(name);
        err = testing::internal::GetCapturedStderr();
        return shader;
    }

    // LinkShaders, with what it wrote to standard error. Taking the vector by value lets callers
    // pass a braced list; an empty one becomes a count of 0.
    GLuint Link(std::vector<GLuint> shaders, std::string& err)
    {
        testing::internal::CaptureStderr();
        const GLuint program = GlShaderMgr::LinkShaders(static_cast<int32_t>(shaders.size()), shaders.data());
        err = testing::internal::GetCapturedStderr();
        return program;
    }

    // For blocks expected to compile: any output or a zero name is recorded as a failure. The
    // checks are not fatal, so a caller may still get 0 back.
    GLuint CompileQuietly(const char* name)
    {
        std::string err;
        const GLuint shader = Compile(name, err);
        EXPECT_EQ(err, "") << name;
        EXPECT_NE(shader, 0u) << name;
        return shader;
    }

    // Lives as long as the fixture, so the file is still there for a test that loads it a second
    // time.
    TempDir dir;
    std::string path;
};

TEST_F(ShaderCompileLinkTest, CompilesEachStageOnceAndHandsOutTheSameShaderAfterwards)
{
    const struct {
        const char* name;
        GLenum type;
    } cases[] = {
        {"vertex", GL_VERTEX_SHADER}, {"fragment", GL_FRAGMENT_SHADER}, {"geometry", GL_GEOMETRY_SHADER}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GLuint shader = CompileQuietly(c.name);
        ASSERT_TRUE(glIsShader(shader));
        GLint type = 0, status = 0;
        glGetShaderiv(shader, GL_SHADER_TYPE, &type);
        glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
        EXPECT_EQ(static_cast<GLenum>(type), c.type);
        EXPECT_EQ(status, GL_TRUE);
        EXPECT_EQ(GlShaderMgr::FindShdrInfo(c.name)->shader, shader);

        // Counted after the first compile, so an unchanged count below means the second request
        // made no new object, besides returning the same name.
        const int before = LiveShadersAndPrograms();
        std::string err;
        EXPECT_EQ(Compile(c.name, err), shader);
        EXPECT_EQ(err, "");
        EXPECT_EQ(LiveShadersAndPrograms(), before);
    }
}

TEST_F(ShaderCompileLinkTest, FailedCompileFramesTheDriversLogAndIsRetriedEveryTime)
{
    // Compiling the same source separately yields the log to expect, so the test doesn't hard-code
    // the driver's wording.
    const std::string log = DriverCompileLog(GL_VERTEX_SHADER, GlShaderMgr::FindShdrInfo("broken")->source);
    ASSERT_NE(log, "") << "the driver gives no log to frame";
    // After the framed log, its one error named by file and line: the
    // block's second line is line 27 of the file.
    const std::string framed = "GlShaderMgr compilation::Shader compilation failed!\n" + log +
                               "\n   Above errors from compiling: broken.\n";
    // The pieces come from a log of the form "0:2(29): error: text". The part between the
    // parentheses, 29, becomes the column, and everything from ": error: " to the line feed is
    // kept, giving "path:27:29: error: text". A driver with another log format stops the test
    // here.
    const size_t why = log.find(": error: ");
    ASSERT_NE(why, std::string::npos) << log;
    const std::string named = path + ":27:" + log.substr(log.find('(') + 1, log.find(')') - log.find('(') - 1) +
                              log.substr(why, log.find('\n') - why) + "\n";
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        const int before = LiveShadersAndPrograms();
        std::string err;
        EXPECT_EQ(Compile("broken", err), 0u);
        // The place is named once, until the registry is reset.
        EXPECT_EQ(err, attempt == 0 ? framed + named : framed);
        // lastFailure holds the named line without its line feed, and does so on the second
        // attempt too, when that line is no longer printed.
        EXPECT_EQ(GlShaderMgr::lastFailure + "\n", named);
        EXPECT_EQ(GlShaderMgr::FindShdrInfo("broken")->shader, 0u);
        // A fresh shader object each time, deleted with its failure.
        EXPECT_EQ(LiveShadersAndPrograms(), before);
    }
}

// Drivers may differ on whether an empty text compiles, so the test first learns the verdict and
// then expects CompileShader to match it.
TEST_F(ShaderCompileLinkTest, EmptyBlockIsCompiledAndItsStatusDecides)
{
    // The driver's verdict on an empty text, asked directly.
    const GLuint own = glCreateShader(GL_VERTEX_SHADER);
    const GLchar* text = "";
    const GLint length = 0;
    glShaderSource(own, 1, &text, &length);
    glCompileShader(own);
    GLint status = 0;
    glGetShaderiv(own, GL_COMPILE_STATUS, &status);
    const std::string log = DriverCompileLog(GL_VERTEX_SHADER, "");
    glDeleteShader(own);

    const int before = LiveShadersAndPrograms();
    std::string err;
    const GLuint shader = Compile("empty", err);
    EXPECT_EQ(LiveShadersAndPrograms(), before + (status != 0 ? 1 : 0));  // a failed shader is deleted
    // Either branch is right, depending on the driver. On failure only the framed log is expected,
    // with no line naming a place in the file as there is for the broken block.
    if (status != 0) {
        EXPECT_NE(shader, 0u);
        EXPECT_EQ(err, "");
    } else {
        EXPECT_EQ(shader, 0u);
        EXPECT_EQ(err, "GlShaderMgr compilation::Shader compilation failed!\n" + log +
                           "\n   Above errors from compiling: empty.\n");
    }
}

TEST_F(ShaderCompileLinkTest, RequestsThatReachNoCompilableBlockMakeNoShader)
{
    // A null name and an empty one share a message, "Vertex" shows that lookup is case-sensitive,
    // and "library" is found but refused because it is a code block.
    const struct {
        const char* name;
        std::string err;
    } cases[] = {
        {nullptr, "GlShaderMgr::CompileShader: Null shader name not permitted.\n"},
        {"", "GlShaderMgr::CompileShader: Null shader name not permitted.\n"},
        {"nosuch", "GlShaderMgr::CompileShader: No shader with name 'nosuch.\n"},
        {"Vertex", "GlShaderMgr::CompileShader: No shader with name 'Vertex.\n"},
        {"library", "GlShaderMgr::CompileShader: Cannot compile code block 'library' by itself!\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name == nullptr ? "(null)" : c.name);
        const int before = LiveShadersAndPrograms();
        std::string err;
        EXPECT_EQ(Compile(c.name, err), 0u);
        EXPECT_EQ(err, c.err);
        EXPECT_EQ(LiveShadersAndPrograms(), before);
    }
    EXPECT_EQ(GlShaderMgr::FindShdrInfo("library")->shader, 0u);
}

TEST_F(ShaderCompileLinkTest, EachSuccessfulLinkAddsOneProgramAndSharesShaders)
{
    const GLuint vertex = CompileQuietly("vertex");
    const GLuint vertex2 = CompileQuietly("vertex2");
    const GLuint fragment = CompileQuietly("fragment");
    const GLuint geometry = CompileQuietly("geometry");

    std::string err;
    const GLuint first = Link({vertex, fragment}, err);
    EXPECT_EQ(err, "");
    ASSERT_NE(first, 0u);
    // The registry was cleared in SetUp, so the list must hold exactly this program. The second
    // link below appends to it in link order.
    EXPECT_EQ(GlShaderMgr::linkedPrograms, std::vector<GLuint>{first});

    // The shared fragment shader is requested again, as the scene does.
    EXPECT_EQ(CompileQuietly("fragment"), fragment);
    const GLuint second = Link({vertex2, geometry, fragment}, err);
    EXPECT_EQ(err, "");
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, first);
    EXPECT_EQ(GlShaderMgr::linkedPrograms, (std::vector<GLuint>{first, second}));

    const struct {
        GLuint program;
        std::vector<GLuint> shaders;
    } expected[] = {{first, {vertex, fragment}}, {second, {vertex2, geometry, fragment}}};
    for (const auto& e : expected) {
        GLint status = 0;
        glGetProgramiv(e.program, GL_LINK_STATUS, &status);
        EXPECT_EQ(status, GL_TRUE);
        // Room for 8 names is ample for the three shaders of the larger program; count tells how
        // many were filled in.
        GLuint attached[8] = {};
        GLsizei count = 0;
        glGetAttachedShaders(e.program, 8, &count, attached);
        std::vector<GLuint> got(attached, attached + count);
        std::vector<GLuint> want = e.shaders;
        // GL promises no order for attached shaders, so both lists are sorted before they are
        // compared.
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
    }
}

TEST_F(ShaderCompileLinkTest, FailedLinkFramesTheDriversLogAndDeletesTheProgramObject)
{
    const GLuint vertex = CompileQuietly("vertex");
    // A missing main is an error only at link time, so this block compiles without a message and
    // the failure is left to the linker.
    const GLuint fragment = CompileQuietly("fragmentWithoutMain");

    // The driver's own log for the same link.
    const GLuint own = glCreateProgram();
    glAttachShader(own, vertex);
    glAttachShader(own, fragment);
    glLinkProgram(own);
    GLint size = 0;
    glGetProgramiv(own, GL_INFO_LOG_LENGTH, &size);
    std::vector<GLchar> log(size + 1, '\0');
    glGetProgramInfoLog(own, size, nullptr, log.data());
    glDeleteProgram(own);

    // Counted once the test's own program is gone, so equality afterwards means the failed link
    // deleted its program and left both shaders alive.
    const int before = LiveShadersAndPrograms();
    std::string err;
    EXPECT_EQ(Link({vertex, fragment}, err), 0u);
    EXPECT_EQ(err, "GlShaderMgr linking: Shader program link failed!\n" + std::string(log.data()) + "\n");
    // Guards the comparison above: with an empty log it would not show that the driver's text is
    // passed on.
    EXPECT_NE(std::string(log.data()), "");
    EXPECT_TRUE(GlShaderMgr::linkedPrograms.empty());
    EXPECT_EQ(LiveShadersAndPrograms(), before);
}

TEST_F(ShaderCompileLinkTest, ShadersUnfitToLinkAreRefusedBeforeAnyProgramExists)
{
    const GLuint vertex = CompileQuietly("vertex");
    const GLuint vertex2 = CompileQuietly("vertex2");
    const GLuint fragment = CompileQuietly("fragment");
    const GLuint deleted = glCreateShader(GL_FRAGMENT_SHADER);
    glDeleteShader(deleted);
    const GLuint uncompiled = glCreateShader(GL_FRAGMENT_SHADER);
    // Shaders and programs share one set of names in GL, so a program's name is a nonzero value
    // that still is no shader.
    const GLuint program = glCreateProgram();

    const std::string invalid = "GlShaderMgr::check_ok_to_link: Shader is not valid or did not compile. \n";
    const std::string sameType = "GlShaderMgr::check_ok_to_link: Cannot link with two shaders of the same type!\n";
    // The shaders are checked in order. In the last case vertex2 repeats the type of vertex before
    // the 0 is reached, so the message is about the type.
    const struct {
        const char* what;
        std::vector<GLuint> shaders;
        std::string err;
    } cases[] = {
        {"name 0", {0}, invalid},
        {"deleted shader", {vertex, deleted}, invalid},
        {"never compiled", {uncompiled, vertex}, invalid},
        {"a program, not a shader", {program}, invalid},
        {"two vertex shaders", {vertex, vertex2}, sameType},
        {"the same shader twice", {fragment, vertex, fragment}, sameType},
        {"the first fault wins", {vertex, vertex2, 0}, sameType},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = LiveShadersAndPrograms();
        std::string err;
        EXPECT_EQ(Link(c.shaders, err), 0u);
        EXPECT_EQ(err, c.err);
        EXPECT_EQ(LiveShadersAndPrograms(), before);
        EXPECT_TRUE(GlShaderMgr::linkedPrograms.empty());

        // Asked directly, the check gives the same message as the link did, so LinkShaders adds
        // nothing of its own to a refusal.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(GlShaderMgr::check_ok_to_link(static_cast<int32_t>(c.shaders.size()), c.shaders.data()));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
    }
    // The counterpart to the refusals: one valid shader of each type passes.
    const GLuint fit[] = {vertex, fragment};
    EXPECT_TRUE(GlShaderMgr::check_ok_to_link(2, fit));
    glDeleteShader(uncompiled);
    glDeleteProgram(program);
}

// Whether a program without shaders links is up to the driver, so the return value, the list of
// programs and the error output must all agree with its answer.
TEST_F(ShaderCompileLinkTest, LinkingNoShadersLeavesTheVerdictToTheDriver)
{
    const GLuint own = glCreateProgram();
    glLinkProgram(own);
    GLint status = 0;
    glGetProgramiv(own, GL_LINK_STATUS, &status);
    glDeleteProgram(own);

    std::string err;
    const GLuint program = Link({}, err);
    EXPECT_EQ(program != 0, status != 0) << err;
    EXPECT_EQ(GlShaderMgr::linkedPrograms.size(), program != 0 ? 1u : 0u);
    EXPECT_EQ(err.empty(), program != 0) << err;
}

TEST_F(ShaderCompileLinkTest, ResetDeletesTheCompiledShadersButLinkedProgramsKeepWorking)
{
    const GLuint vertex = CompileQuietly("vertex");
    const GLuint fragment = CompileQuietly("fragment");
    const GLuint loose = CompileQuietly("geometry");  // compiled, attached nowhere
    std::string err;
    const GLuint program = Link({vertex, fragment}, err);
    ASSERT_NE(program, 0u) << err;

    GlShaderMgr::ResetRegistry();
    EXPECT_TRUE(GlShaderMgr::shdrInfoList.empty());
    EXPECT_TRUE(GlShaderMgr::linkedPrograms.empty());
    EXPECT_FALSE(glIsShader(loose));
    // Attached shaders are only marked: they go with their program.
    for (GLuint shader : {vertex, fragment}) {
        // The query is valid only because the program still holds the shaders; a shader attached
        // nowhere, like loose, is gone at once.
        GLint deleted = GL_FALSE;
        glGetShaderiv(shader, GL_DELETE_STATUS, &deleted);
        EXPECT_EQ(deleted, GL_TRUE);
    }
    GLint linked = GL_FALSE, attached = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    glGetProgramiv(program, GL_ATTACHED_SHADERS, &attached);
    EXPECT_EQ(linked, GL_TRUE);
    EXPECT_EQ(attached, 2);

    // The same names register and compile afresh.
    const LoadOutcome again = LoadCapturing(dir.Path() + "/test.glsl");
    EXPECT_TRUE(again.result) << again.err;
    const GLuint vertexAgain = CompileQuietly("vertex");
    EXPECT_TRUE(glIsShader(vertexAgain));
    EXPECT_EQ(GlShaderMgr::FindShdrInfo("vertex")->shader, vertexAgain);
    // The reset emptied linkedPrograms, so the test deletes the program itself. That also frees
    // the two shaders marked for deletion.
    glDeleteProgram(program);
}

}  // namespace
