/*
 * Gives a plain QComboBox the manners of a popup button through free functions that take the box
 * as their first argument. No state is kept outside the box: represented objects and separator
 * marks are item data under fixed roles, and the autoenable flag is a dynamic property. Calls that
 * take an index go through validIndex, so a null popup or a stale index does nothing or gets a
 * neutral answer. Enabling single items needs a QStandardItemModel underneath.
 */
#include "toolkit/PopupButton.h"

#include <QComboBox>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStandardItemModel>
#include <QVariant>

#include "toolkit/ActionTarget.h"
#include "toolkit/RepresentedObject.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

namespace {

// Kept apart from Qt::UserRole itself, where QComboBox stores the user data given to its own
// addItem.
constexpr int kRepresentedRole = Qt::UserRole + 7;
constexpr const char* kAutoenableProperty = "ppdeAutoenablesItems";

// Null when the box was given another kind of model; callers must allow for that.
QStandardItem* itemAt(const QComboBox* popup, int index) {
    auto* model = qobject_cast<QStandardItemModel*>(popup->model());
    return model ? model->item(index) : nullptr;
}

bool validIndex(const QComboBox* popup, int index) { return popup && index >= 0 && index < popup->count(); }

// Keeps the news of a font change from the object it watches.
class FontChangeHold : public QObject {
public:
    // Answering true stops the event before the watched object sees it; all other events pass.
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::FontChange; }
};

// A combo box that runs a hook before its list opens.
class HookedComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> beforeListOpens;
    // The hook runs first, so changes it makes to the items are in place when the list is built
    // and measured.
    void showPopup() override {
        if (beforeListOpens) beforeListOpens();
        QComboBox::showPopup();
    }
};

}  // namespace

// A combo box told that its font changed makes its list at once to hand the
// font on, which costs more than the rest of the combo box. The list, when
// made on first use, takes the combo box's font by itself, and a combo box
// just made has measured nothing yet; so the news is held back, and the box
// is only asked to repaint and to be laid out again.
QComboBox* makePopupButton(QWidget* parent, ControlSize size) {
    auto* popup = new HookedComboBox(parent);
    FontChangeHold hold;
    // The filter must be in place before setControlSize, which changes the font, and it goes again
    // before `hold` leaves scope, so later font changes reach the box as usual.
    popup->installEventFilter(&hold);
    setControlSize(popup, size);
    popup->removeEventFilter(&hold);
    popup->update();
    popup->updateGeometry();
    return popup;
}

void setBeforeListOpens(QComboBox* popup, std::function<void()> hook) {
    // HookedComboBox has no Q_OBJECT, so qobject_cast could not tell it from a plain QComboBox.
    // Null and other combo boxes are passed over; a second hook replaces the first.
    if (auto* hooked = dynamic_cast<HookedComboBox*>(popup)) hooked->beforeListOpens = std::move(hook);
}

namespace {

// Marks an item as QComboBox marks the separators it inserts.
void makeSeparator(QStandardItem* item) {
    // isSeparatorItem looks for this same text under this same role, so the two must change
    // together.
    item->setData(QStringLiteral("separator"), Qt::AccessibleDescriptionRole);
    item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
}

}  // namespace

void addItems(QComboBox* popup, const std::vector<PopupItemToAdd>& items) {
    if (!popup || items.empty()) return;
    auto* model = qobject_cast<QStandardItemModel*>(popup->model());
    if (!model) {
        // Without a standard model the items go in one by one, each setter using the index the add
        // just answered.
        for (const PopupItemToAdd& a : items) {
            int i = a.separator ? addSeparatorItem(popup) : addItemWithTitle(popup, a.title.toStdString());
            setItemRepresentedObject(popup, i, a.representedObject);
            setItemImage(popup, i, a.image);
            if (a.enabled) setItemEnabled(popup, i, *a.enabled);
        }
        return;
    }
    QList<QStandardItem*> rows;
    rows.reserve(qsizetype(items.size()));
    for (const PopupItemToAdd& a : items) {
        auto* item = new QStandardItem(a.separator ? QString() : a.title);
        // Marked before `enabled` is applied, so an explicit value wins over the separator's
        // disabled default.
        if (a.separator) makeSeparator(item);
        // Everything is set while the item belongs to no model, so none of it sends a change
        // signal.
        item->setData(QVariant::fromValue(a.representedObject), kRepresentedRole);
        if (!a.image.isNull()) item->setData(QIcon(QPixmap::fromImage(a.image)), Qt::DecorationRole);
        if (a.enabled) item->setEnabled(*a.enabled);
        rows.append(item);
    }
    // The model takes ownership of the items here and announces one insertion for the whole batch.
    model->invisibleRootItem()->insertRows(model->rowCount(), rows);
}

void removeAllItems(QComboBox* popup) {
    if (popup) popup->clear();
}

int addItemWithTitle(QComboBox* popup, const std::string& title) {
    if (!popup) return -1;
    popup->addItem(QString::fromStdString(title));
    return popup->count() - 1;
}

int addSeparatorItem(QComboBox* popup) {
    if (!popup) return -1;
    // A separator takes up an index like any other item: after "A", a separator and "B", "B" is at
    // 2 and the count is 3.
    popup->insertSeparator(popup->count());
    return popup->count() - 1;
}

bool isSeparatorItem(const QComboBox* popup, int index) {
    if (!validIndex(popup, index)) return false;
    return popup->itemData(index, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
}

int numberOfItems(const QComboBox* popup) { return popup ? popup->count() : 0; }

std::string itemTitle(const QComboBox* popup, int index) {
    if (!validIndex(popup, index)) return {};
    return popup->itemText(index).toStdString();
}

// With nothing selected the index is -1, which itemTitle turns into an empty string.
std::string titleOfSelectedItem(const QComboBox* popup) { return itemTitle(popup, indexOfSelectedItem(popup)); }

void setItemImage(QComboBox* popup, int index, const QImage& image) {
    // A null image leaves the present icon alone; it does not remove it.
    if (!validIndex(popup, index) || image.isNull()) return;
    popup->setItemIcon(index, QIcon(QPixmap::fromImage(image)));
}

bool itemHasImage(const QComboBox* popup, int index) {
    return validIndex(popup, index) && !popup->itemIcon(index).isNull();
}

void setItemRepresentedObject(QComboBox* popup, int index, const foundation::Value& value) {
    if (validIndex(popup, index)) popup->setItemData(index, QVariant::fromValue(value), kRepresentedRole);
}

foundation::Value itemRepresentedObject(const QComboBox* popup, int index) {
    if (!validIndex(popup, index)) return {};
    QVariant v = popup->itemData(index, kRepresentedRole);
    // An item that never got a value holds an invalid QVariant, which reads as a default Value.
    return v.canConvert<foundation::Value>() ? v.value<foundation::Value>() : foundation::Value();
}

int indexOfItemWithRepresentedObject(const QComboBox* popup, const foundation::Value& value) {
    // The null test sits in the loop condition, so a null popup ends at once with -1.
    for (int i = 0; popup && i < popup->count(); ++i)
        if (itemRepresentedObject(popup, i) == value) return i;
    return -1;
}

int indexOfSelectedItem(const QComboBox* popup) { return popup ? popup->currentIndex() : -1; }

void selectItemAtIndex(QComboBox* popup, int index) {
    if (!popup) return;
    // An index out of range clears the selection: with three items, 3 gives -1. The title and
    // value forms below leave the selection as it was when they find nothing.
    popup->setCurrentIndex(validIndex(popup, index) ? index : -1);
}

bool selectItemWithTitle(QComboBox* popup, const std::string& title) {
    if (!popup) return false;
    // The whole title must match, case included; the first of several equal titles is taken.
    int i = popup->findText(QString::fromStdString(title), Qt::MatchExactly);
    if (i < 0) return false;
    popup->setCurrentIndex(i);
    return true;
}

bool selectItemWithRepresentedObject(QComboBox* popup, const foundation::Value& value) {
    int i = indexOfItemWithRepresentedObject(popup, value);
    if (i < 0) return false;
    popup->setCurrentIndex(i);
    return true;
}

void setAutoenablesItems(QComboBox* popup, bool on) {
    if (popup) popup->setProperty(kAutoenableProperty, on);
}

bool autoenablesItems(const QComboBox* popup) {
    if (!popup) return false;
    QVariant v = popup->property(kAutoenableProperty);
    // A box never told either way counts as on; only an explicit false turns it off.
    return v.isValid() ? v.toBool() : true;
}

void setItemEnabled(QComboBox* popup, int index, bool enabled) {
    if (!validIndex(popup, index)) return;
    if (QStandardItem* item = itemAt(popup, index)) item->setEnabled(enabled);
}

bool isItemEnabled(const QComboBox* popup, int index) {
    if (!validIndex(popup, index)) return false;
    QStandardItem* item = itemAt(popup, index);
    // Without a standard model nothing can be disabled here, so the item counts as enabled.
    return item ? item->isEnabled() : true;
}

bool userSelectItem(QComboBox* popup, int index) {
    if (!popup || !popup->isEnabled() || !validIndex(popup, index)) return false;
    // Separators are tested on their own because addItems can enable one explicitly.
    if (!isItemEnabled(popup, index) || isSeparatorItem(popup, index)) return false;
    popup->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for the user's choices, so it is
    // sent by hand. It comes after the index is set, so receivers read the new selection, and also
    // when the item was already current.
    emit popup->activated(index);
    return true;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
