/*
 * Adds editing sessions, a delegate and a formatter to a plain QLineEdit by means of a hidden
 * child object. The first user edit opens a session, and losing the focus or calling endEditing
 * asks the delegate whether it may close. The outcome of a leave is also kept as a property on the
 * field, because a focus event cannot return it to userLeave. The user functions drive the same
 * signals and events as real input, so the delegate hears of them in the same way.
 */
#include "toolkit/TextFieldDelegate.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include "toolkit/DeferredCalls.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

TextFieldDelegate::~TextFieldDelegate() = default;
Formatter::~Formatter() = default;

namespace {

constexpr const char* kRefusedProperty = "ppdeLeaveRefused";

// What a field carries beyond Qt: its delegate, its formatter and whether an
// editing session is open. It watches the field's focus to tell the delegate.
class FieldAttachment : public QObject {
public:
    explicit FieldAttachment(QLineEdit* field) : QObject(field), field_(field) {
        setObjectName("ppdeFieldAttachment");
        field->installEventFilter(this);
        known_ = field->text();
        // Qt reports a user edit (textEdited) before the change of text
        // (textChanged), so `known_` still holds the text before the edit here.
        connect(field, &QLineEdit::textEdited, this, [this] {
            if (!editing_) {
                editing_ = true;
                // Stored before the delegate is called, since the delegate may read it through
                // textBeforeEditing in that very call.
                before_ = known_;
                if (delegate) delegate->controlTextDidBeginEditing(field_);
            }
            if (delegate) delegate->controlTextDidChange(field_);
        });
        connect(field, &QLineEdit::textChanged, this, [this] { known_ = field_->text(); });
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) leave();
        // The event still reaches the field; the filter only observes, so a refused leave has to
        // be undone afterwards.
        return false;
    }

    // The delegate may refuse; the field then takes the focus back.
    bool leave() {
        field_->setProperty(kRefusedProperty, false);
        if (!delegate) return true;
        if (!delegate->controlTextShouldEndEditing(field_)) {
            field_->setProperty(kRefusedProperty, true);
            QPointer<QLineEdit> f(field_);
            // The field is already losing the focus at this point, so it is asked back in a later
            // call, by which time it may have been destroyed.
            DeferredCalls::performLater(field_, [f] {
                if (f) f->setFocus(Qt::OtherFocusReason);
            });
            return false;
        }
        editing_ = false;
        delegate->controlTextDidEndEditing(field_);
        return true;
    }

    TextFieldDelegate* delegate = nullptr;
    std::shared_ptr<Formatter> formatter;
    QString before_;

private:
    QLineEdit* field_;
    QString known_;
    bool editing_ = false;
};

FieldAttachment* attachment(const QLineEdit* field, bool create) {
    if (!field) return nullptr;
    // FieldAttachment declares no meta-object of its own, so it is the object name that tells it
    // from the field's other children.
    auto* a = field->findChild<FieldAttachment*>("ppdeFieldAttachment", Qt::FindDirectChildrenOnly);
    if (!a && create) a = new FieldAttachment(const_cast<QLineEdit*>(field));
    return a;
}

}  // namespace

void setTextFieldDelegate(QLineEdit* field, TextFieldDelegate* delegate) {
    if (auto* a = attachment(field, true)) a->delegate = delegate;
}

TextFieldDelegate* textFieldDelegate(const QLineEdit* field) {
    auto* a = attachment(field, false);
    return a ? a->delegate : nullptr;
}

void setFormatter(QLineEdit* field, std::shared_ptr<Formatter> formatter) {
    if (auto* a = attachment(field, true)) a->formatter = std::move(formatter);
}

Formatter* formatterOf(const QLineEdit* field) {
    auto* a = attachment(field, false);
    return a ? a->formatter.get() : nullptr;
}

foundation::Value objectValue(const QLineEdit* field) {
    if (!field) return {};
    std::string text = field->text().toStdString();
    Formatter* f = formatterOf(field);
    if (!f) return text;
    foundation::Value v;
    // A text the formatter rejects gives an empty value, whatever the formatter may have left in
    // v.
    if (!f->getObjectValue(&v, text, nullptr)) return {};
    return v;
}

void setObjectValue(QLineEdit* field, const foundation::Value& value) {
    if (!field) return;
    Formatter* f = formatterOf(field);
    field->setText(QString::fromStdString(f ? f->stringForObjectValue(value) : value.description()));
}

std::string textBeforeEditing(const QLineEdit* field) {
    auto* a = attachment(field, false);
    if (!a) return field ? field->text().toStdString() : std::string();
    return a->before_.toStdString();
}

bool endEditing(QLineEdit* field) {
    auto* a = attachment(field, false);
    return a ? a->leave() : true;
}

void userType(QLineEdit* field, const std::string& text) {
    if (!field || !field->isEnabled() || field->isReadOnly()) return;
    QString t = QString::fromStdString(text);
    // Every insert is a change of its own: typing "abc" reports three changes to the delegate,
    // where userPaste reports one.
    for (qsizetype i = 0; i < t.size(); ++i) {
        // Keep surrogate pairs together: one character is one keystroke.
        qsizetype n = (t[i].isHighSurrogate() && i + 1 < t.size()) ? 2 : 1;
        field->insert(t.mid(i, n));
        i += n - 1;
    }
}

void userPaste(QLineEdit* field, const std::string& text) {
    if (!field || !field->isEnabled() || field->isReadOnly()) return;
    field->insert(QString::fromStdString(text));
}

void userClear(QLineEdit* field) {
    if (!field || !field->isEnabled() || field->isReadOnly()) return;
    field->selectAll();
    field->del();
}

void userFocus(QLineEdit* field) {
    if (!field) return;
    field->setFocus(Qt::MouseFocusReason);
    // Qt sends no focus event for setFocus while the window is inactive, so the field is also sent
    // one directly.
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(field, &in);
}

bool userLeave(QLineEdit* field) {
    if (!field) return true;
    field->setProperty(kRefusedProperty, false);
    // Leaving can show a modal message, while which the field can be destroyed.
    QPointer<QLineEdit> guard(field);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    // Runs leave() through the event filter before returning; the focus itself is not moved.
    // Without an attachment nothing sets the property, and the leave succeeds.
    QApplication::sendEvent(field, &out);
    // A field destroyed during the leave counts as left.
    return !guard || !guard->property(kRefusedProperty).toBool();
}

bool userEnterText(QLineEdit* field, const std::string& text) {
    if (!field || !field->isEnabled() || field->isReadOnly()) return false;
    userFocus(field);
    userClear(field);
    userType(field, text);
    // Compared before leaving, since the field may be gone or its text changed afterwards. A
    // validator or length limit that drops a character makes this false.
    const bool typed = field->text().toStdString() == text;
    // userLeave stands first so that the field is left even when the typing failed.
    return userLeave(field) && typed;
}

void userPressReturn(QLineEdit* field) {
    if (!field) return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(field, &press);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
