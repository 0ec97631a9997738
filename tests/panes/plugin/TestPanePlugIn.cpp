// A small pane plug-in for the manager's tests. One shared object serves
// several bundles: the bundle's NSPrincipalClass picks the factory, so the
// same module also plays a pane that refuses to initialise and an object that
// is no pane at all.
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

#include "foundation/Bundle.h"
#include "foundation/PropertyList.h"
#include "panes/controls/NotifyUnit.h"
#include "panes/controls/PPSPUI.h"
#include "panes/controls/PanePlugInCallbackProtocol.h"
#include "panes/controls/PanePlugInInterface.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;

namespace {

// Makes an empty option view naming its description by tool tip, as a layout file would.
ppde::PPSPUI* optionView(QWidget* parent, const char* name, int y) {
    auto* view = new ppde::PPSPUI(parent);
    view->setGeometry(0, y, 400, 72);
    if (name) view->setToolTip(QString::fromUtf8(name));
    return view;
}

class TestPaneController : public foundation::PrincipalObject, public ppde::PanePlugInInterface {
public:
    ~TestPaneController() override { delete view_; }

    const ppde::PPSPUIList& getListPPSPUI() override { return list_; }

    void willShow() override {
        foundation::Dictionary info;
        info.set("bundle", foundation::Value(bundle_ ? bundle_->path() : std::string()));
        ppde::NotifyUnit::postNotificationName("TestPane_willShow", info);
    }

    std::string panelName() override { return "Test pane"; }

    QWidget* panelView() override {
        if (!view_) build();
        return view_;
    }

    bool initializePanel(std::shared_ptr<foundation::Bundle> bundle, ppde::PanePlugInCallbackProtocol* callback) override {
        if (bundle) bundle_ = std::move(bundle);
        if (callback) callback_ = callback;
        return true;
    }

private:
    // Root: one bound view and two views without a usable tool tip; a tab
    // widget whose page holds two more bound views.
    void build() {
        view_ = new QWidget;
        view_->resize(400, 400);
        optionView(view_, "Duplex", 0);
        optionView(view_, nullptr, 80);
        optionView(view_, "(null)", 160);
        auto* tabs = new QTabWidget(view_);
        auto* page = new QWidget;
        optionView(page, "Staple", 0);
        optionView(page, "StapleCount", 80);
        tabs->addTab(page, "Finishing");
        tabs->setGeometry(0, 240, 400, 160);

        if (!callback_) return;
        std::string path = callback_->getUIFilePath();
        if (path.empty() && bundle_) path = bundle_->pathForResource("UI", "plist");
        auto description = foundation::PropertyList::readFile(path);
        foundation::Dictionary controls = description ? description->dictionaryOr() : foundation::Dictionary();
        callback_->setupPPSPUIControls(callback_->getPPSPUIControls(view_), &controls, &list_, bundle_);
        callback_->buildPaneUi(this, bundle_);
    }

    std::shared_ptr<foundation::Bundle> bundle_;
    ppde::PanePlugInCallbackProtocol* callback_ = nullptr;
    QWidget* view_ = nullptr;
    ppde::PPSPUIList list_;
};

class RefusingPaneController : public TestPaneController {
public:
    bool initializePanel(std::shared_ptr<foundation::Bundle>, ppde::PanePlugInCallbackProtocol*) override {
        return false;
    }
};

class NotAPane : public foundation::PrincipalObject {};

}  // namespace

PPDE_PRINCIPAL_CLASS(TestPaneController, new TestPaneController)
PPDE_PRINCIPAL_CLASS(RefusingPaneController, new RefusingPaneController)
PPDE_PRINCIPAL_CLASS(NotAPane, new NotAPane)
PPDE_PANE_PLUGIN_INTERFACE()
