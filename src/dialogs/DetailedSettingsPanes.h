#pragma once
// What the detailed settings window asks of the pane plug-in manager: the
// panes to show and the option values behind them. The window talks to the
// manager only through this, so that it can also be run on a set of panes of
// its own (tests, tools).
#include <memory>
#include <optional>
#include <string>

#include "foundation/Prefix.h"
#include "foundation/Value.h"

class QWidget;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class DetailedSettingsPanes {
public:
    virtual ~DetailedSettingsPanes() = default;

    // Loads the pane plug-ins (once); true when at least one is loaded.
    virtual bool loadPlugIns() = 0;
    // The panes tree; its "items" list gives the window's tabs.
    virtual foundation::Dictionary panesTreeDictionary() = 0;
    // The title and the view of the pane of a plug-in ("Name" or "Name+Role").
    virtual std::string panelNameOfBundleName(const std::string& bundleName) = 0;
    virtual QWidget* panelViewOfBundleName(const std::string& bundleName) = 0;
    // Whether the panes are reached through the navigation tree.
    virtual bool getTabTreeView() = 0;

    // Every pane's option values; none when there are none to give.
    virtual std::optional<foundation::Dictionary> gatherPrintOptionValues(bool fileType) = 0;
    // Applies a dictionary to all panes.
    virtual void restorePrintOptionValues(const foundation::Dictionary& printOption) = 0;
    virtual foundation::Dictionary defaultSettings() = 0;
    // Whether the options are complete; otherwise tells the user what is missing.
    virtual bool isPrintOptionConsistencyCheck(const foundation::Dictionary& printOption) = 0;
    // Updates the enabled states of the controls of all panes.
    virtual void updateEnabledStates(bool unifiedFileType) = 0;
};

class PanePlugInMgr;

// The panes of a pane plug-in manager (it must outlive them).
std::shared_ptr<DetailedSettingsPanes> panesOfManager(PanePlugInMgr& manager);
// The panes of the process's pane plug-in manager.
std::shared_ptr<DetailedSettingsPanes> defaultDetailedSettingsPanes();

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
