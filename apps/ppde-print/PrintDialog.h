#pragma once
// ppde-print's dialog: a printer pop-up, the copies field, the collate and
// two-sided check boxes (the host controls a panel may drive), the page
// setup (paper size, orientation, pages), the panel's view, a summary,
// Print and Cancel. The same object runs the headless mode;
// there the window is simply never shown.
#include <QDialog>
#include <memory>
#include <string>

#include "foundation/Prefix.h"
#include "host/PanelLoader.h"
#include "foundation/Json.h"
#include "foundation/Result.h"
#include "foundation/Value.h"
#include "host/PDEPanel.h"
#include "host/PDEPanelScripting.h"
#include "host/PrintDialogHost.h"
#include "host/PrintJob.h"
#include "toolkit/ActionTarget.h"

class QCheckBox;
class QIntValidator;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace ppdeprint {

class JobTicketView;
class PageSetupView;

class PrintDialog : public QDialog, public ppde::toolkit::ActionTarget {
    Q_OBJECT
public:
    explicit PrintDialog(std::string bundlePath);
    ~PrintDialog() override;

    // Fills the printer pop-up from the scheduler; a failure leaves it empty.
    void listCupsDestinations(const std::string& current);
    // Makes the printer current and shows the panel for it, restored from the
    // current print settings. Choosing another printer in the pop-up drops
    // the last printer's choices and panel entries first (see
    // PrintDialogHost::switchPrinter) and builds a new panel.
    ppde::foundation::Result<bool> openPrinter(std::shared_ptr<ppde::Printer> printer);
    // Chooses the queue in the printer pop-up as a user would, which opens
    // it as above. Choosing the printer that is current changes nothing. An
    // error when the pop-up does not list the queue, or when it cannot be
    // opened: the last printer then stays chosen, with its panel and settings.
    ppde::foundation::Result<bool> choosePrinter(const std::string& queue);
    // The current printer's queue; empty for a printer given by its PPD file.
    std::string queue() const;
    ppde::foundation::Result<bool> loadSettings(const std::string& path);
    // Options of a printer instance that the next openPrinter takes into the
    // print settings before the panel restores from them.
    void setInstanceOptions(ppde::PrintJob::Options options) { instanceOptions_ = std::move(options); }
    // What the last openPrinter could not take of the instance's options:
    // unknown ones (kept and sent with the job) and refused ones (left out).
    const ppde::PrintDialogHost::TakenOptions& instanceLeftovers() const { return leftovers_; }
    // Changes one option as a user would: the page setup's "PageSize",
    // "orientation-requested", "page-ranges" and "copies" in the dialog's own
    // controls, every other through the panel.
    ppde::foundation::Result<bool> setOption(const std::string& keyword, const std::string& value);
    // Asks the panel whether its options are complete for printing (it tells
    // the user what is missing); the panel's reason when they are not.
    ppde::foundation::Result<bool> checkBeforePrinting();
    // Asks the panel to save into the print settings; the panel's reason when it could not.
    ppde::foundation::Result<bool> save();
    ppde::foundation::Result<bool> writeSettings(const std::string& path) const;
    // Sends the document as a job named after the file unless a title is given.
    ppde::foundation::Result<int> submit(const std::string& documentPath, const std::string& title = {});
    // The options Print sends: the one list both the job and the lp line use.
    ppde::PrintJob::Options jobOptions() const;
    // The lp command line that sends the same job for the document (made
    // absolute, so the line works from any folder); needs a saved panel and a queue.
    ppde::foundation::Result<std::string> lpCommand(const std::string& documentPath) const;

    // Keeps the job ticket view up to date after each change a person makes
    // in the panel (the panel saves into the print settings each time).
    void followPanelChanges();
    // One line per option the panel offers, as lpoptions -l writes a queue's:
    // "KEYWORD/Title: choice *current choice", free values as "*VALUE <kind>".
    std::string optionsList();
    // "title: text" lines of the panel's summary.
    std::string summaryText();
    // The panel's explanation of its options (empty for a panel that keeps none).
    ppde::foundation::Dictionary explanation();
    // {"ppd": {keyword: choice}, "custom": {key: value}, "job": {attribute: value}}
    // of the last save: the choices asked for and the paper size, the panel's
    // entries, and the dialog's own job attributes (copies, sides, orientation, ...).
    ppde::foundation::Value ticket() const;
    ppde::foundation::Result<bool> writeScreenshot(const std::string& path);
    // The size the window opens with: room for the panel's pane and the dialog's rows.
    QSize windowSize() const;

    // The document Print sends; a test page when none is set.
    void setDocument(std::string path) { document_ = std::move(path); }
    ppde::PrintDialogHost& host() { return *host_; }
    ppde::PDEPanel* panel() const { return panel_.get(); }

    // The host controls' actions, as a panel sends them too.
    bool performAction(const std::string& action, QObject* sender) override;
    bool respondsToAction(const std::string& action) const override;

protected:
    // Brings the summary and the job ticket up to date before the window is first drawn.
    void showEvent(QShowEvent* event) override;

private:
    ppde::PDEPanelScripting* panelScripting() const;
    void buildWindow();
    // Shows the page setup and a fresh panel for the printer the host has made current.
    ppde::foundation::Result<bool> showPrinter(const ppde::Printer& printer);
    void closePanel();
    void settingsToControls();
    void copiesChanged();
    void collatedSelected(bool on);
    void twoSidedSelected(bool on);
    void printerChosen(int index);
    ppde::foundation::Result<bool> pageSetupChanged(const std::string& option, const std::string& value);
    // The name the printer pop-up shows: the queue's, else the PPD's model name.
    std::string printerTitle(const ppde::Printer& printer) const;
    void printClicked();
    // The summary and the job ticket follow every change; while the window
    // is hidden (headless, or before it opens) they are only marked out of
    // date and filled in when it shows, since nobody can read them before.
    void refreshSummary();
    void showSummaryNow();

    std::string bundlePath_;
    std::shared_ptr<ppde::PrintDialogHost> host_;
    ppde::PanelLoader loader_;
    std::shared_ptr<ppde::PDEPanel> panel_;
    bool saved_ = false;
    ppde::PrintJob::Options instanceOptions_;
    ppde::PrintDialogHost::TakenOptions leftovers_;
    // How the last printer chosen in the pop-up opened.
    ppde::foundation::Result<bool> lastChoice_ = true;
    std::string document_;

    QComboBox* printers_ = nullptr;
    QLineEdit* copies_ = nullptr;
    QCheckBox* collate_ = nullptr;
    QCheckBox* twoSided_ = nullptr;
    PageSetupView* pageSetup_ = nullptr;
    int maxCopies_ = 9999;
    QIntValidator* copiesValidator_ = nullptr;
    QVBoxLayout* panelArea_ = nullptr;
    QPlainTextEdit* summary_ = nullptr;
    JobTicketView* ticket_ = nullptr;
    bool refreshPending_ = false;
    bool summaryStale_ = false;
    QLabel* status_ = nullptr;
    QPushButton* print_ = nullptr;
};

// The PostScript test page the dialog prints when no document is given.
std::string writeTestPage();

}  // namespace ppdeprint
