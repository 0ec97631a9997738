#include "panes/generic/GenericPaneController.h"

#include "foundation/Localized.h"
#include "foundation/Log.h"
#include "panes/controls/PanePlugInCallbackProtocol.h"
#include "panes/controls/UIDescription.h"
#include "toolkit/UiLoader.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

GenericPaneController::~GenericPaneController() {
    // The view is ours until a tab or window of the panel takes it.
    if (_View && !_View->parent()) delete _View.data();
}

bool GenericPaneController::initializePanel(std::shared_ptr<foundation::Bundle> bundle,
                                            PanePlugInCallbackProtocol* callback) {
    if (bundle) _plugInBundle = std::move(bundle);
    if (callback) _pluginCallbackObject = callback;
    return true;
}

std::string GenericPaneController::panelName() {
    if (!_plugInBundle) return "";
    return foundation::localizedIfPresent(*_plugInBundle, "panelName").value_or("");
}

QWidget* GenericPaneController::panelView() {
    if (!_View) _buildPane();
    return _View;
}

void GenericPaneController::_buildPane() {
    _View = _loadPanel();
    if (!_pluginCallbackObject || !_plugInBundle) return;
    std::vector<PPSPUI*> controls = _pluginCallbackObject->getPPSPUIControls(_View);
    if (!controls.empty()) {
        // The kept description is shared, not copied: a pane reads it once for all its controls.
        std::shared_ptr<const UIDescription> description = _uiDescription();
        _pluginCallbackObject->setupPPSPUIControls(controls, &description->dictionary(), &_ppspuiList, _plugInBundle);
    }
    _pluginCallbackObject->buildPaneUi(this, _plugInBundle);
}

// The bundle's layout; an empty view when it has none, so the panel still gets a pane.
QWidget* GenericPaneController::_loadPanel() {
    std::string path = _plugInBundle ? _plugInBundle->pathForResource("Panel", "ui") : "";
    if (!path.empty()) {
        auto loaded = toolkit::UiLoader::load(path);
        if (loaded) return *loaded;
        foundation::log("### " + loaded.error());
    }
    return new QWidget();
}

// The description the manager names, else the bundle's own "UI" plist.
std::shared_ptr<const UIDescription> GenericPaneController::_uiDescription() {
    std::string path = _pluginCallbackObject->getUIFilePath();
    if (path.empty()) path = UIDescription::pathForBundle(*_plugInBundle);
    return UIDescription::sharedForFile(path);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin

PPDE_PRINCIPAL_CLASS(GenericPaneController, new ppde::GenericPaneController())
PPDE_PANE_PLUGIN_INTERFACE()
