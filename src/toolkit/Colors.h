/*
 * Declares colour makers for RGB and CMYK components, opaque unless an alpha is given, and a frame
 * widget that repaints itself whenever its fill is set.
 */
#pragma once
// Device colours and a box with a fill colour.
#include <QColor>
#include <QFrame>

#include "foundation/Export.h"
#include "foundation/Prefix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

// Components 0..1.
PPDE_EXPORT QColor deviceRGBColor(double red, double green, double blue, double alpha = 1);
PPDE_EXPORT QColor deviceCMYKColor(double cyan, double magenta, double yellow, double black, double alpha = 1);

class PPDE_EXPORT Box : public QFrame {
    Q_OBJECT
public:
    explicit Box(QWidget* parent = nullptr);
    void setFillColor(const QColor& color);
    QColor fillColor() const { return fill_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    // Until setFillColor is called the fill paints nothing, leaving just the frame over the
    // background.
    QColor fill_ = Qt::transparent;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
