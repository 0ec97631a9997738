// Every option the sample product's panel shows, set as a user would, comes
// back whole: saved and restored into a fresh panel, through the detailed
// settings window's OK with nothing changed, and restored from the job
// options the dialog would send. What a rule changes is compared after the
// rules ran; a difference names the option, the value and the step.
#include <charconv>
#include <chrono>
#include <map>
#include <set>

#include <QAbstractButton>
#include <QComboBox>
#include <QPushButton>

#include "host/PrintJob.h"
#include "options/EncDec.h"
#include "panel/PanelFixture.h"
#include "panes/controls/ControlDescription.h"
#include "panes/controls/PPSPUI.h"
#include "toolkit/ActionTarget.h"
#include "toolkit/Button.h"
#include "toolkit/PopupButton.h"
#include "toolkit/UiLoader.h"
#include "toolkit/UserInput.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppdetest {
namespace {

using foundation::Dictionary;
using foundation::Value;
using ppde::PPSPUI;
using ppde::toolkit::UserInput;

constexpr const char* kPrefix = "jp.co.halvern.print.PrintSettingsTicket.";
constexpr int kShards = 12;

struct Step {
    std::string keyword, value;
};
// One value of one option, with the changes that make its control usable first.
struct Case {
    std::vector<Step> enablers;
    Step step;
    std::string name() const { return step.keyword + "=\"" + step.value + "\""; }
};

int decimalsOf(const std::string& bound) {
    auto point = bound.find('.');
    return point == std::string::npos ? 0 : int(bound.size() - point - 1);
}

std::string fixed(double v, int decimals) {
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, decimals);
    return std::string(text, end);
}

double number(const std::string& text) {
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

// Values a person would give the control: every choice it offers, and for
// fields a few values inside and at the edges of what they take.
std::vector<std::string> valuesFor(PPSPUI* c) {
    const ppde::ControlDescription& d = c->description();
    std::vector<std::string> values;
    if (c->popupButton()) {
        for (int i = 0; i < ppde::toolkit::numberOfItems(c->popupButton()); ++i)
            if (!ppde::toolkit::isSeparatorItem(c->popupButton(), i) && ppde::toolkit::isItemEnabled(c->popupButton(), i))
                values.push_back(ppde::toolkit::itemRepresentedObject(c->popupButton(), i).stringOr());
        return values;
    }
    if (c->radioButtonMatrix() || c->checkbox() || (c->slider() && d.hasChoices())) {
        for (const auto& choice : d.choices())
            if (!choice.separator) values.push_back(choice.choice);
        return values;
    }
    const std::string type = d.controlTypeText();
    if (ppde::isNumericFieldType(type)) {
        const std::string lo = d.stringFor("min"), hi = d.stringFor("max");
        if (lo.empty() || hi.empty()) return values;
        const int decimals = std::max(decimalsOf(lo), decimalsOf(hi));
        return {lo, hi, fixed((number(lo) + number(hi)) / 2, decimals)};
    }
    if (c->slider()) return {fixed(number(d.stringFor("min")), 0), fixed(number(d.stringFor("max")), 0)};
    if (type == "SecureTextField_text") return {"1234"};
    if (ppde::isTextFieldType(type)) {
        const std::string kind = d.stringFor("text_type");
        if (kind == "EMAIL") return {"press.room@example.com"};
        if (kind == "NUMOFPAGE") return {"1-3,5"};
        if (kind == "ASCII" || kind == "SPTTEXT") return {"Spot-1"};
        return {"50%, it's \"here\"", ""};
    }
    if (!c->datePickers().empty()) {
        using namespace std::chrono;
        const double now = duration<double>(system_clock::now().time_since_epoch()).count();
        return {std::to_string(int64_t(now) + 7200), std::to_string(int64_t(now) + 6 * 86400)};
    }
    return values;
}

// Who turns a control on: keyword -> (option, value) of a rule that enables or shows it.
std::map<std::string, Step> enablersOf(const std::vector<PPSPUI*>& controls) {
    std::map<std::string, Step> found;
    for (PPSPUI* c : controls) {
        auto scan = [&](const Dictionary& rule, bool wanted) {
            for (const auto& [value, targets] : rule)
                for (const auto& [target, state] : targets.dictionaryOr())
                    if (state.isBool() && state.boolValue() == wanted && !found.count(target))
                        found[target] = {c->mainKeyword(), value};
        };
        scan(c->getConditionDictionary(), true);
        scan(c->getLogicalSumConditionDictionary(), true);
        scan(c->getHideDictionary(), false);
        // Child controls follow their parent's value ("other_controls_enable_choice"),
        // or a check box with value icons that is checked.
        const ppde::ControlDescription& d = c->description();
        std::string choice = d.stringFor("other_controls_enable_choice");
        if (choice.empty() && c->checkbox() && c->isEnableIcon() && !d.choices().empty()) choice = d.choices()[0].choice;
        if (!choice.empty())
            for (PPSPUI* child : c->childControls())
                if (!found.count(child->mainKeyword())) found[child->mainKeyword()] = {c->mainKeyword(), choice};
    }
    return found;
}

// What the job carries: every marked PPD choice, the panel's custom entries, and the host's own settings.
Dictionary ticketOf(const ppde::PrintDialogHost& host) {
    Dictionary t;
    for (const auto& [key, choice] : host.markedChoices()) t.set("PPD " + key, choice);
    const ppde::PrintSettings& s = *const_cast<ppde::PrintDialogHost&>(host).printSettings();
    for (const auto& [key, value] : s.entries())
        if (key.rfind(kPrefix, 0) == 0) t.set(key.substr(std::strlen(kPrefix)), value);
    t.set("collate", s.collate());
    t.set("copies", int64_t(s.copies()));
    t.set("duplex", int64_t(s.duplex()));
    return t;
}

// The print settings a dialog reads back from the job options it sent.
ppde::PrintSettings settingsOfJob(const ppde::PrintJob::Options& options, const Dictionary& ppdOptions) {
    ppde::PrintSettings s;
    for (const auto& [name, value] : options) {
        if (name == "copies") s.setCopies(std::stoi(value));
        else if (name == "multiple-document-handling") s.setCollate(value == "separate-documents-collated-copies");
        else if (name == "sides")
            s.setDuplex(value == "two-sided-long-edge"    ? ppde::kPMDuplexNoTumble
                        : value == "two-sided-short-edge" ? ppde::kPMDuplexTumble
                                                          : ppde::kPMDuplexNone);
        else if (ppdOptions.contains(name)) s.setPpdChoice(name, value);
        else s.setValue(name, value);
    }
    return s;
}

class WholeProductRoundTrip : public PanelFixture, public ::testing::WithParamInterface<int> {
protected:
    // A panel on a new host holding the settings, as the next dialog opens it.
    void reopen(ppde::PrintSettings settings) {
        panel_.reset();
        window_.reset();
        host_ = std::make_shared<ppde::PrintDialogHost>();
        host_->setPrintSettings(settings);
        ASSERT_TRUE(host_->selectPrinter(ppde::Printer::ppdFile(ppdPath(), "socket://v1.press+01:9100")));
        window_ = std::make_unique<HostWindow>(host_->printSettings());
        host_->setHostWindow(window_.get());
        panel_ = makePanel(host_);
        ASSERT_TRUE(panel_);
        show();
    }

    // Saves and answers what the job would carry, or why the save refused.
    std::optional<Dictionary> saved(std::string& why) {
        auto done = panel_->saveValuesAndReturnError();
        if (!done) {
            why = done.error();
            return std::nullopt;
        }
        return ticketOf(*host_);
    }

    void pressOkInTheDetailedSettings() {
        presenter_->onModal([](QWidget* window) {
            for (auto* b : window->findChildren<QPushButton*>())
                if (ppde::toolkit::actionOf(b) == "okButton:") ppde::toolkit::userClick(b);
        });
        ASSERT_TRUE(ppde::toolkit::userClick(
            ppde::toolkit::outlet<QPushButton>(panel_->panelView(), "_showDetailedSettingsButton")));
    }

    // Encoded secrets carry a fresh nonce each time they are written: the same
    // secret is the same decoded text.
    static std::string decoded(const Value& v) {
        char out[ppde::kEncDecBufferSize] = {};
        const std::string text = v.stringOr();
        if (text.empty() || !ppde::isEncDecLoaded() || ppde::decode(text.c_str(), out) != 0) return text;
        return out;
    }
    static bool sameEntry(const std::string& key, const Value& a, const Value& b) {
        if (a == b) return true;
        return key.find("Password") != std::string::npos && decoded(a) == decoded(b);
    }

    static void expectSame(const Dictionary& before, const Dictionary& after, const std::string& what) {
        for (const auto& [key, value] : before) {
            const Value* now = after.find(key);
            if (!now) ADD_FAILURE() << what << " lost " << key << " (was " << value.description() << ")";
            else if (!sameEntry(key, value, *now))
                ADD_FAILURE() << what << " changed " << key << " from " << value.description() << " to "
                              << now->description();
        }
        for (const auto& [key, value] : after)
            if (!before.contains(key)) ADD_FAILURE() << what << " added " << key << " = " << value.description();
    }

    // The cases of this shard: every shown option with each of its values.
    std::vector<Case> cases() {
        auto& store = panel_->panePlugInMgr().ppspMgr();
        std::vector<PPSPUI*> controls;
        for (const auto& keyword : store.mainKeywords())
            if (PPSPUI* c = store.firstControl(keyword)) controls.push_back(c);
        const auto enablers = enablersOf(controls);
        std::vector<Case> out;
        for (size_t i = 0; i < controls.size(); ++i) {
            if (int(i % kShards) != GetParam()) continue;
            PPSPUI* c = controls[i];
            std::vector<Step> before;
            std::set<std::string> seen{c->mainKeyword()};
            for (auto it = enablers.find(c->mainKeyword()); it != enablers.end() && seen.insert(it->second.keyword).second;
                 it = enablers.find(it->second.keyword))
                before.insert(before.begin(), it->second);
            for (const auto& value : valuesFor(c)) out.push_back({before, {c->mainKeyword(), value}});
        }
        return out;
    }

    void run(const Case& c) {
        SCOPED_TRACE(c.name());
        reopen(ppde::PrintSettings());
        for (const Step& s : c.enablers) (void)UserInput::set(panel_->panePlugInMgr().ppspMgr().firstControl(s.keyword), s.value);
        PPSPUI* control = panel_->panePlugInMgr().ppspMgr().firstControl(c.step.keyword);
        const size_t alertsBefore = presenter_->alerts().size();
        auto set = UserInput::set(control, c.step.value);
        if (!set) {
            skipped_.push_back(c.name() + ": " + set.error());
            return;
        }
        // The value took, or a rule said why not.
        auto held = panel_->panePlugInMgr().getStringValueFromKey(c.step.keyword).value_or("<none>");
        if (!UserInput::isSameValue(control, c.step.value, held) && presenter_->alerts().size() == alertsBefore)
            ADD_FAILURE() << c.name() << ": setting it as a user gave " << held << " without a word";

        std::string why;
        auto first = saved(why);
        if (!first) {
            skipped_.push_back(c.name() + ": the save refused: " + why);
            return;
        }
        reopen(*host_->printSettings());
        auto restored = saved(why);
        ASSERT_TRUE(restored) << why;
        expectSame(*first, *restored, c.name() + ": restoring the saved settings");

        pressOkInTheDetailedSettings();
        auto confirmed = saved(why);
        ASSERT_TRUE(confirmed) << why;
        expectSame(*restored, *confirmed, c.name() + ": OK in the detailed settings");

        Dictionary ppdOptions = host_->markedChoices();
        reopen(settingsOfJob(ppde::PrintJob::jobOptions(ppdOptions, *host_->printSettings()), ppdOptions));
        auto fromJob = saved(why);
        ASSERT_TRUE(fromJob) << why;
        expectSame(*confirmed, *fromJob, c.name() + ": restoring the job's options");
    }

    std::vector<std::string> skipped_;
};

TEST_P(WholeProductRoundTrip, EveryShownOptionComesBackWhole) {
    show();
    const auto all = cases();
    ASSERT_FALSE(all.empty());
    for (const Case& c : all) run(c);
    // Skips are what a person could not do from the defaults (an item the rules disable, say).
    for (const auto& s : skipped_) std::cout << "skipped " << s << "\n";
    EXPECT_LT(skipped_.size(), all.size() / 4) << "most values could not be set";
}

INSTANTIATE_TEST_SUITE_P(Shard, WholeProductRoundTrip, ::testing::Range(0, kShards));

}  // namespace
}  // namespace ppdetest
