// The navigation tree over nested tab widgets: which tabs become nodes, what
// selecting a node brings to the front, and that looking inside leaves the
// tab widgets as they were.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTabBar>
#include <QTreeView>
#include <QWidget>

#include <memory>

#include "panes/DataSource.h"
#include "panes/TabViewItem.h"

namespace {

QWidget* page(const char* identifier = nullptr) {
    auto* w = new QWidget;
    if (identifier) w->setProperty("identifier", identifier);
    return w;
}

// A tab widget inside `host`, with one page per label (pages given or new).
QTabWidget* tabsIn(QWidget* host, std::initializer_list<std::pair<const char*, QWidget*>> tabs) {
    auto* tv = new QTabWidget(host);
    for (auto [label, p] : tabs) tv->addTab(p ? p : page(), label);
    return tv;
}

// Window content: the tree and, beside it, the root tab widget with
//   Basic     -> [Main (parent_main), Paper, Layout]
//   Color     -> a tab widget whose focus ring is off (not a level)
//   Finishing -> [Stapling (TabNotSupport) -> [Staple, Punch, Fold], Output]
struct Fixture {
    QWidget content;
    QTreeView* tree = new QTreeView(&content);
    QTabWidget* root = nullptr;
    QTabWidget* basic = nullptr;
    QTabWidget* color = nullptr;
    QTabWidget* finishing = nullptr;
    QTabWidget* stapling = nullptr;
    DataSource source;

    Fixture() {
        DataSource::resetSharedState();
        auto* basicPage = page();
        basic = tabsIn(basicPage, {{"Main", page("parent_main")}, {"Paper", nullptr}, {"Layout", nullptr}});
        auto* colorPage = page();
        color = tabsIn(colorPage, {{"RGB", nullptr}, {"CMYK", nullptr}});
        color->setProperty("focusRingType", "none");
        auto* staplingPage = page("TabNotSupport");
        stapling = tabsIn(staplingPage, {{"Staple", nullptr}, {"Punch", nullptr}, {"Fold", nullptr}});
        auto* finishingPage = page();
        finishing = tabsIn(finishingPage, {{"Stapling", staplingPage}, {"Output", nullptr}});
        new QLabel("not a tab widget", &content);
        root = tabsIn(&content, {{"Basic", basicPage}, {"Color", colorPage}, {"Finishing", finishingPage}});
        source.attach(tree);  // asks the first question of the process
        source.reloadData();
        source.rowCount();  // as the tree view asks after a reload: locates the root
    }

    TabViewItem* top(int i) { return source.childOfItem(i, nullptr); }
    std::vector<std::string> shownChildren(TabViewItem* item) {
        std::vector<std::string> out;
        for (int i = 0; i < source.numberOfChildrenOfItem(item); ++i)
            out.push_back(source.objectValueForItem(source.childOfItem(i, item)));
        return out;
    }
};

TEST(DataSource, FirstQuestionOfTheProcessIsAnsweredWithZero) {
    DataSource::resetSharedState();
    QWidget content;
    auto* tree = new QTreeView(&content);
    tabsIn(&content, {{"A", nullptr}, {"B", nullptr}});
    DataSource early;
    EXPECT_EQ(early.numberOfChildrenOfItem(nullptr), 0);
    // The flag is the process's: a later tree gets real answers at once.
    DataSource source;
    source.attach(tree);
    EXPECT_EQ(source.rowCount(), 2);
    EXPECT_EQ(tree->model()->rowCount(), 2);

    DataSource::resetSharedState();
    DataSource fresh;
    fresh.attach(tree);  // the first question, asked when the tree gets its model
    EXPECT_EQ(fresh.rowCount(), 2);
}

TEST(DataSource, ListsTabsByTheirRules) {
    Fixture f;
    EXPECT_EQ(DataSource::rootTabView(), f.root);
    ASSERT_EQ(f.source.numberOfChildrenOfItem(nullptr), 3);
    EXPECT_TRUE(f.source.isItemExpandable(nullptr));

    TabViewItem* basic = f.top(0);
    EXPECT_EQ(f.shownChildren(basic), (std::vector<std::string>{"Paper", "Layout"}));
    ASSERT_NE(basic->child_main(), nullptr);
    EXPECT_EQ(basic->child_main()->titleName(), "Main");
    EXPECT_TRUE(basic->child_main()->isHidden());

    TabViewItem* color = f.top(1);
    EXPECT_EQ(color->numberOfChildren(), -1);
    EXPECT_FALSE(f.source.isItemExpandable(color));

    TabViewItem* finishing = f.top(2);
    EXPECT_EQ(f.shownChildren(finishing), (std::vector<std::string>{"Staple", "Punch", "Fold", "Output"}));
    TabViewItem* punch = f.source.childOfItem(1, finishing);
    EXPECT_TRUE(punch->isLeafNode());
    EXPECT_EQ(punch->titleName(), "Stapling");
    EXPECT_EQ(punch->index(), 2);
    EXPECT_FALSE(f.source.isItemExpandable(punch));

    EXPECT_EQ(f.source.objectValueForItem(nullptr), "item Unknown");
    EXPECT_EQ(f.source.childOfItem(5, finishing), nullptr);
}

TEST(DataSource, LookingInsideLeavesEveryTabWidgetAsItWas) {
    Fixture f;
    f.root->setCurrentIndex(1);
    f.basic->setCurrentIndex(2);
    f.finishing->setCurrentIndex(1);
    f.stapling->setCurrentIndex(2);
    for (int i = 0; i < 3; ++i) f.shownChildren(f.top(i));
    EXPECT_EQ(f.root->currentIndex(), 1);
    EXPECT_EQ(f.basic->currentIndex(), 2);
    EXPECT_EQ(f.finishing->currentIndex(), 1);
    EXPECT_EQ(f.stapling->currentIndex(), 2);
    // The levels found are shown without tabs; the pane's own tab widget keeps them.
    EXPECT_TRUE(f.basic->tabBar()->isHidden());
    EXPECT_TRUE(f.finishing->tabBar()->isHidden());
    EXPECT_TRUE(f.stapling->tabBar()->isHidden());
    EXPECT_FALSE(f.color->tabBar()->isHidden());
    EXPECT_FALSE(f.root->tabBar()->isHidden());
}

TEST(DataSource, SelectingANodeBringsItsPathToTheFront) {
    struct Case {
        int top;
        int child;  // -1: the top-level node itself
        int root, basic, finishing, stapling;
    };
    const Case cases[] = {
        {0, 1, 0, 2, -1, -1},   // Layout
        {0, -1, 0, 0, -1, -1},  // Basic brings its main page with it
        {2, 1, 2, -1, 0, 1},    // Punch: the Stapling tab and its second sub-tab
        {2, 2, 2, -1, 0, 2},    // Fold
        {2, 3, 2, -1, 1, -1},   // Output
    };
    for (const Case& c : cases) {
        Fixture f;
        f.basic->setCurrentIndex(1);
        f.finishing->setCurrentIndex(1);
        f.stapling->setCurrentIndex(0);
        TabViewItem* item = f.top(c.top);
        if (c.child >= 0) item = f.source.childOfItem(c.child, item);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(f.source.shouldSelectItem(item));
        SCOPED_TRACE(f.source.objectValueForItem(item));
        EXPECT_EQ(f.root->currentIndex(), c.root);
        if (c.basic >= 0) {
            EXPECT_EQ(f.basic->currentIndex(), c.basic);
        }
        if (c.finishing >= 0) {
            EXPECT_EQ(f.finishing->currentIndex(), c.finishing);
        }
        if (c.stapling >= 0) {
            EXPECT_EQ(f.stapling->currentIndex(), c.stapling);
        }
    }
}

TEST(DataSource, TreeViewRowsFollowTheModelAndSelectTabs) {
    Fixture f;
    QModelIndex finishing = f.source.index(2, 0);
    ASSERT_TRUE(finishing.isValid());
    EXPECT_EQ(f.source.rowCount(finishing), 4);
    QModelIndex fold = f.source.index(2, 0, finishing);
    EXPECT_EQ(fold.data().toString(), "Fold");
    EXPECT_EQ(f.source.parent(fold), finishing);
    EXPECT_FALSE(f.source.flags(fold) & Qt::ItemIsEditable);

    f.tree->selectionModel()->setCurrentIndex(fold, QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(f.root->currentIndex(), 2);
    EXPECT_EQ(f.finishing->currentIndex(), 0);
    EXPECT_EQ(f.stapling->currentIndex(), 2);
}

TEST(TabViewItem, HiddenChildrenAreSkippedWhereverTheyStand) {
    QWidget host;
    auto* inner = tabsIn(&host, {{"M1", page("parent_main")}, {"A", nullptr}, {"M2", page("parent_main")}, {"B", nullptr}});
    (void)inner;
    QTabWidget outer;
    outer.addTab(&host, "Outer");
    auto node = TabViewItem::setTabViewItem(&outer, 0);
    ASSERT_EQ(node->numberOfChildren(), 2);
    EXPECT_EQ(node->childAtIndex(0)->titleName(), "A");
    EXPECT_EQ(node->childAtIndex(1)->titleName(), "B");
    EXPECT_EQ(node->childAtIndex(2), nullptr);
    outer.removeTab(0);
    host.setParent(nullptr);
}

}  // namespace
