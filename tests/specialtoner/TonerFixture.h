#pragma once
// The special-toner pane of the sample product, loaded by the panel's pane
// plug-in manager from the bundle's plug-in folder as in a print dialog, and
// driven through its widgets as a person would: dialogs open in modal runs of
// the scripted presenter, whose queued actions act inside them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Localized.h"
#include "foundation/Prefix.h"
#include "panel/PanelFixture.h"
#include "panes/PanePlugInMgr.h"
#include "panes/controls/PPSPUI.h"
#include "toolkit/Button.h"
#include "toolkit/PopupButton.h"
#include "toolkit/TableView.h"
#include "toolkit/TextFieldDelegate.h"
#include "toolkit/UiLoader.h"

namespace ppdetest {

class TonerFixture : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(show());
        mgr().loadPlugIns();
        pane_ = mgr().panelViewOfBundleName("SpecialTonerPanePlugIn");
        ASSERT_NE(pane_, nullptr) << "the special-toner pane did not load";
        mgr().paneControllerOfBundleName("SpecialTonerPanePlugIn")->willShow();
        // The pane's options are enabled while special toner is used.
        ASSERT_TRUE(takes("UseSpToner", "True"));
    }

    ppde::PanePlugInMgr& mgr() { return panel_->panePlugInMgr(); }
    QWidget* pane() { return pane_; }
    template <class T = QWidget>
    T* part(const std::string& name) { return ppde::toolkit::outlet<T>(pane_, name); }
    std::string value(const std::string& key) { return mgr().getStringValueFromKey(key).value_or("<none>"); }

    ppde::PPSPUI* control(const std::string& keyword) {
        for (auto* c : pane_->findChildren<ppde::PPSPUI*>())
            if (c->mainKeyword() == keyword) return c;
        return nullptr;
    }

    // Presses the button beside the keyword's field; `inDialog` acts in the dialog it opens.
    void press(const std::string& keyword, std::function<void(QWidget*)> inDialog) {
        ppde::PPSPUI* c = control(keyword);
        ASSERT_TRUE(c && c->button()) << keyword << " has no button";
        presenter_->onModal(std::move(inDialog));
        ASSERT_TRUE(ppde::toolkit::userClick(c->button())) << keyword;
    }

    // In the editor: Select opens the library dialog on top, where `inLibrary` acts.
    void chooseSpot(QWidget* editor, std::function<void(QWidget*)> inLibrary) {
        presenter_->onModal(std::move(inLibrary));
        ASSERT_TRUE(click(editor, "selectButton"));
    }

public:
    // Inside a dialog.
    static bool click(QWidget* dialog, const std::string& name) {
        return ppde::toolkit::userClick(ppde::toolkit::outlet<QAbstractButton>(dialog, name));
    }
    static QTableWidget* tableOf(QWidget* dialog) {
        auto* t = ppde::toolkit::outlet<QTableWidget>(dialog, "_tableView");
        return t ? t : ppde::toolkit::outlet<QTableWidget>(dialog, "tableReplace");
    }
    static bool selectRow(QWidget* dialog, int row) { return ppde::toolkit::userSelectRow(tableOf(dialog), row); }
    // The texts of one column, by its header position.
    static std::vector<std::string> column(QWidget* dialog, int c) {
        std::vector<std::string> texts;
        QTableWidget* t = tableOf(dialog);
        for (int r = 0; t && r < t->rowCount(); ++r) texts.push_back(t->item(r, c) ? t->item(r, c)->text().toStdString() : "");
        return texts;
    }
    static void type(QWidget* dialog, const std::string& text) {
        auto* field = ppde::toolkit::outlet<QLineEdit>(dialog, "spotColorText");
        ASSERT_NE(field, nullptr);
        ppde::toolkit::userFocus(field);
        ppde::toolkit::userClear(field);
        ppde::toolkit::userType(field, text);
    }
    static bool enabled(QWidget* dialog, const std::string& name) {
        auto* b = ppde::toolkit::outlet<QAbstractButton>(dialog, name);
        return b && b->isEnabled();
    }

protected:
    // The plug-in's text of the key in the language the test runs in.
    static std::string text(const std::string& key) {
        static const ppde::foundation::Bundle plugIn(PPDE_BUNDLE_DIR "/Contents/PlugIns/SpecialTonerPanePlugIn.bundle");
        return ppde::foundation::localized(plugIn, key);
    }

    std::vector<std::string> alertTitles() const {
        std::vector<std::string> titles;
        for (const auto& a : presenter_->alerts()) titles.push_back(a.messageText);
        return titles;
    }

    QWidget* pane_ = nullptr;
};

}  // namespace ppdetest
