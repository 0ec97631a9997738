/*
 * Checks how a script line is cut into a command, a keyword and a value, and how a stream becomes
 * a list of such lines. The commands given to the ScriptReader constructor take their next word as
 * the key; for others the whole rest is the value. split handles one line and carries the number
 * it is given, while read numbers the lines itself.
 */
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "toolkit/ScriptReader.h"

namespace {

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;
using ppde::toolkit::ScriptReader;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

struct Case {
    const char* line;
    const char* command;
    std::vector<std::string> words;
    const char* value;
};

// A carriage return at the end is dropped, but other trailing blanks stay in a value that has
// text.
TEST(ScriptReader, SplitsCommandKeywordAndTheRestOfTheLine) {
    const Case cases[] = {
        {"set Copies 2", "set", {"Copies"}, "2"},
        {"set JobName", "set", {"JobName"}, ""},  // nothing after the keyword is the empty text
        {"set JobName ", "set", {"JobName"}, ""},
        {"set JobName\r", "set", {"JobName"}, ""},
        {"set", "set", {}, ""},
        {"set JobName a  b\tc ", "set", {"JobName"}, "a  b\tc "},  // the value as written
        {"  set\tJobName \t x", "set", {"JobName"}, "x"},
        {"set JobName #1", "set", {"JobName"}, "#1"},
        {"set Copies 2\r", "set", {"Copies"}, "2"},
        {"restore Duplex None", "restore", {"Duplex"}, "None"},
        {"answer Don't Save", "answer", {}, "Don't Save"},  // not keyed: every word is the value
        {"ok", "ok", {}, ""},
        {"apply {\"a\": \"b c\"}", "apply", {}, "{\"a\": \"b c\"}"},
        {"", "", {}, ""},
        {"   \t", "", {}, ""},
        {"# set A B", "", {}, ""},
        {"  #comment", "", {}, ""},
    };
    const ScriptReader reader({"set", "restore"});
    for (const Case& c : cases) {
        auto line = reader.split(c.line, 7);
        EXPECT_EQ(line.command, c.command) << c.line;
        EXPECT_THAT(line.words, ElementsAreArray(c.words)) << c.line;
        EXPECT_EQ(line.value, c.value) << c.line;
        EXPECT_EQ(line.number, 7);
    }
}

TEST(ScriptReader, ReadsCommandsWithTheirLineNumbers) {
    std::istringstream script("# a comment\nset A 1\n\nset B\r\nok\n");
    auto lines = ScriptReader({"set"}).read(script);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].number, 2);
    EXPECT_EQ(lines[0].key(), "A");
    EXPECT_EQ(lines[1].number, 4);
    EXPECT_EQ(lines[1].key(), "B");
    EXPECT_EQ(lines[1].value, "");
    EXPECT_EQ(lines[2].command, "ok");
    EXPECT_EQ(lines[2].key(), "");
}

}  // namespace
