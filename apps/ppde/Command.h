#pragma once
// The command table of the ppde tool. Every command file registers itself:
//   PPDE_COMMAND(plist_cat, "plist cat", "FILE [--xml|--binary]") { ... }
// A command answers its exit status: 0 done, 1 failed (one line on stderr
// naming the file and the reason), 2 wrong usage.
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/Bundle.h"
#include "foundation/Prefix.h"
#include "foundation/Result.h"
#include "foundation/Value.h"

namespace ppdetool {

// Options and positional words of one command line. Options named in
// `valued` take the next word as their value; others are flags. An option
// may repeat (all values are kept, in order).
class Args {
public:
    Args(const std::vector<std::string>& words, const std::set<std::string>& valued);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::vector<std::string>& positional() const { return positional_; }
    std::string positional(size_t i, const std::string& fallback = "") const;
    bool has(const std::string& option) const { return options_.count(option) != 0; }
    std::optional<std::string> value(const std::string& option) const;
    std::string value(const std::string& option, const std::string& fallback) const;
    std::vector<std::string> values(const std::string& option) const;

private:
    std::vector<std::string> positional_;
    std::map<std::string, std::vector<std::string>> options_;
    std::string error_;
};

using CommandFunction = std::function<int(const std::vector<std::string>& words)>;

struct CommandRegistration {
    // `name` may hold two words ("plist cat"): the first word picks the group.
    CommandRegistration(const char* name, const char* usage, CommandFunction fn);
};

int runCommand(const std::vector<std::string>& argv);

// One line on standard error, exit status 1.
int fail(const std::string& message);
// The usage lines of the command (or of every command of a group, or of
// all commands when empty).
void printUsage(std::ostream& out, const std::string& command);
// Usage text on standard error, exit status 2.
int usage(const std::string& command, const std::string& message = "");
// Splits "a,b,c" into its non-empty items.
std::vector<std::string> splitList(const std::string& text, char separator = ',');
// Applies --languages LIST to the preferences when the option is given.
void applyLanguagesOption(const Args& args);
// Prints a value as one line of JSON on standard output.
void printJson(const ppde::foundation::Value& v);
// Reads all of standard input (JSON or property list) into a value.
ppde::foundation::Result<ppde::foundation::Value> readStandardInput();
// Reads a file (JSON or property list) into a value; "-" is standard input.
ppde::foundation::Result<ppde::foundation::Value> readValueFile(const std::string& path);
// Opens a bundle folder given on the command line; "PATH: reason" when it is
// missing, not a folder, or has no readable information dictionary.
ppde::foundation::Result<std::shared_ptr<ppde::foundation::Bundle>> openBundle(const std::string& path);

}  // namespace ppdetool

#define PPDE_CONCAT2(a, b) a##b
#define PPDE_CONCAT(a, b) PPDE_CONCAT2(a, b)
#define PPDE_COMMAND(id, name, usageText)                                                   \
    static int ppde_cmd_##id(const std::vector<std::string>& words);                       \
    static ::ppdetool::CommandRegistration PPDE_CONCAT(ppde_reg_, id)(name, usageText, ppde_cmd_##id); \
    static int ppde_cmd_##id(const std::vector<std::string>& words)
