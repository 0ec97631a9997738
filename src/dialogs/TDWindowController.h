#pragma once
// The base of the dialogs' window controllers. The panel runs inside the
// print dialog's process, and loading a window layout must not wake that
// application a second time: while a layout is loaded the application's awake
// handler is swapped for one that does nothing and put back afterwards, also
// when loading fails. A layout that does not load leaves the controller
// without a window; that is not reported.
#include <functional>
#include <memory>
#include <string>

#include <QPointer>
#include <QWidget>

#include "foundation/Bundle.h"
#include "foundation/Prefix.h"
#include "toolkit/ActionTarget.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class TDWindowController : public QObject, public toolkit::ActionTarget {
    Q_OBJECT

public:
    using AwakeHandler = std::function<void()>;

    // `layoutName` names "<layoutName>.ui" among the bundle's resources; no
    // bundle means the bundle of the localized texts.
    explicit TDWindowController(std::string layoutName, std::shared_ptr<foundation::Bundle> bundle = nullptr);
    ~TDWindowController() override;
    TDWindowController(const TDWindowController&) = delete;
    TDWindowController& operator=(const TDWindowController&) = delete;

    // The window, loaded on first use; none when the layout cannot be loaded.
    QWidget* window();
    bool isWindowLoaded() const { return window_ != nullptr; }
    const std::string& layoutName() const { return layoutName_; }
    std::shared_ptr<foundation::Bundle> bundle() const;

    // The host application's awake handler (the host sets it; none by default).
    static void setApplicationAwakeHandler(AwakeHandler handler);
    static const AwakeHandler& applicationAwakeHandler();

    // The panel's text of the key (the key itself without a text).
    static std::string localizedText(const std::string& key);

protected:
    // Shows the message in an alert sheet on the window with one OK button;
    // when the sheet ends, `focus` (if any) takes the focus, so the user can
    // mend the input at once.
    void showRefusal(const std::string& message, QWidget* focus);
    // Called once the window's layout has been loaded.
    virtual void windowDidLoad() {}
    // Lets a subclass supply the window some other way (none: load the layout).
    virtual QWidget* loadWindow();

private:
    std::string layoutName_;
    std::shared_ptr<foundation::Bundle> bundle_;
    QPointer<QWidget> window_;
    bool triedLoading_ = false;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
