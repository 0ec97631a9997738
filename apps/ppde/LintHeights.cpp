#include "LintHeights.h"

#include "panes/controls/kinds/ControlKind.h"

namespace ppdetool::lint {

// The control model's height, as the builder lays the control out, for the
// label as the description writes it.
int lintControlHeight(const ppde::ControlDescription& d) {
    return int(ppde::controlHeight(d, ppde::labelLineCount(d.stringFor("text"))));
}

int lintSpaceBelow(const ppde::ControlDescription& d) { return int(ppde::controlKind(d.type()).spaceBelow()); }

}  // namespace ppdetool::lint
