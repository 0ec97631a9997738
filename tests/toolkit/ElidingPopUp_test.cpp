// A pop-up of names from outside: as wide as its names up to its characters,
// a longer chosen name cut short in the middle, whole in the tip and the list.
#include <gtest/gtest.h>

#include <QComboBox>

#include "toolkit/ElidingPopUp.h"

using ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit::ElidingPopUp;

TEST(ElidingPopUp, ShortNamesMeasureAsInAPlainPopUpLongOnesAreCutShort) {
    const QString shortName = "Press PS";
    const QString longName = "HALVERN " + QString("Press").repeated(45);

    {
        ElidingPopUp popup(40);
        QComboBox plain;
        popup.addItem(shortName);
        plain.addItem(shortName);
        EXPECT_EQ(popup.sizeHint(), plain.sizeHint());
        EXPECT_EQ(popup.minimumSizeHint(), plain.minimumSizeHint());
    }

    // A pop-up measures its items when it is first asked to.
    ElidingPopUp popup(40);
    QComboBox plain;
    popup.addItems({shortName, longName});
    plain.addItems({shortName, longName});
    EXPECT_LT(popup.sizeHint().width(), plain.sizeHint().width());
    EXPECT_LT(popup.minimumSizeHint().width(), plain.minimumSizeHint().width());
    EXPECT_EQ(popup.sizeHint().height(), plain.sizeHint().height());

    popup.resize(popup.sizeHint());
    popup.setCurrentIndex(1);
    const QString shown = popup.shownText();
    EXPECT_TRUE(shown.startsWith("HALVERN ")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_LT(shown.size(), longName.size());
    EXPECT_EQ(popup.toolTip(), longName);
    EXPECT_EQ(popup.itemText(1), longName);

    popup.setCurrentIndex(0);
    EXPECT_EQ(popup.shownText(), shortName);
    EXPECT_EQ(popup.toolTip(), shortName);
}
