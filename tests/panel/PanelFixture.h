#pragma once
// A panel of the sample product in a host of our own: the print dialog host
// on the product's PPD and a host window with the copies field and the
// collate and two-sided check boxes a panel drives; alerts are answered by a
// scripted presenter and favorites live in a temporary configuration folder.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "foundation/Bundle.h"
#include "foundation/Prefix.h"
#include "host/PDEPlugIn.h"
#include "host/PrintDialogHost.h"
#include "panel/DtpuPDEByCocoa.h"
#include "panel/DtpuPDEPlugIn.h"
#include "panes/PPSPMgr.h"
#include "panes/PanePlugInMgr.h"
#include "panes/controls/PPSPUI.h"
#include "support/TempDir.h"
#include "toolkit/ActionTarget.h"
#include "toolkit/ScriptedPresenter.h"

namespace ppdetest {

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;

// The host's own controls, acting on the host's print settings as ppde-print's do.
class HostWindow : public QWidget, public ppde::toolkit::ActionTarget {
public:
    explicit HostWindow(ppde::PrintSettings* settings) : settings_(settings) {
        auto* layout = new QVBoxLayout(this);
        copies = new QLineEdit("1");
        collate = new QCheckBox("Collated");
        twoSided = new QCheckBox("Two-Sided");
        for (QWidget* w : {static_cast<QWidget*>(copies), static_cast<QWidget*>(collate), static_cast<QWidget*>(twoSided)})
            layout->addWidget(w);
        ppde::toolkit::setTargetAction(copies, this, "copiesChanged:");
        ppde::toolkit::setTargetAction(collate, this, "collatedSelected:");
        ppde::toolkit::setTargetAction(twoSided, this, "twoSidedSelected:");
    }
    bool respondsToAction(const std::string& a) const override {
        return a == "copiesChanged:" || a == "collatedSelected:" || a == "twoSidedSelected:";
    }
    bool performAction(const std::string& a, QObject*) override {
        if (a == "copiesChanged:") settings_->setCopies(copies->text().toInt());
        else if (a == "collatedSelected:") settings_->setCollate(collate->isChecked());
        else if (a == "twoSidedSelected:") settings_->setDuplex(twoSided->isChecked() ? ppde::kPMDuplexNoTumble : ppde::kPMDuplexNone);
        else return false;
        return true;
    }
    QLineEdit* copies;
    QCheckBox* collate;
    QCheckBox* twoSided;

private:
    ppde::PrintSettings* settings_;
};

class PanelFixture : public ::testing::Test {
protected:
    static std::string ppdPath() { return PPDE_BUNDLE_DIR "/Contents/Resources/ProductionPress.ppd"; }
    // The plug-in bundle the panel is made from; fixtures may give a changed copy.
    virtual std::string bundleDir() { return PPDE_BUNDLE_DIR; }

    void SetUp() override {
        presenter_ = std::make_shared<ppde::toolkit::ScriptedPresenter>();
        scoped_ = std::make_unique<ppde::toolkit::ScopedPresenter>(presenter_);
        bundle_ = std::make_shared<ppde::foundation::Bundle>(bundleDir());
        ASSERT_TRUE(bundle_->hasInfo()) << bundle_->infoError();
        host_ = std::make_shared<ppde::PrintDialogHost>();
        auto selected = host_->selectPrinter(ppde::Printer::ppdFile(ppdPath(), "socket://v1.press+01:9100"));
        ASSERT_TRUE(selected) << selected.error();
        window_ = std::make_unique<HostWindow>(host_->printSettings());
        host_->setHostWindow(window_.get());
        panel_ = makePanel(host_);
        ASSERT_TRUE(panel_);
    }
    void TearDown() override {
        panel_.reset();
        window_.reset();
    }

    std::shared_ptr<ppde::DtpuPDEByCocoa> makePanel(std::shared_ptr<ppde::PDEPlugInCallback> host) {
        ppde::DtpuPDEPlugIn plugIn;
        plugIn.initWithBundle(bundle_);
        auto panels = plugIn.PDEPanelsForType(ppde::kPrinterModulePDEType, std::move(host));
        if (panels.size() != 1) return nullptr;
        return std::dynamic_pointer_cast<ppde::DtpuPDEByCocoa>(panels.front());
    }

    // The panel as the dialog shows it: restored from the settings, then shown.
    void show() {
        ASSERT_TRUE(panel_->restoreValuesAndReturnError());
        ASSERT_NE(panel_->panelView(), nullptr);
        panel_->willShow();
    }

    // Sets the option as a user would; true when it took the value.
    bool takes(const std::string& key, const std::string& value) {
        auto set = panel_->setOptionAsUser(key, value);
        EXPECT_TRUE(set) << key << "=" << value << ": " << (set ? "" : set.error());
        return set && *set;
    }

    std::string entry(const std::string& key) const {
        ppde::foundation::Value v;
        if (host_->printSettings()->getValue(key, v) != ppde::kPMNoError) return "<none>";
        return v.description();
    }
    static std::string custom(const std::string& key) { return "jp.co.halvern.print.PrintSettingsTicket." + key; }

    TempDir config_;
    ScopedEnv xdg_{"XDG_CONFIG_HOME", config_.path()};
    std::shared_ptr<ppde::toolkit::ScriptedPresenter> presenter_;
    std::unique_ptr<ppde::toolkit::ScopedPresenter> scoped_;
    std::shared_ptr<ppde::foundation::Bundle> bundle_;
    std::shared_ptr<ppde::PrintDialogHost> host_;
    std::unique_ptr<HostWindow> window_;
    std::shared_ptr<ppde::DtpuPDEByCocoa> panel_;
};

}  // namespace ppdetest
