#pragma once
// The layout check of a window as a person would see it: every text must fit
// the widget that shows it, every control must lie inside each view that
// holds it (a control cut at its column or at the window's edge is cut for
// the person too), no two controls may be drawn over one another, a calendar must show its seven days in the user's
// language, and the window must fit the screen. One checker serves the
// tests and `ppde lint --render`.
#include <string>
#include <vector>

#include <QSize>

#include "foundation/Export.h"
#include "foundation/Prefix.h"

class QWidget;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

struct LayoutProblem {
    std::string widget;   // the widget: its nearest named view, its class and its text
    std::string message;  // what does not fit, with the sizes in points
};

struct LayoutLimits {
    QSize screen{1280, 800};  // the smallest screen the window must fit
    // The language the user reads (a tag such as "de-DE"); a calendar must
    // name its days in it. Empty: not checked.
    std::string language;
};

// Checks the window and every widget shown in it. A window that is not shown
// is shown for the check (so that its layouts run) and hidden again.
PPDE_EXPORT std::vector<LayoutProblem> checkWindowLayout(QWidget* window, const LayoutLimits& limits = {});

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
