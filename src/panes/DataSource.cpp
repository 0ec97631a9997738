#include "panes/DataSource.h"

#include <QAbstractScrollArea>
#include <QItemSelectionModel>

namespace {

struct SharedState {
    QPointer<QTabWidget> root;
    std::vector<QPointer<QWidget>> tabs;  // the root's tab pages when it was located
    bool firstQuestionAsked = false;
};

SharedState& shared() {
    static SharedState state;
    return state;
}

}  // namespace

DataSource::DataSource(QObject* parent) : QAbstractItemModel(parent) {}

DataSource::~DataSource() = default;

void DataSource::attach(QTreeView* outlineView) {
    outlineView_ = outlineView;
    outlineView->setModel(this);
    outlineView->setHeaderHidden(true);
    outlineView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(outlineView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                if (TabViewItem* item = itemOfIndex(current)) shouldSelectItem(item);
            });
    // A tree view asks as soon as it gets its model; Qt's waits until it is
    // shown, which would leave the process's first question, and so an empty
    // tree, for the moment the window appears. Ask it here instead.
    numberOfChildrenOfItem(nullptr);
}

void DataSource::reloadData() {
    beginResetModel();
    rootNodes_.clear();
    endResetModel();
}

QTabWidget* DataSource::rootTabView() { return shared().root; }

void DataSource::resetSharedState() { shared() = SharedState{}; }

void DataSource::locateRoot() {
    // The tree view is its own scroll area; the view that holds it and the
    // tab widgets is its parent.
    QWidget* container = outlineView_ ? outlineView_->parentWidget() : nullptr;
    if (!container) return;
    QTabWidget* root = nullptr;
    for (QObject* o : container->children()) {
        auto* tv = qobject_cast<QTabWidget*>(o);
        if (tv && !qobject_cast<QAbstractScrollArea*>(o)) root = tv;
    }
    if (!root) return;
    SharedState& s = shared();
    s.root = root;
    s.tabs.clear();
    for (int i = 0; i < root->count(); ++i) s.tabs.emplace_back(root->widget(i));
}

TabViewItem* DataSource::rootLevelNode(int index) {
    QTabWidget* root = shared().root;
    if (!root || index < 0 || index >= root->count()) return nullptr;
    auto& slot = rootNodes_[{root, index}];
    if (!slot) slot = TabViewItem::setTabViewItem(root, index);
    return slot.get();
}

int DataSource::numberOfChildrenOfItem(TabViewItem* item) {
    SharedState& s = shared();
    if (!s.firstQuestionAsked) {
        s.firstQuestionAsked = true;
        return 0;
    }
    locateRoot();
    if (!item) return s.root ? s.root->count() : 0;
    return item->numberOfChildren();
}

TabViewItem* DataSource::childOfItem(int index, TabViewItem* item) {
    if (!item) return rootLevelNode(index);
    return item->childAtIndex(index);
}

bool DataSource::isItemExpandable(TabViewItem* item) {
    if (!item) return true;
    return item->numberOfChildren() != -1;
}

std::string DataSource::objectValueForItem(const TabViewItem* item) const {
    if (!item) return "item Unknown";
    return item->subTitleName().empty() ? item->titleName() : item->subTitleName();
}

bool DataSource::shouldSelectItem(TabViewItem* item) {
    if (!item) return true;
    item->selectme();
    // The main page is known once the node has looked inside its tab; the
    // tree has always asked by now, a script may not have.
    item->hasChildren();
    if (TabViewItem* main = item->child_main()) main->selectme();
    return true;
}

TabViewItem* DataSource::itemOfIndex(const QModelIndex& index) {
    return index.isValid() ? static_cast<TabViewItem*>(index.internalPointer()) : nullptr;
}

int DataSource::rowOfItem(const TabViewItem* item) const {
    if (TabViewItem* p = item->parent()) return p->indexOfVisibleChild(item);
    for (const auto& [key, node] : rootNodes_)
        if (node.get() == item) return key.second;
    return -1;
}

QModelIndex DataSource::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    auto* self = const_cast<DataSource*>(this);
    TabViewItem* child = self->childOfItem(row, itemOfIndex(parent));
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex DataSource::parent(const QModelIndex& child) const {
    TabViewItem* item = itemOfIndex(child);
    if (!item || !item->parent()) return {};
    TabViewItem* p = item->parent();
    int row = rowOfItem(p);
    return row < 0 ? QModelIndex() : createIndex(row, 0, p);
}

int DataSource::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0) return 0;
    int n = const_cast<DataSource*>(this)->numberOfChildrenOfItem(itemOfIndex(parent));
    return n < 0 ? 0 : n;
}

int DataSource::columnCount(const QModelIndex&) const { return 1; }

bool DataSource::hasChildren(const QModelIndex& parent) const {
    return const_cast<DataSource*>(this)->isItemExpandable(itemOfIndex(parent));
}

QVariant DataSource::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole) return {};
    return QString::fromStdString(objectValueForItem(itemOfIndex(index)));
}

Qt::ItemFlags DataSource::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Never editable; always selectable.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
