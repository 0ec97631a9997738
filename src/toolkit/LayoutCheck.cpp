#include "toolkit/LayoutCheck.h"

#include <algorithm>
#include <functional>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeView>

#include "foundation/Preferences.h"
#include "toolkit/DatePicker.h"
#include "toolkit/ElidingPopUp.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

namespace {

// A pixel of slack: Qt rounds frames given in points, and text measured one
// way may come out a pixel wider drawn another.
constexpr int kSlack = 1;

std::string str(const QString& s) { return s.toStdString(); }

QString plainText(const QString& text) {
    if (!Qt::mightBeRichText(text)) return text;
    QTextDocument doc;
    doc.setHtml(text);
    return doc.toPlainText();
}

// A button's title as drawn: "&" marks the mnemonic and is not drawn ("&&" is one "&").
QString drawnTitle(QString text) {
    text.replace("&&", QString(QChar(0x1)));
    text.remove('&');
    text.replace(QChar(0x1), "&");
    return text;
}

int textWidth(const QFontMetrics& fm, const QString& text) {
    int w = 0;
    for (const QString& line : text.split('\n')) w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

QString shownText(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return plainText(l->text());
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return drawnTitle(b->text());
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return drawnTitle(g->title());
    return {};
}

// "<nearest named view> › Class "text"": enough to find the widget in its window.
std::string nameOf(const QWidget* w, const QWidget* window) {
    std::string owner;
    for (const QWidget* p = w; p && p != window; p = p->parentWidget()) {
        const QString name = p->objectName();
        if (!name.isEmpty() && !name.startsWith("qt_")) {
            owner = str(name);
            break;
        }
    }
    std::string out = owner.empty() ? "" : owner + " › ";
    std::string cls = w->metaObject()->className();
    if (auto at = cls.rfind("::"); at != std::string::npos) cls = cls.substr(at + 2);
    out += cls;
    const QString text = shownText(w).simplified();
    if (!text.isEmpty()) out += " \"" + str(text.left(48)) + "\"";
    return out;
}

std::string size(int w, int h) { return std::to_string(w) + " × " + std::to_string(h); }

// Widgets whose children are Qt's own parts (arrows, editors, scroll bars):
// they are checked as one control and not looked into.
bool isCompound(const QWidget* w) {
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QCalendarWidget*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w);
}

// A widget that draws something of its own, which a person must see whole.
bool drawsContents(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return !l->text().isEmpty() || !l->pixmap().isNull();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return !g->title().isEmpty();
    if (auto* d = qobject_cast<const DatePicker*>(w)) return d->findChildren<QWidget*>().isEmpty();
    return isCompound(w);
}

class Checker {
public:
    Checker(QWidget* window, const LayoutLimits& limits) : window_(window), limits_(limits) {}

    std::vector<LayoutProblem> run() {
        if (window_->width() > limits_.screen.width() || window_->height() > limits_.screen.height())
            add(window_, "the window is " + size(window_->width(), window_->height()) + ", larger than the screen of " +
                             size(limits_.screen.width(), limits_.screen.height()));
        walk(window_);
        checkOverlaps();
        return std::move(problems_);
    }

private:
    void add(const QWidget* w, std::string message) { problems_.push_back({nameOf(w, window_), std::move(message)}); }

    void walk(QWidget* w) {
        for (QObject* o : w->children()) {
            auto* child = qobject_cast<QWidget*>(o);
            if (!child || child->isWindow() || !child->isVisibleTo(window_)) continue;
            check(child);
            if (!isCompound(child)) walk(child);
        }
    }

    void check(QWidget* w) {
        // A date picker's field is made on first need; it is checked as it shows.
        if (auto* picker = qobject_cast<DatePicker*>(w)) picker->field();
        QRect occupied = w->rect();
        if (auto* l = qobject_cast<QLabel*>(w)) occupied = checkLabel(l);
        else if (auto* slider = qobject_cast<QAbstractSlider*>(w)) occupied = centredHint(slider);
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) occupied = checkButton(b);
        else if (auto* c = qobject_cast<QComboBox*>(w)) checkPopup(c);
        else if (auto* g = qobject_cast<QGroupBox*>(w)) checkNeed(g, g->minimumSizeHint().width(), "title");
        else if (auto* t = qobject_cast<QTabBar*>(w)) checkTabs(t);
        else if (auto* tree = qobject_cast<QTreeView*>(w)) checkTree(tree);
        else if (auto* d = qobject_cast<QDateTimeEdit*>(w)) checkNeed(d, d->sizeHint().width(), "date");
        else if (auto* cal = qobject_cast<QCalendarWidget*>(w)) checkCalendar(cal);
        else if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
            checkTextBox(static_cast<QAbstractScrollArea*>(w));
        if (drawsContents(w) && !occupied.isEmpty()) {
            checkInsideAncestors(w, occupied);
            drawn_.push_back({w, QRect(w->mapTo(window_, occupied.topLeft()), occupied.size())});
        }
    }

    // Two controls drawn over one another hide each other's parts. A control
    // inside a titled box lies on the box by design (whether it stays inside
    // the box is checked with its ancestors), so only unrelated ones count.
    void checkOverlaps() {
        for (size_t i = 0; i < drawn_.size(); ++i)
            for (size_t j = i + 1; j < drawn_.size(); ++j) {
                if (drawn_[i].widget->isAncestorOf(drawn_[j].widget) || drawn_[j].widget->isAncestorOf(drawn_[i].widget))
                    continue;
                const QRect both = drawn_[i].rect.intersected(drawn_[j].rect);
                if (both.width() <= 2 * kSlack || both.height() <= 2 * kSlack) continue;
                add(drawn_[j].widget, "overlaps " + nameOf(drawn_[i].widget, window_) + " by " +
                                          size(both.width(), both.height()));
            }
    }

    // The text must fit beside the margins; the part of the label it covers is answered.
    QRect checkLabel(QLabel* l) {
        if (!l->pixmap().isNull()) return l->rect();
        const QString text = plainText(l->text());
        if (text.isEmpty()) return {};
        const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const QFontMetrics fm = l->fontMetrics();
        if (l->wordWrap()) {
            const int needed = l->heightForWidth(l->width());
            if (needed > l->height() + kSlack)
                add(l, "the wrapped text needs " + std::to_string(needed) + " points of height, has " +
                           std::to_string(l->height()));
            return l->rect();
        }
        const int w = textWidth(fm, text);
        const int lines = int(text.count('\n')) + 1;
        const int h = lines == 1 ? fm.height() : fm.lineSpacing() * lines;
        if (w > room.width() + kSlack)
            add(l, "the text needs " + std::to_string(w) + " points, has " + std::to_string(room.width()));
        if (h > room.height() + kSlack + 2)
            add(l, "the text needs " + std::to_string(h) + " points of height, has " + std::to_string(room.height()));
        // The part the text covers, placed as the label aligns it.
        const int shown = std::min(w, room.width());
        int x = room.left();
        if (l->alignment() & Qt::AlignRight) x = room.right() + 1 - shown;
        else if (l->alignment() & Qt::AlignHCenter) x = room.left() + (room.width() - shown) / 2;
        const int high = std::min(h, room.height());
        int y = room.top() + (room.height() - high) / 2;
        if (l->alignment() & Qt::AlignTop) y = room.top();
        else if (l->alignment() & Qt::AlignBottom) y = room.bottom() + 1 - high;
        return QRect(x, y, shown, high);
    }

    QRect checkButton(QAbstractButton* b) {
        const QString text = drawnTitle(b->text());
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
            // Indicator, spacing and title, from the left, centred in the button's height.
            const QSize need = b->sizeHint();
            if (!text.isEmpty()) checkNeed(b, need.width(), "title");
            // What draws is the indicator and the title's line, not the hint's margins.
            const QStyle::PixelMetric indicator =
                qobject_cast<QCheckBox*>(b) ? QStyle::PM_IndicatorHeight : QStyle::PM_ExclusiveIndicatorHeight;
            const int h = std::min({std::max(b->style()->pixelMetric(indicator, nullptr, b), b->fontMetrics().height()),
                                    need.height(), b->height()});
            return QRect(0, (b->height() - h) / 2, std::min(need.width(), b->width()), h);
        }
        if (!text.isEmpty()) {
            const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
            const int frame = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                              2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
            checkNeed(b, b->fontMetrics().horizontalAdvance(text) + icon + frame, "title");
        }
        return b->rect();
    }

    // Every item must fit beside the arrow, or the chosen one is cut off. A
    // pop-up made to cut long items short shows them whole in its list and
    // its tip.
    void checkPopup(QComboBox* c) {
        if (qobject_cast<ElidingPopUp*>(c)) return;
        int widest = 0;
        for (int i = 0; i < c->count(); ++i) {
            int w = c->fontMetrics().horizontalAdvance(c->itemText(i));
            if (!c->itemIcon(i).isNull()) w += c->iconSize().width() + 4;
            widest = std::max(widest, w);
        }
        if (widest == 0) return;
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        const int need =
            c->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, QSize(widest, c->fontMetrics().height()), c).width();
        checkNeed(c, need, "widest item with its arrow");
    }

    void checkTabs(QTabBar* t) {
        const int need = t->sizeHint().width();  // every title whole
        // The bar may end before the tab widget does; the room is the tab widget's.
        const QWidget* holder = t->parentWidget() ? t->parentWidget() : t;
        if (need > holder->width() + kSlack)
            add(t, "the tab titles need " + std::to_string(need) + " points, the tabs have " +
                       std::to_string(holder->width()));
    }

    void checkTree(QTreeView* tree) {
        QAbstractItemModel* model = tree->model();
        if (!model) return;
        // A column wider than the tree scrolls; what counts is the part shown.
        const int shown = std::min(tree->columnWidth(0), tree->viewport()->width());
        const QFontMetrics fm = tree->fontMetrics();
        std::function<void(const QModelIndex&, int)> rows = [&](const QModelIndex& parent, int depth) {
            for (int r = 0; r < model->rowCount(parent); ++r) {
                if (tree->isRowHidden(r, parent)) continue;
                const QModelIndex row = model->index(r, 0, parent);
                const QString text = row.data().toString();
                const int indent = tree->indentation() * (depth + (tree->rootIsDecorated() ? 1 : 0));
                const int need = indent + fm.horizontalAdvance(text) + 8;
                if (need > shown + kSlack)
                    add(tree, "the row \"" + str(text) + "\" needs " + std::to_string(need) + " points, the tree shows " +
                                  std::to_string(shown));
                if (tree->isExpanded(row)) rows(row, depth + 1);
            }
        };
        rows(QModelIndex(), 0);
    }

    void checkCalendar(QCalendarWidget* cal) {
        const QSize need = cal->minimumSizeHint();
        if (need.width() > cal->width() + kSlack || need.height() > cal->height() + kSlack)
            add(cal, "the calendar needs " + size(need.width(), need.height()) + " to show all seven days, has " +
                         size(cal->width(), cal->height()));
        if (limits_.language.empty()) return;
        const QLocale wanted(QString::fromStdString(foundation::Preferences::baseLanguage(limits_.language)));
        if (cal->locale().language() != wanted.language())
            add(cal, "the calendar names its days in " + str(QLocale::languageToString(cal->locale().language())) +
                         ", the user reads " + str(QLocale::languageToString(wanted.language())));
    }

    // A control drawn at its hinted height in the middle of a taller frame.
    static QRect centredHint(QWidget* w) {
        const int h = std::min(w->sizeHint().height(), w->height());
        return QRect(0, (w->height() - h) / 2, w->width(), h);
    }

    // A text box may hold more than it shows, as long as a scroll bar shows to
    // reach the rest; a box too small for its bar hides the rest for good.
    void checkTextBox(QAbstractScrollArea* box) {
        for (QScrollBar* bar : {box->verticalScrollBar(), box->horizontalScrollBar()}) {
            if (bar->maximum() > bar->minimum() && !bar->isVisibleTo(box)) {
                add(box, std::string("the text runs past the box (") + size(box->viewport()->width(), box->viewport()->height()) +
                             ") and no scroll bar shows to reach it");
                return;
            }
        }
    }

    void checkNeed(QWidget* w, int need, const char* what) {
        if (need > w->width() + kSlack)
            add(w, std::string("the ") + what + " needs " + std::to_string(need) + " points, has " +
                       std::to_string(w->width()));
    }

    // The part of the widget that draws must lie inside every view that holds
    // it, up to the window: what sticks out is cut off on the screen.
    void checkInsideAncestors(QWidget* w, const QRect& occupied) {
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            if (qobject_cast<QAbstractScrollArea*>(p->parentWidget()) &&
                p == static_cast<QAbstractScrollArea*>(p->parentWidget())->viewport())
                return;  // scrolled contents may be larger than what shows
            const QRect inP(w->mapTo(p, occupied.topLeft()), occupied.size());
            if (!p->rect().contains(inP)) {
                add(w, "cut off by " + (p == window_ ? std::string("the window") : nameOf(p, window_)) + ": spans x " +
                           std::to_string(inP.left()) + "–" + std::to_string(inP.right() + 1) + ", y " +
                           std::to_string(inP.top()) + "–" + std::to_string(inP.bottom() + 1) + " of " +
                           size(p->width(), p->height()));
                return;
            }
            if (p == window_) return;
        }
    }

    struct Drawn {
        QWidget* widget;
        QRect rect;  // in the window
    };
    QWidget* window_;
    const LayoutLimits& limits_;
    std::vector<LayoutProblem> problems_;
    std::vector<Drawn> drawn_;
};

}  // namespace

std::vector<LayoutProblem> checkWindowLayout(QWidget* window, const LayoutLimits& limits) {
    if (!window) return {};
    const bool wasHidden = window->isWindow() && !window->isVisible();
    if (wasHidden) window->show();
    window->ensurePolished();
    // Showing posts the work that settles the controls (a text box's scroll
    // bars among it); the check sees them as a person would, settled.
    QCoreApplication::sendPostedEvents();
    auto problems = Checker(window, limits).run();
    if (wasHidden) window->hide();
    return problems;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
