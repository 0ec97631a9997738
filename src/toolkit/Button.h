#pragma once
// Button settings the option controls use beyond what Qt offers directly.
#include "foundation/Export.h"
#include "foundation/Prefix.h"

class QAbstractButton;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

enum class BezelStyle { Rounded, RegularSquare, Recessed, Inline };

// A transparent button draws nothing but still takes clicks (a title area
// over which other controls are drawn).
PPDE_EXPORT void setTransparent(QAbstractButton* button, bool on);
PPDE_EXPORT bool isTransparent(const QAbstractButton* button);
PPDE_EXPORT void setBordered(QAbstractButton* button, bool on);
PPDE_EXPORT bool isBordered(const QAbstractButton* button);
PPDE_EXPORT void setBezelStyle(QAbstractButton* button, BezelStyle style);
PPDE_EXPORT BezelStyle bezelStyleOf(const QAbstractButton* button);

// What a user does: clicks the button when it is enabled and shown; the
// button then sends its action. Answers whether the click happened.
PPDE_EXPORT bool userClick(QAbstractButton* button);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
