#pragma once
// The settings tree of the favorites dialog: the panes tree, and below each
// pane its option views with the values of the options shown. Options whose
// value differs from the defaults carry the note icon, and exactly the paths
// to them are expanded, so a user sees at once what a favorite changes.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QPointer>
#include <QStandardItemModel>
#include <QTreeView>

#include "foundation/Prefix.h"
#include "foundation/Value.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PanePlugInMgr;

class PrintOptionTreeDataSource {
public:
    enum class IconKind { Folder, Item, Differs };
    struct Node {
        std::string text;
        IconKind icon = IconKind::Folder;
        bool differs = false;     // this option, or one below it, differs from the defaults
        bool selectable = true;
        bool grey = false;
        std::vector<Node> children;
    };

    // `manager` gives the panes tree, the defaults and the panes' option views.
    explicit PrintOptionTreeDataSource(PanePlugInMgr* manager);

    // Binds the tree to the view and loads its root.
    void setOutlineView(QTreeView* view, bool expandDependency);
    // Where the options shown come from. A saved favorite keeps the moment a
    // date option held when it was saved, not the "an hour from now" its
    // default means, so such a date is compared by that meaning (below).
    enum class Origin { Panel, SavedFavorite };
    // Replace what the tree shows (internal option keywords); `finish` redraws now.
    void updatePrintOption(const std::optional<foundation::Dictionary>& options, bool finish,
                           Origin origin = Origin::Panel);
    void updateProfilePath(const std::string& path, bool finish);
    // Rebuilds the nodes from the options and shows them, expanded on the
    // ways to the differing options, the column widened to the longest text.
    void reloadData();

    const std::vector<Node>& nodes() const { return nodes_; }
    const foundation::Dictionary& profileDictionary() const { return _profileDictionary; }
    QTreeView* outlineView() const { return _outlineView; }
    static const char* iconKindName(IconKind kind);

private:
    std::vector<Node> buildLevel(const foundation::Array& items) const;
    Node buildNode(const foundation::Dictionary& item) const;
    std::vector<Node> paneOptions(const std::string& bundleName) const;
    void fill(QStandardItem* parent, const std::vector<Node>& nodes) const;
    void expandDiffering(const QModelIndex& parent, const std::vector<Node>& nodes);
    void widenColumn(const QModelIndex& parent, int level);
    foundation::Array rootItems() const;

    PanePlugInMgr* manager_;
    QPointer<QTreeView> _outlineView;
    QStandardItemModel* model_ = nullptr;
    foundation::Dictionary _currentPrintOption;
    Origin origin_ = Origin::Panel;
    foundation::Dictionary _defaults;
    foundation::Dictionary _profileDictionary;
    bool _isExpandDependency = false;
    std::vector<Node> nodes_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
