#pragma once
// The save-favorite dialog: asks for the name and comment under which the
// current settings are saved. It checks them with the favorite rules and
// stays open until they pass or the user cancels; it writes nothing itself.
#include <memory>
#include <optional>
#include <string>

#include <QLineEdit>
#include <QPointer>
#include <QAbstractButton>

#include "dialogs/TDWindowController.h"
#include "foundation/Prefix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class SaveFavoriteWindowController : public TDWindowController {
    Q_OBJECT

public:
    // The current panel's dialog (each panel owns one); without a panel, one
    // made on first use and kept for the process.
    static SaveFavoriteWindowController& sharedInstance();
    // The dialog sharedInstance answers from now on, owned by the caller (none: the next use makes one).
    static void setCurrent(SaveFavoriteWindowController* controller);
    explicit SaveFavoriteWindowController(std::shared_ptr<foundation::Bundle> bundle = nullptr);
    ~SaveFavoriteWindowController() override;

    // Runs the dialog with the proposed texts: 1 for Save, 0 for Cancel.
    // The default favorite's name proposes empty fields.
    int showAsModalDialog(const std::optional<std::string>& name, const std::optional<std::string>& comment);
    std::string name() const;
    std::string comment() const;

    Q_INVOKABLE void okButton(QObject* sender);
    Q_INVOKABLE void cancelButton(QObject* sender);

    QLineEdit* nameField() const { return _favoriteName; }
    QLineEdit* commentField() const { return _comment; }
    QAbstractButton* okButtonOutlet() const { return _okButton; }
    QAbstractButton* cancelButtonOutlet() const { return _cancelButton; }

protected:
    void windowDidLoad() override;

private:

    QPointer<QAbstractButton> _cancelButton, _okButton;
    QPointer<QLineEdit> _comment, _favoriteName;
    QPointer<QWidget> _titleComment, _titleFavoriteName;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
