#include "panel/PanelContext.h"

#include <algorithm>
#include <vector>

#include "dialogs/DetailedSettingsPanes.h"
#include "dialogs/DetailedSettingsWinController.h"
#include "dialogs/FavoriteWindowController.h"
#include "dialogs/JobNameWinController.h"
#include "dialogs/SaveFavoriteWindowController.h"
#include "panes/PanePlugInMgr.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

// The living contexts, the current one last. Panels are made and used on
// the user-interface thread only.
std::vector<PanelContext*>& contexts() {
    static std::vector<PanelContext*> all;
    return all;
}

}  // namespace

PanelContext::PanelContext(std::shared_ptr<foundation::Bundle> plugInBundle)
    : manager_(std::make_unique<PanePlugInMgr>(std::move(plugInBundle))),
      detailed_(std::make_unique<DetailedSettingsWinController>(panesOfManager(*manager_))),
      favorites_(std::make_unique<FavoriteWindowController>(nullptr, manager_.get())),
      saveFavorite_(std::make_unique<SaveFavoriteWindowController>()),
      jobName_(std::make_unique<JobNameWinController>()) {
    makeCurrent();
}

PanelContext::~PanelContext() {
    auto& all = contexts();
    const bool wasCurrent = !all.empty() && all.back() == this;
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    if (wasCurrent) publish(all.empty() ? nullptr : all.back());
    // The windows first: the detailed settings window holds the panes' views
    // as its pages and gives them back before the plug-ins that own them go.
    jobName_.reset();
    saveFavorite_.reset();
    favorites_.reset();
    detailed_.reset();
    manager_.reset();
}

void PanelContext::makeCurrent() {
    auto& all = contexts();
    if (!all.empty() && all.back() == this) return;
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    all.push_back(this);
    publish(this);
}

PanelContext* PanelContext::current() { return contexts().empty() ? nullptr : contexts().back(); }

void PanelContext::publish(PanelContext* context) {
    PanePlugInMgr::setCurrent(context ? context->manager_.get() : nullptr);
    DetailedSettingsWinController::setCurrent(context ? context->detailed_.get() : nullptr);
    FavoriteWindowController::setCurrent(context ? context->favorites_.get() : nullptr);
    SaveFavoriteWindowController::setCurrent(context ? context->saveFavorite_.get() : nullptr);
    JobNameWinController::setCurrent(context ? context->jobName_.get() : nullptr);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
