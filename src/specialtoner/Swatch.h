#pragma once
// Colour swatches: a box filled with a device colour. The colour is kept on
// the box (property "swatchColor", an invalid colour for no fill) so that the
// colour model it was given in (RGB or CMYK) can be read back.
#include <QColor>

#include "foundation/Prefix.h"

class QWidget;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::swatch {

// Fills the box with the colour; an invalid colour leaves it without fill.
void fill(QWidget* box, const QColor& color);
QColor colorOf(const QWidget* box);
// Draws the box without a border (a QFrame's shape becomes NoFrame).
void setBorderless(QWidget* box);

// Device colours from the option values: components are clamped to 0-255
// (RGB) and 0-100 percent (CMYK) first, so an out-of-range value from outside
// gives the nearest colour instead of an invalid one.
QColor deviceRgb(double red, double green, double blue);
QColor deviceCmyk(double cyan, double magenta, double yellow, double black);
// The same from texts: a text that is not a number counts as 0.
QColor deviceCmykOfTexts(const std::string& cyan, const std::string& magenta, const std::string& yellow,
                         const std::string& black);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::swatch
