// Driver columns, counted in preprocessed text, back to the file's own.

#include "shaders/FileColumns.h"

#include <gtest/gtest.h>

namespace {

TEST(FileColumns, NamesTheCharacterThatTheDriversCollapsedColumnMeant)
{
    // The driver columns are Mesa's, read from its logs of these lines.
    const struct {
        const char* line;
        uint64_t driver;
        uint64_t file;
    } cases[] = {
        {"x = toLigh;", 5, 5},
        {"    x = toLigh;", 6, 9},
        {"        x = toLigh;", 6, 13},
        {"\tx = toLigh;", 6, 6},
        {"x  =   toLigh;", 5, 8},
        {"\t  \tx =\t toLigh;", 6, 10},
        {"  x /* c */ = toLigh;", 6, 15},
        {"    x = vec3(1.0, 2.0,   toLigh);", 21, 26},
        {"  x = 1.0 +  +;", 13, 15},
        {"x\v=\f toLigh;", 5, 6},
        // Characters, not bytes, before the place.
        {"/* \xc3\xa9t\xc3\xa9 */ x = toLigh;", 6, 15},
        // On a collapsed run: the token after it.
        {"    x = toLigh;", 1, 5},
        {"    x = toLigh;", 5, 9},
        // Past the end the distance from the end stays.
        {"    x", 3, 6},
        {"    x // the rest is a comment", 4, 31},
        {"", 1, 1},
        // No column stays none.
        {"    x", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.line << "\" at " << c.driver);
        EXPECT_EQ(FileColumnOf(c.line, c.driver), c.file);
    }
}

}  // namespace
