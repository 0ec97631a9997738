/*
 * Runs one modal round: showAsModalDialog fills the two fields and waits in the presenter's modal
 * loop, okButton or cancelButton ends that loop with a code, and the caller then reads name() and
 * comment(). The widgets come from the loaded layout, so windowDidLoad binds them before the
 * fields are filled. A single static slot holds the controller that sharedInstance answers.
 */
#include "dialogs/SaveFavoriteWindowController.h"

#include <QLabel>

#include "favorites/FavoriteItem.h"
#include "foundation/LocalizedString.h"
#include "panes/controls/FormatterAttachment.h"
#include "toolkit/Presenter.h"
#include "toolkit/TextFieldDelegate.h"
#include "toolkit/UiLoader.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

std::string text(const std::string& key) { return TDWindowController::localizedText(key); }

// The shared controller is never destroyed at exit: its widgets cannot
// outlive the application object.
SaveFavoriteWindowController*& sharedSlot() {
    static SaveFavoriteWindowController* controller = nullptr;
    return controller;
}

}  // namespace

SaveFavoriteWindowController& SaveFavoriteWindowController::sharedInstance() {
    auto& slot = sharedSlot();
    if (!slot) slot = new SaveFavoriteWindowController();
    return *slot;
}

void SaveFavoriteWindowController::setCurrent(SaveFavoriteWindowController* controller) { sharedSlot() = controller; }

SaveFavoriteWindowController::SaveFavoriteWindowController(std::shared_ptr<foundation::Bundle> bundle)
    : TDWindowController("SaveFavorite", std::move(bundle)) {}

SaveFavoriteWindowController::~SaveFavoriteWindowController() {
    // Clears the slot if it still points here, so the next sharedInstance makes a new controller
    // instead of using a dead one. A controller registered later by setCurrent stays in place.
    if (sharedSlot() == this) sharedSlot() = nullptr;
}

void SaveFavoriteWindowController::windowDidLoad() {
    QWidget* w = window();
    _cancelButton = toolkit::outlet<QAbstractButton>(w, "_cancelButton");
    _okButton = toolkit::outlet<QAbstractButton>(w, "_okButton");
    _comment = toolkit::outlet<QLineEdit>(w, "_comment");
    _favoriteName = toolkit::outlet<QLineEdit>(w, "_favoriteName");
    _titleComment = toolkit::outlet<QLabel>(w, "_titleComment");
    _titleFavoriteName = toolkit::outlet<QLabel>(w, "_titleFavoriteName");
    w->setWindowTitle(QString::fromStdString(text("Save Favorite")));
    // The titles are kept as plain QWidget pointers, so the cast is needed for setText; it gives
    // null for a missing widget, which is then skipped.
    if (auto* l = qobject_cast<QLabel*>(_titleFavoriteName.data())) l->setText(QString::fromStdString(text("Favorite name")));
    if (auto* l = qobject_cast<QLabel*>(_titleComment.data())) l->setText(QString::fromStdString(text("Comment")));
    if (_okButton) _okButton->setText(QString::fromStdString(text("Save")));
    if (_cancelButton) _cancelButton->setText(QString::fromStdString(text("Cancel")));
    const std::string placeholder = text("Placeholder Max chars");
    attachMaxBytesFormatter(_favoriteName, FavoriteItem::maxNameLength(), placeholder);
    attachMaxBytesFormatter(_comment, FavoriteItem::maxCommentLength(), placeholder);
}

int SaveFavoriteWindowController::showAsModalDialog(const std::optional<std::string>& name,
                                                    const std::optional<std::string>& comment) {
    QWidget* w = window();
    // Without a window nothing can be asked, so the answer is the same as for Cancel.
    if (!w) return 0;
    // The default favorite's name empties both fields, the comment too, even if one was passed.
    // Any other name is proposed as it is, and an absent text becomes an empty field.
    const bool fromDefault = name && FavoriteItem::isEqualToDefaultFavoriteName(*name);
    if (_favoriteName) _favoriteName->setText(QString::fromStdString(fromDefault ? "" : name.value_or("")));
    if (_comment) _comment->setText(QString::fromStdString(fromDefault ? "" : comment.value_or("")));
    if (_favoriteName) _favoriteName->setFocus();
    const int code = toolkit::presenter().runModal(w);
    // The window is hidden, not destroyed, so the typed texts can still be read after the return.
    w->hide();
    // Any code other than OK counts as Cancel, so callers see just two results.
    return code == toolkit::ModalResponseOK ? toolkit::ModalResponseOK : toolkit::ModalResponseCancel;
}

std::string SaveFavoriteWindowController::name() const {
    return _favoriteName ? _favoriteName->text().toStdString() : std::string();
}

std::string SaveFavoriteWindowController::comment() const {
    return _comment ? _comment->text().toStdString() : std::string();
}

// The name is checked before the comment, and the first refusal returns before stopModal: the
// modal loop goes on, and the user sees one message at a time with the focus led to the field
// concerned.
void SaveFavoriteWindowController::okButton(QObject*) {
    if (auto message = FavoriteItem::checkName(name())) return showRefusal(*message, _favoriteName);
    if (auto message = FavoriteItem::checkComment(comment())) return showRefusal(*message, _comment);
    toolkit::presenter().stopModal(toolkit::ModalResponseOK);
}

void SaveFavoriteWindowController::cancelButton(QObject*) { toolkit::presenter().stopModal(toolkit::ModalResponseCancel); }

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
