#include "toolkit/DateFieldPicture.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QPainter>
#include <QPalette>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

namespace {

// The hidden fields the pickers draw, one per format, made on the first
// drawing and deleted while the application ends (widgets cannot outlive it).
QDateTimeEdit* shared[2] = {};
bool releaseAdded = false;

void releaseShared() {
    for (QDateTimeEdit*& field : shared) {
        delete field;
        field = nullptr;
    }
    releaseAdded = false;
}

// A kit unloaded before the application ends must not leave its routine
// behind; the fields are Qt's own classes and may stay.
struct ReleaseRoutineRemover {
    ~ReleaseRoutineRemover() {
        if (releaseAdded) qRemovePostRoutine(releaseShared);
    }
} releaseRoutineRemover;

QDateTimeEdit* sharedField(bool dateElements) {
    QDateTimeEdit*& field = shared[dateElements ? 0 : 1];
    if (!field) {
        field = makeDateField(dateElements, nullptr);
        if (!releaseAdded) {
            qAddPostRoutine(releaseShared);
            releaseAdded = true;
        }
    }
    return field;
}

// A hidden widget draws from its palette's active colours; a picker in a
// window in the background draws from the inactive ones.
QPalette paletteAsDrawn(const QWidget& picker) {
    QPalette palette = picker.palette();
    if (palette.currentColorGroup() != QPalette::Inactive || palette.isEqual(QPalette::Active, QPalette::Inactive))
        return palette;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = QPalette::ColorRole(role);
        palette.setBrush(QPalette::Active, r, palette.brush(QPalette::Inactive, r));
    }
    return palette;
}

// The field takes what it would inherit as the picker's child; each is set
// only when it differs, since most changes make the field lay out its text again.
void takeLooks(QDateTimeEdit* field, const QWidget& picker) {
    if (field->style() != picker.style()) field->setStyle(picker.style());
    if (field->locale() != picker.locale()) field->setLocale(picker.locale());
    if (field->layoutDirection() != picker.layoutDirection()) field->setLayoutDirection(picker.layoutDirection());
    if (field->font() != picker.font()) field->setFont(picker.font());
    const QPalette palette = paletteAsDrawn(picker);
    if (field->palette() != palette) field->setPalette(palette);
    if (field->isEnabled() != picker.isEnabled()) field->setEnabled(picker.isEnabled());
    if (field->size() != picker.size()) field->resize(picker.size());
}

}  // namespace

QDateTimeEdit* makeDateField(bool dateElements, QWidget* parent) {
    // A field made from a date (or a time) starts with the locale's date (or
    // time) format instead of its longer date-and-time one, which is cheaper
    // to read; the format set next replaces it either way.
    auto* field = dateElements ? new QDateTimeEdit(QDate(2000, 1, 1), parent) : new QDateTimeEdit(QTime(0, 0), parent);
    field->setDisplayFormat(dateElements ? "yyyy/MM/dd" : "HH:mm");
    return field;
}

void showInDateField(QDateTimeEdit* field, const DateFieldState& state) {
    // The moment goes in before the bounds: bounds that leave the field's old
    // moment outside would otherwise make it show the bound first, a second
    // rewrite of its text. The old bounds may have held the moment back, so
    // it goes in again after them (a moment the field already holds costs
    // little).
    field->setDateTime(state.moment);
    // A time-only field keeps a date of its own, so bounds given as moments
    // would clamp the shown time against the wrong day (a time an hour after
    // the minimum came out as the minimum). The picker keeps a user's pick
    // inside the bounds itself.
    if (state.dateElements && (state.min || state.max)) {
        if (state.min) field->setMinimumDateTime(*state.min);
        if (state.max) field->setMaximumDateTime(*state.max);
        field->setDateTime(state.moment);
    }
}

void drawDateField(QPainter& painter, const QWidget& picker, const DateFieldState& state) {
    QDateTimeEdit* field = sharedField(state.dateElements);
    takeLooks(field, picker);
    // The bounds of the picker drawn before do not hold for this one.
    if (state.dateElements) {
        field->clearMinimumDateTime();
        field->clearMaximumDateTime();
    }
    showInDateField(field, state);
    // As a child the field draws on its parent's background; it has none of
    // its own. Drawing through a painter, Qt takes the painter's redirection
    // (where the picker lies in the window or picture being drawn) off the
    // offset it is given: the offset gives it back. The painter's device
    // transform holds it, in device pixels.
    const QTransform toDevice = painter.deviceTransform();
    const qreal ratio = picker.devicePixelRatioF();
    const QPoint redirection(qRound(toDevice.dx() / ratio), qRound(toDevice.dy() / ratio));
    field->render(&painter, redirection, QRegion(), QWidget::DrawChildren);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
