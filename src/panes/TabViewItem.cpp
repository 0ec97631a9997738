/*
 * Presents nested QTabWidgets as a tree with nodes for their tabs, listing a node's children when
 * they are first asked for. To find them, a node brings its own page to the front, takes the tab
 * widget lying on that page, makes nodes of its tabs and puts the earlier selection back.
 * childState_ records how far this has come and keeps it from running twice or re-entering itself.
 * Tabs marked "TabNotSupport" are replaced in the list by leaves standing for their sub-tabs.
 */
#include "panes/TabViewItem.h"

#include <QAbstractScrollArea>
#include <QTabBar>
#include <QVariant>

namespace {
constexpr const char* kParentMain = "parent_main";
constexpr const char* kTabNotSupport = "TabNotSupport";
}  // namespace

TabViewItem::TabViewItem(QTabWidget* tabview, int index, TabViewItem* parent)
    : tabview_(tabview), parent_(parent) {
    // The title is read once, here, and is what later finds the tab again; an index out of range
    // leaves it empty.
    if (tabview && index >= 0 && index < tabview->count()) titlename_ = tabview->tabText(index).toStdString();
}

TabViewItem::~TabViewItem() = default;

std::unique_ptr<TabViewItem> TabViewItem::setTabViewItem(QTabWidget* view, int index) {
    return std::make_unique<TabViewItem>(view, index, nullptr);
}

std::string TabViewItem::identifierOfPage(const QWidget* page) {
    if (!page) return {};
    QVariant id = page->property("identifier");
    if (id.isValid() && !id.toString().isEmpty()) return id.toString().toStdString();
    return page->objectName().toStdString();
}

bool TabViewItem::takesPartInTree(const QTabWidget* tabview) {
    // An unset property reads as empty text, so a tab widget takes part unless it is marked
    // "none".
    return tabview->property("focusRingType").toString() != QLatin1String("none");
}

void TabViewItem::setTabless(QTabWidget* tabview) {
    tabview->tabBar()->hide();
    tabview->setDocumentMode(true);
}

void TabViewItem::setTabbed(QTabWidget* tabview) {
    tabview->setTabPosition(QTabWidget::North);
    tabview->setDocumentMode(false);
    tabview->tabBar()->show();
}

const std::vector<std::unique_ptr<TabViewItem>>& TabViewItem::children() {
    // While the state is Computing, this returns the list as it stands instead of starting a
    // second computation.
    if (childState_ == ChildState::NotComputed) computeChildren();
    return children_;
}

bool TabViewItem::hasChildren() {
    // Called for its effect on childState_. A tab widget without tabs still counts as Listed, so
    // this can be true with no child to show.
    children();
    return childState_ == ChildState::Listed;
}

int TabViewItem::numberOfChildren() {
    // -1 says the node cannot be opened, 0 that its children are all hidden or there are none. The
    // leaf flag is tested first, so counting a leaf does not switch any tabs.
    if (isLeafNode_ || !hasChildren()) return -1;
    int visible = 0;
    for (const auto& c : children_)
        if (!c->isHidden()) ++visible;
    return visible;
}

TabViewItem* TabViewItem::childAtIndex(int index) {
    if (index < 0 || !hasChildren()) return nullptr;
    // Counted over the visible children only, so that the answers agree with
    // numberOfChildren however many hidden children there are.
    for (const auto& c : children_) {
        if (c->isHidden()) continue;
        // The index drops only on visible children: with one hidden, then A and B, index 1 passes
        // A and returns B.
        if (index-- == 0) return c.get();
    }
    return nullptr;
}

// The reverse of childAtIndex, but it never computes the children; before they are listed, and for
// a hidden child, the answer is -1.
int TabViewItem::indexOfVisibleChild(const TabViewItem* child) const {
    int row = 0;
    for (const auto& c : children_) {
        if (c->isHidden()) continue;
        if (c.get() == child) return row;
        ++row;
    }
    return -1;
}

void TabViewItem::setChildren(std::vector<std::unique_ptr<TabViewItem>> children) {
    children_ = std::move(children);
    childState_ = ChildState::Listed;
}

void TabViewItem::forgetChildren() {
    // Cleared along with the list because it can point at one of the nodes destroyed by the next
    // line. Pointers obtained from childAtIndex die there too.
    child_main_ = nullptr;
    children_.clear();
    childState_ = ChildState::NotComputed;
}

// The first match wins, so titles within one tab widget need to differ.
int TabViewItem::tabIndexOfTitle() const {
    if (!tabview_) return -1;
    const QString title = QString::fromStdString(titlename_);
    for (int i = 0; i < tabview_->count(); ++i)
        if (tabview_->tabText(i) == title) return i;
    return -1;
}

void TabViewItem::selectme() {
    // Ancestors go first, so that this node's tab widget lies on a page already shown when its own
    // tab is selected.
    if (parent_) parent_->selectme();
    if (!tabview_) return;
    int i = tabIndexOfTitle();
    if (i >= 0) {
        tabview_->setCurrentIndex(i);
        tabview_->update();
    }
    // A leaf standing for a sub-tab of a "TabNotSupport" tab also brings that
    // sub-tab forward. While the children are being computed (they select
    // this node first) there is nothing to bring forward yet.
    if (myIndex_ > 0 && childState_ != ChildState::Computing) {
        // myIndex_ counts from 1, with 0 for ordinary nodes: a leaf with 2 uses kids[1] and
        // selects tab 1 of the sub-tab widget.
        const auto& kids = children();
        if (myIndex_ <= int(kids.size()) && kids[myIndex_ - 1]->tabview())
            kids[myIndex_ - 1]->tabview()->setCurrentIndex(myIndex_ - 1);
    }
}

void TabViewItem::tabBackup() {
    backup_tab_.clear();
    backup_index_.clear();
    // Entry 0 is this node and the last one the root, which is why tabRestore runs through the
    // lists backwards.
    for (TabViewItem* n = this; n; n = n->parent_) {
        backup_tab_.push_back(n->tabview_);
        backup_index_.push_back(n->tabview_ ? n->tabview_->currentIndex() : -1);
    }
}

void TabViewItem::tabRestore() {
    // From the root down, so that each level is restored inside the page its
    // parent shows again.
    for (size_t k = backup_tab_.size(); k-- > 0;)
        if (backup_tab_[k] && backup_index_[k] >= 0) backup_tab_[k]->setCurrentIndex(backup_index_[k]);
    backup_tab_.clear();
    backup_index_.clear();
}

std::unique_ptr<TabViewItem> TabViewItem::copyWithZone() const {
    // Built without a tab widget, so the constructor reads no title. The children and the leaf and
    // hidden flags are not carried over; the caller sets what it needs.
    auto copy = std::make_unique<TabViewItem>(nullptr, -1, parent_);
    copy->tabview_ = tabview_;
    copy->myIndex_ = myIndex_;
    copy->titlename_ = titlename_;
    copy->child_main_ = child_main_;
    return copy;
}

QTabWidget* TabViewItem::findContainer() const {
    // Looks only at the page shown now, so selectme must have run before. Only direct children of
    // that page are searched.
    QWidget* page = tabview_ ? tabview_->currentWidget() : nullptr;
    if (!page) return nullptr;
    QTabWidget* container = nullptr;
    for (QObject* o : page->children()) {
        auto* tv = qobject_cast<QTabWidget*>(o);
        if (!tv || qobject_cast<QAbstractScrollArea*>(o) || !takesPartInTree(tv)) continue;
        container = tv;  // the last one wins
    }
    return container;
}

std::vector<std::unique_ptr<TabViewItem>> TabViewItem::listTabsOf(QTabWidget* container) {
    std::vector<std::unique_ptr<TabViewItem>> list;
    for (int i = 0; i < container->count(); ++i) {
        auto node = std::make_unique<TabViewItem>(container, i, this);
        const std::string id = identifierOfPage(container->widget(i));
        if (id == kParentMain) {
            node->setHidden(true);
            // The pointer outlasts the move below, as moving a unique_ptr leaves the node itself
            // in place.
            child_main_ = node.get();
            list.push_back(std::move(node));
        } else if (id == kTabNotSupport) {
            const auto& subTabs = node->children();
            for (size_t k = 0; k < subTabs.size(); ++k) {
                auto leaf = node->copyWithZone();
                leaf->setIndex(int(k) + 1);
                leaf->setSubTitleName(subTabs[k]->titleName());
                leaf->setLeafNode(true);
                // The stand-in node goes away after this loop; its main
                // sub-tab is found again when the leaf lists its own tabs.
                leaf->setChild_main(nullptr);
                list.push_back(std::move(leaf));
            }
        } else {
            list.push_back(std::move(node));
        }
    }
    return list;
}

void TabViewItem::computeChildren() {
    // Set before selectme, which would otherwise ask for the children of a leaf while they are
    // being computed.
    childState_ = ChildState::Computing;
    const int remembered = tabview_ ? tabview_->currentIndex() : -1;
    tabBackup();
    selectme();

    QTabWidget* container = findContainer();
    std::vector<std::unique_ptr<TabViewItem>> list;
    if (container) {
        setTabless(container);
        list = listTabsOf(container);
    }

    tabRestore();
    if (tabview_ && remembered >= 0) tabview_->setCurrentIndex(remembered);
    children_ = std::move(list);
    // NoTabView is remembered as well, so a page without a tab widget is not searched again until
    // forgetChildren resets the state.
    childState_ = container ? ChildState::Listed : ChildState::NoTabView;
}
