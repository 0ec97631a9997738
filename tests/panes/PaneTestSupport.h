#pragma once
// Builds real option controls from a UI description written as JSON into one
// store, registers them as the manager registers a pane (all controls first,
// then every keyword announced once), and records what is posted.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QWidget>
#include <gtest/gtest.h>

#include "foundation/Json.h"
#include "foundation/Prefix.h"
#include "foundation/PropertyList.h"
#include "support/TempDir.h"
#include "foundation/NotificationCenter.h"
#include "panes/PPSPMgr.h"
#include "panes/controls/ControlDescription.h"
#include "panes/controls/NotifyUnit.h"
#include "panes/controls/PPSPTextField.h"
#include "panes/controls/PPSPUI.h"
#include "toolkit/Button.h"
#include "toolkit/PopupButton.h"
#include "toolkit/Presenter.h"
#include "toolkit/ScriptedPresenter.h"
#include "toolkit/UserInput.h"

namespace panetest {

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;

inline ppde::foundation::Dictionary parseDescription(const std::string& json) {
    auto v = ppde::foundation::fromJsonText(json);
    EXPECT_TRUE(v.ok()) << (v.ok() ? "" : v.error());
    return v.ok() ? v->dictionaryOr() : ppde::foundation::Dictionary();
}

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        presenter_ = std::make_shared<ppde::toolkit::ScriptedPresenter>();
        scopedPresenter_ = std::make_unique<ppde::toolkit::ScopedPresenter>(presenter_);
        ppde::foundation::NotificationCenter::defaultCenter().setPostHook(
            [this](const ppde::foundation::Notification& n) { posted.push_back(n.name); });
        root_ = std::make_unique<QWidget>();
        root_->resize(600, 900);
    }
    void TearDown() override { ppde::foundation::NotificationCenter::defaultCenter().setPostHook({}); }

    // Builds every control the description does not list as another's child,
    // under its name. The description becomes the "UI" plist of a bundle of
    // its own (children are built from their bundle's description), with the
    // given "UI" string table, which also localises the store's messages.
    void build(const std::string& json, const std::string& uiStrings = "") {
        const ppde::foundation::Dictionary description = parseDescription(json);
        bundleDir_ = std::make_unique<ppdetest::TempDir>();
        bundleDir_->write("Test.bundle/Contents/Info.plist",
                          ppde::foundation::PropertyList::writeXml(ppde::foundation::Value(ppde::foundation::Dictionary{
                              {"CFBundleName", ppde::foundation::Value("Test")},
                              {"CFBundleDevelopmentRegion", ppde::foundation::Value("en")}})));
        bundleDir_->write("Test.bundle/Contents/Resources/UI.plist",
                          ppde::foundation::PropertyList::writeXml(ppde::foundation::Value(description)));
        if (!uiStrings.empty()) {
            auto table = ppde::foundation::readFileBytes(uiStrings);
            ASSERT_TRUE(table.ok());
            bundleDir_->write("Test.bundle/Contents/Resources/en.lproj/UI.strings", *table);
        }
        auto bundle = std::make_shared<ppde::foundation::Bundle>(bundleDir_->path() + "/Test.bundle");
        store.setPdeResourcePath(bundle->path());
        std::set<std::string> children;
        for (const auto& [name, d] : description)
            for (const auto& child : ppde::ControlDescription(d.dictionaryOr()).childNames()) children.insert(child);
        std::vector<ppde::PPSPUI*> built;
        for (const auto& [name, d] : description) {
            if (children.count(name)) continue;
            auto* ui = new ppde::PPSPUI(root_.get());
            ui->setGeometry(0, 0, 560, 72);
            ui->setControlDictionary(d.dictionaryOr(), bundle);
            ui->updateControl();
            controls[name] = ui;
            built.push_back(ui);
        }
        for (auto* ui : built) store.addControl(ui);
        for (auto* ui : built) announce(ui);
        posted.clear();
    }

    void announce(ppde::PPSPUI* ui) {
        if (!ui->mainKeyword().empty()) ppde::NotifyUnit::postNotificationName(ui->mainKeyword());
        for (auto* child : ui->childControls()) announce(child);
    }

    ppde::PPSPUI* ui(const std::string& name) { return controls.at(name); }
    std::string value(const std::string& keyword) { return store.getStringValue(keyword).value_or("<none>"); }

    // What a user does, through the one input path.
    void choose(const std::string& name, const std::string& choice) { set(name, choice); }
    void type(const std::string& name, const std::string& text) { set(name, text); }
    // Clicks the check box once: it turns to its other state.
    void click(const std::string& name) {
        const auto choices = ui(name)->description().choices();
        ASSERT_GE(choices.size(), 2u) << name;
        set(name, ui(name)->checkBoxState() == 1 ? choices[1].choice : choices[0].choice);
    }
    void set(const std::string& name, const std::string& value) {
        auto done = ppde::toolkit::UserInput::set(ui(name), value);
        ASSERT_TRUE(done) << name << " " << value << ": " << done.error();
    }

    std::vector<std::string> alertTexts() const {
        std::vector<std::string> texts;
        for (const auto& a : presenter_->alerts()) texts.push_back(a.messageText);
        return texts;
    }

    std::shared_ptr<ppde::toolkit::ScriptedPresenter> presenter_;
    std::unique_ptr<ppde::toolkit::ScopedPresenter> scopedPresenter_;
    std::unique_ptr<ppdetest::TempDir> bundleDir_;
    std::unique_ptr<QWidget> root_;
    ppde::PPSPMgr store;
    std::map<std::string, ppde::PPSPUI*> controls;
    std::vector<std::string> posted;
};

}  // namespace panetest
