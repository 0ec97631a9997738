#include "host/PrintDialogHost.h"

#include <cups/cups.h>
#include <cups/ppd.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>

#include "foundation/Log.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Dictionary;
using foundation::Error;
using foundation::Result;

namespace {

// The prefix of the panel's own print-settings entries.
constexpr const char* kJobEntryPrefix = "jp.co.halvern.print.PrintSettingsTicket.";

}  // namespace

PrintDialogHost::PrintDialogHost() = default;

PrintDialogHost::~PrintDialogHost() { closePpd(); }

void PrintDialogHost::closePpd() {
    if (ppd_) ppdClose(ppd_);
    ppd_ = nullptr;
    if (ppdIsTemporary_ && !ppdPath_.empty()) unlink(ppdPath_.c_str());
    ppdPath_.clear();
    ppdIsTemporary_ = false;
}

Result<bool> PrintDialogHost::selectPrinter(std::shared_ptr<Printer> printer) {
    if (!printer) return Error{"no printer given"};
    auto where = printer->copyPPD();
    if (!where) return Error{where.error()};
    auto opened = openPpd(*where);
    if (!opened) return opened;
    session_.setCurrentPrinter(std::move(printer));
    return true;
}

Result<bool> PrintDialogHost::openPpd(const Printer::PpdLocation& where) {
    ppd_file_t* ppd = ppdOpenFile(where.path.c_str());
    if (!ppd) {
        int line = 0;
        ppd_status_t status = ppdLastError(&line);
        std::string reason = where.path + ": " + ppdErrorString(status) + " (line " + std::to_string(line) + ")";
        if (where.isTemporary) unlink(where.path.c_str());
        return Error{reason};
    }
    closePpd();
    ppd_ = ppd;
    ppdPath_ = where.path;
    ppdIsTemporary_ = where.isTemporary;
    ppdMarkDefaults(ppd_);
    markSettingsChoices();
    return true;
}

std::shared_ptr<PrintDialogHost> PrintDialogHost::scratchCopy() const {
    auto printer = session_.getCurrentPrinter();
    if (!printer || ppdPath_.empty()) return nullptr;
    auto copy = std::make_shared<PrintDialogHost>();
    // The same PPD file, which stays this host's to remove.
    if (!copy->openPpd({ppdPath_, false})) return nullptr;
    copy->session_.setCurrentPrinter(*printer);
    copy->setPrintSettings(settings_);
    return copy;
}

void PrintDialogHost::setPrintSettings(PrintSettings settings) {
    settings_ = std::move(settings);
    markSettingsChoices();
}

// Choices the PPD does not know (another queue's) are passed over.
void PrintDialogHost::markSettingsChoices() {
    if (!ppd_) return;
    for (const auto& [key, choice] : settings_.ppdChoices()) {
        ppd_option_t* option = ppdFindOption(ppd_, key.c_str());
        if (option && ppdFindChoice(option, choice.stringOr().c_str())) ppdMarkOption(ppd_, key.c_str(), choice.stringOr().c_str());
    }
}

PrintDialogHost::TakenOptions PrintDialogHost::takeJobOptions(
    const std::vector<std::pair<std::string, std::string>>& options) {
    TakenOptions left;
    for (const auto& [key, value] : options) {
        bool taken = true;
        if (key.rfind(kJobEntryPrefix, 0) == 0) {
            taken = settings_.setValue(key, value) == kPMNoError;
        } else if (key == "copies") {
            int n = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            taken = ec == std::errc() && end == value.data() + value.size() && settings_.setCopies(n) == kPMNoError;
        } else if (key == "sides") {
            int mode = value == "one-sided" ? kPMDuplexNone
                       : value == "two-sided-long-edge" ? kPMDuplexNoTumble
                       : value == "two-sided-short-edge" ? kPMDuplexTumble : 0;
            taken = mode && settings_.setDuplex(mode) == kPMNoError;
        } else if (key == "multiple-document-handling") {
            taken = value == "separate-documents-collated-copies" || value == "separate-documents-uncollated-copies";
            if (taken) settings_.setCollate(value == "separate-documents-collated-copies");
        } else if (ppd_option_t* option = ppd_ ? ppdFindOption(ppd_, key.c_str()) : nullptr) {
            taken = ppdFindChoice(option, value.c_str()) != nullptr;
            if (taken) settings_.setPpdChoice(key, value);
        } else {
            left.unknown.emplace_back(key, value);
            continue;
        }
        if (!taken) left.refused.push_back(key + "=" + value);
    }
    markSettingsChoices();
    return left;
}

bool PrintDialogHost::willChangePPDOptionKeyValue(const std::string& mainKeyword, const std::string& choice) {
    if (!ppd_) return false;
    ppd_option_t* option = ppdFindOption(ppd_, mainKeyword.c_str());
    if (!option || !ppdFindChoice(option, choice.c_str())) return false;

    if (std::find(requested_.begin(), requested_.end(), mainKeyword) == requested_.end())
        requested_.push_back(mainKeyword);
    Dictionary before = markedChoices();
    ppdMarkOption(ppd_, mainKeyword.c_str(), choice.c_str());
    if (ppdConflicts(ppd_) > 0) {
        // Let libcups pick the other choices that satisfy the PPD's
        // constraints while keeping the one the user asked for.
        int count = 0;
        cups_option_t* changes = nullptr;
        if (cupsResolveConflicts(ppd_, mainKeyword.c_str(), choice.c_str(), &count, &changes)) {
            cupsMarkOptions(ppd_, count, changes);
        } else {
            foundation::log("### " + mainKeyword + "=" + choice + " breaks a constraint of the PPD that cannot be resolved");
        }
        cupsFreeOptions(count, changes);
        ppdMarkOption(ppd_, mainKeyword.c_str(), choice.c_str());
    }
    for (const auto& [key, value] : markedChoices()) {
        if (key != mainKeyword && before.stringFor(key) == value.stringOr()) continue;
        settings_.setPpdChoice(key, value.stringOr());
        if (key != mainKeyword && choiceChanged_) choiceChanged_(key, value.stringOr());
    }
    return true;
}

Dictionary PrintDialogHost::markedChoices() const {
    Dictionary marked;
    if (!ppd_) return marked;
    for (ppd_option_t* o = ppdFirstOption(ppd_); o; o = ppdNextOption(ppd_)) {
        ppd_choice_t* c = ppdFindMarkedChoice(ppd_, o->keyword);
        if (c) marked.set(o->keyword, std::string(c->choice));
    }
    return marked;
}

int PrintDialogHost::conflictCount() const { return ppd_ ? ppdConflicts(ppd_) : 0; }

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
