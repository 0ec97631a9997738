#pragma once
// What the print dialog offers a panel: the print session (current printer),
// the job's live print settings, the queue's open PPD, the marking of PPD
// choices with the PPD's constraints resolved, and the dialog window whose
// own copies, collate and two-sided controls a panel may drive.
#include <memory>
#include <string>

#include "foundation/Export.h"
#include "foundation/Prefix.h"

typedef struct ppd_file_s ppd_file_t;
class QWidget;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PrintDialogHost;
class PrintSession;
class PrintSettings;

class PPDE_EXPORT PDEPlugInCallback {
public:
    virtual ~PDEPlugInCallback();

    virtual PrintSession* printSession() = 0;
    // The job's live print settings, or null.
    virtual PrintSettings* printSettings() = 0;
    // The queue's open PPD (the host owns it), or null.
    virtual ppd_file_t* ppdFile() = 0;

    // Whether this host implements willChangePPDOptionKeyValue (older hosts did not).
    virtual bool respondsToWillChangePPDOptionKeyValue() const { return false; }
    // Marks the choice in the host's PPD and resolves the PPD's constraints;
    // false when nothing was marked (unknown option or choice).
    virtual bool willChangePPDOptionKeyValue(const std::string& mainKeyword, const std::string& choice) {
        return false;
    }

    // Whether the print dialog offers presets of its own. A panel then hides
    // its favorites row, since the dialog's presets already save settings;
    // ppde-print has none, so the row stays.
    virtual bool hasPresetsOfItsOwn() const { return false; }
    // The dialog window holding the host's own controls; null when there is none.
    virtual QWidget* hostWindow() { return nullptr; }
    // A host of the same printer holding a copy of the job's print settings
    // and marked choices, for working out what a job with other settings
    // would carry while this one stays as it is; none when there is no copy.
    virtual std::shared_ptr<PrintDialogHost> scratchCopy() const { return nullptr; }
    // A host of the same printer with fresh print settings and the PPD's
    // default choices: where a job starts that has no settings of its own.
    virtual std::shared_ptr<PrintDialogHost> freshScratch() const { return nullptr; }
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
