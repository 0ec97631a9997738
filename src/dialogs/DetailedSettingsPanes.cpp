/*
 * Adapts the pane plug-in manager to the interface the detailed settings window uses. Calls go
 * straight through to the manager, with fixed values for those of its arguments that the interface
 * does not offer. The adapter keeps no state of its own, so changes made through it are changes to
 * the manager's panes.
 */
#include "dialogs/DetailedSettingsPanes.h"

#include "panes/PanePlugInMgr.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

// The panes of the process's pane plug-in manager.
class ManagerPanes final : public DetailedSettingsPanes {
public:
    explicit ManagerPanes(PanePlugInMgr& manager) : manager_(manager) {}

    bool loadPlugIns() override { return manager_.loadPlugIns(); }
    foundation::Dictionary panesTreeDictionary() override { return manager_.panesTreeDictionary(); }
    std::string panelNameOfBundleName(const std::string& name) override { return manager_.panelNameOfBundleName(name); }
    QWidget* panelViewOfBundleName(const std::string& name) override { return manager_.panelViewOfBundleName(name); }
    bool getTabTreeView() override { return manager_.getTabTreeView(); }
    std::optional<foundation::Dictionary> gatherPrintOptionValues(bool fileType) override {
        // The manager takes the file type as text: true becomes "True", false an empty string.
        return manager_.gatherPrintOptionValues(nullptr, fileType ? "True" : "", false, false, false);
    }
    void restorePrintOptionValues(const foundation::Dictionary& printOption) override {
        manager_.restorePrintOptionValues(&printOption);
    }
    foundation::Dictionary defaultSettings() override { return manager_.defaultSettings(); }
    bool isPrintOptionConsistencyCheck(const foundation::Dictionary& printOption) override {
        return manager_.isPrintOptionConsistencyCheck(printOption);
    }
    void updateEnabledStates(bool unifiedFileType) override {
        manager_.updateEnabledStates("", unifiedFileType, false, false);
    }

private:
    // Not owned: the shared pointer handed out keeps only this adapter alive, not the manager.
    PanePlugInMgr& manager_;
};

}  // namespace

std::shared_ptr<DetailedSettingsPanes> panesOfManager(PanePlugInMgr& manager) {
    return std::make_shared<ManagerPanes>(manager);
}

std::shared_ptr<DetailedSettingsPanes> defaultDetailedSettingsPanes() {
    // Each call makes a new adapter, but all of them work on the same shared manager.
    return panesOfManager(PanePlugInMgr::sharedInstance());
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
