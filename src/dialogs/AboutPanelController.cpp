#include "dialogs/AboutPanelController.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

#include "dialogs/PPSP_AboutPanel.h"
#include "foundation/Localized.h"
#include "toolkit/ImageView.h"
#include "toolkit/Presenter.h"
#include "toolkit/UiLoader.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

// The about layout's window class lives in this library, which the loader
// does not see on its own.
void registerPanelClass() {
    // The static's initializer runs once per process, so later controllers do not register the
    // class again.
    static const bool done = [] {
        toolkit::UiLoader::registerViewClass("ComHALVERNV3ORDAK5ProductionPress_Plugin::PPSP_AboutPanel",
                                             [](QWidget* parent) -> QWidget* { return new PPSP_AboutPanel(parent); });
        // Registered under the bare name too, so a layout may name the class either way.
        toolkit::UiLoader::registerViewClass("PPSP_AboutPanel",
                                             [](QWidget* parent) -> QWidget* { return new PPSP_AboutPanel(parent); });
        return true;
    }();
    (void)done;
}

void centre(QWidget* w) {
    QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect area = screen->availableGeometry();
    // A 400 wide window on an area centred at x = 960 starts at 760.
    w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
}

}  // namespace

AboutPanelController::AboutPanelController(std::shared_ptr<foundation::Bundle> bundle)
    : TDWindowController("About", std::move(bundle)) {
    registerPanelClass();
}

std::string AboutPanelController::versionString(const foundation::Bundle& bundle) {
    // Short version 5.1, build 20 and bundle version 7 give "5.1.20 (7)".
    return foundation::formatText("%@.%@ (%@)", {bundle.infoValue("CFBundleShortVersionString").description(),
                                                 bundle.infoValue("NWBuildVersion").description(),
                                                 bundle.infoValue("CFBundleVersion").description()});
}

void AboutPanelController::windowDidLoad() {
    QWidget* w = window();
    versionField_ = toolkit::outlet<QLabel>(w, "versionField");
    copyrightField_ = toolkit::outlet<QLabel>(w, "copyrightField");
    backgroundImage_ = toolkit::outlet<QLabel>(w, "backgroundImage");

    if (auto main = foundation::Bundle::mainBundle(); main && backgroundImage_) {
        const std::string imageName = main->infoString("NWAboutImage");
        // With no name, or an image that cannot be had, the image stays null and the label keeps
        // what the layout gave it.
        QImage image = imageName.empty() ? QImage() : toolkit::imageNamed(*main, imageName);
        if (!image.isNull()) {
            if (auto* view = qobject_cast<toolkit::ImageView*>(backgroundImage_.data()))
                view->setImage(image);
            else
                backgroundImage_->setPixmap(QPixmap::fromImage(image));
        }
    }
    auto b = bundle();
    if (!b) return;  // without the plug-in bundle both fields stay empty
    if (versionField_) versionField_->setText(QString::fromStdString(versionString(*b)));
    if (copyrightField_) copyrightField_->setText(QString::fromStdString(b->infoString("NSHumanReadableCopyright")));
}

int AboutPanelController::runModal() {
    QWidget* w = window();
    if (!w) return toolkit::ModalResponseAbort;
    // Clears the focus the window remembers for one of its children before it is shown.
    if (QWidget* focus = w->focusWidget()) focus->clearFocus();
    centre(w);
    int code = toolkit::presenter().runModal(w);
    // Closed only after the modal run has ended, with its result already kept in code.
    w->close();
    return code;
}

int AboutPanelController::runModalPanel(std::shared_ptr<foundation::Bundle> bundle) {
    AboutPanelController controller(std::move(bundle));
    return controller.runModal();
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
