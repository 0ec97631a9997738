#pragma once
// The job-name dialog: whether the job name is chosen automatically
// ("Auto") or typed in ("Input"), and the typed name. The name field keeps
// the escapes of its formatter, so the panel gets the name both escaped (for
// the job's entries) and as shown.
#include <memory>
#include <optional>
#include <string>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

#include "dialogs/TDWindowController.h"
#include "foundation/Prefix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class JobNameWinController : public TDWindowController {
    Q_OBJECT

public:
    // The current panel's dialog (each panel owns one); without a panel, one
    // made on first use and kept for the process.
    static JobNameWinController& sharedInstance();
    // The dialog sharedInstance answers from now on, owned by the caller (none: the next use makes one).
    static void setCurrent(JobNameWinController* controller);
    explicit JobNameWinController(std::shared_ptr<foundation::Bundle> bundle = nullptr);
    ~JobNameWinController() override;

    // Selects the mode's radio button (none when no button carries it) and,
    // when given, shows the escaped job name in the field.
    void restoreValues(const std::string& mode, const std::optional<std::string>& escapedJobName);
    // 1 for OK, 0 for Cancel (Cancel puts back what the dialog showed when opened).
    int showAsModalDialog();
    // The selected button's mode; "Auto" when none is selected.
    std::string specificJobName() const;
    std::string escapedJobName() const;
    std::string jobName() const;

    Q_INVOKABLE void okButton(QObject* sender);
    Q_INVOKABLE void cancelButton(QObject* sender);
    Q_INVOKABLE void selectJobNameMode(QObject* sender);

    QRadioButton* radioButton(int row) const { return row == 0 ? _autoRadio : _inputRadio; }
    QLineEdit* jobNameField() const { return _JobNameEdit; }
    QWidget* caption() const { return _JobNameCaption; }
    QAbstractButton* okButtonOutlet() const { return _okButton; }
    QAbstractButton* cancelButtonOutlet() const { return _cancelButton; }

protected:
    void windowDidLoad() override;

private:
    QRadioButton* selectedRadio() const;
    void updateEnabling();

    QPointer<QAbstractButton> _okButton, _cancelButton;
    QPointer<QWidget> _JobNameCaption, _SpecificJobNameRadio;
    QPointer<QLineEdit> _JobNameEdit;
    QPointer<QRadioButton> _autoRadio, _inputRadio;
    std::string jobNameBackup;
    int tagBackup = 0;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
