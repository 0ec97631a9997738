// The lp line: each option survives a POSIX shell and then libcups's own
// option parser with the exact value the dialog would submit.
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <array>
#include <cstdio>

#include "host/LpCommand.h"

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;
using ppde::LpCommand;

namespace {

// These hold the characters that mean something to the shell, to the option parser or to both:
// quotes, backslashes, spaces, commas, braces, dollar signs and line breaks.
const std::vector<std::string> kHardValues = {
    "",          "plain",        "two words",   "it's",        "say \"hi\"",   "back\\slash", "a,b,c",
    "100%",      "Q4%x2C %x27f", "{not a set}", "trailing\\",  "日本語の名前", "tab\there",   "new\nline",
    "$HOME `x`", "'",            "\"",          "-o sides=x",  "=",
};

// What /bin/sh makes of a word: the bytes of its one argument.
std::string throughShell(const std::string& word) {
    // The word goes in without further quoting, so the shell itself has to undo it. The format
    // '%s' prints the argument without interpreting its backslashes or percent signs and adds no
    // newline; a word that fell apart at a space would come back without that space.
    std::string command = "printf '%s' " + word;
    FILE* p = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 512> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    pclose(p);
    return out;
}

std::string parsedValue(const std::string& optionText, const std::string& name, int* count = nullptr) {
    cups_option_t* options = nullptr;
    int n = cupsParseOptions(optionText.c_str(), 0, &options);
    const char* value = cupsGetOption(name.c_str(), n, options);
    // The marker keeps a lost option apart from an empty value, which is one of the tested values.
    // The text is copied here because the options are freed below.
    std::string text = value ? value : "<missing>";
    if (count) *count = n;
    cupsFreeOptions(n, options);
    return text;
}

TEST(LpCommand, EveryValueComesBackFromShellAndOptionParser) {
    for (const auto& value : kHardValues) {
        std::string word = LpCommand::shellWord(LpCommand::optionText("jp.co.halvern.print.X", value));
        int count = 0;
        EXPECT_EQ(parsedValue(throughShell(word), "jp.co.halvern.print.X", &count), value) << word;
        // A value such as "-o sides=x" must not split into further options, which the value check
        // alone could miss.
        EXPECT_EQ(count, 1) << word;
    }
}

TEST(LpCommand, LineNamesQueueTitleOptionsAndDocument) {
    auto line = LpCommand::line("press", "ppde-print", {{"ColorMode", "Gray"}, {"copies", "2"}}, "-my doc's.ps");
    ASSERT_TRUE(line);
    // The apostrophe in the document's name closes the quotes, stands escaped, and opens them
    // again. The "--" before it keeps a name that starts with a hyphen from being read as an
    // option.
    EXPECT_EQ(*line, "lp -d 'press' -t 'ppde-print' -o 'ColorMode=\"Gray\"' -o 'copies=\"2\"' -- '-my doc'\\''s.ps'");
}

TEST(LpCommand, NamesTheParserWouldCutAreRefused) {
    // A bad name makes the whole line fail; it is not quoted as a value would be.
    for (const char* name : {"", "two words", "a=b", "it's", "tab\tname"}) {
        auto line = LpCommand::line("press", "", {{name, "1"}}, "doc.ps");
        EXPECT_FALSE(line) << name;
    }
}

}  // namespace
