#include "host/PrinterInstance.h"

#include <cups/cups.h>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Error;
using foundation::Result;

namespace {

// The user's destinations as libcups reads them (scheduler plus lpoptions);
// freed with the object.
class Destinations {
public:
    Destinations() { count_ = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests_); }
    ~Destinations() { cupsFreeDests(count_, dests_); }
    Destinations(const Destinations&) = delete;
    Destinations& operator=(const Destinations&) = delete;

    cups_dest_t* find(const std::string& queue, const std::string& instance) const {
        return cupsGetDest(queue.c_str(), instance.empty() ? nullptr : instance.c_str(), count_, dests_);
    }
    int& count() { return count_; }
    cups_dest_t*& dests() { return dests_; }

private:
    int count_ = 0;
    cups_dest_t* dests_ = nullptr;
};

std::string lastError() { return cupsLastErrorString() ? cupsLastErrorString() : "no reason given"; }

}  // namespace

PrinterInstance::Name PrinterInstance::split(const std::string& destination) {
    size_t slash = destination.find('/');
    if (slash == std::string::npos) return {destination, ""};
    return {destination.substr(0, slash), destination.substr(slash + 1)};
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
    return all.find(queue, name) != nullptr;
}

Result<bool> PrinterInstance::save(const std::string& queue, const std::string& name, const PrintJob::Options& options) {
    if (auto checked = checkName(name); !checked) return checked;
    Destinations all;
    if (!all.find(queue, "")) return Error{"there is no queue \"" + queue + "\" to keep the instance " + name + " for"};
    // A fresh copy of the queue, so options of an earlier instance of that name do not linger.
    all.count() = cupsRemoveDest(queue.c_str(), name.c_str(), all.count(), &all.dests());
    all.count() = cupsAddDest(queue.c_str(), name.c_str(), all.count(), &all.dests());
    cups_dest_t* dest = all.find(queue, name);
    if (!dest) return Error{"the instance " + queue + "/" + name + " could not be made"};
    for (const auto& [option, value] : options)
        dest->num_options = cupsAddOption(option.c_str(), value.c_str(), dest->num_options, &dest->options);
    if (cupsSetDests2(CUPS_HTTP_DEFAULT, all.count(), all.dests()) != 0)
        return Error{"the instance " + queue + "/" + name + " could not be written: " + lastError()};
    return true;
}

Result<PrintJob::Options> PrinterInstance::options(const std::string& queue, const std::string& name) {
    Destinations all;
    const cups_dest_t* parent = all.find(queue, "");
    if (!parent) return Error{"there is no queue \"" + queue + "\""};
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
