#pragma once
// The heights in points that lint expects a control's view to take, without
// its child rows: the control model's, so that lint and the builder agree.
#include "panes/controls/ControlDescription.h"

namespace ppdetool::lint {

// The height of the control's own view.
int lintControlHeight(const ppde::ControlDescription& d);
// What the control's parts take below that height when it is a row of its
// parent's column (a slider's tick labels).
int lintSpaceBelow(const ppde::ControlDescription& d);

}  // namespace ppdetool::lint
