#pragma once
// --detailed SCRIPT of the headless mode: presses the panel's "Show Detailed
// Settings" button and, inside the detailed settings window, runs the script
// on its panes as a user would:
//   set KEYWORD VALUE   change the option's control (popup item, radio row,
//                       check box state, field text, slider position)
//   answer BUTTON       answer the next alert with that button
//   view tabs|tree      choose the view style in the window's pop-up
//   pane TITLE          bring a pane forward: its tree row in tree style, its tab otherwise
//   dump                print the panes shown and the values, enabled and hidden states
//                       (with the special-toner pane: its "section" and "swatches")
//   section NAME        press the special-toner pane's Basic, Front or Back button
//   press KEYWORD       press the button beside the keyword's field (opens its dialog)
//   dialog ...          act in the dialog on top (TonerScript.h lists the verbs)
//   screenshot FILE.png write a PNG of the window on top (a dialog the script
//                       opened, else the detailed settings window)
//   ok | cancel         press the window's confirm or Cancel button
// Lines that are empty or start with "#" are skipped. Each alert, dump and
// refused change is printed as one JSON line, as `ppde rules` prints them.
// When the window refuses to close (inconsistent settings), the script goes
// on with the window open; when the script ends without closing it, the
// window is cancelled. A dialog is closed with Cancel by the first command
// that is not for a dialog (which then goes to the window below) or by the
// end of the script.
#include <iosfwd>
#include <string>

#include "foundation/Prefix.h"
#include "foundation/Result.h"
#include "host/PDEPanel.h"

namespace ppdeprint {

// The exit status: 0, or 3 when an alert found no answer (it was then
// answered with its last button). An error when the script cannot be read,
// names an unknown command, or the window could not be opened.
ppde::foundation::Result<int> runDetailedScript(ppde::PDEPanel& panel, const std::string& scriptPath, std::ostream& out);

}  // namespace ppdeprint
