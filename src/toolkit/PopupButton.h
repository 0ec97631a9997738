#pragma once
// Popup button operations on a QComboBox: items with titles, separators and
// represented objects, selection by index, title or represented object, and
// per-item enabling.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QString>

#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Value.h"
#include "toolkit/Label.h"

class QComboBox;
class QWidget;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

// A new popup button inside `parent` with the system font of the size.
PPDE_EXPORT QComboBox* makePopupButton(QWidget* parent, ControlSize size = ControlSize::Regular);

// Runs `hook` each time the list of a popup button made by makePopupButton is
// about to open (before it shows), for instance to mark its items.
PPDE_EXPORT void setBeforeListOpens(QComboBox* popup, std::function<void()> hook);

// One item for addItems.
struct PopupItemToAdd {
    QString title;  // none for a separator
    foundation::Value representedObject;
    bool separator = false;
    // The item's enabling when given; else an item is enabled and a separator is not.
    std::optional<bool> enabled;
    QImage image;  // none when null
};
// Adds the items at the end, each as addItemWithTitle or addSeparatorItem and
// the setters would leave it, in one insertion: the popup hears of them once
// rather than once per item and per value set on it.
PPDE_EXPORT void addItems(QComboBox* popup, const std::vector<PopupItemToAdd>& items);

PPDE_EXPORT void removeAllItems(QComboBox* popup);
// Adds an item at the end and answers its index.
PPDE_EXPORT int addItemWithTitle(QComboBox* popup, const std::string& title);
PPDE_EXPORT int addSeparatorItem(QComboBox* popup);
PPDE_EXPORT bool isSeparatorItem(const QComboBox* popup, int index);
PPDE_EXPORT int numberOfItems(const QComboBox* popup);
PPDE_EXPORT std::string itemTitle(const QComboBox* popup, int index);
PPDE_EXPORT std::string titleOfSelectedItem(const QComboBox* popup);
PPDE_EXPORT void setItemImage(QComboBox* popup, int index, const QImage& image);
PPDE_EXPORT bool itemHasImage(const QComboBox* popup, int index);

PPDE_EXPORT void setItemRepresentedObject(QComboBox* popup, int index, const foundation::Value& value);
PPDE_EXPORT foundation::Value itemRepresentedObject(const QComboBox* popup, int index);
// The index of the first item carrying the value, -1 when none.
PPDE_EXPORT int indexOfItemWithRepresentedObject(const QComboBox* popup, const foundation::Value& value);

// -1 when nothing is selected.
PPDE_EXPORT int indexOfSelectedItem(const QComboBox* popup);
PPDE_EXPORT void selectItemAtIndex(QComboBox* popup, int index);
PPDE_EXPORT bool selectItemWithTitle(QComboBox* popup, const std::string& title);
PPDE_EXPORT bool selectItemWithRepresentedObject(QComboBox* popup, const foundation::Value& value);

// Qt never enables items on its own; the flag records the caller's wish.
PPDE_EXPORT void setAutoenablesItems(QComboBox* popup, bool on);
PPDE_EXPORT bool autoenablesItems(const QComboBox* popup);
PPDE_EXPORT void setItemEnabled(QComboBox* popup, int index, bool enabled);
PPDE_EXPORT bool isItemEnabled(const QComboBox* popup, int index);

// What a user does: chooses the item (when it is enabled) and the popup sends its action.
// False when the item cannot be chosen.
PPDE_EXPORT bool userSelectItem(QComboBox* popup, int index);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
