/*
 * Dispatches the ppde command line and supplies helpers that the commands share. Registration
 * objects fill one table during static initialization; runCommand later looks a command up there,
 * records the options its usage text names, and calls it with the remaining words. The command
 * builds an Args from those words, which checks option names against that record, so the record
 * has to be set before the call. Exit statuses come from fail (1) and usage (2), while the readers
 * and openBundle hand errors back as Results for the command to print.
 */
#include "Command.h"

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <regex>
#include <sstream>

#include "foundation/Json.h"
#include "foundation/Preferences.h"
#include "foundation/PropertyList.h"
#include "foundation/SafeWrite.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppdetool {

namespace {

struct Entry {
    std::string name;
    std::string usage;
    CommandFunction fn;
};

// A function-local static is built on first use, so registrations in other source files can append
// to it whatever order their static objects are initialized in.
std::vector<Entry>& table() {
    static std::vector<Entry> t;
    return t;
}

// The options of the command being run, read from its usage text; Args
// refuses any other. None outside a command (every option is then taken).
std::optional<std::set<std::string>>& runningOptions() {
    static std::optional<std::set<std::string>> options;
    return options;
}

// Takes a dash word only at the start or after white space, "[" or "|": "FILE [--xml|--binary]"
// yields --xml and --binary, while the hyphen inside "traditional-chinese" is passed over. An
// option absent from the usage text is refused unless the command lists it as valued.
std::set<std::string> optionsInUsage(const std::string& usageText) {
    static const std::regex option(R"((^|[\s\[|])(--?[A-Za-z][A-Za-z0-9-]*))");
    std::set<std::string> found;
    for (std::sregex_iterator it(usageText.begin(), usageText.end(), option), end; it != end; ++it)
        found.insert((*it)[2].str());
    return found;
}

bool asksForHelp(const std::vector<std::string>& words) {
    for (const auto& w : words)
        if (w == "--help" || w == "-h") return true;
    return false;
}

}  // namespace

CommandRegistration::CommandRegistration(const char* name, const char* usageText, CommandFunction fn) {
    table().push_back({name, usageText, std::move(fn)});
}

// Parses left to right and stops at the first error, keeping what was read before it, so callers
// check ok() before using anything.
Args::Args(const std::vector<std::string>& words, const std::set<std::string>& valued) {
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w.size() > 1 && w[0] == '-' && w != "-") {
            std::string name = w, val;
            bool inlineValue = false;
            // Only words starting with "--" are split at "=": "--width=200" gives 200, and
            // "--width=" gives an empty value without taking the next word.
            if (auto eq = w.find('='); eq != std::string::npos && w.rfind("--", 0) == 0) {
                name = w.substr(0, eq);
                val = w.substr(eq + 1);
                inlineValue = true;
            }
            if (runningOptions() && !runningOptions()->count(name) && !valued.count(name)) {
                error_ = "unknown option " + name;
                return;
            }
            if (valued.count(name)) {
                if (!inlineValue) {
                    if (i + 1 >= words.size()) {
                        error_ = name + " needs a value";
                        return;
                    }
                    // The next word is taken whatever it looks like, so "--width -5" stores "-5";
                    // advancing i keeps it from being parsed again as an option.
                    val = words[++i];
                }
                options_[name].push_back(val);
            } else {
                // A bare flag stores an empty string, so has() finds it.
                options_[name].push_back(val);
            }
        } else {
            positional_.push_back(w);
        }
    }
}

std::string Args::positional(size_t i, const std::string& fallback) const {
    return i < positional_.size() ? positional_[i] : fallback;
}

std::optional<std::string> Args::value(const std::string& option) const {
    auto it = options_.find(option);
    if (it == options_.end() || it->second.empty()) return std::nullopt;
    // The last one wins: "--width 100 --width 200" gives 200.
    return it->second.back();
}

std::string Args::value(const std::string& option, const std::string& fallback) const {
    return value(option).value_or(fallback);
}

std::vector<std::string> Args::values(const std::string& option) const {
    auto it = options_.find(option);
    return it == options_.end() ? std::vector<std::string>{} : it->second;
}

int fail(const std::string& message) {
    std::cerr << "ppde: " << message << "\n";
    return 1;
}

// The space after the prefix keeps groups apart: "favorite" lists "favorite read" but not
// "favorites list".
void printUsage(std::ostream& out, const std::string& command) {
    for (const auto& e : table())
        if (command.empty() || e.name == command || e.name.rfind(command + " ", 0) == 0)
            out << "usage: ppde " << e.name << " " << e.usage << "\n";
}

int usage(const std::string& command, const std::string& message) {
    if (!message.empty()) std::cerr << "ppde" << (command.empty() ? "" : " " + command) << ": " << message << "\n";
    printUsage(std::cerr, command);
    return 2;
}

std::vector<std::string> splitList(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, separator))
        if (!item.empty()) out.push_back(item);
    return out;
}

void applyLanguagesOption(const Args& args) {
    if (auto langs = args.value("--languages")) foundation::Preferences::setPreferredLanguages(splitList(*langs));
}

void printJson(const foundation::Value& v) { std::cout << foundation::toJsonText(v) << "\n"; }

foundation::Result<foundation::Value> readStandardInput() {
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string bytes((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    return foundation::readValue(bytes, "<stdin>");
}

foundation::Result<foundation::Value> readValueFile(const std::string& path) {
    if (path == "-") return readStandardInput();
    auto bytes = foundation::readFileBytes(path);
    if (!bytes) return foundation::Error{bytes.error()};
    return foundation::readValue(*bytes, path);
}

foundation::Result<std::shared_ptr<foundation::Bundle>> openBundle(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return foundation::Error{path + ": " + foundation::fileErrorReason(ENOENT)};
    if (!std::filesystem::is_directory(path, ec)) return foundation::Error{path + ": not a bundle folder"};
    auto bundle = std::make_shared<foundation::Bundle>(path);
    if (!bundle->hasInfo()) return foundation::Error{bundle->infoError()};
    return bundle;
}

int runCommand(const std::vector<std::string>& argv) {
    if (argv.empty()) return usage("", "no command given");
    // "ppde favorite --help" asks for the usage of a whole group.
    if (argv.size() == 2 && asksForHelp({argv[1]})) {
        // Collected first to learn whether anything matched; an unknown word prints nothing here
        // and falls through to the lookup and its usage error.
        std::ostringstream listed;
        printUsage(listed, argv[0]);
        if (!listed.str().empty()) {
            std::cout << listed.str();
            return 0;
        }
    }
    // Two-word commands first ("plist cat"), then one-word ones ("strings").
    for (size_t words = 2; words >= 1; --words) {
        // Guards argv[1] below when only one word was given.
        if (argv.size() < words) continue;
        std::string name = argv[0] + (words == 2 ? " " + argv[1] : "");
        for (const auto& e : table()) {
            if (e.name == name) {
                std::vector<std::string> rest(argv.begin() + long(words), argv.end());
                if (asksForHelp(rest)) {
                    printUsage(std::cout, name);
                    return 0;
                }
                runningOptions() = optionsInUsage(e.usage);
                // An escaping standard exception becomes exit status 1, with the command's name in
                // the message.
                try {
                    return e.fn(rest);
                } catch (const std::exception& ex) {
                    return fail(name + ": " + ex.what());
                }
            }
        }
    }
    // Passes only the first word, so "favorite bogus" still lists the usage of the whole favorite
    // group.
    return usage(argv[0], "unknown command");
}

}  // namespace ppdetool
