#pragma once
// The option value store: every option control of the panel under its main
// keyword, the print option dictionary taken from them, and the rule engine
// that checks each change against the controls' descriptions (conflicts,
// unrestorable conflicts, conditions, logical sums, hiding, cooperation),
// asks the user where the rules say so and announces every option it touched.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <QPointer>

#include "foundation/Bundle.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Prefix.h"
#include "foundation/Value.h"
#include "panes/ConflictRecord.h"
#include "panes/OptionSource.h"
#include "panes/controls/CheckAnswer.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PPSPUI;

class PPSPMgr {
public:
    PPSPMgr();
    ~PPSPMgr();
    PPSPMgr(const PPSPMgr&) = delete;
    PPSPMgr& operator=(const PPSPMgr&) = delete;

    // The bundle (or .lproj folder) whose "UI" table localises every message;
    // only the first call counts.
    void setPdeResourcePath(const std::string& path);
    const std::string& pdeResourcePath() const { return pdeResourcePath_; }
    // Asked before any unrestorable rule is matched: whether the device data
    // from the print server has been initialised. Without it no such rule acts.
    void setDeviceDataInitializedQuery(std::function<bool()> query) { deviceDataInitialized_ = std::move(query); }

    // Registers the control and its children under their main keywords and
    // observes each keyword's notification once.
    void addControl(PPSPUI* control);
    bool isEmpty() const;
    // Registered keywords in the order they were first seen.
    std::vector<std::string> mainKeywords() const;
    // The live controls of the keyword, first one first.
    std::vector<PPSPUI*> controlsOf(const std::string& mainKeyword) const;
    PPSPUI* firstControl(const std::string& mainKeyword) const;

    std::optional<std::string> getStringValue(const std::string& mainKeyword) const;
    // Gives every control of the keyword the value; no rule runs, nothing is posted.
    void setStringValue(const std::string& mainKeyword, const std::optional<std::string>& value);
    void updateOldValue(const std::string& mainKeyword);
    // Main keyword -> value of its first control (its unsupported value when it
    // has one), the empty text when it has none.
    foundation::Dictionary getAllValueDictionary() const;
    // The same value for one keyword; none when no control holds it.
    std::optional<foundation::Value> valueOf(const std::string& mainKeyword) const;

    // Applies a whole dictionary in collective mode, then validates every key.
    // Cooperation rules then set only options the dictionary does not give:
    // saved settings come back as they were saved, whatever order their
    // keys are validated in.
    void setSettings(const foundation::Dictionary& settings);
    bool isCollectiveChange() const { return isCollectiveChange_; }
    // Sets the value and silently applies the restorations its conflict rules
    // ask for; answers the names restored, none when no rule matched.
    std::optional<std::vector<std::string>> setStringValueWithRestoreConfliction(const std::string& mainKeyword,
                                                                                const std::string& value);
    // Asks the user whether `valueIf` may be set: kCheckPassed when allowed
    // (after applying the restorations the user accepted), kCheckRefused not.
    int validateBeforeChange(const std::string& mainKeyword, const std::string& valueIf,
                             const std::optional<std::string>& name);

    // Handler of the notification named after a main keyword.
    void validateMainKeyword(const foundation::Notification& notification);
    // Runs the rules of the keyword; a new value is first given to every view of it.
    void _validateMainKeyword(const std::string& mainKeyword, const std::optional<std::string>& optionKeyword);

    // ---- Explanations ---------------------------------------------------------
    // Where the keyword's value came from; the default for an unknown keyword.
    const OptionSource& sourceOf(const std::string& mainKeyword) const;
    // Why the keyword's control is disabled or hidden, from the sources that
    // disable it, the logical-sum rules that withdrew it and the option that
    // hid it; empty while it is enabled and shown.
    std::vector<OptionReason> reasonsOf(const std::string& mainKeyword) const;
    // Values that setSettings and setStringValue apply from outside are
    // recorded as coming from this source (the job's print settings unless a
    // scope says otherwise, for example while a favorite is applied).
    class AppliedSource {
    public:
        AppliedSource(PPSPMgr& store, SourceKind kind, const std::string& favorite = {});
        ~AppliedSource();
        AppliedSource(const AppliedSource&) = delete;
        AppliedSource& operator=(const AppliedSource&) = delete;

    private:
        PPSPMgr& store_;
        SourceKind kind_;
        std::string favorite_;
    };
    // The device lists took the keyword's earlier value away and another was settled.
    void noteDeviceSettled(const std::string& mainKeyword);
    // Off: no source is recorded (for measuring what recording costs).
    void setKeepsSources(bool keeps) { keepsSources_ = keeps; }

    // What choosing `value` for the keyword would do, worked out without changing
    // anything: whether a conflict question would be asked and what Yes would
    // change, or whether an unrestorable rule refuses it and with which message.
    struct Preview {
        bool asks = false;
        std::vector<std::pair<std::string, std::string>> wouldChange;  // keyword -> value, in order
        bool refused = false;
        std::optional<std::string> message;  // the refusal's message, localised
    };
    Preview preview(const std::string& mainKeyword, const std::string& value) const;
    // The previews of several choices of one keyword (what they share is worked out once).
    std::vector<Preview> previews(const std::string& mainKeyword, const std::vector<std::string>& values) const;
    // The keywords a person can choose from: a popup's run-time items, else the
    // description's choices; none for fields.
    std::vector<std::string> choicesOf(const std::string& mainKeyword) const;

    // The explanations as the tools print them: SOURCE {"kind", "favorite",
    // "rule", "by", "byValue"} and a list of REASON {"kind", "by", "byValue"}.
    // A password's value is shown only by its length.
    foundation::Dictionary sourceDictionary(const std::string& mainKeyword) const;
    foundation::Array reasonsArray(const std::string& mainKeyword) const;
    // The same for reasons already worked out (finding them scans other options' rules).
    foundation::Array reasonsArray(const std::vector<OptionReason>& reasons) const;
    foundation::Dictionary previewDictionary(const std::string& mainKeyword) const;
    // The same for people, in the panel's language: one line for the source
    // ("Set by the rule of Staple = Top Left") and one per reason ("Off
    // because Secure Print is Off").
    std::string explanationText(const std::string& mainKeyword) const;
    std::string explanationText(const std::string& mainKeyword, const std::vector<OptionReason>& reasons) const;
    // The option's name as messages show it, in the panel's language.
    std::string displayName(const std::string& mainKeyword) const { return localized(keywordName(mainKeyword)); }
    // The tool tip of a choice that would ask a question or that an
    // unrestorable rule refuses now; empty for a choice that does neither.
    std::string choiceMarkText(const Preview& preview) const;

    // Rule matching (public for the tools and tests that inspect rules).
    static int conflictedType(const std::string& pattern, const std::string& value);
    std::optional<ConflictRecord> conflictInfo(const std::string& mainKeyword, const std::string& value) const;
    std::optional<ConflictRecord> findConflictInfo(const foundation::Dictionary& rule, int conflictedTypeSelf,
                                                   const std::string& conflictedValueSelf) const;
    std::optional<ConflictRecord> findUnrestorableConflictInfo(const foundation::Dictionary& rule,
                                                               int conflictedTypeSelf,
                                                               const std::string& conflictedValueSelf) const;

    // The modal alert of the store: answers 1000 for the first button, 1001 for the second.
    int _alertDialogMessage(const std::string& message, const std::string& button1,
                            const std::optional<std::string>& button2) const;

private:
    struct Entry {
        std::string keyword;
        std::vector<QPointer<PPSPUI>> controls;
        OptionSource source;
        std::string seenValue;    // the value when the source was recorded
        std::string hiddenBy;     // the option whose hide rule hid the controls, when one did
        std::string hiddenByValue;
        // The keyword's notification from this store, its views or no sender.
        foundation::Subscription observation;
    };

    // `changed` is the view a person changed, which keeps what it shows.
    void _validateMainKeyword(const std::string& mainKeyword, const std::optional<std::string>& optionKeyword,
                              PPSPUI* changed);
    // The keyword's view that posted the change, none when the store, a tool or nobody did.
    PPSPUI* changedView(const std::string& mainKeyword, const void* sender) const;
    int validateUnrestorableConflict(const std::string& mainKeyword, std::vector<std::string>& names);
    int validateAfterChange(const std::string& mainKeyword, std::vector<std::string>& names);
    void conditionSetting(const std::string& mainKeyword, std::vector<std::string>& names);
    void cooperate(const std::string& mainKeyword, std::vector<std::string>& names);
    void hideSetting(const std::string& mainKeyword, std::vector<std::string>& names);
    void applyRestorations(const ConflictRecord& record, std::vector<std::string>& names, const std::string& byKeyword,
                           const std::string& byValue);
    // Gives every control of the keyword the value; no rule, no notification, no source.
    void writeValue(const std::string& mainKeyword, const std::optional<std::string>& value);
    // Records where the keyword's value now comes from.
    void recordSource(const std::string& mainKeyword, SourceKind kind, RuleKind rule = RuleKind::None,
                      const std::string& byKeyword = {}, const std::string& byValue = {});
    // A value that changed without the store (a control's own input) is the user's.
    void noteOutsideChange(Entry& entry, PPSPUI* control);
    // The value read back from the keyword's first control, into `into`.
    void readBack(const std::string& mainKeyword, std::string& into) const;
    std::string unrestorableMessage(const std::string& mainKeyword, const ConflictRecord& record,
                                    const std::string& ownValueText, const std::optional<std::string>& previous) const;
    std::optional<ConflictRecord> unrestorableRecord(PPSPUI* control, const std::string& value) const;
    foundation::Value shownValue(const std::string& mainKeyword, const std::string& value) const;
    Preview previewOne(const std::string& mainKeyword, PPSPUI* control, const std::string& value,
                       const std::optional<std::string>& previous, const std::optional<ConflictRecord>& forAll) const;
    // The keyword of the control that holds this one as a child, if any.
    const std::string* parentKeyword(const PPSPUI* control) const;
    void postNames(const std::vector<std::string>& names) const;
    // Whether a post of the keyword by `sender` is this store's to validate:
    // one it made, one of the keyword's views made, or one made with no sender
    // (tools and tests announce keywords so). Another panel's views are not heard.
    bool hearsFrom(const std::string& mainKeyword, const void* sender) const;

    // The value the checks compare against: the old value, else the default.
    std::optional<std::string> previousValue(PPSPUI* control) const;
    std::string currentValue(const std::string& mainKeyword) const;
    std::string localized(const std::string& key) const;
    std::string keywordName(const std::string& mainKeyword) const;
    std::string valueText(const std::string& mainKeyword, int type, const std::string& threshold) const;
    std::string optionText(const std::string& mainKeyword, const std::optional<std::string>& value) const;
    std::string conflictedLines(const ConflictRecord& record) const;
    std::string restoreLines(const ConflictRecord& record) const;

    const Entry* entryOf(const std::string& mainKeyword) const;
    Entry* entryOf(const std::string& mainKeyword);

    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> index_;
    std::string pdeResourcePath_;
    std::shared_ptr<foundation::Bundle> resourceBundle_;
    bool isCollectiveChange_ = false;
    // The dictionary setSettings is applying; its own values are not forced
    // away by cooperation rules of the options applied with them.
    const foundation::Dictionary* collectiveSettings_ = nullptr;
    bool keepsSources_ = true;
    SourceKind appliedKind_ = SourceKind::Settings;
    std::string appliedFavorite_;
    std::function<bool()> deviceDataInitialized_;
    // Keywords whose pipeline is running now, and the cycles already logged.
    std::set<std::string> running_;
    std::set<std::string> loggedCycles_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
