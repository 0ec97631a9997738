/*
 * Helpers for panel widgets, plus a plist loader and a system version table. The widget functions
 * find out the concrete Qt class with qobject_cast and treat labels and read-only line edits
 * alike. Lookups that fail give a null value, nullopt, nullptr or -1 instead of an error. The
 * isOSVer tests put the fixed toolkit version through the table, so their answers do not depend on
 * the running system.
 */
#include "panes/controls/ControlHelpers.h"

#include <cmath>

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeView>

#include "foundation/PropertyList.h"
#include "toolkit/Label.h"
#include "toolkit/PopupButton.h"
#include "toolkit/RepresentedObject.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

std::optional<foundation::Dictionary> DictionaryNamed(const foundation::Bundle* bundle, const std::string& name) {
    if (!bundle || name.empty()) return std::nullopt;
    std::string path = bundle->pathForResource(name, "plist");
    if (path.empty()) return std::nullopt;
    auto v = foundation::PropertyList::readFile(path);
    if (!v || !v->isDictionary()) return std::nullopt;
    return *v->dictionary();
}

int osVersionFromAppKitVersion(double v) {
    // Flooring makes a fractional bound cover its whole number: 824.48 becomes 824 and gives 1040,
    // though unfloored it would pass 824.41 and give 1050. The bounds must stay in ascending
    // order, as the first match returns.
    double f = std::floor(v);
    if (f <= 577) return 1000;
    if (f <= 620) return 1010;
    if (f <= 663.6) return 1020;
    if (f <= 743.36) return 1030;
    if (f <= 824.41) return 1040;
    if (f <= 949.33) return 1050;
    if (f <= 1038) return 10060;
    if (f <= 1138.47) return 10070;
    if (f <= 1187) return 10080;
    if (f <= 1265) return 10090;
    return 10100;
}

// Our toolkit is always the newest: it behaves like the latest release the table names.
double currentAppKitVersion() { return 1404; }

foundation::Value representedObjectOfSelectedItem(const QComboBox* popup) {
    int i = toolkit::indexOfSelectedItem(popup);
    return i < 0 ? foundation::Value() : toolkit::itemRepresentedObject(popup, i);
}

foundation::Value representedObjectForKey(const QWidget* control, const std::string& key) {
    foundation::Value v = toolkit::representedObject(control);
    if (!v.isDictionary()) return {};
    return v.dictionaryOr()[key];
}

// The disabled colour is the same for every label, so it is computed once.
void setEnabledWithColor(QWidget* label, bool enabled) {
    if (!label) return;
    // Initialised at the first call with a label and kept from then on; the enabled colour is
    // asked for at each call.
    static const QColor disabled = toolkit::disabledControlTextColor();
    label->setEnabled(enabled);
    toolkit::setTextColor(label, enabled ? toolkit::controlTextColor() : disabled);
}

void setEnabledConrtols(const std::vector<QWidget*>& controls, bool enabled) {
    for (QWidget* c : controls) {
        if (!c) continue;
        auto* field = qobject_cast<QLineEdit*>(c);
        // Read-only is tested at each call, so a line edit is recoloured only while it cannot be
        // edited; an editable one keeps its colour.
        bool labelLike = qobject_cast<QLabel*>(c) || (field && field->isReadOnly());
        if (labelLike)
            setEnabledWithColor(c, enabled);
        else
            c->setEnabled(enabled);
    }
}

void setTitleString(QWidget* field, const std::string& title) {
    // An empty title still yields ":"; widgets that are neither a label nor a line edit are left
    // alone.
    QString text = QString::fromStdString(title + ":");
    if (auto* l = qobject_cast<QLabel*>(field)) l->setText(text);
    else if (auto* e = qobject_cast<QLineEdit*>(field)) e->setText(text);
}

namespace {

// A leaf browser cell: the item's text wrapped to the column width, no disclosure arrow.
class BrowserCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        // The base call must come first: it fills the option from the model and sets
        // HasCheckIndicator for items with a check state, which is cleared below.
        QStyledItemDelegate::initStyleOption(option, index);
        option->features |= QStyleOptionViewItem::WrapText;
        option->features &= ~QStyleOptionViewItem::HasCheckIndicator;
    }
};

int columnWithIdentifier(QAbstractItemView* view, const std::string& identifier) {
    QAbstractItemModel* model = view->model();
    if (!model) return -1;
    QString id = QString::fromStdString(identifier);
    for (int c = 0; c < model->columnCount(); ++c) {
        QVariant tagged = model->headerData(c, Qt::Horizontal, Qt::UserRole);
        // A column with a UserRole tag is compared by the tag alone, so its visible title does not
        // match; the first matching column wins.
        if (tagged.isValid() ? tagged.toString() == id : model->headerData(c, Qt::Horizontal).toString() == id) return c;
    }
    return -1;
}

}  // namespace

QStyledItemDelegate* setBrowserCellToColumn(QAbstractItemView* view, const std::string& identifier) {
    if (!view) return nullptr;
    int column = columnWithIdentifier(view, identifier);
    if (column < 0) return nullptr;
    // The view is made the parent because setItemDelegateForColumn does not take ownership; the
    // delegate is deleted along with the view.
    auto* cell = new BrowserCellDelegate(view);
    view->setItemDelegateForColumn(column, cell);
    // Word wrap is a property of the table and tree classes, not of their common base, hence the
    // two casts.
    if (auto* table = qobject_cast<QTableView*>(view)) table->setWordWrap(true);
    if (auto* tree = qobject_cast<QTreeView*>(view)) tree->setWordWrap(true);
    return cell;
}

// 10089 lies between the codes 10080 and 10090, so the test holds from 10090 up; version 1404 maps
// to 10100 and passes.
bool isOSVer_After10_9() { return osVersionFromAppKitVersion(currentAppKitVersion()) > 10089; }
// Holds from code 1040 up; the five-digit codes also compare as later.
bool isOSVer_After10_4() { return osVersionFromAppKitVersion(currentAppKitVersion()) > 1039; }

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
