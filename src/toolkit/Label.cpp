#include "toolkit/Label.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLabel>
#include <QPalette>
#include <QVariant>
#include <map>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

namespace {
constexpr const char* kSizeProperty = "ppdeControlSize";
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
    control->setProperty(kSizeProperty, int(size));
    QFont f = control->font();
    f.setPixelSize(int(fontSizeOf(size)));
    control->setFont(f);
}

ControlSize controlSizeOf(const QWidget* control) {
    if (!control) return ControlSize::Regular;
    QVariant v = control->property(kSizeProperty);
    return v.isValid() ? ControlSize(v.toInt()) : ControlSize::Regular;
}

QLabel* makeLabel(QWidget* parent, const std::string& text, const Rect& frame, ControlSize size, bool wraps) {
    // The text comes after its format: a label given a new format lays its
    // text out again.
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(QString::fromStdString(text));
    label->setWordWrap(wraps);
    label->setAutoFillBackground(false);
    label->setFrameShape(QFrame::NoFrame);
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

double textWidth(const std::string& text, const std::string& fontFamily, double size, bool bold) {
    QFont f(QString::fromStdString(fontFamily));
    f.setPixelSize(int(size));
    f.setBold(bold);
    return QFontMetricsF(f).horizontalAdvance(QString::fromStdString(text));
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
