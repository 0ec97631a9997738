#pragma once
// What one panel owns: its pane plug-in manager (with the option value store
// and the pane plug-ins it loaded, their views and cached defaults) and the
// windows the panel opens (detailed settings, favorites, save favorite, job
// name). Nothing of it is shared with another panel, so a printer opened
// after another, or beside it, starts from its own state, and everything goes
// with the panel, while the application still runs.
//
// The objects whose callers reach them as a shared instance
// (PanePlugInMgr::sharedInstance(), the window controllers' sharedInstance())
// answer the current context's: the one its panel last made current, else
// the one made before it that still lives.
#include <memory>

#include "foundation/Bundle.h"
#include "foundation/Prefix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class DetailedSettingsWinController;
class FavoriteWindowController;
class JobNameWinController;
class PanePlugInMgr;
class SaveFavoriteWindowController;

class PanelContext {
public:
    // Makes the manager for the plug-in bundle and the windows over it, and
    // becomes the current context.
    explicit PanelContext(std::shared_ptr<foundation::Bundle> plugInBundle);
    ~PanelContext();
    PanelContext(const PanelContext&) = delete;
    PanelContext& operator=(const PanelContext&) = delete;

    PanePlugInMgr& panePlugInMgr() const { return *manager_; }
    DetailedSettingsWinController& detailedSettings() const { return *detailed_; }
    FavoriteWindowController& favorites() const { return *favorites_; }
    SaveFavoriteWindowController& saveFavorite() const { return *saveFavorite_; }
    JobNameWinController& jobName() const { return *jobName_; }

    // Makes the shared instances answer this context's objects.
    void makeCurrent();
    // The current context; none while no panel lives.
    static PanelContext* current();

private:
    // Puts this context's objects (or, for none, no objects) behind the shared instances.
    static void publish(PanelContext* context);

    std::unique_ptr<PanePlugInMgr> manager_;
    std::unique_ptr<DetailedSettingsWinController> detailed_;
    std::unique_ptr<FavoriteWindowController> favorites_;
    std::unique_ptr<SaveFavoriteWindowController> saveFavorite_;
    std::unique_ptr<JobNameWinController> jobName_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
