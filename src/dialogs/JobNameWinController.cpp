/*
 * Runs a modal dialog in which the user leaves the job name automatic or types one. windowDidLoad
 * binds the layout's widgets, gives each radio button its mode and row tag, and starts in "Auto".
 * Clicks go through selectJobNameMode, which keeps one button checked and enables the name field
 * to match. showAsModalDialog saves the name and the selected row before the run; cancelButton
 * writes them back, while okButton ends the run only when the entry is acceptable. Callers then
 * read the result from the same widgets.
 */
#include "dialogs/JobNameWinController.h"

#include <QButtonGroup>
#include <QLabel>

#include "foundation/LocalizedString.h"
#include "panes/controls/FormatterAttachment.h"
#include "toolkit/ActionTarget.h"
#include "toolkit/Presenter.h"
#include "toolkit/RepresentedObject.h"
#include "toolkit/TextFieldDelegate.h"
#include "toolkit/UiLoader.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

// Shared by the field's formatter and the check in okButton, which must agree on the limit.
constexpr int kMaxJobNameLength = 255;

std::string text(const std::string& key) { return TDWindowController::localizedText(key); }

// Returns the pointer by reference so that callers can replace it as well as read it.
JobNameWinController*& sharedSlot() {
    static JobNameWinController* controller = nullptr;
    return controller;
}

}  // namespace

JobNameWinController& JobNameWinController::sharedInstance() {
    auto& slot = sharedSlot();
    if (!slot) slot = new JobNameWinController();
    return *slot;
}

// Only the pointer changes; the controller held before is not deleted.
void JobNameWinController::setCurrent(JobNameWinController* controller) { sharedSlot() = controller; }

JobNameWinController::JobNameWinController(std::shared_ptr<foundation::Bundle> bundle)
    : TDWindowController("JobName", std::move(bundle)) {}

JobNameWinController::~JobNameWinController() {
    // Without this, sharedInstance would return a dangling pointer. The comparison matters when
    // another controller has become current: destroying the old one must leave the new one in
    // place.
    if (sharedSlot() == this) sharedSlot() = nullptr;
}

void JobNameWinController::windowDidLoad() {
    QWidget* w = window();
    _okButton = toolkit::outlet<QAbstractButton>(w, "_okButton");
    _cancelButton = toolkit::outlet<QAbstractButton>(w, "_cancelButton");
    _JobNameCaption = toolkit::outlet<QLabel>(w, "_JobNameCaption");
    _JobNameEdit = toolkit::outlet<QLineEdit>(w, "_JobNameEdit");
    _SpecificJobNameRadio = toolkit::outlet<QWidget>(w, "_SpecificJobNameRadio");
    _autoRadio = toolkit::outlet<QRadioButton>(w, "_SpecificJobNameAuto");
    _inputRadio = toolkit::outlet<QRadioButton>(w, "_SpecificJobNameInput");
    // One group, so that no button is selected when a mode matches none.
    auto* group = new QButtonGroup(w);
    // Qt refuses to uncheck the checked button of an exclusive group, or of auto-exclusive
    // siblings, so both are switched off and selectJobNameMode keeps the choice single.
    group->setExclusive(false);
    // The order must match the radio list below: row 0 is "Auto" and row 1 is "Input". okButton
    // relies on tag 0 meaning automatic.
    const char* modes[] = {"Auto", "Input"};
    int row = 0;
    for (QRadioButton* radio : {_autoRadio.data(), _inputRadio.data()}) {
        if (radio) {
            toolkit::setRepresentedObject(radio, foundation::Value(std::string(modes[row])));
            toolkit::setTag(radio, row);
            radio->setAutoExclusive(false);
            radio->setText(QString::fromStdString(text(modes[row])));
            group->addButton(radio);
        }
        // Counted even when a button is absent from the layout, so "Input" keeps tag 1 without an
        // "Auto" button.
        ++row;
    }
    w->setWindowTitle(QString::fromStdString(text("Job name setting")));
    if (auto* l = qobject_cast<QLabel*>(_JobNameCaption.data())) l->setText(QString::fromStdString(text("Job name")));
    if (_okButton) _okButton->setText(QString::fromStdString(text("OK")));
    if (_cancelButton) _cancelButton->setText(QString::fromStdString(text("Cancel")));
    attachMaxLengthFormatterWithEscape(_JobNameEdit, kMaxJobNameLength, text("Placeholder Max chars"));
    restoreValues("Auto", std::string());
}

void JobNameWinController::restoreValues(const std::string& mode, const std::optional<std::string>& escapedJobName) {
    if (!window()) return;
    for (QRadioButton* radio : {_autoRadio.data(), _inputRadio.data()})
        if (radio) radio->setChecked(toolkit::representedObject(radio).stringOr() == mode);
    // nullopt leaves the field as it is, whereas an empty string replaces its content.
    if (escapedJobName && _JobNameEdit) toolkit::setObjectValue(_JobNameEdit, foundation::Value(*escapedJobName));
    updateEnabling();
}

QRadioButton* JobNameWinController::selectedRadio() const {
    for (QRadioButton* radio : {_autoRadio.data(), _inputRadio.data()})
        if (radio && radio->isChecked()) return radio;
    return nullptr;
}

void JobNameWinController::updateEnabling() {
    QRadioButton* selected = selectedRadio();
    // False for "Auto" and also when nothing is selected, so the field is disabled in both cases.
    const bool typed = selected && selected != _autoRadio;
    if (_JobNameCaption) _JobNameCaption->setEnabled(typed);
    if (_JobNameEdit) _JobNameEdit->setEnabled(typed);
}

int JobNameWinController::showAsModalDialog() {
    QWidget* w = window();
    if (!w) return 0;
    jobNameBackup = escapedJobName();
    QRadioButton* selected = selectedRadio();
    // -1 equals neither tag, so cancelling a dialog that opened with no selection unchecks both
    // buttons.
    tagBackup = selected ? toolkit::tagOf(selected) : -1;
    const int code = toolkit::presenter().runModal(w);
    w->hide();
    // Any code other than OK counts as Cancel.
    return code == toolkit::ModalResponseOK ? toolkit::ModalResponseOK : toolkit::ModalResponseCancel;
}

std::string JobNameWinController::specificJobName() const {
    QRadioButton* selected = selectedRadio();
    return selected ? toolkit::representedObject(selected).stringOr("Auto") : std::string("Auto");
}

std::string JobNameWinController::escapedJobName() const {
    if (!_JobNameEdit) return {};
    return toolkit::objectValue(_JobNameEdit).stringOr();
}

std::string JobNameWinController::jobName() const { return _JobNameEdit ? _JobNameEdit->text().toStdString() : ""; }

void JobNameWinController::selectJobNameMode(QObject* sender) {
    // A click on one button of the column selects it alone.
    auto* clicked = qobject_cast<QRadioButton*>(sender);
    // With exclusivity off, a click on the checked button unchecks it; this loop checks it again.
    // A sender that is not a radio button clears both.
    for (QRadioButton* radio : {_autoRadio.data(), _inputRadio.data()})
        if (radio) radio->setChecked(radio == clicked);
    updateEnabling();
}

void JobNameWinController::okButton(QObject*) {
    QRadioButton* selected = selectedRadio();
    // Tag 0 or no selection means the automatic name, so the field's content is not checked.
    if (selected && toolkit::tagOf(selected) != 0) {
        const qsizetype length = _JobNameEdit ? _JobNameEdit->text().size() : 0;
        // In "Input" mode a length of 0 or 256 shows the alert and returns with the dialog still
        // running; 1 and 255 pass. A missing field counts as length 0.
        if (length < 1 || length > kMaxJobNameLength) {
            toolkit::Alert alert;
            alert.informativeText = text("1 to 255 byte alart");
            alert.buttons = {text("OK")};
            toolkit::presenter().beginAlertSheet(alert, window(), nullptr);
            return;
        }
    }
    toolkit::presenter().stopModal(toolkit::ModalResponseOK);
}

void JobNameWinController::cancelButton(QObject*) {
    // The widgets are put back before the run is stopped, so the caller of showAsModalDialog
    // already reads the restored values.
    if (_JobNameEdit) toolkit::setObjectValue(_JobNameEdit, foundation::Value(jobNameBackup));
    for (QRadioButton* radio : {_autoRadio.data(), _inputRadio.data()})
        if (radio) radio->setChecked(toolkit::tagOf(radio) == tagBackup);
    updateEnabling();
    toolkit::presenter().stopModal(toolkit::ModalResponseCancel);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
