/*
 * Turns the pane tree and a set of print options into an outline of "title: value" rows, opened
 * where a value departs from its default. setOutlineView attaches a model and fetches the
 * defaults; the update methods replace the inputs and rebuild when `finish` is set. reloadData
 * first builds plain Node trees, then copies them into the Qt model, expands and widens. The
 * `differs` flags rise from options to their ancestors, and expandDiffering follows them back
 * down, which requires nodes_ and the model's rows to keep the same order.
 */
#include "dialogs/PrintOptionTreeDataSource.h"

#include <algorithm>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>

#include "favorites/AppPreference.h"
#include "foundation/Localized.h"
#include "foundation/NumberText.h"
#include "foundation/LocalizedString.h"
#include "panes/PanePlugInMgr.h"
#include "panes/controls/ControlDescription.h"
#include "panes/controls/PPSPUI.h"
#include "panes/controls/PanePlugInInterface.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Array;
using foundation::Dictionary;
using foundation::Value;

namespace {

constexpr int kColumnMargin = 20;

std::string text(const std::string& key) { return BSLocalizedString(key).value_or(key); }

// A value as a text: booleans as "True" or "False".
std::optional<std::string> valueText(const Value* v) {
    // No value is kept apart from an empty text: paneOptions leaves out an option without a value.
    if (!v || v->isNull()) return std::nullopt;
    if (v->isBool()) return std::string(v->boolValue() ? "True" : "False");
    if (v->isString()) return *v->string();
    return v->description();
}

// "100" and "100.0" are the same value.
bool sameValue(const std::string& a, const std::string& b) {
    if (a == b) return true;
    // The numeric comparison counts only when both texts parse as numbers; "Auto" and "100"
    // therefore differ.
    auto x = foundation::decimalNumber(a), y = foundation::decimalNumber(b);
    return x && y && *x == *y;
}

// A date whose default counts from the present ("an hour from now") is saved
// in a favorite as the moment it named then. An untouched one therefore lies
// no later than the moment the default names now; only a later one can have
// been picked by the user.
bool savedAsRelativeDefault(const ControlDescription& d, const std::string& value) {
    if (d.type() != ControlType::DatePicker) return false;
    auto form = d.defaultValue();
    auto saved = foundation::decimalNumber(value);
    if (!form || !isRelativeDateForm(*form) || !saved) return false;
    // If the default now names second 1700003600, a saved 1699990000 counts as untouched, while
    // 1700010000 counts as the user's own choice.
    return *saved <= dateFromDateForm(*form).secondsSince1970;
}

QIcon iconOf(PrintOptionTreeDataSource::IconKind kind) {
    QStyle* style = QApplication::style();
    switch (kind) {
        case PrintOptionTreeDataSource::IconKind::Differs: return style->standardIcon(QStyle::SP_MessageBoxInformation);
        case PrintOptionTreeDataSource::IconKind::Item: return style->standardIcon(QStyle::SP_FileIcon);
        case PrintOptionTreeDataSource::IconKind::Folder: break;
    }
    return style->standardIcon(QStyle::SP_DirIcon);
}

bool endsWith(const std::string& s, const char* suffix) {
    const std::string tail(suffix);
    // The size test must come first: for a name shorter than the suffix the unsigned subtraction
    // would wrap around.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Pane bundles shown as single items rather than groups.
bool isItemBundle(const std::string& bundleName) {
    for (const char* suffix : {"ColorDetailsCommon_", "ColorDetailsRGB_", "ColorDetailsSpotColor_", "TwoColorPrintingSimulation_"})
        if (endsWith(bundleName, suffix)) return true;
    return false;
}

}  // namespace

PrintOptionTreeDataSource::PrintOptionTreeDataSource(PanePlugInMgr* manager) : manager_(manager) {}

const char* PrintOptionTreeDataSource::iconKindName(IconKind kind) {
    switch (kind) {
        case IconKind::Differs: return "differs";
        case IconKind::Item: return "item";
        case IconKind::Folder: break;
    }
    return "folder";
}

void PrintOptionTreeDataSource::setOutlineView(QTreeView* view, bool expandDependency) {
    _outlineView = view;
    _isExpandDependency = expandDependency;
    if (!view) return;
    // The view is the model's parent, so the model is destroyed with it.
    model_ = new QStandardItemModel(view);
    view->setModel(model_);
    view->setHeaderHidden(true);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->header()->setStretchLastSection(false);
    // Fetched here rather than on each reload, and before reloadData, which compares the options
    // with them.
    if (manager_) _defaults = manager_->defaultSettings();
    reloadData();
}

void PrintOptionTreeDataSource::updatePrintOption(const std::optional<Dictionary>& options, bool finish, Origin origin) {
    // No options become an empty dictionary, so the panes stay in the tree without option rows.
    _currentPrintOption = options.value_or(Dictionary{});
    origin_ = origin;
    // Passing false lets a caller change several inputs and pay for a single rebuild at the end.
    if (finish) reloadData();
}

void PrintOptionTreeDataSource::updateProfilePath(const std::string& path, bool finish) {
    // An empty path is not read; like a failed read, it leaves an empty dictionary.
    auto profile = path.empty() ? foundation::Result<Dictionary>(foundation::Error{""})
                                : AppPreference::profileDictionaryWithContentsOfFile(path);
    _profileDictionary = profile ? *profile : Dictionary{};
    if (finish) reloadData();
}

Array PrintOptionTreeDataSource::rootItems() const {
    if (!manager_) return {};
    Array items = manager_->panesTreeDictionary()["items"].arrayOr();
    auto isCurrent = [](const Value& v) { return v.dictionaryOr().stringFor("itemName") == "CurrentSetting"; };
    // A leading "CurrentSetting" is shown alone and a trailing one is dropped: [CurrentSetting, A,
    // B] gives [CurrentSetting], and [A, B, CurrentSetting] gives [A, B].
    if (!items.empty() && isCurrent(items.front())) return Array{items.front()};
    if (!items.empty() && isCurrent(items.back())) items.pop_back();
    return items;
}

std::vector<PrintOptionTreeDataSource::Node> PrintOptionTreeDataSource::paneOptions(const std::string& bundleName) const {
    std::vector<Node> out;
    PanePlugInInterface* pane = manager_ ? manager_->paneControllerOfBundleName(bundleName) : nullptr;
    if (!pane) return out;
    for (const auto& entry : pane->getListPPSPUI()) {
        // A plain variable: the lambda below captures it (some compilers
        // refuse to capture a structured binding).
        PPSPUI* const control = entry.second;
        if (!control) continue;
        const std::string keyword = control->mainKeyword();
        auto value = valueText(_currentPrintOption.find(keyword));
        // Controls without a keyword, or whose keyword has no value in the current options, get no
        // row.
        if (keyword.empty() || !value) continue;
        const ControlDescription& d = control->description();
        const std::string& title = control->mainKeywordText();
        Node node;
        node.text = (title.empty() ? keyword : title) + ": " + control->shownValue(*value);
        // The default: the panel's default settings, else the view's own initial value.
        auto reference = valueText(_defaults.find(keyword));
        if (!reference) reference = d.initialValue();
        // Without any reference the option does not count as differing. Value "2" against
        // reference "2.0" does not either, and in a saved favorite a relative date default is
        // excused when savedAsRelativeDefault accepts it.
        node.differs = reference && !sameValue(*value, *reference) &&
                       !(origin_ == Origin::SavedFavorite && savedAsRelativeDefault(d, *value));
        node.icon = node.differs ? IconKind::Differs : IconKind::Item;
        out.push_back(std::move(node));
    }
    return out;
}

PrintOptionTreeDataSource::Node PrintOptionTreeDataSource::buildNode(const Dictionary& item) const {
    Node node;
    const std::string bundleName = item.stringFor("bundleName");
    // The label is the first one available of alias, item name, panel name and raw bundle name.
    // Only the last is greyed, as no panel name was found for the bundle.
    if (!item.stringFor("mainAlias").empty()) node.text = text(item.stringFor("mainAlias"));
    else if (!item.stringFor("itemName").empty()) node.text = text(item.stringFor("itemName"));
    if (!bundleName.empty()) {
        const std::string panelName = manager_ ? manager_->panelNameOfBundleName(bundleName) : std::string();
        if (node.text.empty()) {
            node.text = panelName.empty() ? text(bundleName) : panelName;
            node.grey = panelName.empty();
        }
        // Depends on the panel name alone, so an item labelled by its alias still cannot be
        // selected when its bundle has no panel name.
        node.selectable = !panelName.empty();
        // The pane's own options come first, before the nested items appended below.
        node.children = paneOptions(bundleName);
    }
    for (Node& child : buildLevel(item["items"].arrayOr())) node.children.push_back(std::move(child));
    // Children are complete by now, so one differing option marks all its ancestors, level by
    // level.
    for (const Node& child : node.children) node.differs = node.differs || child.differs;
    const bool item_ = !bundleName.empty() ? isItemBundle(bundleName) : false;
    // A pane's icon follows the mark in the tree description, not node.differs; only option rows
    // take their icon from the comparison.
    const Value* marked = item.find("differedWithDefault");
    node.icon = marked && marked->isBool() && marked->boolValue() ? IconKind::Differs
                : item_                                                                   ? IconKind::Item
                                                                                          : IconKind::Folder;
    return node;
}

std::vector<PrintOptionTreeDataSource::Node> PrintOptionTreeDataSource::buildLevel(const Array& items) const {
    std::vector<Node> out;
    for (const Value& v : items)
        if (v.isDictionary()) out.push_back(buildNode(*v.dictionary()));
    return out;
}

void PrintOptionTreeDataSource::fill(QStandardItem* parent, const std::vector<Node>& nodes) const {
    for (const Node& node : nodes) {
        auto* row = new QStandardItem(iconOf(node.icon), QString::fromStdString(node.text));
        // The kind is also stored as a text, so it can be read from the row without comparing
        // icons.
        row->setData(QString(iconKindName(node.icon)), Qt::UserRole);
        if (node.grey) row->setForeground(Qt::gray);
        if (!node.selectable) row->setFlags(row->flags() & ~Qt::ItemIsSelectable);
        row->setEditable(false);
        // Recurses before the row is appended; appendRow then hands the row and its subtree to the
        // parent.
        fill(row, node.children);
        parent->appendRow(row);
    }
}

void PrintOptionTreeDataSource::expandDiffering(const QModelIndex& parent, const std::vector<Node>& nodes) {
    for (int r = 0; r < int(nodes.size()); ++r) {
        const QModelIndex index = model_->index(r, 0, parent);
        // Looks at the children, not the node itself: if "Copies: 2" differs, its pane must open
        // to show it, but the option row has nothing to open.
        const bool wayToADifference =
            std::any_of(nodes[r].children.begin(), nodes[r].children.end(), [](const Node& c) { return c.differs; });
        _outlineView->setExpanded(index, wayToADifference);
        if (wayToADifference) expandDiffering(index, nodes[r].children);
    }
}

void PrintOptionTreeDataSource::widenColumn(const QModelIndex& parent, int level) {
    const QFontMetrics metrics(_outlineView->font());
    for (int r = 0; r < model_->rowCount(parent); ++r) {
        const QModelIndex index = model_->index(r, 0, parent);
        // Text, icon and gap, and one indentation per level. With text 120 wide, indentation 20
        // and level 1, needed is 120 + 16 + 4 + 40 = 180, so a column narrower than 200 is set to
        // 200. The column is widened here but not narrowed.
        const int needed = metrics.horizontalAdvance(index.data().toString()) + 16 + 4 +
                           _outlineView->indentation() * (level + 1);
        if (needed > _outlineView->columnWidth(0) - kColumnMargin) _outlineView->setColumnWidth(0, needed + kColumnMargin);
        // Rows inside collapsed branches are not measured, as they take no room on screen.
        if (_outlineView->isExpanded(index)) widenColumn(index, level + 1);
    }
}

void PrintOptionTreeDataSource::reloadData() {
    // The nodes are rebuilt even without a view; only the display steps below need one.
    nodes_ = buildLevel(rootItems());
    if (!model_ || !_outlineView) return;
    model_->clear();
    fill(model_->invisibleRootItem(), nodes_);
    _outlineView->collapseAll();
    expandDiffering({}, nodes_);
    // A column without a width starts at the viewport's width, and widenColumn can only enlarge
    // it.
    if (_outlineView->columnWidth(0) <= 0) _outlineView->setColumnWidth(0, _outlineView->viewport()->width());
    // Comes after the expansion because it measures only the branches that are open.
    widenColumn({}, 0);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
