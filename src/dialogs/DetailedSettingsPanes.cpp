#include "dialogs/DetailedSettingsPanes.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

// Until the pane plug-in manager is wired in: a window without panes.
class NoPanes final : public DetailedSettingsPanes {
public:
    bool loadPlugIns() override { return false; }
    foundation::Dictionary panesTreeDictionary() override { return {}; }
    std::string panelNameOfBundleName(const std::string&) override { return {}; }
    QWidget* panelViewOfBundleName(const std::string&) override { return nullptr; }
    bool getTabTreeView() override { return false; }
    std::optional<foundation::Dictionary> gatherPrintOptionValues(bool) override { return std::nullopt; }
    void restorePrintOptionValues(const foundation::Dictionary&) override {}
    foundation::Dictionary defaultSettings() override { return {}; }
    bool isPrintOptionConsistencyCheck(const foundation::Dictionary&) override { return true; }
    void updateEnabledStates(bool) override {}
};

}  // namespace

std::shared_ptr<DetailedSettingsPanes> defaultDetailedSettingsPanes() { return std::make_shared<NoPanes>(); }

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
