/*
 * Checks free functions that work on plain Qt widgets: reading represented objects, switching a
 * group of controls on and off, titling a label, and giving a table column a cell delegate. Each
 * test makes its own widgets on the stack, calls the helper directly and reads the result back
 * through toolkit accessors or Qt itself. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include "panes/controls/ControlHelpers.h"
#include "toolkit/Label.h"
#include "toolkit/PopupButton.h"
#include "toolkit/RepresentedObject.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using namespace ppde;

TEST(ControlHelpers, RepresentedObjects) {
    QComboBox popup;
    EXPECT_TRUE(representedObjectOfSelectedItem(&popup).isNull());
    toolkit::addItemWithTitle(&popup, "A4");
    toolkit::setItemRepresentedObject(&popup, 0, foundation::Dictionary{{"optionKeyword", "A4"}});
    EXPECT_EQ(representedObjectOfSelectedItem(&popup).dictionaryOr().stringFor("optionKeyword"), "A4");

    QPushButton button;
    EXPECT_TRUE(representedObjectForKey(&button, "optionKeywords").isNull());
    // A represented object that is not a dictionary reads as null for the key, just like a button
    // without one.
    toolkit::setRepresentedObject(&button, "not a dictionary");
    EXPECT_TRUE(representedObjectForKey(&button, "optionKeywords").isNull());
    toolkit::setRepresentedObject(&button, foundation::Dictionary{{"optionKeywords", foundation::Array{"False", "True"}}});
    EXPECT_EQ(representedObjectForKey(&button, "optionKeywords").arrayOr().size(), 2u);
}

TEST(ControlHelpers, EnablingLabelsColoursThemAndOtherControlsAreSwitched) {
    QLabel label;
    QLineEdit readOnly;
    readOnly.setReadOnly(true);
    QLineEdit editable;
    QPushButton button;
    // The list may contain null. Labels and read-only fields turn grey, while editable fields and
    // buttons are really disabled.
    setEnabledConrtols({&label, &readOnly, &editable, &button, nullptr}, false);
    EXPECT_EQ(toolkit::textColorOf(&label), toolkit::disabledControlTextColor());
    EXPECT_EQ(toolkit::textColorOf(&readOnly), toolkit::disabledControlTextColor());
    EXPECT_FALSE(editable.isEnabled());
    EXPECT_FALSE(button.isEnabled());
    setEnabledConrtols({&label, &editable}, true);
    EXPECT_EQ(toolkit::textColorOf(&label), toolkit::controlTextColor());
    EXPECT_TRUE(editable.isEnabled());
    // The colon comes from the helper, not from the caller.
    setTitleString(&label, "Name");
    EXPECT_EQ(label.text().toStdString(), "Name:");
}

TEST(ControlHelpers, BrowserCellForAColumnByIdentifier) {
    QStandardItemModel model(1, 2);
    model.setHorizontalHeaderItem(0, new QStandardItem("Name"));
    // Column 1 carries its identifier under UserRole; column 0 has just header text, and "Name"
    // still finds it.
    model.setHeaderData(1, Qt::Horizontal, "comment", Qt::UserRole);
    QTableView table;
    table.setModel(&model);
    auto* cell = setBrowserCellToColumn(&table, "comment");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(table.itemDelegateForColumn(1), static_cast<QAbstractItemDelegate*>(cell));
    EXPECT_NE(setBrowserCellToColumn(&table, "Name"), nullptr);
    EXPECT_EQ(setBrowserCellToColumn(&table, "missing"), nullptr);
    EXPECT_TRUE(table.wordWrap());
}
