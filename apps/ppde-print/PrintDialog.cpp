#include "PrintDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cups/ppd.h>
#include <filesystem>
#include <unistd.h>

#include "HostTexts.h"
#include "JobTicketView.h"
#include "PageSetupView.h"
#include "foundation/Localized.h"
#include "foundation/NotificationCenter.h"
#include "foundation/PropertyList.h"
#include "host/PDEPanelPrintCheck.h"
#include "host/PDEPanelScripting.h"
#include "host/LpCommand.h"
#include "host/PageSetup.h"
#include "host/PrintJob.h"
#include "toolkit/ElidingPopUp.h"
#include "toolkit/PopupButton.h"
#include "toolkit/TextFieldDelegate.h"
#include "toolkit/WindowPicture.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppdeprint {

using foundation::Error;
using foundation::Result;

namespace {

// The title of a job: the document's name, as lp gives it.
std::string jobTitle(const std::string& documentPath) {
    return std::filesystem::path(documentPath).filename().string();
}

// Reasons the window shows as well as the tools print (keys of the dialog's tables).
constexpr const char* kNoQueue = "A printer given by its PPD file has no queue to print to.";
constexpr const char* kNotSaved = "The panel's options are not saved yet, so there is no job to describe.";
constexpr const char* kPrinterStays = "The printer %1$@ cannot be opened, so %2$@ stays chosen.";

// The characters the printer pop-up keeps room for; a longer name is cut short.
constexpr int kPrinterNameCharacters = 40;

}  // namespace

PrintDialog::PrintDialog(std::string bundlePath)
    : bundlePath_(std::move(bundlePath)), host_(std::make_shared<ppde::PrintDialogHost>()) {
    buildWindow();
    host_->setHostWindow(this);
    host_->setChoiceChangedHandler([this](const std::string& key, const std::string& choice) {
        if (!panel_) return;
        for (const auto& k : panel_->supportedPPDOptionKeys())
            if (k.stringOr() == key) panel_->PPDOptionKeyValueDidChange(key, choice);
    });
}

PrintDialog::~PrintDialog() {
    foundation::NotificationCenter::defaultCenter().setPostHook({});
    closePanel();
}

void PrintDialog::buildWindow() {
    setWindowTitle(hostQText("Print"));
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // A printer's name is as long as its maker or the administrator made it:
    // the pop-up keeps its own width and cuts a longer name short, so that
    // the window stays within the screen.
    printers_ = new ppde::toolkit::ElidingPopUp(kPrinterNameCharacters);
    form->addRow(hostQText("Printer:"), printers_);
    auto* copiesRow = new QHBoxLayout;
    copies_ = new QLineEdit("1");
    copies_->setObjectName("NumCopies");
    copiesValidator_ = new QIntValidator(1, 9999, copies_);
    copies_->setValidator(copiesValidator_);
    copies_->setMaximumWidth(60);
    collate_ = new QCheckBox(hostQText("Collated"));
    collate_->setObjectName("Collate");
    twoSided_ = new QCheckBox(hostQText("Two-Sided"));
    twoSided_->setObjectName("Duplex");
    copiesRow->addWidget(copies_);
    copiesRow->addWidget(collate_);
    copiesRow->addWidget(twoSided_);
    copiesRow->addStretch();
    form->addRow(hostQText("Copies:"), copiesRow);
    top->addLayout(form);
    pageSetup_ = new PageSetupView;
    pageSetup_->setChangeHandler([this](const std::string& option, const std::string& value) {
        return pageSetupChanged(option, value);
    });
    top->addWidget(pageSetup_);

    panelArea_ = new QVBoxLayout;
    top->addLayout(panelArea_, 1);
    summary_ = new QPlainTextEdit;
    summary_->setReadOnly(true);
    summary_->setMaximumHeight(100);
    ticket_ = new JobTicketView;
    ticket_->setMaximumHeight(100);
    auto* jobRow = new QHBoxLayout;
    jobRow->addWidget(summary_, 1);
    jobRow->addWidget(ticket_, 3);
    top->addLayout(jobRow);
    status_ = new QLabel;
    status_->setWordWrap(true);
    top->addWidget(status_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(hostQText("Cancel"));
    print_ = new QPushButton(hostQText("Print"));
    print_->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(print_);
    top->addLayout(buttons);

    // The controls a panel drives carry their action, so a panel finds them
    // by it and sends it as a click or a committed field would.
    ppde::toolkit::setTargetAction(copies_, this, "copiesChanged:");
    ppde::toolkit::setTargetAction(collate_, this, "collatedSelected:");
    ppde::toolkit::setTargetAction(twoSided_, this, "twoSidedSelected:");
    connect(copies_, &QLineEdit::editingFinished, this, &PrintDialog::copiesChanged);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(print_, &QPushButton::clicked, this, &PrintDialog::printClicked);
}

void PrintDialog::listCupsDestinations(const std::string& current) {
    auto names = ppde::Printer::cupsDestinationNames();
    QSignalBlocker block(printers_);
    printers_->clear();
    // Each item shows the queue's name and keeps it as its data.
    if (names) {
        for (const auto& n : *names) printers_->addItem(QString::fromStdString(n), QString::fromStdString(n));
    } else {
        status_->setText(QString::fromStdString(names.error()));
    }
    int at = printers_->findData(QString::fromStdString(current));
    if (at < 0) {
        printers_->insertItem(0, QString::fromStdString(current), QString::fromStdString(current));
        at = 0;
    }
    printers_->setCurrentIndex(at);
    connect(printers_, &QComboBox::currentIndexChanged, this, &PrintDialog::printerChosen, Qt::UniqueConnection);
}

void PrintDialog::closePanel() {
    if (!panel_) return;
    panel_->shouldHide();
    if (QWidget* view = panel_->panelView()) {
        view->hide();
        view->setParent(nullptr);
    }
    panel_.reset();
}

Result<bool> PrintDialog::openPrinter(std::shared_ptr<ppde::Printer> printer) {
    auto selected = host_->selectPrinter(printer);
    if (!selected) return selected;
    return showPrinter(*printer);
}

Result<bool> PrintDialog::showPrinter(const ppde::Printer& printer) {
    leftovers_ = host_->takeJobOptions(instanceOptions_);
    instanceOptions_.clear();
    if (printers_->count() == 0) {
        QSignalBlocker block(printers_);
        printers_->addItem(QString::fromStdString(printerTitle(printer)),
                           printer.isCupsDestination() ? QString::fromStdString(printer.name()) : QString());
    }
    ppde::PageSetup offer = ppde::PageSetup::fromPpd(host_->ppdFile());
    pageSetup_->showPrinter(offer);
    maxCopies_ = offer.maxCopies();
    copiesValidator_->setTop(maxCopies_);
    closePanel();
    if (!loader_.bundle()) {
        auto loaded = loader_.load(bundlePath_);
        if (!loaded) return loaded;
    }
    auto panels = loader_.panels(host_);
    if (panels.empty()) return Error{bundlePath_ + ": the plug-in offers no printer panel"};
    panel_ = panels.front();
    settingsToControls();
    auto restored = panel_->restoreValuesAndReturnError();
    if (!restored)
        status_->setText(QString::fromStdString(foundation::formatText(hostText("Restoring the settings failed: %@"), {restored.error()})));
    if (QWidget* view = panel_->panelView()) {
        // The pane is laid out at its own size: the window must not squeeze it.
        view->setMinimumSize(view->size());
        panelArea_->addWidget(view);
        view->show();
    }
    panel_->willShow();
    settingsToControls();
    refreshSummary();
    return true;
}

Result<bool> PrintDialog::loadSettings(const std::string& path) {
    auto settings = ppde::PrintSettings::readFile(path);
    if (!settings) return Error{settings.error()};
    host_->setPrintSettings(std::move(*settings));
    settingsToControls();
    return true;
}

std::string PrintDialog::printerTitle(const ppde::Printer& printer) const {
    if (printer.isCupsDestination()) return printer.name();
    ppd_file_t* ppd = host_->ppdFile();
    if (ppd && ppd->nickname && *ppd->nickname) return ppd->nickname;
    if (ppd && ppd->modelname && *ppd->modelname) return ppd->modelname;
    return std::filesystem::path(printer.name()).stem().string();
}

void PrintDialog::settingsToControls() {
    const ppde::PrintSettings& s = *host_->printSettings();
    copies_->setText(QString::number(s.copies()));
    collate_->setChecked(s.collate());
    // Two-sided shows the duplex mode, which follows the PPD's duplex choice
    // whoever set it: the panel, the constraints or this box.
    twoSided_->setChecked(s.duplex() == ppde::kPMDuplexNoTumble || s.duplex() == ppde::kPMDuplexTumble);
    pageSetup_->showValues(host_->pageSize(), s.orientation(), s.pageRanges());
}

Result<bool> PrintDialog::pageSetupChanged(const std::string& option, const std::string& value) {
    Result<bool> taken = true;
    ppde::PrintSettings* s = host_->printSettings();
    if (option == "PageSize") {
        taken = host_->setPageSize(value);
    } else if (option == "orientation-requested") {
        auto orientation = ppde::PageSetup::orientationOf(value);
        taken = orientation ? Result<bool>(s->setOrientation(*orientation) == ppde::kPMNoError) : Error{orientation.error()};
    } else if (option == "page-ranges") {
        auto ranges = ppde::PageSetup::checkPageRanges(value);
        if (ranges) s->setPageRanges(*ranges);
        else taken = Error{ranges.error()};
    }
    // A refused change is the view's to show (a custom size keeps what was
    // typed while the other field is still to come).
    status_->setText(taken ? QString() : QString::fromStdString(taken.error()));
    if (!taken) return taken;
    settingsToControls();
    refreshSummary();
    return taken;
}

void PrintDialog::copiesChanged() {
    int n = copies_->text().toInt();
    if (host_->printSettings()->setCopies(n) != ppde::kPMNoError)
        copies_->setText(QString::number(host_->printSettings()->copies()));
    refreshSummary();
}

void PrintDialog::collatedSelected(bool on) {
    host_->printSettings()->setCollate(on);
    refreshSummary();
}

void PrintDialog::twoSidedSelected(bool on) {
    // The box marks the PPD's duplex choice, and the panel hears of it as of
    // any choice the dialog changes; short-edge binding stays when it was set.
    auto set = host_->setTwoSided(on);
    if (!set) status_->setText(QString::fromStdString(set.error()));
    settingsToControls();
    refreshSummary();
}

bool PrintDialog::respondsToAction(const std::string& action) const {
    return action == "copiesChanged:" || action == "collatedSelected:" || action == "twoSidedSelected:";
}

bool PrintDialog::performAction(const std::string& action, QObject* sender) {
    if (action == "copiesChanged:") copiesChanged();
    else if (action == "collatedSelected:") collatedSelected(collate_->isChecked());
    else if (action == "twoSidedSelected:") twoSidedSelected(twoSided_->isChecked());
    else return false;
    return true;
}

void PrintDialog::printerChosen(int index) {
    std::string name = printers_->itemData(index).toString().toStdString();
    if (name.empty()) return;
    lastChoice_ = true;
    // The last printer's panel goes before its PPD is closed: it still reads it.
    closePanel();
    auto printer = ppde::Printer::cupsDestination(name);
    auto switched = host_->switchPrinter(printer);
    if (!switched) {
        // The last printer stays; it gets its panel back.
        std::string kept = queue();
        lastChoice_ = Error{foundation::formatText(kPrinterStays, {name, kept}) + " " + switched.error()};
        status_->setText(QString::fromStdString(foundation::formatText(hostText(kPrinterStays), {name, kept}) + "\n" +
                                                switched.error()));
        if (auto current = host_->printSession()->getCurrentPrinter()) {
            QSignalBlocker block(printers_);
            printers_->setCurrentIndex(printers_->findData(QString::fromStdString((*current)->name())));
            (void)showPrinter(**current);
        }
        return;
    }
    auto opened = showPrinter(*printer);
    if (!opened) {
        lastChoice_ = opened;
        status_->setText(QString::fromStdString(opened.error()));
    }
}

Result<bool> PrintDialog::choosePrinter(const std::string& queue) {
    const int index = printers_->findData(QString::fromStdString(queue));
    if (index < 0) return Error{"the printer pop-up lists no \"" + queue + "\""};
    lastChoice_ = true;
    if (!ppde::toolkit::userSelectItem(printers_, index)) return Error{"the printer pop-up is disabled"};
    return lastChoice_;
}

std::string PrintDialog::queue() const {
    auto printer = host_->printSession()->getCurrentPrinter();
    return printer && (*printer)->isCupsDestination() ? (*printer)->name() : std::string();
}

Result<bool> PrintDialog::setOption(const std::string& keyword, const std::string& value) {
    if (PageSetupView::handles(keyword)) {
        auto set = pageSetup_->setAsUser(keyword, value);
        if (!set) return set;
        return true;
    }
    if (keyword == "copies") {
        const bool typed = ppde::toolkit::userEnterText(copies_, value);
        copiesChanged();
        if (!typed || copies_->text().toStdString() != value)
            return Error{"the copies field takes a number from 1 to " + std::to_string(maxCopies_) + ", not \"" + value + "\""};
        return true;
    }
    auto* scripting = panelScripting();
    if (!scripting) return Error{"the panel cannot be driven by a script"};
    auto set = scripting->setOptionAsUser(keyword, value);
    refreshSummary();
    return set;
}

Result<bool> PrintDialog::checkBeforePrinting() {
    if (!panel_) return Error{"no panel is open"};
    auto* check = dynamic_cast<ppde::PDEPanelPrintCheck*>(panel_.get());
    return check ? check->checkBeforePrinting() : Result<bool>(true);
}

Result<bool> PrintDialog::save() {
    if (!panel_) return Error{"no panel is open"};
    copiesChanged();
    host_->clearRequestedKeys();
    auto saved = panel_->saveValuesAndReturnError();
    saved_ = saved.ok();
    settingsToControls();
    refreshSummary();
    return saved;
}

Result<bool> PrintDialog::writeSettings(const std::string& path) const {
    return host_->printSettings()->writeFile(path);
}

Result<int> PrintDialog::submit(const std::string& documentPath, const std::string& title) {
    auto printer = host_->printSession()->getCurrentPrinter();
    if (!printer) return Error{printer.error()};
    if (!(*printer)->isCupsDestination()) return Error{kNoQueue};
    if (!saved_) return Error{"the panel's options were not saved, so the job is not sent"};
    return ppde::PrintJob::submit((*printer)->name(), documentPath, title.empty() ? jobTitle(documentPath) : title, jobOptions());
}

ppde::PrintJob::Options PrintDialog::jobOptions() const {
    auto options = ppde::PrintJob::jobOptions(host_->markedChoices(), *host_->printSettings());
    // An instance's options the panel does not know travel on with the job, as lp would send them.
    options.insert(options.end(), leftovers_.unknown.begin(), leftovers_.unknown.end());
    return options;
}

Result<std::string> PrintDialog::lpCommand(const std::string& documentPath) const {
    auto printer = host_->printSession()->getCurrentPrinter();
    if (!printer) return Error{printer.error()};
    if (!(*printer)->isCupsDestination()) return Error{kNoQueue};
    if (!saved_) return Error{kNotSaved};
    // Without a document the line names the place where the file goes.
    // (lp then names the job after the file as well).
    if (documentPath.empty()) return ppde::LpCommand::line((*printer)->name(), "", jobOptions(), "FILE");
    std::error_code ec;
    auto absolute = std::filesystem::absolute(documentPath, ec);
    return ppde::LpCommand::line((*printer)->name(), jobTitle(documentPath), jobOptions(),
                                 ec ? documentPath : absolute.string());
}

namespace {

// A value as one word of the list: quoted when empty or holding blanks, so
// the words of a line stay apart.
std::string listWord(const std::string& value) {
    if (!value.empty() && value.find_first_of(" \t\"") == std::string::npos) return value;
    std::string quoted = "\"";
    for (char c : value) quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
    return quoted + "\"";
}

}  // namespace

std::string PrintDialog::optionsList() {
    auto* scripting = panelScripting();
    if (!scripting) return {};
    std::string text;
    for (const auto& option : scripting->optionsOffered()) {
        text += option.keyword + "/" + option.title + ":";
        bool current = false;
        for (const auto& choice : option.choices) {
            const bool isCurrent = !current && choice == option.value;
            current = current || isCurrent;
            text += " " + std::string(isCurrent ? "*" : "") + listWord(choice);
        }
        // A value that is none of the choices (or a free value) is shown first, marked.
        // A secret is already its length in words, never a value to quote.
        if (!current) text += " *" + (option.kind == "password" ? option.value : listWord(option.value));
        if (!option.kind.empty()) text += " <" + option.kind + ">";
        text += "\n";
    }
    return text;
}

std::string PrintDialog::summaryText() {
    if (!panel_) return {};
    std::string text;
    const foundation::Dictionary summary = panel_->summaryInfo();
    for (const auto& [title, value] : summary) text += title + ": " + value.description() + "\n";
    // Then where every value that is not the default came from.
    auto* scripting = panelScripting();
    const foundation::Dictionary explained = scripting ? scripting->explanationOfChanges() : foundation::Dictionary{};
    for (const auto& [keyword, entry] : explained) {
        const foundation::Dictionary& e = entry.dictionaryOr();
        const std::string why = e.stringFor("text");
        text += e.stringFor("name") + " \u2014 " + why.substr(0, why.find('\n')) + "\n";
    }
    return text;
}

// The panel's scripting side, which a panel may lack.
ppde::PDEPanelScripting* PrintDialog::panelScripting() const { return dynamic_cast<ppde::PDEPanelScripting*>(panel_.get()); }

foundation::Dictionary PrintDialog::explanation() {
    auto* scripting = panelScripting();
    return scripting ? scripting->explanation() : foundation::Dictionary{};
}

foundation::Value PrintDialog::ticket() const {
    foundation::Dictionary ppd;
    foundation::Dictionary marked = host_->markedChoices();
    for (const auto& key : host_->requestedKeys()) ppd.set(key, marked.stringFor(key));
    // The paper size is the dialog's own choice: always part of the job.
    if (marked.contains("PageSize")) ppd.set("PageSize", marked.stringFor("PageSize"));
    foundation::Dictionary job;
    for (const auto& [name, value] : ppde::PrintJob::jobAttributes(*host_->printSettings())) job.set(name, value);
    foundation::Dictionary custom;
    for (const auto& [key, value] : host_->printSettings()->entries())
        if (ppde::PrintSettings::isCustomEntry(key))
            custom.set(key.substr(ppde::kCustomEntryPrefix.size()), value.description());
    return foundation::Dictionary{{"ppd", std::move(ppd)}, {"custom", std::move(custom)}, {"job", std::move(job)}};
}

QSize PrintDialog::windowSize() const { return sizeHint().expandedTo(QSize(760, 0)); }

Result<bool> PrintDialog::writeScreenshot(const std::string& path) {
    // The whole window: the dialog's own controls and texts as well as the panel.
    return ppde::toolkit::writeWindowPicture(this, path);
}

void PrintDialog::refreshSummary() {
    summaryStale_ = true;
    if (isVisible()) showSummaryNow();
}

void PrintDialog::showSummaryNow() {
    summaryStale_ = false;
    summary_->setPlainText(QString::fromStdString(summaryText()));
    ticket_->showJob(jobOptions(), lpCommand(document_));
}

void PrintDialog::showEvent(QShowEvent* event) {
    if (summaryStale_) showSummaryNow();
    QDialog::showEvent(event);
}

void PrintDialog::followPanelChanges() {
    // Every value the panel's store takes is announced by name; the ticket
    // is brought up to date once the change and its rules are done.
    foundation::NotificationCenter::defaultCenter().setPostHook([this](const foundation::Notification& n) {
        if (refreshPending_ || n.name.rfind("ValueChangFinished_", 0) != 0) return;
        refreshPending_ = true;
        QTimer::singleShot(0, this, [this] {
            refreshPending_ = false;
            if (!panel_) return;
            // The ticket shows the last good save: say that this one failed,
            // and take the words back once a save succeeds again.
            static const QString failed = hostQText("The options could not be saved:") + " ";
            if (auto saved = save(); !saved) status_->setText(failed + QString::fromStdString(saved.error()));
            else if (status_->text().startsWith(failed)) status_->clear();
        });
    });
}

void PrintDialog::printClicked() {
    // The panel has told the user what is missing; the dialog stays open for it.
    if (auto ready = checkBeforePrinting(); !ready) {
        status_->setText(QString::fromStdString(foundation::formatText(hostText("The job is not sent: %@"), {ready.error()})));
        return;
    }
    auto saved = save();
    if (!saved) {
        QMessageBox::warning(this, hostQText("Print"),
                             QString::fromStdString(foundation::formatText(hostText("The job is not sent: %@"), {saved.error()})));
        return;
    }
    std::string page = document_.empty() ? writeTestPage() : document_;
    auto job = submit(page, document_.empty() ? "ppde-print test page" : "");
    if (document_.empty()) unlink(page.c_str());
    if (!job) {
        QMessageBox::warning(this, hostQText("Print"), hostQText(job.error()));
        return;
    }
    status_->setText(QString::fromStdString(foundation::formatText(hostText("Job %d sent."), {int64_t(*job)})));
    accept();
}

std::string writeTestPage() {
    std::string path = QDir::tempPath().toStdString() + "/ppde-print-XXXXXX.ps";
    std::vector<char> name(path.begin(), path.end());
    name.push_back('\0');
    int fd = mkstemps(name.data(), 3);
    if (fd < 0) return {};
    static const char page[] =
        "%!PS-Adobe-3.0\n%%Pages: 1\n%%EndComments\n%%Page: 1 1\n"
        "/Helvetica findfont 24 scalefont setfont 72 720 moveto (ppde-print test page) show\n"
        "showpage\n%%EOF\n";
    ssize_t written = write(fd, page, sizeof page - 1);
    close(fd);
    if (written != ssize_t(sizeof page - 1)) return {};
    return name.data();
}

}  // namespace ppdeprint
