#pragma once
// The favorites steps of the headless mode. Each presses the main pane's
// buttons and works in the dialog they open as a user would (typing through
// the fields' formatters, clicking rows and buttons), so every check of the
// panel applies. Alerts print one JSON line each and are answered from the
// presenter's queue (--answer, then a script's "answer" lines).
//
// Each step answers the status to end the run with: 0 to go on, 3 when an
// alert found no answer (the dialog is then cancelled, so nothing of it is
// saved). An error (status 1, one line) when the step could not be done or
// the dialog refused what was typed.
//
//   --favorite NAME       chooses NAME in the favorites pop-up and prints
//                         {"favorite": NAME, "unavailable": [...]}
//   --save-favorite NAME  presses Save..., types NAME (and --comment TEXT) and
//                         presses Save; prints {"saved": NAME, "path": FILE}
//   --job-name MODE       presses "Job name...", picks Auto or Input, types
//                         the text of "input:TEXT" and presses OK
//   --favorites SCRIPT    presses "Favorites..." and runs the script's lines:
//     select NAME|#ROW    click the row (the edits of the row left are checked)
//     name TEXT           type the selected favorite's new name
//     comment TEXT        type its comment
//     delete              press Delete (its question is answered from the queue)
//     import FILE         press Import and choose FILE in the open panel
//     export FILE         press Export and save as FILE in the save panel
//     instance            press "Save as Printer Instance" (with -P QUEUE: the
//                         selected favorite becomes the instance QUEUE/NAME)
//     answer BUTTON       queue the answer of a later alert
//     dump                print the rows (name, comment, path, icon, what a
//                         favorite asks for that is gone), the selected row,
//                         the fields and the enabled state of fields and buttons
//     tree                print the settings tree of the selected row
//     screenshot FILE.png write a PNG of the dialog
//     ok | cancel         press OK or Cancel; an OK the checks refuse leaves
//                         the dialog open and the script goes on
//   A line after the dialog closed opens it again; a script that ends with the
//   dialog open cancels it. A command a user could not carry out prints
//   {"refused": reason} and the script goes on.
#include <iosfwd>
#include <optional>
#include <string>

#include "AnsweringPresenter.h"
#include "foundation/Prefix.h"
#include "foundation/Result.h"
#include "host/PDEPanel.h"

namespace ppdeprint {

ppde::foundation::Result<int> chooseFavorite(ppde::PDEPanel& panel, AnsweringPresenter& presenter, const std::string& name,
                                       std::ostream& out);
ppde::foundation::Result<int> saveFavorite(ppde::PDEPanel& panel, AnsweringPresenter& presenter, const std::string& name,
                                     const std::optional<std::string>& comment, std::ostream& out);
// `mode` is "auto" or "input:TEXT".
ppde::foundation::Result<int> setJobName(ppde::PDEPanel& panel, AnsweringPresenter& presenter, const std::string& mode);
ppde::foundation::Result<int> runFavoritesScript(ppde::PDEPanel& panel, AnsweringPresenter& presenter,
                                           const std::string& scriptPath, std::ostream& out);

}  // namespace ppdeprint
