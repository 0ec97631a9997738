#pragma once
// What a pane plug-in's principal class offers the pane plug-in manager.
// A pane plug-in module declares the interface version it was built against
// (PPDE_PANE_PLUGIN_INTERFACE(), once per module); its bundle's factory
// (PPDE_PRINCIPAL_CLASS) creates an object that derives from
// foundation::PrincipalObject and from this interface. The manager refuses a
// module of another version before it creates anything, dynamic_casts the
// created object and refuses the bundle when the cast fails or
// initializePanel() answers false.
#include <QPointer>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/Bundle.h"
#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Value.h"
#include "host/InterfaceContract.h"
#include "panes/controls/PPSPUI.h"

class QWidget;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PanePlugInCallbackProtocol;

// The version of the pane plug-in interface: this file, the callback
// protocol and the option controls the panes share with the panel. Raise it
// whenever one of them changes in a way a module built before would not survive.
inline constexpr InterfaceContract kPanePlugInContract{"PPDEPanePlugInInterfaceVersion", 1, "pane plug-in"};

// Option views of a pane by name, in the order they were entered; entering a
// name again replaces its view in place. The views belong to the pane's view
// tree; the list only refers to them, through guarded pointers: a view can be
// destroyed while a modal alert or window runs, and is then null here.
class PPSPUIList {
public:
    using Entry = std::pair<std::string, QPointer<PPSPUI>>;

    // Names are looked up in a hash index: a pane binds every control by
    // name, and a search of the list per name was quadratic in the controls.
    void set(const std::string& name, PPSPUI* control) {
        auto [it, added] = index_.try_emplace(name, entries_.size());
        if (added) entries_.emplace_back(name, control);
        else entries_[it->second].second = control;
    }
    // The view of that name; null when there is none or it was destroyed.
    PPSPUI* find(const std::string& name) const {
        auto it = index_.find(name);
        return it == index_.end() ? nullptr : entries_[it->second].second.data();
    }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        index_.clear();
    }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> index_;
};

// One profile popup a pane asks for: the popup's control name maps to the
// profile option, the control and the last profile number.
struct ProfileUiInformation {
    std::string option;
    PPSPUI* control = nullptr;
    int lastNo = 0;
};

class PPDE_EXPORT PanePlugInInterface {
public:
    virtual ~PanePlugInInterface();

    // The pane's option controls (name -> control); the manager registers
    // each with the option value store when the pane is built.
    virtual const PPSPUIList& getListPPSPUI() = 0;
    // The pane is about to be shown.
    virtual void willShow() = 0;
    // The pane's localised title.
    virtual std::string panelName() = 0;
    // The pane's root view, built on the first call; the pane keeps owning it
    // until a parent view takes it.
    virtual QWidget* panelView() = 0;
    // Takes the plug-in's own bundle and the manager to call back; false
    // refuses the plug-in, which is then not loaded.
    virtual bool initializePanel(std::shared_ptr<foundation::Bundle> bundle,
                                 PanePlugInCallbackProtocol* callback) = 0;

    // Optional: profile popups the manager adds to the pane (control name ->
    // information). Panes without any answer false.
    virtual bool respondsToProfileUiInformations() const { return false; }
    virtual std::vector<std::pair<std::string, ProfileUiInformation>> profileUiInformations() { return {}; }

    // Optional: the page pane writes its automatic tray selection when a
    // whole set of options has been applied.
    virtual bool respondsToWriteAutomaticPapaerTraySelection() const { return false; }
    virtual void writeAutomaticPapaerTraySelection() {}
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin

// In one source file of each pane plug-in module.
#define PPDE_PANE_PLUGIN_INTERFACE() \
    PPDE_EXPORT_INTERFACE_VERSION(PPDEPanePlugInInterfaceVersion, \
                                  ComHALVERNV3ORDAK5ProductionPress_Plugin::kPanePlugInContract.version)
