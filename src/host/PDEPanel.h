#pragma once
// What the print dialog asks of one panel of a print-dialog extension: its
// name, kind and view, when it is shown and hidden, a summary, and saving
// its values into the job's print settings and restoring them from there.
#include <string>

#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Result.h"
#include "foundation/Value.h"

class QWidget;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PPDE_EXPORT PDEPanel {
public:
    virtual ~PDEPanel();

    virtual std::string panelName() = 0;
    virtual std::string panelKind() = 0;
    // The panel's root view; the panel keeps owning it. Null when it cannot be loaded.
    virtual QWidget* panelView() = 0;
    virtual void willShow() = 0;
    // YES when the dialog may hide the panel now.
    virtual bool shouldHide() = 0;
    // Writes the panel's values into the job; an error names why they could not be written.
    virtual foundation::Result<bool> saveValuesAndReturnError() = 0;
    virtual foundation::Result<bool> restoreValuesAndReturnError() = 0;
    // Title -> text of the options the panel sets, for the dialog's summary.
    virtual foundation::Dictionary summaryInfo() = 0;
    // The PPD main keywords whose host-side changes the panel wants to hear of.
    virtual foundation::Array supportedPPDOptionKeys() = 0;
    virtual void PPDOptionKeyValueDidChange(const std::string& mainKeyword, const std::string& choice) = 0;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
