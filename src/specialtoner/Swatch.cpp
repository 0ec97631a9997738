/*
 * Turns option values into QColor objects and shows them on widgets. The device functions clamp
 * and scale the components to the 0-1 floats QColor takes; fill then stores the colour as a
 * property and paints it through the palette, and colorOf reads the property back.
 */
#include "specialtoner/Swatch.h"

#include <QFrame>
#include <QPalette>
#include <QVariant>
#include <QWidget>
#include <algorithm>

#include "foundation/Value.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::swatch {

namespace {
constexpr const char* kColorProperty = "swatchColor";

double clamped(double v, double max) { return std::clamp(v, 0.0, max); }
}  // namespace

void fill(QWidget* box, const QColor& color) {
    if (!box) return;
    // Stored even when invalid, so that clearing a box also replaces the colour colorOf would
    // return.
    box->setProperty(kColorProperty, color);
    QPalette palette = box->palette();
    // No fill: the box shows what lies behind it.
    palette.setBrush(QPalette::Window, color.isValid() ? QBrush(color) : QBrush(Qt::NoBrush));
    box->setPalette(palette);
    // A plain child widget does not paint its Window brush unless auto-fill is on.
    box->setAutoFillBackground(color.isValid());
    box->update();
}

QColor colorOf(const QWidget* box) {
    if (!box) return {};
    // A box that was never filled has no such property, and the empty variant converts to an
    // invalid QColor.
    return box->property(kColorProperty).value<QColor>();
}

void setBorderless(QWidget* box) {
    if (auto* frame = qobject_cast<QFrame*>(box)) frame->setFrameShape(QFrame::NoFrame);
}

QColor deviceRgb(double red, double green, double blue) {
    return QColor::fromRgbF(float(clamped(red, 255) / 255), float(clamped(green, 255) / 255),
                            float(clamped(blue, 255) / 255), 1.0f);
}

QColor deviceCmyk(double cyan, double magenta, double yellow, double black) {
    return QColor::fromCmykF(float(clamped(cyan, 100) / 100), float(clamped(magenta, 100) / 100),
                             float(clamped(yellow, 100) / 100), float(clamped(black, 100) / 100), 1.0f);
}

QColor deviceCmykOfTexts(const std::string& cyan, const std::string& magenta, const std::string& yellow,
                         const std::string& black) {
    // Whole percentages: "85" and "85.7" both read as 85.
    auto percent = [](const std::string& t) { return double(foundation::textIntValue(t)); };
    // Texts may exceed the range: "120" reads as 120 and deviceCmyk clamps it to 100, which gives
    // 1.0.
    return deviceCmyk(percent(cyan), percent(magenta), percent(yellow), percent(black));
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::swatch
