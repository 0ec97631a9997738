#pragma once
// The one reader of script lines (ppde rules, the detailed settings window,
// the tests' sessions). A line is a command, then the words the command takes
// (a keyword for "set KEY VALUE"), then its value: the rest of the line.
//
//   "set Copies 2"        -> "set", {"Copies"}, "2"
//   "set JobName a  b"    -> "set", {"JobName"}, "a  b"   (inner spaces kept)
//   "set JobName"         -> "set", {"JobName"}, ""       (the empty text)
//   "  # comment", ""     -> "" (nothing to do)
//
// Words are separated by spaces or tabs; leading ones are skipped, and so is
// the run between the last word and the value. The value runs to the end of
// the line as written, but for the carriage return of a CRLF file.
#include <istream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Export.h"
#include "foundation/Result.h"
#include "foundation/Prefix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

struct PPDE_EXPORT ScriptLine {
    int number = 0;                  // 1 for the first line of a script
    std::string command;             // empty for a blank line or a comment
    std::vector<std::string> words;  // the words the command takes, as many as the line has
    std::string value;               // the rest of the line; may be empty

    bool isEmpty() const { return command.empty(); }
    // The first word, or the empty text when the line has none.
    const std::string& key() const;
};

class PPDE_EXPORT ScriptReader {
public:
    // `keyedCommands` name the commands whose first word is a keyword before the value.
    explicit ScriptReader(std::set<std::string> keyedCommands = {}) : keyed_(std::move(keyedCommands)) {}

    // Splits one line (numbered `number`).
    ScriptLine split(std::string_view line, int number = 0) const;
    // Every line of the stream that has a command, numbered from 1.
    std::vector<ScriptLine> read(std::istream& in) const;
    // The lines of a script file ("-" is standard input); "PATH: reason" when
    // it cannot be read (a folder is "is a folder").
    foundation::Result<std::vector<ScriptLine>> readFile(const std::string& path) const;

private:
    std::set<std::string> keyed_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
