#include <gtest/gtest.h>

#include <link.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <cstring>
#include <functional>
#include <optional>

#include "panes/controls/PPSPSecureTextField.h"
#include "panes/controls/PPSPTextField.h"
#include "panes/controls/PPSPUI.h"
#include "toolkit/ActionTarget.h"
#include "toolkit/Button.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "toolkit/PopupButton.h"
#include "toolkit/RadioMatrix.h"
#include "toolkit/Rect.h"
#include "toolkit/Slider.h"
#include "toolkit/Stepper.h"
#include "toolkit/UiLoader.h"
#include "support/TempDir.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using namespace ppde;
using namespace ppde::toolkit;

namespace {

struct Owner : QObject, ActionTarget {
    std::vector<std::string> performed;
    bool performAction(const std::string& action, QObject*) override {
        if (!respondsToAction(action)) return false;
        performed.push_back(action);
        return true;
    }
    bool respondsToAction(const std::string& action) const override { return action == "okButton:"; }
};

}  // namespace

TEST(UiLoader, CreatesTheSystemsClassesAndConnectsActionsToTheOwner) {
    Owner owner;
    auto root = UiLoader::load(std::string(PPDE_TEST_DATA) + "/controls/Owner.ui", nullptr, &owner);
    ASSERT_TRUE(root.ok()) << root.error();
    std::unique_ptr<QWidget> view(*root);
    auto* ui = outlet<PPSPUI>(view.get(), "_ppsp_Media");
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->toolTip().toStdString(), "Media");
    auto* count = outlet<PPSPTextField>(view.get(), "_count");
    ASSERT_NE(count, nullptr);
    // A field from a layout starts as a number field.
    EXPECT_TRUE(count->isNum());
    EXPECT_EQ(count->unit(), PPSPTextField::kNumberLayout);
    EXPECT_NE(outlet<PPSPSecureTextField>(view.get(), "_secret"), nullptr);
    auto* ok = outlet<QPushButton>(view.get(), "_ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(tagOf(ok), 7);
    EXPECT_EQ(viewWithTag(view.get(), 7), ok);
    EXPECT_TRUE(userClick(ok));
    EXPECT_EQ(owner.performed, std::vector<std::string>{"okButton:"});
    EXPECT_EQ(outlet<QPushButton>(view.get(), "_missing"), nullptr);
}

TEST(UiLoader, AMissingFileIsAnError) {
    auto root = UiLoader::load("/nonexistent/file.ui");
    ASSERT_FALSE(root.ok());
    EXPECT_NE(root.error().find("/nonexistent/file.ui"), std::string::npos);
}

namespace {

// The shared objects of the process whose path names a designer plug-in folder.
std::vector<std::string> loadedDesignerPlugIns() {
    std::vector<std::string> found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            const std::string path = info->dlpi_name ? info->dlpi_name : "";
            if (path.find("/plugins/designer/") != std::string::npos)
                static_cast<std::vector<std::string>*>(out)->push_back(path);
            return 0;
        },
        &found);
    return found;
}

}  // namespace

// A loader looks for designer plug-ins when it is made; the one Qt installs
// drags in Qt Quick and QML. Ours are made without them, and the
// application's plug-in folders are the same afterwards.
TEST(UiLoader, LoadsNoDesignerPlugInAndLeavesThePlugInFoldersAsTheyWere) {
    ppdetest::TempDir dir;
    const QStringList folders = QCoreApplication::libraryPaths();
    const std::string path = dir.write(
        "standard.ui", "<?xml version=\"1.0\"?>\n<ui version=\"4.0\"><widget class=\"QTabWidget\" name=\"tabs\">"
                       "<widget class=\"QWidget\" name=\"page\"><widget class=\"QComboBox\" name=\"combo\"/>"
                       "</widget></widget></ui>\n");
    auto root = UiLoader::load(path);
    ASSERT_TRUE(root.ok()) << root.error();
    std::unique_ptr<QWidget> view(*root);
    EXPECT_NE(outlet<QComboBox>(view.get(), "combo"), nullptr);
    EXPECT_EQ(QCoreApplication::libraryPaths(), folders);
    EXPECT_EQ(loadedDesignerPlugIns(), std::vector<std::string>{});
}

namespace {

std::string uiFile(const std::string& body) { return "<?xml version=\"1.0\"?>\n<ui version=\"4.0\">" + body + "</ui>\n"; }

// <ui> and `levels - 1` widgets, each inside the one before.
std::string nestedWidgets(int levels) {
    std::string open, close;
    for (int i = 1; i < levels; ++i) {
        open += "<widget class=\"QWidget\" name=\"w" + std::to_string(i) + "\">";
        close += "</widget>";
    }
    return uiFile(open + close);
}

// <ui>, one widget and property elements up to `elements` in all.
std::string manyElements(int elements) {
    std::string body = "<widget class=\"QWidget\" name=\"root\">";
    for (int i = 2; i + 1 < elements; i += 2) body += "<property name=\"toolTip\"><string>t</string></property>";
    if (elements % 2 == 1) body += "<zorder>root</zorder>";
    return uiFile(body + "</widget>");
}

// As nestedWidgets, the innermost widget an empty element: it reaches the level while it is read.
std::string nestedWidgetsEmptyInnermost(int levels) {
    std::string open, close;
    for (int i = 1; i + 1 < levels; ++i) {
        open += "<widget class=\"QWidget\" name=\"w" + std::to_string(i) + "\">";
        close += "</widget>";
    }
    return uiFile(open + "<widget class=\"QWidget\" name=\"inner\"/>" + close);
}

// As manyElements, with empty elements only.
std::string manyEmptyElements(int elements) {
    std::string body = "<widget class=\"QWidget\" name=\"root\">";
    for (int i = 2; i < elements; ++i) body += "<widget class=\"QWidget\" name=\"e" + std::to_string(i) + "\"/>";
    return uiFile(body + "</widget>");
}

// A file of exactly `bytes` bytes: one widget and a comment to fill it.
std::string fileOfSize(qint64 bytes) {
    std::string frame = uiFile("<widget class=\"QWidget\" name=\"root\"/><!---->");
    return uiFile("<widget class=\"QWidget\" name=\"root\"/><!--" + std::string(size_t(bytes) - frame.size(), 'x') + "-->");
}

}  // namespace

// Qt's loader recursed once per level (30,000 nested widgets overflowed the
// stack); files are measured before Qt sees them.
TEST(UiLoader, FilesAreCheckedAgainstTheLimitsBeforeQtLoadsThem) {
    ppdetest::TempDir dir;
    struct Case {
        const char* limit;
        std::function<std::string(qint64)> make;
        qint64 at;
        std::string reason;
    };
    const Case cases[] = {
        {"nesting", [](qint64 n) { return nestedWidgets(int(n)); }, UiLoader::kMaxNesting,
         "interface elements nested deeper than " + std::to_string(UiLoader::kMaxNesting) + " levels"},
        {"elements", [](qint64 n) { return manyElements(int(n)); }, UiLoader::kMaxElements,
         "interface file holds more than " + std::to_string(UiLoader::kMaxElements) + " elements"},
        {"nesting, innermost empty", [](qint64 n) { return nestedWidgetsEmptyInnermost(int(n)); }, UiLoader::kMaxNesting,
         "interface elements nested deeper than " + std::to_string(UiLoader::kMaxNesting) + " levels"},
        {"elements, all empty", [](qint64 n) { return manyEmptyElements(int(n)); }, UiLoader::kMaxElements,
         "interface file holds more than " + std::to_string(UiLoader::kMaxElements) + " elements"},
        {"bytes", fileOfSize, UiLoader::kMaxFileBytes,
         "interface file larger than " + std::to_string(UiLoader::kMaxFileBytes) + " bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        auto at = UiLoader::load(dir.write(std::string(c.limit) + "-at.ui", c.make(c.at)));
        ASSERT_TRUE(at.ok()) << at.error();
        delete *at;
        std::string past = dir.write(std::string(c.limit) + "-past.ui", c.make(c.at + 1));
        auto refused = UiLoader::load(past);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error(), past + ": " + c.reason);
    }
    std::string deep = dir.write("deep.ui", nestedWidgets(30000));
    EXPECT_FALSE(UiLoader::load(deep).ok());
    std::string broken = dir.write("broken.ui", "<ui><widget class=\"QWidget\"></ui>");
    auto malformed = UiLoader::load(broken);
    ASSERT_FALSE(malformed.ok());
    EXPECT_NE(malformed.error().find(broken + ": malformed interface file (line 1: "), std::string::npos) << malformed.error();
}

// Files are checked once per content: the same path rewritten past a limit
// after it loaded is refused.
TEST(UiLoader, AFileRewrittenPastALimitIsRefusedAfterItLoaded) {
    ppdetest::TempDir dir;
    const std::string path = dir.write("pane.ui", nestedWidgets(UiLoader::kMaxNesting));
    for (int time = 0; time < 2; ++time) {
        auto loaded = UiLoader::load(path);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        delete *loaded;
    }
    dir.write("pane.ui", nestedWidgets(UiLoader::kMaxNesting + 1));
    auto refused = UiLoader::load(path);
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find("nested deeper than"), std::string::npos) << refused.error();
}

TEST(Toolkit, PopupItemsCarryRepresentedObjectsAndEnabling) {
    QComboBox popup;
    int a = addItemWithTitle(&popup, "A4");
    int sep = addSeparatorItem(&popup);
    int l = addItemWithTitle(&popup, "Letter");
    setItemRepresentedObject(&popup, a, "A4");
    setItemRepresentedObject(&popup, l, foundation::Dictionary{{"optionKeyword", "Letter"}});
    EXPECT_EQ(numberOfItems(&popup), 3);
    EXPECT_TRUE(isSeparatorItem(&popup, sep));
    EXPECT_EQ(indexOfItemWithRepresentedObject(&popup, foundation::Dictionary{{"optionKeyword", "Letter"}}), l);
    EXPECT_EQ(indexOfItemWithRepresentedObject(&popup, "B5"), -1);
    EXPECT_TRUE(selectItemWithTitle(&popup, "Letter"));
    EXPECT_EQ(indexOfSelectedItem(&popup), l);
    EXPECT_TRUE(selectItemWithRepresentedObject(&popup, "A4"));
    EXPECT_EQ(indexOfSelectedItem(&popup), a);
    setItemEnabled(&popup, l, false);
    EXPECT_FALSE(userSelectItem(&popup, l));
    EXPECT_FALSE(userSelectItem(&popup, sep));
    EXPECT_FALSE(userSelectItem(&popup, 9));
    EXPECT_EQ(indexOfSelectedItem(&popup), a);
    removeAllItems(&popup);
    EXPECT_EQ(indexOfSelectedItem(&popup), -1);
    EXPECT_TRUE(itemRepresentedObject(&popup, 0).isNull());
}

// Items added in one step are the items added one by one and set up after:
// titles, separators, values, images and enabling (given or not) alike, and
// the first item is selected as when the first of them arrives alone.
TEST(Toolkit, PopupItemsAddedInOneStepAreThoseAddedOneByOne) {
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    struct Case {
        const char* title;
        bool separator;
        std::optional<bool> enabled;
        bool withImage;
    };
    const std::vector<Case> cases = {{"A4", false, std::nullopt, true}, {"", true, std::nullopt, false},
                                     {"Letter", false, false, false},  {"", true, true, false},
                                     {"Legal", false, true, true}};
    for (size_t first = 0; first < 2; ++first) {  // also a list that begins with a separator
        QComboBox batch, single;
        std::vector<PopupItemToAdd> items;
        for (size_t c = first; c < cases.size(); ++c) {
            const Case& k = cases[c];
            const std::string keyword = k.separator ? "" : std::string("K") + k.title;
            items.push_back({QString::fromUtf8(k.title), keyword, k.separator, k.enabled, k.withImage ? image : QImage()});
            int i = k.separator ? addSeparatorItem(&single) : addItemWithTitle(&single, k.title);
            setItemRepresentedObject(&single, i, keyword);
            if (k.withImage) setItemImage(&single, i, image);
            if (k.enabled) setItemEnabled(&single, i, *k.enabled);
        }
        int selections = 0;
        QObject::connect(&batch, &QComboBox::currentIndexChanged, [&] { ++selections; });
        addItems(&batch, items);
        ASSERT_EQ(numberOfItems(&batch), numberOfItems(&single));
        EXPECT_EQ(indexOfSelectedItem(&batch), indexOfSelectedItem(&single));
        EXPECT_EQ(selections, 1);
        auto* batchModel = qobject_cast<QStandardItemModel*>(batch.model());
        auto* singleModel = qobject_cast<QStandardItemModel*>(single.model());
        for (int i = 0; i < numberOfItems(&single); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(itemTitle(&batch, i), itemTitle(&single, i));
            EXPECT_EQ(isSeparatorItem(&batch, i), isSeparatorItem(&single, i));
            EXPECT_EQ(isItemEnabled(&batch, i), isItemEnabled(&single, i));
            EXPECT_EQ(itemRepresentedObject(&batch, i), itemRepresentedObject(&single, i));
            EXPECT_EQ(itemHasImage(&batch, i), itemHasImage(&single, i));
            EXPECT_EQ(batchModel->item(i)->flags(), singleModel->item(i)->flags());
            EXPECT_EQ(batchModel->itemData(batchModel->index(i, 0)).keys(),
                      singleModel->itemData(singleModel->index(i, 0)).keys());
        }
    }
}

// A popup button made at a control size looks and measures as one given the
// font directly, before it is shown and after, and so does its list, which
// is made only when first needed.
TEST(Toolkit, PopupButtonMadeAtAControlSizeMatchesOneGivenTheFont) {
    for (ControlSize size : {ControlSize::Regular, ControlSize::Small, ControlSize::Mini}) {
        QWidget pane;
        auto* made = makePopupButton(&pane, size);
        auto* plain = new QComboBox(&pane);
        setControlSize(plain, size);
        for (QComboBox* popup : {made, plain}) {
            for (const char* title : {"A4", "Letter", "A much longer paper name"}) addItemWithTitle(popup, title);
            setFrame(popup, {0, 0, 200, 24});
        }
        EXPECT_EQ(made->findChild<QAbstractItemView*>(), nullptr) << "the list waits for its first use";
        EXPECT_EQ(controlSizeOf(made), size);
        EXPECT_EQ(made->font(), plain->font());
        EXPECT_EQ(made->font().pixelSize(), int(fontSizeOf(size)));
        EXPECT_TRUE(made->testAttribute(Qt::WA_SetFont));
        EXPECT_EQ(made->sizeHint(), plain->sizeHint());
        EXPECT_EQ(made->minimumSizeHint(), plain->minimumSizeHint());
        pane.show();
        EXPECT_EQ(made->sizeHint(), plain->sizeHint());
        EXPECT_EQ(made->view()->font(), plain->view()->font());
        EXPECT_EQ(made->view()->window()->font(), plain->view()->window()->font());
        EXPECT_EQ(made->view()->sizeHintForRow(2), plain->view()->sizeHintForRow(2));
        EXPECT_EQ(made->view()->sizeHintForColumn(0), plain->view()->sizeHintForColumn(0));
    }
}

TEST(Toolkit, RadioMatrixCellsMayAllBeOff) {
    RadioMatrix m(3, 1, "radioButton");
    EXPECT_EQ(m.cellTitle(2), "radioButton");
    EXPECT_EQ(m.selectedRow(), -1);
    m.setCellState(0, 0, true);
    m.setCellState(2, 0, true);
    EXPECT_EQ(m.selectedRow(), 2);  // the last cell that is on
    int activated = -1;
    QObject::connect(&m, &RadioMatrix::cellActivated, [&](int row, int) { activated = row; });
    EXPECT_TRUE(m.userClickCell(1));
    EXPECT_EQ(activated, 1);
    EXPECT_FALSE(m.cellState(0));
    EXPECT_FALSE(m.cellState(2));
    setTag(m.cellAt(0), 5);
    EXPECT_TRUE(m.selectCellWithTag(5));
    EXPECT_EQ(m.selectedRow(), 0);
    m.setEnabled(false);
    EXPECT_FALSE(m.userClickCell(2));
}

TEST(Toolkit, SliderSnapsUserMovesToTicksAndStepperStaysInItsBounds) {
    Slider s;
    s.setMinValue(0);
    s.setMaxValue(100);
    s.setNumberOfTickMarks(5);
    s.setAllowsTickMarkValuesOnly(true);
    s.setDoubleValue(33);  // from code: kept
    EXPECT_EQ(s.doubleValue(), 33);
    s.userMoveTo(60);
    EXPECT_EQ(s.doubleValue(), 50);
    s.userMoveTo(500);
    EXPECT_EQ(s.doubleValue(), 100);

    Stepper st;
    st.setMinValue(0);
    st.setMaxValue(1);
    st.setIncrement(0.5);
    st.setValueWraps(false);
    st.setDoubleValue(0.5);
    st.userStepUp();
    st.userStepUp();
    EXPECT_EQ(st.doubleValue(), 1);
    st.setValueWraps(true);
    st.userStepUp();
    EXPECT_EQ(st.doubleValue(), 0);
}

TEST(Toolkit, FramesStayAtTheirDistanceFromTheBottomOfAShownParent) {
    QWidget parent;
    setFrameSize(&parent, 200, 100);
    auto* child = new QWidget(&parent);
    setFrame(child, {10, 5, 50, 20.5});
    EXPECT_EQ(child->geometry(), QRect(10, 75, 50, 21));
    EXPECT_EQ(frameOf(child), (Rect{10, 5, 50, 20.5}));
    parent.show();
    parent.resize(200, 160);
    EXPECT_EQ(child->geometry().top(), 135);
    auto* later = new QWidget;
    setFrame(later, {0, 0, 30, 30});
    addSubview(&parent, later);
    EXPECT_EQ(later->parentWidget(), &parent);
    EXPECT_EQ(later->geometry(), QRect(0, 130, 30, 30));
}

// What the toolkit keeps on a view (frame, control size, target, action)
// belongs to that view alone: a view made where a destroyed one was starts
// with none of it, and views made by the thousand keep theirs while others
// come and go.
TEST(Toolkit, ViewsKeepTheirOwnFramesSizesAndActions) {
    Owner owner;
    QWidget parent;
    setFrameSize(&parent, 400, 300);
    bool reused = false;
    for (int i = 0; i < 50 && !reused; ++i) {
        auto* gone = new QPushButton(&parent);
        setFrame(gone, {1.25, 2, 30, 40});
        setControlSize(gone, ControlSize::Mini);
        setTargetAction(gone, &owner, "okButton:");
        const void* at = gone;
        delete gone;
        auto* made = new QPushButton(&parent);
        reused = static_cast<const void*>(made) == at;
        if (reused) {
            made->setGeometry(5, 10, 20, 30);
            EXPECT_EQ(frameOf(made), (Rect{5, 260, 20, 30}));
            EXPECT_EQ(controlSizeOf(made), ControlSize::Regular);
            EXPECT_EQ(targetOf(made), nullptr);
            EXPECT_EQ(actionOf(made), "");
            EXPECT_FALSE(sendAction(made));
        }
        delete made;
    }
    EXPECT_TRUE(reused) << "no view was made at the address of a destroyed one";

    std::vector<QWidget*> kept;
    for (int i = 0; i < 3000; ++i) {
        auto* w = new QWidget(&parent);
        setFrame(w, {double(i % 300), 0.5, 10, 10});
        setTargetAction(w, &owner, "okButton:");
        if (i % 2) {
            delete w;
        } else {
            kept.push_back(w);
        }
    }
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(frameOf(kept[i]), (Rect{double(2 * i % 300), 0.5, 10, 10}));
        EXPECT_EQ(targetOf(kept[i]), &owner);
    }

    // A control given its action only as a string property, as interface
    // files and a host's own controls give it, is known by that action.
    QPushButton host;
    host.setProperty("action", "copiesChanged:");
    EXPECT_EQ(actionOf(&host), "copiesChanged:");
}

TEST(Toolkit, SendActionNeedsATargetThatKnowsTheAction) {
    Owner owner;
    QPushButton b;
    EXPECT_FALSE(sendAction(&b));
    setTargetAction(&b, &owner, "unknown:");
    EXPECT_FALSE(sendAction(&b));
    setTargetAction(&b, &owner, "okButton:");
    EXPECT_EQ(actionOf(&b), "okButton:");
    EXPECT_TRUE(sendAction(&b));
    // Replacing the action does not connect the click twice.
    setTargetAction(&b, &owner, "okButton:");
    owner.performed.clear();
    b.click();
    EXPECT_EQ(owner.performed.size(), 1u);
}

namespace {

// Whether a shared object from Qt's image-format plug-in folder is loaded.
bool imageFormatPlugInLoaded() {
    return dl_iterate_phdr(
               [](dl_phdr_info* info, size_t, void*) {
                   return info->dlpi_name && std::strstr(info->dlpi_name, "/plugins/imageformats/") ? 1 : 0;
               },
               nullptr) != 0;
}

}  // namespace

// Qt's own reader reads the bundles' PNG files; with format detection on, Qt
// would load every image-format plug-in first. (A calendar elsewhere in this
// program loads them for its icons, so the check counts only when they were
// not there before.)
TEST(Toolkit, PngResourcesAreReadWithoutImageFormatPlugIns) {
    ppdetest::TempDir dir;
    const bool loadedBefore = imageFormatPlugInLoaded();
    QImage icon = pngImageAtPath(PPDE_TEST_DATA "/controls/Controls.plugin/Contents/Resources/group_icon.png");
    EXPECT_FALSE(icon.isNull());
    EXPECT_TRUE(pngImageAtPath(dir.write("text.png", "not a picture")).isNull());
    EXPECT_TRUE(pngImageAtPath(dir.path() + "/missing.png").isNull());
    if (!loadedBefore) {
        EXPECT_FALSE(imageFormatPlugInLoaded()) << "an image-format plug-in was loaded";
    }
}
