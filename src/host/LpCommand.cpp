#include "host/LpCommand.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Error;
using foundation::Result;

namespace {

// cupsParseOptions ends a name at a blank or "=" and reads quotes in it as
// the start of a value, so such a name cannot reach the scheduler intact.
bool carriableName(const std::string& name) {
    if (name.empty()) return false;
    for (unsigned char c : name)
        if (c <= ' ' || c == '=' || c == '\'' || c == '"' || c == '\\' || c == 0x7f) return false;
    return true;
}

}  // namespace

std::string LpCommand::shellWord(const std::string& text) {
    std::string word = "'";
    for (char c : text) {
        if (c == '\'') word += "'\\''";
        else word += c;
    }
    return word + "'";
}

std::string LpCommand::optionText(const std::string& name, const std::string& value) {
    std::string text = name + "=\"";
    for (char c : value) {
        if (c == '\\' || c == '"') text += '\\';
        text += c;
    }
    return text + "\"";
}

Result<std::string> LpCommand::line(const std::string& queue, const std::string& title,
                                    const PrintJob::Options& options, const std::string& documentPath) {
    std::string line = "lp -d " + shellWord(queue);
    if (!title.empty()) line += " -t " + shellWord(title);
    for (const auto& [name, value] : options) {
        if (!carriableName(name)) return Error{"the job option \"" + name + "\" cannot be given to lp"};
        line += " -o " + shellWord(optionText(name, value));
    }
    // "--" keeps a document whose name starts with "-" from being read as an option.
    return line + " -- " + shellWord(documentPath);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
