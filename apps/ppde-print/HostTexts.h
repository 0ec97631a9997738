#pragma once
// The dialog's own texts: string tables of ppde-print's bundle (PrintDialog.bundle
// beside the plug-in bundle), which the dialog makes the process's main bundle,
// as a print dialog's application bundle is. A key the tables lack shows as the key.
#include <QString>
#include <string>

namespace ppdeprint {

// Makes ppde-print's bundle the main bundle when it is there.
void useHostBundle();
std::string hostText(const std::string& key);
QString hostQText(const std::string& key);

}  // namespace ppdeprint
