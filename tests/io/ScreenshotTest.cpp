#include "io/Screenshot.h"

#include "tests/support/GlTestContext.h"
#include "tests/support/PngFile.h"
#include "tests/support/TempDir.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sys/stat.h>

namespace {

void ClearRect(int x, int y, int w, int h, float r, float g, float b)
{
    glScissor(x, y, w, h);
    const GLfloat color[4] = {r, g, b, 0.0f};  // alpha 0, as the frame loop clears
    glClearBufferfv(GL_COLOR, 0, color);
}

class ScreenshotGlTest : public GlTest {};

// A frame with a red top half, a blue bottom half and a green left column,
// all cleared with alpha 0, read at an odd width (rows padded for the pack
// alignment) under each alignment: the PNG is the frame upright, opaque and
// of the size read.
TEST_F(ScreenshotGlTest, WritesTheBackBufferUprightOpaqueAtTheSizeRead)
{
    glEnable(GL_SCISSOR_TEST);
    ClearRect(0, 0, 64, 64, 1, 0, 0);
    ClearRect(0, 0, 64, 32, 0, 0, 1);
    ClearRect(0, 0, 1, 64, 0, 1, 0);
    glDisable(GL_SCISSOR_TEST);

    TempDir dir;
    for (int alignment : {1, 4, 8}) {
        SCOPED_TRACE(alignment);
        glPixelStorei(GL_PACK_ALIGNMENT, alignment);
        const FramePixels pixels = ReadFramebuffer(63, 64);
        std::string error;
        const std::string path = dir.Path() + "/frame.png";
        ASSERT_TRUE(WritePng(path, pixels, &error)) << error;

        bool hadAlpha = true;
        const Image png = ReadPngFile(path, &hadAlpha);
        EXPECT_FALSE(hadAlpha);
        ASSERT_EQ(png.width, 63);
        ASSERT_EQ(png.height, 64);
        const auto expect = [&](int x, int y, int r, int g, int b) {
            const uint8_t* p = png.At(x, y);
            EXPECT_EQ(p[0], r) << x << "," << y;
            EXPECT_EQ(p[1], g) << x << "," << y;
            EXPECT_EQ(p[2], b) << x << "," << y;
        };
        expect(0, 0, 0, 255, 0);     // top left: the green column
        expect(1, 0, 255, 0, 0);     // top row: red
        expect(62, 31, 255, 0, 0);   // last red row, last column
        expect(62, 32, 0, 0, 255);   // first blue row
        expect(62, 63, 0, 0, 255);   // bottom right
        expect(0, 63, 0, 255, 0);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    EXPECT_EQ(FolderEntries(dir.Path()), std::set<std::string>{"frame.png"});  // no temporary file left
}

TEST(Screenshot, AFileThatCannotBeWrittenIsReportedAndLeavesNothing)
{
    TempDir dir;
    dir.Write("plain-file", "x");
    FramePixels pixels;
    pixels.width = pixels.height = 2;
    pixels.rowBytes = 6;
    pixels.rgb.assign(12, 0);
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {dir.Path() + "/missing/shot.png", "No such file or directory"},
        {dir.Path() + "/plain-file/shot.png", "Not a directory"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(WritePng(c.path, pixels, &error));
        EXPECT_EQ(error, "cannot write " + c.path + ": " + c.reason);
    }
    EXPECT_EQ(FolderEntries(dir.Path()), std::set<std::string>{"plain-file"});
}

}  // namespace
