#pragma once
// The detailed script's commands for the special-toner pane and the dialogs
// it opens, acting on their widgets as a person would:
//   section Basic|Front|Back   press the pane's section button
//   dialog update              the dialog's update button
//   dialog category TITLE      choose a category in the spot-colour dialog
//   dialog select #ROW|TEXT    click a row by index (from 0) or by its name cell
//   dialog type TEXT           type into the spot-colour name field
//   dialog add | delete        the editor's Add and Delete buttons
//   dialog choose              the editor's Select button (opens the spot dialog)
//   dialog ok | cancel         the dialog's OK or Cancel button
//   dialog dump                the dialog as one JSON object
// Each answers the empty text when done, else why a person could not do it.
#include <string>

#include "foundation/Prefix.h"
#include "foundation/Value.h"

class QWidget;

namespace ppdeprint {

// Whether the window is one of the pane's dialogs (the others are not driven here).
bool isTonerDialog(QWidget* window);
// The window's special-toner section buttons: "Basic", "Front" or "Back".
std::string pressSection(QWidget* window, const std::string& section);
// "update", "select", ... with the rest of the line as the argument.
std::string dialogCommand(QWidget* dialog, const std::string& verb, const std::string& argument);
// {"dialog", "title", "rows", "selected", ...}: the keys the dialog has.
ppde::foundation::Value dialogDump(QWidget* dialog);
// Adds "section" and "swatches" when the special-toner pane is in the window.
void addTonerState(QWidget* window, ppde::foundation::Dictionary& dump);
// The dialog's Cancel button; true when it was pressed.
bool pressDialogCancel(QWidget* dialog);

}  // namespace ppdeprint
