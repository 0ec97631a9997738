#pragma once
// Our print dialog's side of the extension protocol: it owns the session,
// the job's print settings and the queue's PPD (opened from the current
// printer, defaults marked), marks the choices a panel asks for and resolves
// the PPD's constraints with libcups.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Result.h"
#include "foundation/Value.h"
#include "host/PDEPlugInCallback.h"
#include "host/PrintSession.h"
#include "host/Printer.h"
#include "host/PrintSettings.h"

typedef struct ppd_choice_s ppd_choice_t;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PPDE_EXPORT PrintDialogHost : public PDEPlugInCallback {
public:
    PrintDialogHost();
    ~PrintDialogHost() override;
    PrintDialogHost(const PrintDialogHost&) = delete;
    PrintDialogHost& operator=(const PrintDialogHost&) = delete;

    // Makes the printer current and opens its PPD with the defaults marked.
    // On failure the previous printer and PPD stay.
    foundation::Result<bool> selectPrinter(std::shared_ptr<Printer> printer);
    // Another printer chosen in the dialog: what belonged to the last one
    // (its PPD choices and the panel's entries) is dropped, so the new
    // printer's panel starts from its own defaults; copies, collation,
    // orientation, page ranges and the paper size (where the new PPD has it)
    // stay with the job. On failure nothing changes.
    foundation::Result<bool> switchPrinter(std::shared_ptr<Printer> printer);

    PrintSession* printSession() override { return &session_; }
    PrintSettings* printSettings() override { return &settings_; }
    ppd_file_t* ppdFile() override { return ppd_; }
    bool respondsToWillChangePPDOptionKeyValue() const override { return true; }
    bool willChangePPDOptionKeyValue(const std::string& mainKeyword, const std::string& choice) override;
    QWidget* hostWindow() override { return window_; }
    std::shared_ptr<PrintDialogHost> scratchCopy() const override;
    std::shared_ptr<PrintDialogHost> freshScratch() const override;

    void setHostWindow(QWidget* window) { window_ = window; }
    // Takes the settings and marks the PPD choices they carry.
    void setPrintSettings(PrintSettings settings);
    // What taking a job's options back left over (see takeJobOptions).
    struct TakenOptions {
        std::vector<std::pair<std::string, std::string>> unknown;  // no PPD option, no entry, no job attribute
        std::vector<std::string> refused;                           // "KEY=VALUE" the PPD or settings refuse
    };
    // Takes job options (as PrintJob::jobOptions makes them, e.g. a printer
    // instance's) into the print settings: the panel's entries, copies,
    // collation, sides, orientation, page ranges, and the choices the current
    // PPD offers, which are marked. Call after selectPrinter, before the panel restores.
    TakenOptions takeJobOptions(const std::vector<std::pair<std::string, std::string>>& options);
    // The dialog's own controls. Each marks the PPD's choice as a panel's
    // change does (constraints resolved) and tells the choice-changed handler
    // of it too, so a panel showing the option follows. Two-sided marks the
    // PPD's duplex option (long edge, or short edge when that was the mode);
    // without one only the settings' duplex mode changes. A page size is a
    // paper keyword of the PPD or "Custom.WIDTHxLENGTH[unit]" inside its range.
    foundation::Result<bool> setTwoSided(bool on);
    foundation::Result<bool> setPageSize(const std::string& value);
    // The marked PageSize choice ("Custom.WIDTHxLENGTHunit" for a custom size).
    std::string pageSize() const;
    // Whether the current PPD offers the choice (custom page sizes included).
    bool offers(const std::string& mainKeyword, const std::string& choice) const;
    // Told of every choice the constraint resolution changed besides the one
    // asked for, and of the choices the dialog's own controls set.
    void setChoiceChangedHandler(std::function<void(const std::string&, const std::string&)> handler) {
        choiceChanged_ = std::move(handler);
    }

    // Main keyword -> marked choice of every PPD option that has one, in PPD order.
    foundation::Dictionary markedChoices() const;
    // The number of the PPD's constraints the marked choices break.
    int conflictCount() const;
    // The main keywords panels asked to mark since the last clear, in order, each once.
    const std::vector<std::string>& requestedKeys() const { return requested_; }
    void clearRequestedKeys() { requested_.clear(); }
    // The PPD path of the current printer (empty without one).
    const std::string& ppdPath() const { return ppdPath_; }
    // Closes the current PPD and removes the temporary copy a queue's PPD
    // was fetched into; for a process that ends without destroying the host.
    void closePpd();

private:
    foundation::Result<bool> openPpd(const Printer::PpdLocation& where);
    // The marked choice of every option in PPD order (null where none is),
    // and the text the job gives a marked choice.
    std::vector<const ppd_choice_t*> markedChoicePointers() const;
    std::string markedChoiceText(const std::string& key, const ppd_choice_t* choice) const;
    void markSettingsChoices();
    bool markChoice(const std::string& mainKeyword, const std::string& choice, bool tellOfMainKeyword);
    // The PPD's two-sided option, its choice for a duplex mode, and the
    // settings' mode taken from the marked choice.
    const char* duplexOption() const;
    const char* duplexChoiceFor(int mode) const;
    void duplexFollowsChoice();

    PrintSession session_;
    PrintSettings settings_;
    ppd_file_t* ppd_ = nullptr;
    std::string ppdPath_;
    bool ppdIsTemporary_ = false;
    QWidget* window_ = nullptr;
    std::vector<std::string> requested_;
    std::function<void(const std::string&, const std::string&)> choiceChanged_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
