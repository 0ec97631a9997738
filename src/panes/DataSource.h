#pragma once
// The model of the pane navigation tree: it answers the tree view with the
// tabs of the root tab widget, and below each tab the tabs of the tab widget
// inside it (TabViewItem). Selecting a row brings its tab to the front.
//
// The root tab widget is found next to the tree: among the child widgets of
// the tree view's parent, the last tab widget. Root and its tabs are shared
// by every DataSource of the process, as is the flag of the first question:
// the very first row count asked is answered with 0 without looking, because
// the tree is asked before its window is complete; the window reloads the
// tree once it is.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractItemModel>
#include <QPointer>
#include <QTabWidget>
#include <QTreeView>

#include "panes/TabViewItem.h"

class DataSource : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);
    ~DataSource() override;

    // Makes this the tree view's model and selects tabs when rows are selected;
    // the tree's first question is asked now.
    void attach(QTreeView* outlineView);
    QTreeView* outlineView() const { return outlineView_; }
    // Forgets every node and asks the tree view again.
    void reloadData();

    // The questions of the tree, by node (none: the top level).
    int numberOfChildrenOfItem(TabViewItem* item);
    TabViewItem* childOfItem(int index, TabViewItem* item);
    bool isItemExpandable(TabViewItem* item);
    std::string objectValueForItem(const TabViewItem* item) const;
    bool shouldSelectItem(TabViewItem* item);

    static QTabWidget* rootTabView();
    // Forgets the shared root and the first-question flag (a new process, for tests).
    static void resetSharedState();

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    static TabViewItem* itemOfIndex(const QModelIndex& index);

private:
    void locateRoot();
    TabViewItem* rootLevelNode(int index);
    int rowOfItem(const TabViewItem* item) const;

    QPointer<QTreeView> outlineView_;
    // Root-level nodes by (root tab widget, tab index); the tree view keeps
    // pointers to them until the next reload.
    std::map<std::pair<const QTabWidget*, int>, std::unique_ptr<TabViewItem>> rootNodes_;
};
