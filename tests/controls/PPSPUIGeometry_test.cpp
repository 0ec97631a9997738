#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "panes/controls/PPSPTextField.h"
#include "panes/controls/PPSPUI.h"
#include "toolkit/Rect.h"

using namespace ppde;
using foundation::Dictionary;
using toolkit::Rect;

namespace {

// A control built in a view of the given size with no bundle (texts shown as written).
std::unique_ptr<PPSPUI> build(const Dictionary& d, double w = 400, double h = 72) {
    auto ui = std::make_unique<PPSPUI>();
    toolkit::setFrame(ui.get(), {0, 0, w, h});
    ui->setControlDictionary(d, nullptr);
    ui->updateControl();
    return ui;
}

}  // namespace

TEST(PPSPUIGeometry, TextFieldWithButtonSitsUnderItsTitle) {
    auto ui = build({{"mainKeyword", "JobName"}, {"control_type", "TextField_text"}, {"text", "Name"},
                     {"isEnabledButton", true}, {"button_text", "Browse"}});
    ASSERT_TRUE(ui->text && ui->button && ui->titleText);
    EXPECT_EQ(toolkit::frameOf(ui->titleText), (Rect{24, 48, 376, 20}));
    EXPECT_EQ(toolkit::frameOf(ui->text), (Rect{24, 24, 257, 24}));
    EXPECT_EQ(toolkit::frameOf(ui->button), (Rect{285, 24, 110, 24}));
}
