#pragma once
// The about panel: the plug-in's version "%@.%@ (%@)" (short version, build,
// bundle version) and its copyright, over the host application's about image
// when it names one ("NWAboutImage").
#include <memory>
#include <string>

#include <QLabel>
#include <QPointer>

#include "dialogs/TDWindowController.h"
#include "foundation/Bundle.h"
#include "foundation/Prefix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class AboutPanelController : public TDWindowController {
public:
    // The plug-in bundle whose information is shown (none: the bundle of the localized texts).
    explicit AboutPanelController(std::shared_ptr<foundation::Bundle> bundle = nullptr);

    // Creates a controller and shows the panel modally (+runModal).
    static int runModalPanel(std::shared_ptr<foundation::Bundle> bundle = nullptr);
    // Shows the panel modally and answers the modal result (-runModal).
    int runModal();

    // The version text of a bundle: "%@.%@ (%@)" with its short version,
    // build version and bundle version.
    static std::string versionString(const foundation::Bundle& bundle);

    QLabel* versionField() const { return versionField_; }
    QLabel* copyrightField() const { return copyrightField_; }
    QLabel* backgroundImage() const { return backgroundImage_; }

protected:
    void windowDidLoad() override;

private:
    QPointer<QLabel> versionField_, copyrightField_, backgroundImage_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
