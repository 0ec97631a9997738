#pragma once
// The height in points that lint expects a control's own view to take,
// without its child rows.
#include "panes/controls/ControlDescription.h"

namespace ppdetool::lint {

int lintControlHeight(const ppde::ControlDescription& d);

}  // namespace ppdetool::lint
