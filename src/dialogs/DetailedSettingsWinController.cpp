#include "dialogs/DetailedSettingsWinController.h"

#include <algorithm>
#include <exception>
#include <limits>

#include <QAbstractButton>
#include <QEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeView>
#include <utility>

#include "dialogs/AboutPanelController.h"
#include "dialogs/ExceptionAlert.h"
#include "foundation/LocalizedString.h"
#include "foundation/Preferences.h"
#include "panes/DataSource.h"
#include "panes/TabViewItem.h"
#include "panes/controls/NoEmptyTextField.h"
#include "toolkit/ActionTarget.h"
#include "toolkit/Presenter.h"
#include "toolkit/TextFieldDelegate.h"
#include "toolkit/UiLoader.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

constexpr int kTreeOffset = 200;      // the tree's room at the left of the window
constexpr int kFakeTabColumn = 187;   // pane contents beside the fake tab buttons
constexpr int kPageMargin = 40;       // a tab page's frame and tab bar around a pane

// The controller sharedInstance answers. A panel's own is destroyed with the
// panel; one made without a panel lives until the process ends and is not
// destroyed at exit: its widgets cannot outlive the application object,
// which is gone by then.
DetailedSettingsWinController*& sharedSlot() {
    static DetailedSettingsWinController* controller = nullptr;
    return controller;
}

std::string text(const std::string& key) { return BSLocalizedString(key).value_or(key); }

bool isFakeTabButton(const QWidget* w) {
    if (!qobject_cast<const QAbstractButton*>(w)) return false;
    std::string action = toolkit::actionOf(w);
    if (!action.empty() && action.back() == ':') action.pop_back();
    return action == "clickedFakeTabButton";
}

// The view-style tag of a pop-up item: its data, else its position from 1.
int tagOfItem(const QComboBox* popup, int index) {
    QVariant tag = popup->itemData(index);
    return tag.isValid() ? tag.toInt() : index + 1;
}

std::vector<QWidget*> directChildWidgets(QWidget* parent) {
    std::vector<QWidget*> out;
    for (QObject* o : parent->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) out.push_back(w);
    return out;
}

// Closing the window from its title bar cancels, as the Cancel button does.
class CloseCancels : public QObject {
public:
    CloseCancels(QObject* parent, DetailedSettingsWinController* controller) : QObject(parent), controller_(controller) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close && toolkit::presenter().isRunningModal()) controller_->cancelButton(watched);
        return QObject::eventFilter(watched, event);
    }

private:
    DetailedSettingsWinController* controller_;
};

}  // namespace

DetailedSettingsWinController& DetailedSettingsWinController::sharedInstance() {
    auto& slot = sharedSlot();
    if (!slot) slot = new DetailedSettingsWinController(defaultDetailedSettingsPanes());
    return *slot;
}

void DetailedSettingsWinController::setCurrent(DetailedSettingsWinController* controller) { sharedSlot() = controller; }

DetailedSettingsWinController::DetailedSettingsWinController(std::shared_ptr<DetailedSettingsPanes> panes,
                                                             std::shared_ptr<foundation::Bundle> bundle)
    : TDWindowController("DetailedSettings", std::move(bundle)), panes_(std::move(panes)) {}

DetailedSettingsWinController::~DetailedSettingsWinController() {
    if (sharedSlot() == this) sharedSlot() = nullptr;
    // The pane views belong to their plug-ins; take them out before the window goes.
    if (_tabView && QCoreApplication::instance())
        while (_tabView->count() > 0) {
            QWidget* page = _tabView->widget(0);
            _tabView->removeTab(0);
            if (page) page->setParent(nullptr);
        }
}

int DetailedSettingsWinController::treeColumnWidthForLanguage(const std::string& language) {
    auto has = [&](const char* code) { return language.find(code) != std::string::npos; };
    if (has("es")) return 460;
    if (has("de")) return 230;
    if (has("it")) return 365;
    if (has("fr")) return 415;
    return 185;
}

void DetailedSettingsWinController::takeOutlets(QWidget* window) {
    _cancelButton = toolkit::outlet<QAbstractButton>(window, "_cancelButton");
    _okButton = toolkit::outlet<QAbstractButton>(window, "_okButton");
    _revertToDefaultButton = toolkit::outlet<QAbstractButton>(window, "_revertToDefaultButton");
    _versionInfoButton = toolkit::outlet<QAbstractButton>(window, "_versionInfoButton");
    _tabView = toolkit::outlet<QTabWidget>(window, "_tabView");
    _outlineview = toolkit::outlet<QTreeView>(window, "_outlineview");
    _viewStyle = toolkit::outlet<QComboBox>(window, "_viewStyle");
}

void DetailedSettingsWinController::setTitles() {
    window()->setWindowTitle(QString::fromStdString(text("Detailed Settings")));
    auto title = [](QAbstractButton* b, const char* key) {
        if (b) b->setText(QString::fromStdString(text(key)));
    };
    title(_cancelButton, "Cancel");
    title(_okButton, "Setting");
    title(_revertToDefaultButton, "Revert to Default Settings");
    title(_versionInfoButton, "version info...");
    if (auto* label = toolkit::outlet<QLabel>(window(), "viewStyleLabel"))
        label->setText(QString::fromStdString(text(label->text().toStdString())));
}

void DetailedSettingsWinController::addPaneTabs() {
    if (!_tabView) return;
    while (_tabView->count() > 0) _tabView->removeTab(0);
    const foundation::Dictionary tree = panes_->panesTreeDictionary();
    for (const foundation::Value& item : tree["items"].arrayOr()) {
        const std::string bundleName = item.dictionaryOr().stringFor("bundleName");
        if (bundleName.empty()) continue;
        QWidget* view = panes_->panelViewOfBundleName(bundleName);
        if (!view) view = new QWidget;  // a pane without view still gets its tab
        view->setProperty("identifier", QString::fromStdString(bundleName));
        // Taken before the tab widget lays the view out at its own size.
        largestPane_ = largestPane_.expandedTo(view->size());
        // A pane that gives no name (its plug-in has none, or nothing to show yet)
        // is titled by its bundle's name, as the favorites' tree names it.
        std::string title = panes_->panelNameOfBundleName(bundleName);
        if (title.empty()) title = text(bundleName);
        _tabView->addTab(view, QString::fromStdString(title));
    }
}

void DetailedSettingsWinController::fitToPanes() {
    QWidget* w = window();
    if (!_tabView || !w) return;
    // The widest and tallest pane with the tab bar and frame, in either style:
    // the tree style shows a pane at x = 0 beside the tree; the tab style at
    // x = 187, in a tab view widened by the tree's room.
    const int room = std::max(kPageMargin, kFakeTabColumn + kPageMargin - kTreeOffset);
    const int dx = std::max(0, largestPane_.width() + room - _tabView->width());
    const int dy = std::max(0, largestPane_.height() + kPageMargin - _tabView->height());
    if (dx == 0 && dy == 0) return;
    _tabView->resize(_tabView->width() + dx, _tabView->height() + dy);
    if (_outlineview) _outlineview->resize(_outlineview->width(), _outlineview->height() + dy);
    for (QAbstractButton* b : {_okButton.data(), _cancelButton.data()})
        if (b) b->move(b->x() + dx, b->y() + dy);
    for (QAbstractButton* b : {_revertToDefaultButton.data(), _versionInfoButton.data()})
        if (b) b->move(b->x(), b->y() + dy);
    if (QWidget* content = _tabView->parentWidget(); content && content != w)
        content->resize(content->width() + dx, content->height() + dy);
    const QSize size(w->width() + dx, w->height() + dy);
    w->setMinimumSize(size);
    w->resize(size);
}

void DetailedSettingsWinController::showTree() {
    if (!_outlineview) return;
    _outlineview->show();
    const auto& languages = foundation::Preferences::preferredLanguages();
    int width = treeColumnWidthForLanguage(languages.empty() ? std::string() : languages.front());
    _outlineview->header()->setStretchLastSection(false);
    _outlineview->setColumnWidth(0, width);
    if (dataSource_) dataSource_->reloadData();
    _outlineview->update();
}

void DetailedSettingsWinController::windowDidLoad() {
    QWidget* w = window();
    try {
        takeOutlets(w);
        w->installEventFilter(new CloseCancels(w, this));
        setTitles();
        if (_outlineview) {
            dataSource_ = new DataSource(_outlineview);
            dataSource_->attach(_outlineview);
        }
        if (_viewStyle) {
            for (int i = 0; i < _viewStyle->count(); ++i) {
                if (!_viewStyle->itemData(i).isValid()) _viewStyle->setItemData(i, i + 1);
                _viewStyle->setItemText(i, QString::fromStdString(text(_viewStyle->itemText(i).toStdString())));
            }
        }
        panes_->loadPlugIns();
        addPaneTabs();
        fitToPanes();
        const bool tree = panes_->getTabTreeView();
        if (tree) showTree();
        if (_viewStyle) _viewStyle->setCurrentIndex(tree && _viewStyle->count() > 1 ? 1 : 0);
        setupViewStylePopupButton(_viewStyle);
        installFieldEditors(w);
    } catch (const std::exception& e) {
        // Shown to the user and not passed on: the window stays as far as it got.
        ExceptionAlert(e);
    }
}

// Shows or hides the fake tab buttons of a pane and moves its other views so
// that the leftmost one stands at `x`. A pane laid out as one content view
// (the layout the offsets were made for) has that view moved to `x`; a pane
// with several views side by side keeps their distances instead of having
// them piled on one another.
void DetailedSettingsWinController::movePaneContents(QWidget* page, int x, bool tree) {
    std::vector<QWidget*> contents;
    int left = std::numeric_limits<int>::max();
    for (QWidget* sub : directChildWidgets(page)) {
        if (isFakeTabButton(sub)) {
            sub->setVisible(!tree);
            continue;
        }
        contents.push_back(sub);
        left = std::min(left, sub->x());
    }
    for (QWidget* sub : contents) sub->move(x + sub->x() - left, sub->y());
}

void DetailedSettingsWinController::arrange(int style) {
    QWidget* w = window();
    if (!w) return;
    const bool tree = style == kTreeStyle;
    if (_outlineview) _outlineview->setVisible(tree);
    QWidget* content = _tabView ? _tabView->parentWidget() : w;
    for (QWidget* child : directChildWidgets(content)) {
        auto* tabs = qobject_cast<QTabWidget*>(child);
        if (!tabs) continue;
        // Moved by the tree's room; the tab style also takes that room for the
        // tab view, so that the pane beside the fake tab column fits the window.
        QRect g = tabs->geometry();
        if (!tree && g.x() > kTreeOffset) g.adjust(-kTreeOffset, 0, 0, 0);
        if (tree && g.x() < kTreeOffset) g.adjust(kTreeOffset, 0, 0, 0);
        tabs->setGeometry(g);
        if (tree)
            TabViewItem::setTabless(tabs);
        else
            TabViewItem::setTabbed(tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget* page = tabs->widget(i);
            if (!page) continue;
            movePaneContents(page, tree ? 0 : kFakeTabColumn, tree);
        }
    }
    w->update();
    if (dataSource_) dataSource_->reloadData();
}

void DetailedSettingsWinController::setupViewStylePopupButton(QObject* sender) {
    auto* viewStyle = qobject_cast<QComboBox*>(sender);
    int style = kTabStyle;
    if (viewStyle && viewStyle->currentIndex() >= 0) style = tagOfItem(viewStyle, viewStyle->currentIndex());
    arrange(style);
}

toolkit::TextFieldDelegate* DetailedSettingsWinController::windowWillReturnFieldEditor(QWidget*, QObject* object) {
    auto* field = qobject_cast<NoEmptyTextField*>(object);
    return field ? field->fieldEditor() : nullptr;
}

void DetailedSettingsWinController::installFieldEditors(QWidget* window) {
    for (auto* field : window->findChildren<NoEmptyTextField*>())
        if (auto* editor = dynamic_cast<NoEmptyFieldEditor*>(windowWillReturnFieldEditor(window, field)))
            editor->attach(field);
}

bool DetailedSettingsWinController::endEditing(QWidget* window) {
    auto* field = qobject_cast<QLineEdit*>(window->focusWidget());
    if (!field) return true;
    return toolkit::endEditing(field);
}

int DetailedSettingsWinController::showAsModalDialog(foundation::Dictionary& printOption) {
    _prevSelectedProfileName.clear();
    QWidget* w = window();
    if (!w) return 0;
    for (;;) {
        const int code = toolkit::presenter().runModal(w);
        if (code != toolkit::ModalResponseOK) {
            w->hide();
            return code;
        }
        if (!endEditing(w)) continue;  // the field tells the user why it keeps the focus
        // The caller's dictionary is replaced only once the values are
        // accepted, so that cancelling after a refused confirmation still
        // leaves it as it was.
        // The panes' values are laid over the options: entries no pane
        // holds (collation, copies, the main pane's own) stay as they were.
        foundation::Dictionary candidate = printOption;
        if (auto gathered = panes_->gatherPrintOptionValues(false))
            for (auto& [key, value] : *gathered) candidate.set(key, std::move(value));
        if (panes_->isPrintOptionConsistencyCheck(candidate)) {
            printOption = std::move(candidate);
            w->hide();
            return 1;
        }
    }
}

void DetailedSettingsWinController::reformatPrintOption(foundation::Dictionary& printOption) {
    panes_->updateEnabledStates(true);
    auto gathered = panes_->gatherPrintOptionValues(true);
    if (!gathered || gathered->empty()) return;
    for (const auto& [key, value] : std::as_const(printOption)) gathered->set(key, value);
    printOption = std::move(*gathered);
}

void DetailedSettingsWinController::okButton(QObject*) { toolkit::presenter().stopModal(toolkit::ModalResponseOK); }

void DetailedSettingsWinController::cancelButton(QObject*) { toolkit::presenter().stopModal(toolkit::ModalResponseCancel); }

void DetailedSettingsWinController::clickedRevertToDefault(QObject*) {
    foundation::Dictionary defaults = panes_->defaultSettings();
    panes_->restorePrintOptionValues(defaults);
}

void DetailedSettingsWinController::clickedVersionInfo(QObject*) { AboutPanelController::runModalPanel(bundle()); }

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
