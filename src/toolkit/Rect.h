#pragma once
// Frames in points with the origin at the bottom left of the parent view, the
// way every layout rule of the panel is written. Qt places widgets from the
// top left; the conversion happens only when a frame is applied, and the exact
// (fractional) frame is kept on the widget so it can be read back unchanged.
#include <QRect>

#include "foundation/Export.h"
#include "foundation/Prefix.h"

class QWidget;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const Rect&) const = default;
    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
};

// The Qt geometry of a frame inside a parent of the given height (rounded to whole pixels).
PPDE_EXPORT QRect toQtRect(const Rect& frame, double parentHeight);

// Places the widget at the frame inside its parent. The frame stays attached to
// the widget: when the parent's height changes the widget keeps its distance
// from the parent's bottom edge, as bottom-left frames do.
PPDE_EXPORT void setFrame(QWidget* view, const Rect& frame);
// The frame last given with setFrame, or the widget's Qt geometry converted back.
PPDE_EXPORT Rect frameOf(const QWidget* view);
// (0, 0, width, height) of the view.
PPDE_EXPORT Rect boundsOf(const QWidget* view);
// Sets the size of a top-level or parent view in points (its own frame origin is kept).
PPDE_EXPORT void setFrameSize(QWidget* view, double width, double height);

// Makes `child` a subview of `parent` and applies its stored frame there.
PPDE_EXPORT void addSubview(QWidget* parent, QWidget* child);
// Detaches the view from its parent and deletes it.
PPDE_EXPORT void removeFromSuperview(QWidget* view);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
