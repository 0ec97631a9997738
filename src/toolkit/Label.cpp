#include "toolkit/Label.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLabel>
#include <QPalette>
#include <QVariant>
#include <map>
#include <tuple>

#include "toolkit/ViewAttributes.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

namespace {
constexpr const char* kColorProperty = "ppdeTextColor";
}  // namespace

double fontSizeOf(ControlSize size) {
    switch (size) {
        case ControlSize::Small: return 11;
        case ControlSize::Mini: return 9;
        default: return 13;
    }
}

// Points are pixels here, so sizes are given in pixels and do not depend on the screen's dpi.
void setControlSize(QWidget* control, ControlSize size) {
    if (!control) return;
    ViewAttributeTable::of(control).controlSize = int(size);
    QFont f = control->font();
    f.setPixelSize(int(fontSizeOf(size)));
    control->setFont(f);
}

ControlSize controlSizeOf(const QWidget* control) {
    const ViewAttributes* a = ViewAttributeTable::find(control);
    return a && a->controlSize ? ControlSize(*a->controlSize) : ControlSize::Regular;
}

QLabel* makeLabel(QWidget* parent, const std::string& text, const Rect& frame, ControlSize size, bool wraps) {
    // The text comes after its format: a label given a new format lays its
    // text out again.
    // A new label fills no background, has no frame and does not wrap;
    // setting those again would only make it measure itself again.
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(QString::fromStdString(text));
    if (wraps) label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setControlSize(label, size);
    setFrame(label, frame);
    return label;
}

void setLabelAlignment(QLabel* label, TextAlignment alignment) {
    if (!label) return;
    Qt::Alignment h = Qt::AlignLeft;
    if (alignment == TextAlignment::Right) h = Qt::AlignRight;
    if (alignment == TextAlignment::Center) h = Qt::AlignHCenter;
    label->setAlignment(h | Qt::AlignTop);
}

void setTextColor(QWidget* label, const QColor& color) {
    if (!label) return;
    label->setProperty(kColorProperty, color);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    label->setPalette(p);
}

QColor textColorOf(const QWidget* label) {
    if (!label) return {};
    QVariant v = label->property(kColorProperty);
    return v.isValid() ? v.value<QColor>() : label->palette().color(QPalette::WindowText);
}

QColor controlTextColor() { return QColor(0, 0, 0); }
QColor selectedControlTextColor() { return QColor(0, 0, 0); }
QColor disabledControlTextColor() { return QColor(0, 0, 0, 63); }

namespace {

// Fonts made for measuring are kept: a font made anew looks its font engine
// up again, which costs as much as measuring a short text. Never destroyed,
// as fonts must not outlive the application; few families and sizes are
// measured, and the table starts again should many be.
const QFont& measuringFont(const std::string& family, int pixelSize, bool bold) {
    using Key = std::tuple<std::string, int, bool>;
    static auto* fonts = new std::map<Key, QFont>;
    if (fonts->size() > 64) fonts->clear();
    Key key{family, pixelSize, bold};
    auto it = fonts->find(key);
    if (it == fonts->end()) {
        QFont f(QString::fromStdString(family));
        f.setPixelSize(pixelSize);
        f.setBold(bold);
        it = fonts->emplace(std::move(key), f).first;
    }
    return it->second;
}

}  // namespace

// Widths already measured are kept: the same few texts (a slider's end
// texts, in each of its controls) are measured again and again, and shaping a
// text costs far more than finding it. The table starts again past a few
// hundred texts.
double textWidth(const std::string& text, const std::string& fontFamily, double size, bool bold) {
    using Key = std::tuple<std::string, std::string, int, bool>;
    static auto* widths = new std::map<Key, double, std::less<>>;
    if (widths->size() > 512) widths->clear();
    Key key{text, fontFamily, int(size), bold};
    auto it = widths->find(key);
    if (it != widths->end()) return it->second;
    double w = QFontMetricsF(measuringFont(fontFamily, int(size), bold)).horizontalAdvance(QString::fromStdString(text));
    widths->emplace(std::move(key), w);
    return w;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
