/*
 * Turns script text into ScriptLine records. readFile picks the source, read numbers the lines and
 * drops those without a command, and split does the parsing by moving one position through the
 * line: command, optional keyword, then the rest as value.
 */
#include "toolkit/ScriptReader.h"

#include <iostream>
#include <sstream>

#include "foundation/PropertyList.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Skips blanks from `at`; answers the first position that is not one.
size_t skipBlanks(std::string_view s, size_t at) {
    while (at < s.size() && isBlank(s[at])) ++at;
    return at;
}

// The word starting at `at`, which moves past it.
std::string word(std::string_view s, size_t& at) {
    size_t end = at;
    while (end < s.size() && !isBlank(s[end])) ++end;
    std::string w(s.substr(at, end - at));
    at = end;
    return w;
}

}  // namespace

const std::string& ScriptLine::key() const {
    // Static, so the returned reference stays valid when there are no words.
    static const std::string none;
    return words.empty() ? none : words.front();
}

ScriptLine ScriptReader::split(std::string_view line, int number) const {
    ScriptLine out;
    out.number = number;
    // getline removes only the newline, so a CRLF line still ends in a carriage return.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t at = skipBlanks(line, 0);
    if (at == line.size() || line[at] == '#') return out;
    out.command = word(line, at);
    // With "set" keyed, "set A b c" gives the word "A" and the value "b c"; otherwise the value is
    // "A b c".
    const size_t words = keyed_.count(out.command) ? 1 : 0;
    at = skipBlanks(line, at);
    for (size_t i = 0; i < words && at < line.size(); ++i) {
        out.words.push_back(word(line, at));
        at = skipBlanks(line, at);
    }
    // Blanks at the end of the line stay in the value.
    out.value = std::string(line.substr(at));
    return out;
}

std::vector<ScriptLine> ScriptReader::read(std::istream& in) const {
    std::vector<ScriptLine> lines;
    int number = 0;
    for (std::string text; std::getline(in, text);) {
        // The number also rises for dropped lines, so it matches the line's place in the script.
        ScriptLine line = split(text, ++number);
        if (!line.isEmpty()) lines.push_back(std::move(line));
    }
    return lines;
}

foundation::Result<std::vector<ScriptLine>> ScriptReader::readFile(const std::string& path) const {
    if (path == "-") return read(std::cin);
    auto bytes = foundation::readFileBytes(path);
    if (!bytes) return foundation::Error{bytes.error()};
    std::istringstream in(*bytes);
    return read(in);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
