#include "io/ObjText.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// What the writer wrote to a file of its own, from Begin to Finish.
template <class Write>
std::string Written(ObjTextWriter& writer, Write&& write)
{
    TempDir dir;
    const std::string path = dir.Path() + "/out.obj";
    FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr);
    writer.Begin(file);
    write();
    EXPECT_TRUE(writer.Finish());
    std::fclose(file);
    return ReadFile(path);
}

// Face numbers from the text made once (across each decimal carry) and,
// past its count, formatted each time, the same either way; a writer
// reused for a second file starts that file empty.
TEST(ObjText, FaceNumbersAcrossCarriesAndPastTheNumberedVertices)
{
    ObjTextWriter writer;
    writer.NumberVertices(1001);
    const struct {
        uint32_t corners[3];
        bool normals, texCoords;
        const char* line;
    } cases[] = {
        {{0, 8, 9}, false, false, "f 1 9 10\n"},
        {{98, 99, 999}, true, false, "f 99//99 100//100 1000//1000\n"},
        {{1000, 1001, 4294967294u}, true, true, "f 1001/1001/1001 1002/1002/1002 4294967295/4294967295/4294967295\n"},
    };
    std::string expected;
    const std::string first = Written(writer, [&] {
        for (const auto& c : cases) {
            writer.Face(c.corners, c.normals, c.texCoords);
            expected += c.line;
        }
    });
    EXPECT_EQ(first, expected);

    // Numbering more vertices later goes on from where it stopped.
    writer.NumberVertices(100000);
    const uint32_t corners[3] = {1009, 9999, 99999};
    EXPECT_EQ(Written(writer, [&] { writer.Face(corners, false, false); }), "f 1010 10000 100000\n");
}

// Floats in their shortest exact form, recurring ones from the table too.
TEST(ObjText, FloatsInTheirShortestForm)
{
    ObjTextWriter writer;
    const float values[] = {0.1f, -1.17549435e-38f, 1e30f, 0.0f};
    const float again[] = {0.1f, 3.0f};
    const std::string text = Written(writer, [&] {
        writer.Floats("v", values, 4);
        writer.Floats("vt", again, 2);
    });
    EXPECT_EQ(text, "v 0.1 -1.1754944e-38 1e+30 0\nvt 0.1 3\n");
}

// A vertex's lines, written together, with only the attributes it has; the
// longest floats in all eight, as a full line buffer's last vertex has room for.
TEST(ObjText, VertexLinesOfEachLayout)
{
    const float vertex[] = {-1.17549435e-38f, 1.0f, -2.5f, -3.40282347e38f, 0.5f, 2.0f, -1.40129846e-45f, 0.25f};
    const std::string v = "v -1.1754944e-38 1 -2.5\n";
    const struct {
        int normalAt, texAt;
        std::string lines;
    } cases[] = {
        {-1, -1, v},
        {3, -1, v + "vn -3.4028235e+38 0.5 2\n"},
        {-1, 6, v + "vt -1e-45 0.25\n"},
        {3, 6, v + "vn -3.4028235e+38 0.5 2\nvt -1e-45 0.25\n"},
    };
    ObjTextWriter writer;
    for (const auto& c : cases) {
        // Enough vertices to fill the buffer more than once.
        std::string expected;
        const std::string text = Written(writer, [&] {
            for (int k = 0; k < 5000; k++) {
                writer.Vertex(vertex, c.normalAt, c.texAt);
                expected += c.lines;
            }
        });
        EXPECT_EQ(text, expected) << c.normalAt << " " << c.texAt;
    }
}

}  // namespace
