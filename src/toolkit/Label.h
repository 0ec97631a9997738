#pragma once
// Labels (non-editable, borderless text without background), control sizes,
// the text colours of enabled and disabled controls, and text measuring.
#include <string>

#include <QColor>

#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "toolkit/Rect.h"

class QLabel;
class QWidget;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

enum class ControlSize { Regular, Small, Mini };
enum class TextAlignment { Left, Right, Center, Natural };

// The system font size of a control size in points (13, 11, 9).
PPDE_EXPORT double fontSizeOf(ControlSize size);
// Gives the widget the system font of the size and records the size.
PPDE_EXPORT void setControlSize(QWidget* control, ControlSize size);
PPDE_EXPORT ControlSize controlSizeOf(const QWidget* control);

// A label with the text at the frame inside `parent`.
PPDE_EXPORT QLabel* makeLabel(QWidget* parent, const std::string& text, const Rect& frame,
                              ControlSize size = ControlSize::Regular, bool wraps = false);
PPDE_EXPORT void setLabelAlignment(QLabel* label, TextAlignment alignment);
PPDE_EXPORT void setTextColor(QWidget* label, const QColor& color);
PPDE_EXPORT QColor textColorOf(const QWidget* label);

// The colours the system gives to control texts.
PPDE_EXPORT QColor controlTextColor();
PPDE_EXPORT QColor selectedControlTextColor();
PPDE_EXPORT QColor disabledControlTextColor();

// The width of the text in the named font and size (points), bold when asked;
// a family that is not installed falls back to the default sans font.
PPDE_EXPORT double textWidth(const std::string& text, const std::string& fontFamily, double size, bool bold = false);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
