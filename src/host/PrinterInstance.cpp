#include "host/PrinterInstance.h"

#include <cups/cups.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <strings.h>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Error;
using foundation::Result;

namespace {

std::string lastError() { return cupsLastErrorString() ? cupsLastErrorString() : "no reason given"; }

// The user's destinations as libcups reads them (scheduler plus lpoptions);
// freed with the object.
class Destinations {
public:
    Destinations() {
        count_ = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests_);
        // Without an answer from the scheduler every queue looks missing:
        // tell that, instead of "no such queue".
        if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE && cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND)
            unreachable_ = std::string("the scheduler at ") + cupsServer() + " did not answer";
    }
    ~Destinations() { cupsFreeDests(count_, dests_); }
    Destinations(const Destinations&) = delete;
    Destinations& operator=(const Destinations&) = delete;

    cups_dest_t* find(const std::string& queue, const std::string& instance) const {
        return cupsGetDest(queue.c_str(), instance.empty() ? nullptr : instance.c_str(), count_, dests_);
    }
    // The reason a queue was not found.
    std::string missing(const std::string& queue) const {
        return unreachable_.empty() ? "there is no queue \"" + queue + "\"" : unreachable_;
    }

    // libcups's reader passes over the lpoptions entries of queues the
    // scheduler does not list now (a queue taken away for a while, another
    // server's), and its writer would then drop them from the file. They are
    // added back as they stand, so writing one instance loses no other.
    void keepEntriesOfUnlistedQueues(const std::string& file) {
        std::set<std::string> added;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            const size_t space = line.find_first_of(" \t");
            if (space == std::string::npos) continue;
            const std::string word = line.substr(0, space);
            const bool isDefault = strcasecmp(word.c_str(), "default") == 0;
            if (!isDefault && strcasecmp(word.c_str(), "dest") != 0) continue;
            const size_t start = line.find_first_not_of(" \t", space);
            if (start == std::string::npos) continue;
            const size_t end = line.find_first_of(" \t", start);
            const PrinterInstance::Name name =
                PrinterInstance::split(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (name.queue.empty() || (!added.count(name.queue) && find(name.queue, ""))) continue;
            added.insert(name.queue);
            count_ = cupsAddDest(name.queue.c_str(), name.instance.empty() ? nullptr : name.instance.c_str(), count_, &dests_);
            cups_dest_t* dest = find(name.queue, name.instance);
            if (!dest) continue;
            if (end != std::string::npos)
                dest->num_options = cupsParseOptions(line.c_str() + end, dest->num_options, &dest->options);
            if (isDefault) {
                for (int i = 0; i < count_; ++i) dests_[i].is_default = 0;
                dest->is_default = 1;
            }
        }
    }

    int& count() { return count_; }
    cups_dest_t*& dests() { return dests_; }

private:
    int count_ = 0;
    cups_dest_t* dests_ = nullptr;
    std::string unreachable_;
};

// How libcups writes a value into lpoptions: in double quotes, with "\\",
// '"' and "'" escaped, when it holds a blank, a quote or a backslash; as it
// stands otherwise.
size_t writtenLength(const std::string& value) {
    size_t escaped = 0;
    bool quoted = false;
    for (char c : value) {
        if (c == '\\' || c == '"' || c == '\'') {
            ++escaped;
            quoted = true;
        } else if (c == ' ') {
            quoted = true;
        }
    }
    return value.size() + escaped + (quoted ? 2 : 0);
}

PrintJob::Options optionsOf(const cups_dest_t& dest) {
    PrintJob::Options all;
    for (int i = 0; i < dest.num_options; ++i) all.emplace_back(dest.options[i].name, dest.options[i].value);
    return all;
}

// Option name to value; a later value replaces an earlier one, as in cupsAddOption.
std::map<std::string, std::string> byName(const PrintJob::Options& options) {
    std::map<std::string, std::string> named;
    for (const auto& [option, value] : options) named[option] = value;
    return named;
}

// The options an instance can keep: lpoptions writes an empty value as a bare
// name, which every reader takes for "true", so such an option is left out
// and keeps its default.
PrintJob::Options keepable(const PrintJob::Options& options) {
    PrintJob::Options kept;
    for (const auto& option : options)
        if (!option.second.empty()) kept.push_back(option);
    return kept;
}

// Replaces the instance by one with these options (and the default mark)
// and has libcups write the file.
Result<bool> writeInstance(Destinations& all, const std::string& queue, const std::string& name,
                           const PrintJob::Options& options, bool isDefault) {
    // A fresh copy of the queue, so options of an earlier instance of that name do not linger.
    all.count() = cupsRemoveDest(queue.c_str(), name.c_str(), all.count(), &all.dests());
    all.count() = cupsAddDest(queue.c_str(), name.c_str(), all.count(), &all.dests());
    cups_dest_t* dest = all.find(queue, name);
    if (!dest) return Error{"the instance " + queue + "/" + name + " could not be made"};
    for (const auto& [option, value] : options)
        dest->num_options = cupsAddOption(option.c_str(), value.c_str(), dest->num_options, &dest->options);
    if (isDefault) {
        for (int i = 0; i < all.count(); ++i) all.dests()[i].is_default = 0;
        dest->is_default = 1;
    }
    if (cupsSetDests2(CUPS_HTTP_DEFAULT, all.count(), all.dests()) != 0)
        return Error{"the instance " + queue + "/" + name + " could not be written to " +
                     PrinterInstance::userOptionsFile() + ": " + lastError()};
    return true;
}

// Reads the instance back as lp and every dialog will, and names what does
// not come back as it was written: an option with another value or none, or
// one that was never written (a token the reader cut).
Result<bool> readBack(const std::string& queue, const std::string& name, const PrintJob::Options& written) {
    Destinations all;
    const cups_dest_t* parent = all.find(queue, "");
    const cups_dest_t* dest = all.find(queue, name);
    if (!parent || !dest) return Error{"the instance " + queue + "/" + name + " did not come back from " +
                                       PrinterInstance::userOptionsFile()};
    std::string wrong;
    auto tell = [&wrong](const std::string& what) { wrong += (wrong.empty() ? "" : "; ") + what; };
    const auto wanted = byName(written);
    for (const auto& [option, value] : wanted) {
        const char* got = cupsGetOption(option.c_str(), dest->num_options, dest->options);
        if (!got) tell(option + " did not come back");
        else if (value != got) tell(option + " came back as \"" + got + "\" instead of \"" + value + "\"");
    }
    for (int i = 0; i < dest->num_options; ++i) {
        const cups_option_t& o = dest->options[i];
        if (wanted.count(o.name)) continue;
        const char* inherited = cupsGetOption(o.name, parent->num_options, parent->options);
        if (!inherited || std::string(inherited) != o.value)
            tell(std::string(o.name) + "=" + o.value + " came back, which was not saved");
    }
    if (!wrong.empty())
        return Error{"the instance " + queue + "/" + name + " does not read back as saved: " + wrong};
    return true;
}

}  // namespace

PrintJob::Options PrinterInstance::differingFrom(const PrintJob::Options& job, const PrintJob::Options& defaults) {
    const auto given = byName(defaults);
    PrintJob::Options differing;
    for (const auto& [option, value] : job) {
        auto found = given.find(option);
        if (found == given.end() || found->second != value) differing.emplace_back(option, value);
    }
    return differing;
}

size_t PrinterInstance::lineLength(const std::string& queue, const std::string& name, const PrintJob::Options& options,
                                   const PrintJob::Options& inherited, bool isDefault) {
    const auto queueHas = byName(inherited);
    size_t length = std::string(isDefault ? "Default " : "Dest ").size() + queue.size() + 1 + name.size();
    for (const auto& [option, value] : byName(options)) {
        auto found = queueHas.find(option);
        if (found != queueHas.end() && found->second == value) continue;
        // " NAME" alone for an empty value, " NAME=VALUE" otherwise.
        length += 1 + option.size() + (value.empty() ? 0 : 1 + writtenLength(value));
    }
    return length;
}

PrinterInstance::Name PrinterInstance::split(const std::string& destination) {
    size_t slash = destination.find('/');
    if (slash == std::string::npos) return {destination, ""};
    return {destination.substr(0, slash), destination.substr(slash + 1)};
}

std::string PrinterInstance::userOptionsFile() {
    // libcups keeps the file in the home folder, root's too; only without
    // a home does it fall back to the one under the server root.
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.cups/lpoptions";
    const char* root = std::getenv("CUPS_SERVERROOT");
    return std::string(root && *root ? root : "/etc/cups") + "/lpoptions";
}

Result<bool> PrinterInstance::checkName(const std::string& name) {
    if (name.empty()) return Error{"a printer instance needs a name"};
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f)
            return Error{"the printer instance name \"" + name + "\" holds a control character, which CUPS does not keep"};
        if (c == ' ' || c == '/' || c == '@')
            return Error{"the printer instance name \"" + name + "\" holds \"" + std::string(1, char(c)) +
                         "\"; CUPS keeps no blank, \"/\" or \"@\" in an instance name"};
    }
    return true;
}

Result<bool> PrinterInstance::exists(const std::string& queue, const std::string& name) {
    Destinations all;
    if (!all.find(queue, "")) return Error{all.missing(queue)};
    return all.find(queue, name) != nullptr;
}

Result<bool> PrinterInstance::save(const std::string& queue, const std::string& name, const PrintJob::Options& options) {
    if (auto checked = checkName(name); !checked) return checked;
    const std::string instance = queue + "/" + name;
    PrintJob::Options inherited, previous;
    bool existed = false, wasDefault = false;
    {
        Destinations all;
        const cups_dest_t* parent = all.find(queue, "");
        if (!parent) return Error{all.missing(queue) + " to keep the instance " + name + " for"};
        inherited = optionsOf(*parent);
        if (const cups_dest_t* old = all.find(queue, name)) {
            existed = true;
            wasDefault = old->is_default != 0;
            previous = optionsOf(*old);
        }
    }
    const PrintJob::Options kept = keepable(options);
    // A longer line would come back cut: the options past the cut lost and
    // the cut one read as "true". Refused before the file is touched.
    if (const size_t length = lineLength(queue, name, kept, inherited, wasDefault); length > kLongestLine)
        return Error{"the instance " + instance + " needs a line of " + std::to_string(length) +
                     " bytes in lpoptions, but libcups reads at most " + std::to_string(kLongestLine) +
                     " bytes of a line; nothing was saved"};

    Destinations all;
    all.keepEntriesOfUnlistedQueues(userOptionsFile());
    if (auto written = writeInstance(all, queue, name, kept, wasDefault); !written) return written;
    auto back = readBack(queue, name, kept);
    if (back) return true;

    // Puts the instance back as it was (or takes the new one away), so a save
    // that did not hold leaves the user's file as before.
    Destinations again;
    again.keepEntriesOfUnlistedQueues(userOptionsFile());
    if (existed) {
        if (auto undone = writeInstance(again, queue, name, previous, wasDefault); !undone)
            return Error{back.error() + "; putting the old instance back failed: " + undone.error()};
        return Error{back.error() + "; the old instance was put back"};
    }
    again.count() = cupsRemoveDest(queue.c_str(), name.c_str(), again.count(), &again.dests());
    if (cupsSetDests2(CUPS_HTTP_DEFAULT, again.count(), again.dests()) != 0)
        return Error{back.error() + "; taking it away again failed: " + lastError()};
    return Error{back.error() + "; it was taken away again"};
}

Result<bool> PrinterInstance::saveAsking(const std::string& queue, const std::string& name,
                                         const PrintJob::Options& options, const std::function<bool()>& replaceExisting) {
    if (auto checked = checkName(name); !checked) return checked;
    auto found = exists(queue, name);
    if (!found) return found;
    if (*found && !replaceExisting()) return false;
    auto saved = save(queue, name, options);
    if (!saved) return saved;
    return true;
}

Result<PrintJob::Options> PrinterInstance::options(const std::string& queue, const std::string& name) {
    Destinations all;
    const cups_dest_t* parent = all.find(queue, "");
    if (!parent) return Error{all.missing(queue) + " for the instance \"" + name + "\""};
    const cups_dest_t* dest = all.find(queue, name);
    if (!dest) return Error{"the queue \"" + queue + "\" has no instance \"" + name + "\""};
    PrintJob::Options own;
    for (int i = 0; i < dest->num_options; ++i) {
        const cups_option_t& o = dest->options[i];
        const char* inherited = cupsGetOption(o.name, parent->num_options, parent->options);
        if (!inherited || std::string(inherited) != o.value) own.emplace_back(o.name, o.value);
    }
    return own;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
