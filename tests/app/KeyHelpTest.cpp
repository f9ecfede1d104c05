// The key help (control/KeyHelp.h) against what the keys do and what the
// README says.
#include "app/KeyControls.h"
#include "control/Controls.h"
#include "core/DecimalText.h"
#include "control/KeyHelp.h"
#include "scene/AppState.h"
#include "scene/Viewer.h"
#include "tests/support/E2eHarness.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The windowing library's code of a key as the help names it; -1 for a
// name it does not know.
int KeyCode(const std::string& name)
{
    // Both cases of a letter give one code, as the GLFW letter codes run on from A: "f" and "F"
    // are both GLFW_KEY_A + 5. The cast is needed because the character functions are undefined
    // for a negative char.
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
        return GLFW_KEY_A + (std::tolower(static_cast<unsigned char>(name[0])) - 'a');
    }
    const std::map<std::string, int> named = {
        {"Left", GLFW_KEY_LEFT}, {"Right", GLFW_KEY_RIGHT},         {"Up", GLFW_KEY_UP},
        {"Down", GLFW_KEY_DOWN}, {"Home", GLFW_KEY_HOME},           {"End", GLFW_KEY_END},
        {"Escape", GLFW_KEY_ESCAPE}, {"Backspace", GLFW_KEY_BACKSPACE},
    };
    const auto found = named.find(name);
    return found == named.end() ? -1 : found->second;
}

// "F / f", "r, R", "Left / Right": the key names between the separators.
std::vector<std::string> KeyNames(const std::string& keys)
{
    std::vector<std::string> names;
    std::string name;
    // The added space ends the last name, which would otherwise never be pushed. In "F / f" three
    // separators follow each other, and the empty names between them are skipped.
    for (char c : keys + " ") {
        if (c == ' ' || c == ',' || c == '/') {
            if (!name.empty()) {
                names.push_back(name);
            }
            name.clear();
        } else {
            name += c;
        }
    }
    return names;
}

TEST(KeyHelp, DescribesEveryBoundKeyOnOneLineAndNoOtherKey)
{
    std::map<int, std::set<const char*>> linesOfKey;
    std::set<unsigned> namedCharacters;
    for (const KeyHelpLine& line : kKeyHelp) {
        if (line.mouse) {
            continue;
        }
        for (const std::string& name : KeyNames(line.keys)) {
            // A character typed rather than a key: taken from the character
            // callback, wherever the layout puts it.
            if (name.size() == 1 && std::ispunct(static_cast<unsigned char>(name[0]))) {
                const std::vector<unsigned> characters = BoundCharacters();
                EXPECT_NE(std::find(characters.begin(), characters.end(), static_cast<unsigned>(name[0])),
                          characters.end())
                    << "\"" << line.keys << "\" names the character " << name << ", which does nothing";
                namedCharacters.insert(static_cast<unsigned>(name[0]));
                continue;
            }
            const int code = KeyCode(name);
            EXPECT_NE(code, -1) << "unknown key name \"" << name << "\" in \"" << line.keys << "\"";
            linesOfKey[code].insert(line.keys);
        }
    }
    const std::vector<int> bound = BoundKeys();
    for (int key : bound) {
        EXPECT_EQ(linesOfKey[key].size(), 1u) << "key code " << key;
    }
    for (const auto& [key, lines] : linesOfKey) {
        EXPECT_NE(std::find(bound.begin(), bound.end(), key), bound.end())
            << "\"" << *lines.begin() << "\" names key code " << key << ", which does nothing";
    }
    EXPECT_TRUE(std::any_of(std::begin(kKeyHelp), std::end(kKeyHelp), [](const KeyHelpLine& l) { return l.mouse; }));
    // The braces are the shifted brackets of some layouts: "with Shift".
    EXPECT_EQ(namedCharacters, (std::set<unsigned>{'[', ']'}));
}

TEST(KeyHelp, IsAsciiForThePanelsFont)
{
    for (const KeyHelpLine& line : kKeyHelp) {
        for (const char* text : {line.keys, line.does}) {
            const std::string s = text;
            // Printable ASCII only, so line breaks fail too. A UTF-8 byte fails whether char is
            // signed (below 0x20) or unsigned (above 0x7e).
            EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c < 0x7f; })) << s;
            EXPECT_FALSE(s.empty());
        }
    }
}

// A number as the help writes it: the shortest decimal, no exponent.
std::string Decimal(double value)
{
    char text[400];
    return std::string(text, ShortestFixed(text, value));
}

// The limits and start values that the help's lines spell out are those the
// operations keep: a limit changed in one place shows here.
TEST(KeyHelp, NamesTheLimitsAndStartValuesTheOperationsKeep)
{
    const std::pair<const char*, std::string> cases[] = {
        {"Home / End", "(" + Decimal(kBaseDistance - kMaxDistanceOffset) + " to " +
                           Decimal(kBaseDistance - kMinDistanceOffset) + " units from the centre)"},
        {"Backspace", "(yaw " + Decimal(kStartYaw) + ", pitch " + Decimal(kStartPitch) + ", distance " +
                          Decimal(kBaseDistance + kStartDistanceOffset) + ")"},
        {"M / m", "(" + std::to_string(kMinResolution) + " to " + std::to_string(kMaxResolution) + ", start " +
                      std::to_string(kStartResolution) + ")"},
    };
    for (const auto& [keys, text] : cases) {
        const auto line = std::find_if(std::begin(kKeyHelp), std::end(kKeyHelp),
                                       [keys = keys](const KeyHelpLine& l) { return std::strcmp(l.keys, keys) == 0; });
        ASSERT_NE(line, std::end(kKeyHelp)) << keys;
        EXPECT_NE(std::string(line->does).find(text), std::string::npos) << keys << ": \"" << line->does
                                                                         << "\" lacks \"" << text << "\"";
    }
}

// The README's key table holds the same lines in the same order.
TEST(KeyHelp, TheReadmeKeyTableIsTheSameList)
{
    std::istringstream readme(ReadFile(std::string(LUMIVEX_SOURCE_DIR) + "/README.md"));
    std::string row;
    // Reads on to the heading, then to the separator row, then takes rows until one does not start
    // with "| ". If either mark is gone, the table stays empty and the comparison at the end
    // fails.
    while (std::getline(readme, row) && row != "## Keys") {
    }
    while (std::getline(readme, row) && row.rfind("|---", 0) != 0) {
    }
    std::vector<std::pair<std::string, std::string>> table;
    while (std::getline(readme, row) && row.rfind("| ", 0) == 0) {
        const size_t middle = row.find(" | ");
        ASSERT_NE(middle, std::string::npos) << row;
        // Keeps the length in the next statement from wrapping below zero. For "| a | b |", size
        // 9, middle is 3: the first cell is 1 character from 2, the second 9 - 3 - 5 = 1 character
        // from 6.
        ASSERT_GE(row.size(), middle + 5) << row;
        table.emplace_back(row.substr(2, middle - 2), row.substr(middle + 3, row.size() - middle - 5));
    }
    std::vector<std::pair<std::string, std::string>> help;
    for (const KeyHelpLine& line : kKeyHelp) {
        help.emplace_back(line.keys, line.does);
    }
    EXPECT_EQ(table, help);
}

}  // namespace
