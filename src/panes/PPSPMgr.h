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
    void _validateMainKeyword(const std::string& mainKeyword, const std::optional<std::string>& optionKeyword);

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
    };

    int validateUnrestorableConflict(const std::string& mainKeyword, std::vector<std::string>& names);
    int validateAfterChange(const std::string& mainKeyword, std::vector<std::string>& names);
    void conditionSetting(const std::string& mainKeyword, std::vector<std::string>& names);
    void cooperate(const std::string& mainKeyword, std::vector<std::string>& names);
    void hideSetting(const std::string& mainKeyword, std::vector<std::string>& names);
    void applyRestorations(const ConflictRecord& record, std::vector<std::string>& names);
    void postNames(const std::vector<std::string>& names) const;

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
    std::function<bool()> deviceDataInitialized_;
    // Keywords whose pipeline is running now, and the cycles already logged.
    std::set<std::string> running_;
    std::set<std::string> loggedCycles_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
