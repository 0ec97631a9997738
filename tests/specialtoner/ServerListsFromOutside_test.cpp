// Server lists come from outside: entries shorter than their format or
// holding non-texts are left out, components that are not numbers or lie
// beyond their range still give a colour inside it, and a name the editor
// could not store is refused.
#include <QColor>

#include "foundation/PropertyList.h"
#include "serverdata/ServerDataWriter.h"
#include "specialtoner/TonerFixture.h"
#include "support/TempDir.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppdetest {
namespace {

using foundation::Array;
using foundation::Value;
using Names = std::vector<std::string>;

// Lets an entry mix bare texts with other Values; the parentheses make the list the array's
// elements.
Value listEntry(std::initializer_list<Value> elements) { return Value(Array(elements)); }

class ForeignLists : public TonerFixture {
protected:
    void SetUp() override {
        TonerFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the set-up would carry on with a half-built fixture.
        if (HasFatalFailure()) return;
        auto text = foundation::readFileBytes(ppdPath());
        ASSERT_TRUE(text.ok());
        std::string ppd = *text;
        const std::pair<const char*, Value> sets[] = {
            {"CalibFile", Value(Array{listEntry({"Front.cal", "ok", "today", "1"}), listEntry({"Short.cal", "no type"}),
                                      listEntry({"Number.cal", Value(int64_t(5)), "today", "1"}), Value("not an entry")})},
            {"CmsSpotGetAll",
             Value(Array{listEntry({"Spot", "USER", "Gold", "0", "0", "0", "abc", "250", "-5", "10"}),
                         listEntry({"Spot", "USER", "Short"}),
                         listEntry({"Spot", "DIC", "Na,me", "0", "0", "0", "10", "20", "30", "40"})})},
        };
        // Each round embeds into the text the previous round produced, so the final PPD carries
        // both sets.
        for (const auto& [name, set] : sets) {
            auto embedded = ppde::ServerDataWriter::embed(ppd, name, set);
            ASSERT_TRUE(embedded.ok()) << embedded.error();
            ppd = *embedded;
        }
        const std::string path = dir_.write("Foreign.ppd", ppd);
        ASSERT_TRUE(host_->selectPrinter(ppde::Printer::ppdFile(path)));
    }
    TempDir dir_;
};

TEST_F(ForeignLists, ShortEntriesAreLeftOut) {
    Names files;
    press("SpTonerCalibrationFront", [&](QWidget* dialog) {
        click(dialog, "_updateButton");
        files = column(dialog, 0);
        click(dialog, "_cansel");
    });
    // Of the four CalibFile entries only Front.cal has four texts. Short.cal has two elements,
    // Number.cal holds a number, and the last is no array at all.
    EXPECT_EQ(files, Names{"Front.cal"});
}

TEST_F(ForeignLists, SpotColoursStayInRangeAndBadNamesAreRefused) {
    ASSERT_TRUE(takes("SpTonerPlateReplaceSpotFront", "Specified"));
    // The name starts out empty, so the "Gold" checked at the end can only come from the dialogs.
    ASSERT_TRUE(takes("SpTonerPlateReplaceSpotNameFront", ""));
    Names spots;
    QColor gold;
    // Sets the reply for the alert that the refused name raises while the library is open.
    presenter_->answer(ppde::toolkit::AlertDefaultReturn);
    press("SpTonerPlateReplaceSpotNameFront", [&](QWidget* editor) {
        chooseSpot(editor, [&](QWidget* library) {
            click(library, "_updateButton");
            spots = column(library, 2);
            selectRow(library, 1);  // "Na,me": refused
            click(library, "_ok");
            // The refusal leaves the library open, so a valid row can be chosen in the same
            // session.
            selectRow(library, 0);
            // The colour is copied while the library is still open, before OK accepts the row.
            gold = tableOf(library)->item(0, 1)->background().color();
            click(library, "_ok");
        });
        click(editor, "buttonAdd");
        click(editor, "okButton");
    });
    // "Short" has three elements and is missing from the list. "Na,me" is listed like any other
    // spot: a bad name is refused when it is chosen, not when it is read.
    EXPECT_EQ(spots, (Names{"Gold", "Na,me"}));
    // Exactly one alert: accepting Gold raised none.
    EXPECT_EQ(alertTitles(), Names{text("FILE_CANT_SELECT_MSG")});
    // "abc" counts as 0, 250 % as 100 %, -5 % as 0 %.
    EXPECT_EQ(gold.toRgb(), QColor::fromCmykF(0, 1, 0, 0.1f).toRgb());
    EXPECT_EQ(value("SpTonerPlateReplaceSpotNameFront"), "Gold");
}

}  // namespace
}  // namespace ppdetest
