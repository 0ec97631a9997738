#pragma once
// One node of the pane navigation tree: it stands for one tab of a tab
// widget; its children are the tabs of the tab widget found inside that
// tab's page. Selecting a node brings its tab, and the tabs of all its
// ancestors, to the front.
//
// Two page identifiers (the page widget's "identifier" property, else its
// object name) change how a level is listed:
//   "parent_main"   the tab is the main page of its parent: it is not shown,
//                   but is brought to the front together with the parent;
//   "TabNotSupport" the tab is not listed itself; each tab of its inner tab
//                   widget appears as a leaf in its place.
// A tab widget whose "focusRingType" property is "none" is not a level of
// the tree (a pane's own tab widget keeps its tabs).
//
// Lives outside the product namespace: the navigation tree is shared by the
// drivers' plug-ins of the process under this name.
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QTabWidget>

class TabViewItem {
public:
    // A node for tab `index` of `tabview`: title from the tab's label, no
    // subtitle, not hidden, not a leaf (initWithPath:parent:).
    TabViewItem(QTabWidget* tabview, int index, TabViewItem* parent);
    ~TabViewItem();
    TabViewItem(const TabViewItem&) = delete;
    TabViewItem& operator=(const TabViewItem&) = delete;

    // A root-level node for tab `index` of `view`.
    static std::unique_ptr<TabViewItem> setTabViewItem(QTabWidget* view, int index);

    // The children, computed on first use; empty for a tab without a tab
    // widget inside (then hasChildren() is false).
    const std::vector<std::unique_ptr<TabViewItem>>& children();
    bool hasChildren();
    // -1 for a leaf or a node without children; else the visible children.
    int numberOfChildren();
    // The index-th visible child; none when out of range.
    TabViewItem* childAtIndex(int index);
    // The position of `child` among the visible children, -1 when absent.
    int indexOfVisibleChild(const TabViewItem* child) const;

    // Brings the node's tab (and its ancestors') to the front.
    void selectme();
    // Save and restore the selected tab of every tab widget from this node up to the root.
    void tabBackup();
    void tabRestore();

    // A new node with the same tab widget, index, title, parent and child_main.
    std::unique_ptr<TabViewItem> copyWithZone() const;

    const std::string& titleName() const { return titlename_; }
    void setTitleName(std::string t) { titlename_ = std::move(t); }
    const std::string& subTitleName() const { return subtitlename_; }
    void setSubTitleName(std::string t) { subtitlename_ = std::move(t); }
    TabViewItem* parent() const { return parent_; }
    void setParent(TabViewItem* p) { parent_ = p; }
    QTabWidget* tabview() const { return tabview_; }
    void setTabView(QTabWidget* v) { tabview_ = v; }
    TabViewItem* child_main() const { return child_main_; }
    void setChild_main(TabViewItem* c) { child_main_ = c; }
    int index() const { return myIndex_; }
    void setIndex(int i) { myIndex_ = i; }
    bool isHidden() const { return isHidden_; }
    void setHidden(bool h) { isHidden_ = h; }
    bool isLeafNode() const { return isLeafNode_; }
    void setLeafNode(bool l) { isLeafNode_ = l; }
    bool isNeedResolve() const { return isNeedResolve_; }
    // The device list changed: the node's contents may have to be looked at again.
    void changedDeviceList() { isNeedResolve_ = true; }
    // Replaces the children (none: forget them, they are computed again on use).
    void setChildren(std::vector<std::unique_ptr<TabViewItem>> children);
    void forgetChildren();

    // The identifier of a tab page ("identifier" property, else object name).
    static std::string identifierOfPage(const QWidget* page);
    // Whether a tab widget is a level of the tree (its focus ring is not off).
    static bool takesPartInTree(const QTabWidget* tabview);
    // Tab widget display without tabs and border, or with tabs on top.
    static void setTabless(QTabWidget* tabview);
    static void setTabbed(QTabWidget* tabview);

private:
    enum class ChildState { NotComputed, Computing, NoTabView, Listed };

    void computeChildren();
    QTabWidget* findContainer() const;
    std::vector<std::unique_ptr<TabViewItem>> listTabsOf(QTabWidget* container);
    int tabIndexOfTitle() const;

    std::string titlename_;
    std::string subtitlename_;
    QPointer<QTabWidget> tabview_;
    int myIndex_ = 0;
    bool isHidden_ = false;
    bool isLeafNode_ = false;
    TabViewItem* parent_ = nullptr;      // not owned
    TabViewItem* child_main_ = nullptr;  // one of children_, not owned
    ChildState childState_ = ChildState::NotComputed;
    std::vector<std::unique_ptr<TabViewItem>> children_;
    std::vector<QPointer<QTabWidget>> backup_tab_;
    std::vector<int> backup_index_;
    bool isNeedResolve_ = true;
};
