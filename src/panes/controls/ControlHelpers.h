#pragma once
// Small free functions several parts of the panel share.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Bundle.h"
#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Value.h"

class QAbstractItemView;
class QComboBox;
class QStyledItemDelegate;
class QWidget;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

// The represented object of the popup's selected item; null when nothing is selected.
PPDE_EXPORT foundation::Value representedObjectOfSelectedItem(const QComboBox* popup);
// The control's represented object looked up by the key when it is a dictionary; null otherwise.
PPDE_EXPORT foundation::Value representedObjectForKey(const QWidget* control, const std::string& key);
// Enables or disables a label-like text field and colours its text with the
// control text colour or the disabled control text colour.
PPDE_EXPORT void setEnabledWithColor(QWidget* label, bool enabled);
// Non-editable text fields (labels) go through setEnabledWithColor; other controls are enabled or disabled.
PPDE_EXPORT void setEnabledConrtols(const std::vector<QWidget*>& controls, bool enabled);
// The field's text becomes the title followed by ":".
PPDE_EXPORT void setTitleString(QWidget* field, const std::string& title);
// Gives the column whose identifier (header data in the Qt::UserRole, else the
// header text) is `identifier` a data cell showing leaf items with wrapping
// text, and answers it; nullptr when the view has no such column.
PPDE_EXPORT QStyledItemDelegate* setBrowserCellToColumn(QAbstractItemView* view, const std::string& identifier);

// The dictionary of the bundle's "<name>.plist" resource; none when the name,
// the bundle or the resource is missing or it is not a dictionary.
PPDE_EXPORT std::optional<foundation::Dictionary> DictionaryNamed(const foundation::Bundle* bundle,
                                                                   const std::string& name);

// System version codes derived from the toolkit's version number; codes of
// 10.0 to 10.5 have four digits and later ones five, so they compare in order.
PPDE_EXPORT int osVersionFromAppKitVersion(double appKitVersion);
// The toolkit version this build reports (the newest the table knows).
PPDE_EXPORT double currentAppKitVersion();
PPDE_EXPORT bool isOSVer_After10_9();
PPDE_EXPORT bool isOSVer_After10_4();

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
