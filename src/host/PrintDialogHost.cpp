/*
 * Keeps an open PPD's marked choices and the job's print settings in step. Selecting a printer
 * opens its PPD, marks the defaults and lays the settings' choices over them. A single choice then
 * goes through markChoice(), which marks it, resolves conflicts, writes the outcome back to the
 * settings and reports the changes; job options are instead gathered in the settings first and
 * marked together at the end. The duplex mode is stored apart from the PPD's duplex choice, so
 * both paths finish by matching one to the other.
 */
#include "host/PrintDialogHost.h"
#include "host/PpdShape.h"

#include <cups/cups.h>
#include <cups/ppd.h>
#include <unistd.h>

#include <strings.h>

#include <algorithm>
#include <charconv>

#include "foundation/Log.h"
#include "host/PageSetup.h"
#include "host/PpdOpenFailure.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Dictionary;
using foundation::Error;
using foundation::Result;

namespace {

// The options PPDs name their two-sided printing with, and the choices that
// stand for each duplex mode (the first one the PPD offers is taken).
constexpr const char* kDuplexOptions[] = {"Duplex", "DuplexMode", "EFDuplex", "EFDuplexing", "KD03Duplex", "JCLDuplex"};
struct DuplexChoice {
    int mode;
    const char* choice;
};
// Read in both directions: duplexChoiceFor() goes from mode to choice, where the order of rows
// with the same mode decides, and duplexFollowsChoice() goes from choice to mode.
constexpr DuplexChoice kDuplexChoices[] = {
    {kPMDuplexNone, "None"},           {kPMDuplexNone, "False"},          {kPMDuplexNone, "Off"},
    {kPMDuplexNoTumble, "DuplexNoTumble"}, {kPMDuplexNoTumble, "True"},   {kPMDuplexTumble, "DuplexTumble"},
    {kPMSimplexTumble, "SimplexTumble"},
};

bool hasOption(const std::vector<std::pair<std::string, std::string>>& options, const char* name) {
    return std::any_of(options.begin(), options.end(), [&](const auto& o) { return o.first == name; });
}

// 0 means an unknown value and is refused by takeJobOptions(), so no mode in the table may be 0.
int sidesMode(const std::string& sides) {
    return sides == "one-sided"              ? kPMDuplexNone
           : sides == "two-sided-long-edge"  ? kPMDuplexNoTumble
           : sides == "two-sided-short-edge" ? kPMDuplexTumble
                                             : 0;
}

}  // namespace

PrintDialogHost::PrintDialogHost() = default;

PrintDialogHost::~PrintDialogHost() { closePpd(); }

// Removes the PPD file only when it was handed over as temporary. Everything is reset afterwards,
// so a second call does nothing.
void PrintDialogHost::closePpd() {
    if (ppd_) ppdClose(ppd_);
    ppd_ = nullptr;
    if (ppdIsTemporary_ && !ppdPath_.empty()) unlink(ppdPath_.c_str());
    ppdPath_.clear();
    ppdIsTemporary_ = false;
}

// The session's printer changes only after its PPD has opened; on failure the earlier printer and
// PPD stay together.
Result<bool> PrintDialogHost::selectPrinter(std::shared_ptr<Printer> printer) {
    if (!printer) return Error{"no printer given"};
    auto where = printer->copyPPD();
    if (!where) return Error{where.error()};
    auto opened = openPpd(*where);
    if (!opened) return opened;
    session_.setCurrentPrinter(std::move(printer));
    return true;
}

// Takes charge of a temporary file at once: it is removed here on failure, and by closePpd()
// otherwise. The old PPD is closed only when the new one is open, so a failure leaves the host as
// it was.
Result<bool> PrintDialogHost::openPpd(const Printer::PpdLocation& where) {
    if (auto shape = PpdShape::check(where.path); !shape) {
        if (where.isTemporary) unlink(where.path.c_str());
        return Error{shape.error()};
    }
    ppd_file_t* ppd = ppdOpenFile(where.path.c_str());
    if (!ppd) {
        // The reason must be fetched before the unlink, because ppdOpenFailure() opens the path
        // again and would report a missing file.
        std::string reason = ppdOpenFailure(where.path);
        if (where.isTemporary) unlink(where.path.c_str());
        return Error{reason};
    }
    closePpd();
    ppd_ = ppd;
    ppdPath_ = where.path;
    ppdIsTemporary_ = where.isTemporary;
    // Defaults come first, since the settings' choices are marked over them and replace them.
    ppdMarkDefaults(ppd_);
    markSettingsChoices();
    return true;
}

std::shared_ptr<PrintDialogHost> PrintDialogHost::scratchCopy() const {
    auto copy = freshScratch();
    if (copy) copy->setPrintSettings(settings_);
    return copy;
}

// The copy parses the file into a PPD of its own, so marking choices there leaves this host's
// marks alone. Null when no printer or PPD is selected, or when the file no longer opens.
std::shared_ptr<PrintDialogHost> PrintDialogHost::freshScratch() const {
    auto printer = session_.getCurrentPrinter();
    if (!printer || ppdPath_.empty()) return nullptr;
    auto copy = std::make_shared<PrintDialogHost>();
    // The same PPD file, which stays this host's to remove; opening it marks its defaults.
    if (!copy->openPpd({ppdPath_, false})) return nullptr;
    copy->session_.setCurrentPrinter(*printer);
    return copy;
}

// Carries over the copies, collation, orientation, page ranges and paper size; other PPD choices
// belong to the old queue and are left behind.
Result<bool> PrintDialogHost::switchPrinter(std::shared_ptr<Printer> printer) {
    PrintSettings before = settings_;
    PrintSettings job;
    job.setCopies(before.copies());
    job.setCollate(before.collate());
    job.setOrientation(before.orientation());
    job.setPageRanges(before.pageRanges());
    if (before.ppdChoices().contains("PageSize")) job.setPpdChoice("PageSize", before.ppdChoices().stringFor("PageSize"));
    // Must be in place before selectPrinter(), because opening the PPD marks the choices found in
    // the settings. If that fails, the old settings are put back.
    settings_ = std::move(job);
    requested_.clear();
    auto selected = selectPrinter(std::move(printer));
    if (!selected) settings_ = std::move(before);
    return selected;
}

void PrintDialogHost::setPrintSettings(PrintSettings settings) {
    settings_ = std::move(settings);
    markSettingsChoices();
}

// False without a PPD or when the PPD lacks the option, so callers need no check of their own
// before marking.
bool PrintDialogHost::offers(const std::string& mainKeyword, const std::string& choice) const {
    ppd_option_t* option = ppd_ ? ppdFindOption(ppd_, mainKeyword.c_str()) : nullptr;
    if (!option) return false;
    // libcups finds the choice "Custom" for any "Custom.…"; a custom paper
    // size must also lie inside the PPD's range.
    if (mainKeyword == "PageSize" && choice.rfind("Custom.", 0) == 0) return bool(PageSetup::fromPpd(ppd_).checkPageSize(choice));
    return ppdFindChoice(option, choice.c_str()) != nullptr;
}

// Choices the PPD does not know (another queue's) are passed over. The
// settings' duplex mode and the PPD's duplex choice are made to agree.
void PrintDialogHost::markSettingsChoices() {
    if (!ppd_) return;
    for (const auto& [key, choice] : settings_.ppdChoices())
        if (offers(key, choice.stringOr())) ppdMarkOption(ppd_, key.c_str(), choice.stringOr().c_str());
    const char* duplex = duplexOption();
    if (!duplex) return;
    // A job that asks for two-sided printing without naming the PPD's choice
    // gets the choice for its mode; otherwise the mode follows the choice.
    if (!settings_.ppdChoices().contains(duplex) && settings_.duplex() != kPMDuplexNone)
        if (const char* choice = duplexChoiceFor(settings_.duplex())) ppdMarkOption(ppd_, duplex, choice);
    duplexFollowsChoice();
}

const char* PrintDialogHost::duplexOption() const {
    if (!ppd_) return nullptr;
    for (const char* key : kDuplexOptions)
        if (ppdFindOption(ppd_, key)) return key;
    return nullptr;
}

// For a PPD whose duplex choices are "False" and "True", kPMDuplexNone passes over "None" and
// gives "False". Null when the PPD has no duplex option or no choice for the mode. The text comes
// from the constant table and outlives the PPD.
const char* PrintDialogHost::duplexChoiceFor(int mode) const {
    ppd_option_t* option = duplexOption() ? ppdFindOption(ppd_, duplexOption()) : nullptr;
    if (!option) return nullptr;
    for (const auto& c : kDuplexChoices)
        if (c.mode == mode && ppdFindChoice(option, c.choice)) return c.choice;
    return nullptr;
}

// A marked choice that the table does not list leaves the stored mode unchanged. Case is ignored
// in the comparison.
void PrintDialogHost::duplexFollowsChoice() {
    const char* key = duplexOption();
    ppd_choice_t* marked = key ? ppdFindMarkedChoice(ppd_, key) : nullptr;
    if (!marked) return;
    for (const auto& c : kDuplexChoices)
        if (!strcasecmp(c.choice, marked->choice)) {
            settings_.setDuplex(c.mode);
            return;
        }
}

Result<bool> PrintDialogHost::setTwoSided(bool on) {
    // Switching on keeps short-edge binding if it is already set; from any other mode it gives
    // long-edge.
    int mode = !on ? int(kPMDuplexNone) : settings_.duplex() == kPMDuplexTumble ? int(kPMDuplexTumble) : int(kPMDuplexNoTumble);
    const char* key = duplexOption();
    // With no duplex option in the PPD, the mode in the settings is all there is to change.
    if (!key) {
        settings_.setDuplex(mode);
        return true;
    }
    const char* choice = duplexChoiceFor(mode);
    if (!choice) return Error{std::string("the printer offers no ") + (on ? "two-sided" : "one-sided") + " choice for " + key};
    if (!markChoice(key, choice, true)) return Error{std::string("the printer did not take ") + key + "=" + choice};
    return true;
}

Result<bool> PrintDialogHost::setPageSize(const std::string& value) {
    auto checked = PageSetup::fromPpd(ppd_).checkPageSize(value);
    if (!checked) return Error{checked.error()};
    // Marks the checked form of the value, which is the one the job carries, rather than the text
    // as given.
    if (!markChoice("PageSize", *checked, true)) return Error{"the printer did not take PageSize=" + value};
    return true;
}

// Read from the PPD's marks, so a default paper size shows even when the settings name none.
std::string PrintDialogHost::pageSize() const { return markedChoices().stringFor("PageSize"); }

// Sorts each option into one of three outcomes: taken into the settings, refused as "key=value"
// because its value does not fit, or unknown because neither this code nor the PPD has the key.
// One bad option does not stop the rest.
PrintDialogHost::TakenOptions PrintDialogHost::takeJobOptions(
    const std::vector<std::pair<std::string, std::string>>& options) {
    TakenOptions left;
    for (const auto& [key, value] : options) {
        bool taken = true;
        if (PrintSettings::isCustomEntry(key)) {
            taken = settings_.setValue(key, value) == kPMNoError;
        } else if (key == "copies") {
            int n = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            // The whole text must be a number: "2" passes, while "2x" is refused because parsing
            // stops before the end.
            taken = ec == std::errc() && end == value.data() + value.size() && settings_.setCopies(n) == kPMNoError;
        } else if (key == "sides") {
            const int mode = sidesMode(value);
            taken = mode && settings_.setDuplex(mode) == kPMNoError;
            // The mode decides the PPD's duplex choice unless the options name it.
            if (const char* duplex = duplexOption(); taken && duplex && !hasOption(options, duplex))
                if (const char* choice = duplexChoiceFor(mode)) settings_.setPpdChoice(duplex, choice);
        } else if (key == "orientation-requested") {
            auto orientation = PageSetup::orientationOf(value);
            taken = orientation && settings_.setOrientation(*orientation) == kPMNoError;
        } else if (key == "page-ranges") {
            taken = settings_.setPageRanges(value) == kPMNoError;
        } else if (key == "multiple-document-handling") {
            taken = value == "separate-documents-collated-copies" || value == "separate-documents-uncollated-copies";
            if (taken) settings_.setCollate(value == "separate-documents-collated-copies");
        } else if (ppd_ && ppdFindOption(ppd_, key.c_str())) {
            taken = offers(key, value);
            if (taken) settings_.setPpdChoice(key, value);
        } else {
            left.unknown.emplace_back(key, value);
            continue;
        }
        if (!taken) left.refused.push_back(key + "=" + value);
    }
    // Marked once after the loop, so that the PPD sees the settings with all the options in them.
    // Conflicts are not resolved on this path; conflictCount() gives their number.
    markSettingsChoices();
    return left;
}

bool PrintDialogHost::willChangePPDOptionKeyValue(const std::string& mainKeyword, const std::string& choice) {
    // The callback is not told of this keyword itself, only of other options that change with it.
    return markChoice(mainKeyword, choice, false);
}

// Returns false with nothing changed when the PPD does not offer the choice. Otherwise it compares
// the marks from before and after to find which other options moved, and copies those into the
// settings too.
bool PrintDialogHost::markChoice(const std::string& mainKeyword, const std::string& choice, bool tellOfMainKeyword) {
    if (!offers(mainKeyword, choice)) return false;

    // Holds each keyword once, in the order first asked for.
    if (std::find(requested_.begin(), requested_.end(), mainKeyword) == requested_.end())
        requested_.push_back(mainKeyword);
    // Must be taken before the marking, as libcups can change other options' marks along with this
    // one.
    const std::vector<const ppd_choice_t*> before = markedChoicePointers();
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
        // Marked again so that the requested choice stands, whatever the resolution did and even
        // when it found no answer.
        ppdMarkOption(ppd_, mainKeyword.c_str(), choice.c_str());
    }
    // Stored before any callback runs, so one that reads the settings finds the new choice.
    settings_.setPpdChoice(mainKeyword, choice);
    // The other options whose marked choice the marking (or the resolution)
    // changed, in PPD order; an option left with none marked is not told.
    const std::vector<const ppd_choice_t*> after = markedChoicePointers();
    for (size_t i = 0; i < after.size() && i < before.size(); ++i) {
        const ppd_choice_t* c = after[i];
        if (!c || c == before[i] || mainKeyword == c->option->keyword) continue;
        const std::string key = c->option->keyword;
        const std::string value = markedChoiceText(key, c);
        // Different choice entries can give the same text; for the job nothing has changed then.
        if (before[i] && markedChoiceText(key, before[i]) == value) continue;
        settings_.setPpdChoice(key, value);
        if (choiceChanged_) choiceChanged_(key, value);
    }
    // Comes after the loop because resolving a conflict may have moved the duplex choice, and
    // before the last callback so that the mode is already right there.
    duplexFollowsChoice();
    if (tellOfMainKeyword && choiceChanged_) choiceChanged_(mainKeyword, choice);
    return true;
}

// Options with nothing marked get no entry.
Dictionary PrintDialogHost::markedChoices() const {
    Dictionary marked;
    for (const ppd_choice_t* c : markedChoicePointers())
        if (c) marked.set(c->option->keyword, markedChoiceText(c->option->keyword, c));
    return marked;
}

// Gives one entry per option in PPD order, null where none is marked, so that two lists from the
// same PPD can be compared position by position. The pointers belong to the PPD and end with
// closePpd().
std::vector<const ppd_choice_t*> PrintDialogHost::markedChoicePointers() const {
    std::vector<const ppd_choice_t*> marked;
    if (!ppd_) return marked;
    for (ppd_option_t* o = ppdFirstOption(ppd_); o; o = ppdNextOption(ppd_)) marked.push_back(ppdFindMarkedChoice(ppd_, o->keyword));
    return marked;
}

std::string PrintDialogHost::markedChoiceText(const std::string& key, const ppd_choice_t* c) const {
    // A custom size is marked as the choice "Custom"; the job names its size.
    std::string choice = c->choice;
    // With "Custom.100x200mm" in the settings, a marked "Custom" yields that full text. Without
    // such an entry it stays "Custom".
    if (choice == "Custom" && settings_.ppdChoices().stringFor(key).rfind("Custom.", 0) == 0)
        choice = settings_.ppdChoices().stringFor(key);
    return choice;
}

int PrintDialogHost::conflictCount() const { return ppd_ ? ppdConflicts(ppd_) : 0; }

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
