#include "toolkit/DatePicker.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTextCharFormat>
#include <algorithm>
#include <cmath>

#include "foundation/Preferences.h"
#include "foundation/ScopeGuard.h"
#include "toolkit/DateFieldPicture.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

namespace {

// Moments are shown in the local time zone, as the system's pickers do.
QDateTime toQt(foundation::Date d) {
    // Years 1 to 9999; anything beyond (or not a number) is kept at the ends.
    double s = std::isnan(d.secondsSince1970) ? 0 : std::clamp(d.secondsSince1970, -62135596800.0, 253402300799.0);
    d.secondsSince1970 = s;
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(d.secondsSince1970 * 1000)));
}

foundation::Date fromQt(const QDateTime& t) { return {double(t.toMSecsSinceEpoch()) / 1000.0}; }

// The builder gives the calendar a square of 155 points: seven day columns
// fit there without week numbers and in a smaller font, with the day names
// of the user's language, as single letters where the short names would make
// the calendar wider than its square.
void makeCompact(QCalendarWidget* calendar, const QLocale& locale) {
    constexpr int kSquare = 155;
    calendar->setLocale(locale);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    QFont font = calendar->font();
    font.setPointSizeF(font.pointSizeF() * 0.75);
    calendar->setFont(font);
    calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    if (calendar->minimumSizeHint().width() > kSquare)
        calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    // The month and year above the days ("Dezember 2026" with its arrows) in a smaller font still.
    if (auto* bar = calendar->findChild<QWidget*>("qt_calendar_navigationbar");
        bar && calendar->minimumSizeHint().width() > kSquare) {
        font.setPointSizeF(font.pointSizeF() * 0.85);
        bar->setFont(font);
        // The calendar keeps the size it measured with the bar's old font
        // until its own font changes; it must measure the bar as drawn.
        QEvent fontChange(QEvent::FontChange);
        QCoreApplication::sendEvent(calendar, &fontChange);
    }
}

// The picker's parts for accessibility clients are the field's: asking for
// them makes it.
class PickerAccessible : public QAccessibleWidget {
public:
    explicit PickerAccessible(DatePicker* picker) : QAccessibleWidget(picker), picker_(picker) {}
    int childCount() const override {
        picker_->field();
        return QAccessibleWidget::childCount();
    }
    QAccessibleInterface* child(int index) const override {
        picker_->field();
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        picker_->field();
        return QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        picker_->field();
        return QAccessibleWidget::childAt(x, y);
    }

private:
    DatePicker* picker_;
};

// Asked for every widget of the process and each class it derives from, so
// the cheap test of the class name comes first.
QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
    if (className != QLatin1String(DatePicker::staticMetaObject.className())) return nullptr;
    auto* picker = qobject_cast<DatePicker*>(object);
    if (!picker || picker->style() != DatePicker::Style::TextFieldAndStepper) return nullptr;
    return new PickerAccessible(picker);
}

}  // namespace

DatePicker::DatePicker(Style style, Elements elements, QWidget* parent)
    : QWidget(parent), style_(style), elements_(elements) {
    if (style_ == Style::TextFieldAndStepper) {
        // The picker stands in the focus chain for its field until the field
        // is made, with the field's policy (a spin box takes Tab, clicks and
        // the wheel), and keeps it for the widgets put after it.
        setFocusPolicy(Qt::WheelFocus);
        static const bool factory = (QAccessible::installFactory(accessibleFor), true);
        (void)factory;
    } else if (elements_ == Elements::YearMonthDay) {
        // The days are named in the language of the moment the picker is made.
        const auto& languages = foundation::Preferences::preferredLanguages();
        calendarLocale_ = QLocale(QString::fromStdString(languages.empty() ? "en" : languages.front()));
    }
}

// A calendar loads its style's arrow icons and measures itself when made,
// which is most of the cost of a date control; most controls are built in
// panes that are never shown (other panes, a headless print), so the
// calendar is made when the picker first shows.
void DatePicker::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A screen reader reads the parts of what shows; it finds the field. Style
    // sheets style a widget by its class and its parents, which the shared
    // field drawn in its stead does not have: the field draws itself.
    if (style_ == Style::TextFieldAndStepper &&
        (QAccessible::isActive() || QWidget::style()->inherits("QStyleSheetStyle")))
        field();
    if (style_ != Style::ClockAndCalendar || elements_ != Elements::YearMonthDay || calendar_) return;
    calendar_ = new QCalendarWidget(this);
    makeCompact(calendar_, calendarLocale_);
    connect(calendar_, &QCalendarWidget::clicked, this, [this](QDate day) {
        userPick(fromQt(QDateTime(day, toQt(date_).time())));
    });
    calendar_->setGeometry(rect());
    placeInFocusChain(calendar_);
    show_();
    calendar_->show();
}

QDateTimeEdit* DatePicker::field() {
    if (style_ == Style::TextFieldAndStepper && !edit_) makeField(Qt::OtherFocusReason);
    return edit_;
}

// Every change of a local date-time field asks the C library for the time
// zone (a file check each time when TZ is not set): the field is given the
// moment and bounds once, as it is made, and follows them from then on.
void DatePicker::makeField(Qt::FocusReason handOver) {
    edit_ = makeDateField(elements_ == Elements::YearMonthDay, this);
    connect(edit_, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& t) {
        if (syncing_) return;
        // The field edits one part of the moment; the other part is kept.
        QDateTime now = toQt(date_);
        QDateTime next = elements_ == Elements::YearMonthDay ? QDateTime(t.date(), now.time())
                                                             : QDateTime(now.date(), t.time());
        userPick(fromQt(next));
    });
    edit_->setGeometry(rect());
    // The field takes its place in the focus chain right after the picker.
    placeInFocusChain(edit_);
    show_();
    // A field made in a picker that shows shows at once; one made in a
    // picker not yet shown shows with it, as a field made with it would.
    if (!isHidden()) edit_->show();
    // The picker hands the focus it holds to the field, for the reason it
    // was given, and from then on passes it on: Tab no longer stops at the
    // picker, and a widget put after the picker in the focus chain goes after
    // the field, as it did when the field was made with the picker.
    if (hasFocus()) edit_->setFocus(handOver);
    setFocusProxy(edit_);
}

// Tab reaches the calendar right after the controls made before its picker,
// as it would had the calendar been made with the picker.
void DatePicker::placeInFocusChain(QWidget* part) {
    const Qt::FocusPolicy own = focusPolicy();
    setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(this, part);
    setFocusPolicy(own);
}

// The picker takes the focus only while it stands in for its field: the
// field is made and takes the focus for the same reason (Tab selects its
// first part, Shift-Tab its last, a click where it was pressed).
void DatePicker::focusInEvent(QFocusEvent* event) {
    if (style_ != Style::TextFieldAndStepper || edit_) return QWidget::focusInEvent(event);
    makeField(event->reason());
    // A press that gives the focus arrives next, at the picker it was aimed at.
    takeNextPress_ = event->reason() == Qt::MouseFocusReason;
}

// The mouse entering a picker makes the field under it (the field draws
// its hover). A press or a turn of the wheel that reaches the picker itself
// was aimed before the field was made (Qt has given the focus on the way,
// which made it): the picker passes it on to the part of the field under
// the mouse, and the rest of the press (moves, release), which Qt sends to
// the picker, after it. One that reaches it from the field, which left it
// unhandled, goes on to the picker's parents.
bool DatePicker::event(QEvent* event) {
    if (style_ == Style::TextFieldAndStepper && !passing_ && isEnabled()) {
        switch (event->type()) {
            case QEvent::Enter: field(); break;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseMove:
            case QEvent::Wheel:
                if (passToField(event)) return true;
                break;
            default: break;
        }
    }
    return QWidget::event(event);
}

bool DatePicker::passToField(QEvent* event) {
    const bool aimedHere = !edit_ || takeNextPress_;
    QWidget* target = nullptr;
    QPointF at;
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Wheel) {
        if (!aimedHere) return false;
        takeNextPress_ = false;
        at = static_cast<QSinglePointEvent*>(event)->position();
        QDateTimeEdit* f = field();
        target = f->childAt(at.toPoint());
        if (!target) target = f;
        if (event->type() == QEvent::MouseButtonPress) pressedPart_ = target;
    } else {
        target = pressedPart_;
        if (!target) return false;
        at = static_cast<QSinglePointEvent*>(event)->position();
        if (event->type() == QEvent::MouseButtonRelease) pressedPart_ = nullptr;
    }
    const QPointF local = target->mapFrom(this, at);
    auto passing = foundation::ScopeGuard::change(passing_, true);
    if (event->type() == QEvent::Wheel) {
        auto* w = static_cast<QWheelEvent*>(event);
        QWheelEvent passed(local, w->globalPosition(), w->pixelDelta(), w->angleDelta(), w->buttons(), w->modifiers(),
                           w->phase(), w->inverted(), w->source(), w->pointingDevice());
        QApplication::sendEvent(target, &passed);
    } else {
        auto* m = static_cast<QMouseEvent*>(event);
        QMouseEvent passed(m->type(), local, m->scenePosition(), m->globalPosition(), m->button(), m->buttons(),
                           m->modifiers(), m->pointingDevice());
        QApplication::sendEvent(target, &passed);
    }
    // Left unhandled, the passed event has gone on up through the picker to
    // its parents already; the picker's own goes no further.
    event->accept();
    return true;
}

void DatePicker::setDrawsBackground(bool on) {
    drawsBackground_ = on;
    setAutoFillBackground(on);
}

foundation::Date DatePicker::clamped(foundation::Date d) const {
    if (min_ && d.secondsSince1970 < min_->secondsSince1970) d = *min_;
    if (max_ && d.secondsSince1970 > max_->secondsSince1970) d = *max_;
    return d;
}

void DatePicker::setDateValue(foundation::Date date) {
    date_ = date;
    show_();
}

void DatePicker::setMinDate(std::optional<foundation::Date> date) {
    min_ = date;
    show_();
}

void DatePicker::setMaxDate(std::optional<foundation::Date> date) {
    max_ = date;
    show_();
}

void DatePicker::userPick(foundation::Date date) {
    if (!isEnabled()) return;
    date_ = clamped(date);
    show_();
    emit picked();
}

DateFieldState DatePicker::fieldState() const {
    DateFieldState state{elements_ == Elements::YearMonthDay, toQt(date_), {}, {}};
    if (min_) state.min = toQt(*min_);
    if (max_) state.max = toQt(*max_);
    return state;
}

// Shows the moment on the inner widgets without sending the action.
void DatePicker::show_() {
    // The clock and a field not yet made draw from the moment itself; a
    // picker without inner widgets (a calendar not yet made) has nothing to convert.
    if (!edit_ && !calendar_) {
        update();
        return;
    }
    auto syncing = foundation::ScopeGuard::change(syncing_, true);
    if (edit_) showInDateField(edit_, fieldState());
    if (calendar_) {
        if (min_) calendar_->setMinimumDate(toQt(*min_).date());
        if (max_) calendar_->setMaximumDate(toQt(*max_).date());
        calendar_->setSelectedDate(toQt(date_).date());
    }
    update();
}

void DatePicker::resizeEvent(QResizeEvent*) {
    if (edit_) edit_->setGeometry(rect());
    if (calendar_) calendar_->setGeometry(rect());
}

// A field not yet made is drawn as it would draw itself. The clock: a dial
// with hour and minute hands.
void DatePicker::paintEvent(QPaintEvent*) {
    if (style_ == Style::TextFieldAndStepper) {
        if (!edit_) {
            QPainter p(this);
            drawDateField(p, *this, fieldState());
        }
        return;
    }
    if (elements_ != Elements::HourMinute) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    double side = std::min(width(), height()) - 4;
    QPointF c(width() / 2.0, height() / 2.0);
    p.drawEllipse(c, side / 2, side / 2);
    QTime t = toQt(date_).time();
    auto hand = [&](double fraction, double length) {
        double a = fraction * 2 * M_PI - M_PI / 2;
        p.drawLine(c, c + QPointF(std::cos(a), std::sin(a)) * length);
    };
    hand((t.hour() % 12 + t.minute() / 60.0) / 12.0, side * 0.28);
    hand(t.minute() / 60.0, side * 0.42);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
