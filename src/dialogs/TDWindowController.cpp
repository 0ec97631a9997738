/*
 * Loads a dialog's window from its layout on first request and keeps it for later calls. window()
 * calls loadWindow, which silences the awake handler while the layout loads, and then
 * windowDidLoad, by which time the handler is back. The handler is one static value shared by all
 * controllers.
 */
#include "dialogs/TDWindowController.h"

#include <QCoreApplication>

#include "foundation/LocalizedString.h"
#include "toolkit/Presenter.h"
#include "toolkit/UiLoader.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

TDWindowController::AwakeHandler& awakeHandler() {
    static TDWindowController::AwakeHandler handler;
    return handler;
}

// Swaps the application's awake handler for a no-op for its lifetime.
class QuietAwake {
public:
    QuietAwake() : saved_(std::move(awakeHandler())) { awakeHandler() = [] {}; }
    ~QuietAwake() { awakeHandler() = std::move(saved_); }

private:
    TDWindowController::AwakeHandler saved_;
};

}  // namespace

TDWindowController::TDWindowController(std::string layoutName, std::shared_ptr<foundation::Bundle> bundle)
    : layoutName_(std::move(layoutName)), bundle_(std::move(bundle)) {}

// A window already destroyed elsewhere reads as null through the QPointer, and deleting null does
// nothing.
TDWindowController::~TDWindowController() {
    // Widgets cannot be destroyed once the application object is gone.
    if (QCoreApplication::instance()) delete window_.data();
}

std::shared_ptr<foundation::Bundle> TDWindowController::bundle() const {
    return bundle_ ? bundle_ : BundleForLocalizedString();
}

void TDWindowController::setApplicationAwakeHandler(AwakeHandler handler) { awakeHandler() = std::move(handler); }

const TDWindowController::AwakeHandler& TDWindowController::applicationAwakeHandler() { return awakeHandler(); }

QWidget* TDWindowController::loadWindow() {
    auto b = bundle();
    if (!b) return nullptr;
    std::string path = b->pathForResource(layoutName_, "ui");
    if (path.empty()) return nullptr;
    QuietAwake quiet;
    auto loaded = toolkit::UiLoader::load(path, nullptr, this);
    return loaded ? *loaded : nullptr;
}

QWidget* TDWindowController::window() {
    if (!window_ && !triedLoading_) {
        // Set before loading, so a failed load is not repeated and a nested call during loading
        // gets null instead of starting a second load.
        triedLoading_ = true;
        window_ = loadWindow();
        if (window_) windowDidLoad();
    }
    return window_;
}

std::string TDWindowController::localizedText(const std::string& key) { return BSLocalizedString(key).value_or(key); }

void TDWindowController::showRefusal(const std::string& message, QWidget* focus) {
    toolkit::Alert alert;
    alert.messageText = message;
    alert.buttons = {localizedText("OK")};
    // The sheet may end after the field is gone; the QPointer then reads null and the focus stays
    // where it is.
    QPointer<QWidget> field(focus);
    toolkit::presenter().beginAlertSheet(alert, window(), [field](int) {
        if (field) field->setFocus();
    });
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
