/*
 * Builds colours from clamped components and paints a framed box whose fill lies beneath its
 * frame.
 */
#include "toolkit/Colors.h"

#include <QPainter>
#include <algorithm>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

namespace {
// Out-of-range components go to the nearest end: 1.2 becomes 1, -0.1 becomes 0.
double unit(double v) { return std::clamp(v, 0.0, 1.0); }
}  // namespace

QColor deviceRGBColor(double r, double g, double b, double a) {
    return QColor::fromRgbF(float(unit(r)), float(unit(g)), float(unit(b)), float(unit(a)));
}

QColor deviceCMYKColor(double c, double m, double y, double k, double a) {
    return QColor::fromCmykF(float(unit(c)), float(unit(m)), float(unit(y)), float(unit(k)), float(unit(a)));
}

Box::Box(QWidget* parent) : QFrame(parent) { setFrameShape(QFrame::Box); }

void Box::setFillColor(const QColor& color) {
    fill_ = color;
    update();
}

void Box::paintEvent(QPaintEvent* e) {
    {
        // The inner scope ends this painter before QFrame opens its own, since a widget takes one
        // active painter at a time.
        QPainter p(this);
        p.fillRect(rect(), fill_);
    }
    QFrame::paintEvent(e);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
