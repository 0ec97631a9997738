// Units, paper sizes and imposition layouts.
#include <gtest/gtest.h>

#include "options/PrintOptionConverter.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace {

using foundation::Dictionary;
using foundation::Value;
using Conv = ppde::PrintOptionConverter;

// Every converter here takes text and returns text, and input that is no number counts as zero
// instead of failing: "abc" gives "0", "" gives "0.00" and "x" gives the neutral "100.0". Tiny
// negatives lose their sign, so "-0.0001" gives "0" and not "-0".
TEST(Units, ConversionsRoundHalfAwayFromZero) {
    // The function pointer lets one table drive four converters that share a signature.
    struct Case { std::string (*fn)(const std::string&); const char* in; const char* out; };
    // The lengths fit 200 units to a point of 1/72 inch: 210 / 25.4 * 72 * 200 is 119055.1, hence
    // "119055", and 1.5 mm is 850.4, hence "850". Magnification counts tenths of a percent away
    // from 100, so 99.0 becomes -10 and 5 becomes 100.5.
    const Case cases[] = {
        {Conv::convertMmToCep, "210", "119055"},  // the table's 119056 is not recomputed
        {Conv::convertMmToCep, "1.5", "850"},
        {Conv::convertMmToCep, "-1.5", "-850"},
        {Conv::convertMmToCep, "0.0001", "0"},
        {Conv::convertMmToCep, "-0.0001", "0"},
        {Conv::convertMmToCep, "abc", "0"},
        {Conv::convertCepToMm, "850", "1.50"},
        {Conv::convertCepToMm, "119056", "210.00"},
        {Conv::convertCepToMm, "", "0.00"},
        {Conv::convertMagToPPSP, "100.5", "5"},
        {Conv::convertMagToPPSP, "99.0", "-10"},
        {Conv::convertMagToPPSP, "100.04", "0"},
        {Conv::convertMagToPPSP, "100.06", "0"},   // 0.6 truncates to 0
        {Conv::convertPPSPToMag, "5", "100.5"},
        {Conv::convertPPSPToMag, "-10", "99.0"},
        {Conv::convertPPSPToMag, "x", "100.0"},
    };
    // No input occurs twice in the table, so printing it alone tells which row failed.
    for (const auto& c : cases) EXPECT_EQ(c.fn(c.in), c.out) << c.in;
}

// The lookup gives no result for a name it lacks, while the direction query falls back to Portrait
// for one.
TEST(Units, PaperSizeTable) {
    auto a4 = Conv::getCepSizeFromPaperSizeType("A4SEF");
    ASSERT_TRUE(a4);
    // Comparing the whole dictionary also fails on an additional key, not just on a wrong number.
    EXPECT_EQ(*a4, (Dictionary{{"width", "119056"}, {"height", "168378"}, {"typeNum", "3"}}));
    EXPECT_EQ((*Conv::getCepSizeFromPaperSizeType("Envchou2SEF"))["typeNum"], Value("134"));
    // Custom has no size of its own in the table; the booklet test below supplies one through the
    // length and width keys.
    EXPECT_FALSE(Conv::getCepSizeFromPaperSizeType("Custom"));
    // Names match by exact case: "A3" lays out with a real size in the next test, "a3" is unknown.
    EXPECT_FALSE(Conv::getCepSizeFromPaperSizeType("a3"));
    EXPECT_EQ(Conv::getImpositionFinishedSheetDirection("Envkaku3LEF"), "Landscape");
    EXPECT_EQ(Conv::getImpositionFinishedSheetDirection("A4SEF"), "Portrait");
    EXPECT_EQ(Conv::getImpositionFinishedSheetDirection("Nonsense"), "Portrait");
}

// Goes to the canonical keys and back on one dictionary, so the second half depends on what the
// first half left there.
TEST(Imposition, NupOnA3) {
    Dictionary d{{"ImpositionMode_ImpositionCustomMode", "Nup"}, {"ImpositionNup_NumOfPages", "8up"},
                 {"DocumentOrientation", "Portrait"}, {"ChgPrintPaperSizeType", "A3"}, {"ImpositionNup_Fitting", "True"},
                 {"ImpositionBooklet_Fitting", "False"}};
    Conv::convertToCanonicalImpositionKeyword(d);
    EXPECT_EQ(d["ImpositionMode"], Value("Job"));
    EXPECT_EQ(d["ImpositionCustomMode"], Value("Nup"));
    EXPECT_EQ(d["Fitting"], Value("True"));
    // Eight pages make a 4 x 2 grid on a landscape sheet. A3 is 420 x 297 mm, so a cell is 420 / 4
    // = 105 mm wide (59527 units) and 297 / 2 = 148.5 mm high (84189 units).
    EXPECT_EQ(d["LayoutRepeatX"], Value("4"));
    EXPECT_EQ(d["LayoutRepeatY"], Value("2"));
    EXPECT_EQ(d["SheetDirection"], Value("Landscape"));
    EXPECT_EQ(d["FinishedSizeHeight"], Value("84189"));
    EXPECT_EQ(d["FinishedSizeWidth"], Value("59527"));
    // The finished page keeps the document's orientation even though the sheet itself is turned to
    // Landscape.
    EXPECT_EQ(d["FinishSheetDirection"], Value("Portrait"));
    EXPECT_EQ(d["LayoutBaseFile"], Value("NUp-1side.json"));
    // A named paper travels by its name and leaves the explicit measurements empty; a custom sheet
    // does the opposite.
    EXPECT_EQ(d["FixedForm"], Value("A3"));
    EXPECT_EQ(d["SheetSizeHeight"], Value(""));
    EXPECT_EQ(d["RotationAngle"], Value("Rotate0"));
    EXPECT_EQ(d["NumberOfFascicle"], Value("16"));
    // The internal keys must not survive beside the canonical ones, including the fitting key of
    // the mode that was not chosen.
    for (const char* gone : {"ImpositionMode_ImpositionCustomMode", "ImpositionNup_NumOfPages", "ImpositionNup_Fitting",
                             "ImpositionBooklet_Fitting", "ImpositionBooklet_LayoutBaseFile"})
        EXPECT_FALSE(d.contains(gone)) << gone;

    // The page count was removed above, so "8up" has to be worked out again from the 4 x 2 grid
    // and the sheet direction.
    Conv::convertToInternalImpositionKeyword(d);
    EXPECT_EQ(d["ImpositionMode_ImpositionCustomMode"], Value("Nup"));
    EXPECT_EQ(d["ImpositionNup_NumOfPages"], Value("8up"));
    // The offset appears in millimetres with two decimals although the Nup input never held one.
    EXPECT_EQ(d["ImpositionBooklet_CreepTotalOffset"], Value("0.00"));
    EXPECT_FALSE(d.contains("LayoutRepeatX"));
    EXPECT_FALSE(d.contains("FixedForm"));
    EXPECT_EQ(d["FascicleMode"], Value("None"));  // mode defaults stay
}

TEST(Imposition, EveryPageCountAndDirectionComesBack) {
    // Five counts in two orientations must each give a grid and sheet direction that no other
    // count shares; otherwise the way back would return the wrong number of pages.
    for (const char* pages : {"2up", "4up", "8up", "16up", "32up"}) {
        for (const char* orientation : {"Portrait", "Landscape"}) {
            Dictionary d{{"ImpositionMode_ImpositionCustomMode", "Nup"}, {"ImpositionNup_NumOfPages", pages},
                         {"DocumentOrientation", orientation}, {"ChgPrintPaperSizeType", "B4"}};
            Conv::convertToCanonicalImpositionKeyword(d);
            EXPECT_EQ(d["FinishSheetDirection"], Value(orientation));
            Conv::convertToInternalImpositionKeyword(d);
            EXPECT_EQ(d["ImpositionNup_NumOfPages"], Value(pages)) << orientation;
        }
    }
    // Without an orientation the finished direction follows the paper size.
    Dictionary lef{{"ImpositionMode_ImpositionCustomMode", "Nup"}, {"ImpositionNup_NumOfPages", "2up"},
                   {"ChgPrintPaperSizeType", "A4LEF"}};
    Conv::convertToCanonicalImpositionKeyword(lef);
    EXPECT_EQ(lef["FinishSheetDirection"], Value("Landscape"));
    // Two landscape pages are stacked in a single column, so the repeat across is 1.
    EXPECT_EQ(lef["LayoutRepeatX"], Value("1"));
    // An unknown size lays out on a zero sheet.
    Dictionary unknown{{"ImpositionMode_ImpositionCustomMode", "Nup"}, {"ImpositionNup_NumOfPages", "4up"},
                       {"ChgPrintPaperSizeType", "Mystery"}};
    // The conversion still runs to its end for a paper missing from the table; zero divided by the
    // grid stays zero.
    Conv::convertToCanonicalImpositionKeyword(unknown);
    EXPECT_EQ(unknown["FinishedSizeHeight"], Value("0"));
}

// The two pages share the long edge of the custom sheet: 100000 / 2 = 50000 wide, with the full
// 70000 as height.
TEST(Imposition, BookletOnCustomSheetWithCreep) {
    Dictionary d{{"ImpositionMode_ImpositionCustomMode", "Booklet"}, {"ChgPrintPaperSizeType", "Custom"},
                 {"ChgPrintPaperSizeLength", "100000"}, {"ChgPrintPaperSizeWidth", "70000"},
                 {"ImpositionBooklet_CreepTotalOffset", "1.5"}, {"ImpositionBooklet_LayoutBaseFile", "Right"},
                 {"DocumentOrientation", "Landscape"}, {"ImpositionBooklet_Fitting", "True"}};
    Conv::convertToCanonicalImpositionKeyword(d);
    // The creep offset is carried as the back margin in units: 1.5 mm is 850.4, rounded to 850.
    // CreepSetting stays "False" even with an offset that is not zero.
    EXPECT_EQ(d["BackMargin"], Value("850"));
    EXPECT_EQ(d["CreepSetting"], Value("False"));
    EXPECT_EQ(d["FinishedSizeHeight"], Value("70000"));
    EXPECT_EQ(d["FinishedSizeWidth"], Value("50000"));
    EXPECT_EQ(d["LayoutBaseFile"], Value("SaddleStiching2x1(RightBinding).json"));
    EXPECT_EQ(d["RotationAngle"], Value("Rotate90"));
    EXPECT_EQ(d["SheetSizeHeight"], Value("100000"));
    EXPECT_EQ(d["SheetSizeWidth"], Value("70000"));
    EXPECT_EQ(d["ImpositionAutoDuplex"], Value("True"));
    EXPECT_EQ(d["Fitting"], Value("True"));

    Conv::convertToInternalImpositionKeyword(d);
    EXPECT_EQ(d["ImpositionMode_ImpositionCustomMode"], Value("Booklet"));
    // The text is not restored literally: 850 units are 1.4993 mm, printed as "1.50" where the
    // input said "1.5".
    EXPECT_EQ(d["ImpositionBooklet_CreepTotalOffset"], Value("1.50"));
    EXPECT_EQ(d["ImpositionBooklet_LayoutBaseFile"], Value("Right"));
    EXPECT_EQ(d["ImpositionNup_NumOfPages"], Value("2up"));
}

// The custom mode counts only when the base mode is Job. Off and Template stand for themselves,
// and an unknown base or Job with Advanced ends as Off.
TEST(Imposition, ModePairsToInternal) {
    struct Case { const char* base; const char* custom; const char* mode; };
    const Case cases[] = {{"Off", "Advanced", "Off"}, {"Template", "Advanced", "Template"}, {"Job", "Nup", "Nup"},
                          {"Job", "Booklet", "Booklet"}, {"Job", "Advanced", "Off"}, {"Other", "Nup", "Off"}};
    for (const auto& c : cases) {
        Dictionary d{{"ImpositionMode", c.base}, {"ImpositionCustomMode", c.custom}, {"LayoutRepeatX", "4"},
                     {"LayoutRepeatY", "2"}, {"SheetDirection", "Landscape"}};
        Conv::convertToInternalImpositionKeyword(d);
        EXPECT_EQ(d["ImpositionMode_ImpositionCustomMode"], Value(c.mode)) << c.base << "/" << c.custom;
    }
    Dictionary nup{{"ImpositionMode", "Job"}, {"ImpositionCustomMode", "Nup"}, {"LayoutRepeatX", "4"},
                   {"LayoutRepeatY", "2"}, {"SheetDirection", "Landscape"}};
    Conv::convertToInternalImpositionKeyword(nup);
    EXPECT_EQ(nup["ImpositionNup_NumOfPages"], Value("8up"));
    // Three across fits none of the known grids, and the other two layout keys are absent, so the
    // count falls back to 2up.
    Dictionary odd{{"ImpositionMode", "Job"}, {"ImpositionCustomMode", "Nup"}, {"LayoutRepeatX", "3"}};
    Conv::convertToInternalImpositionKeyword(odd);
    EXPECT_EQ(odd["ImpositionNup_NumOfPages"], Value("2up"));
    // Without both mode keys no mode key is written; an empty dictionary stays empty.
    Dictionary half{{"ImpositionMode", "Job"}};
    Conv::convertToInternalImpositionKeyword(half);
    EXPECT_FALSE(half.contains("ImpositionMode_ImpositionCustomMode"));
    Dictionary empty;
    Conv::convertToInternalImpositionKeyword(empty);
    EXPECT_TRUE(empty.empty());
}

// Going to canonical, even an empty dictionary is filled with a complete one-page layout; the way
// back leaves an empty one empty, as tested above.
TEST(Imposition, NoImpositionKeysGivesThePlainLayout) {
    Dictionary d;
    Conv::convertToCanonicalPpdKeyword(d, true);
    EXPECT_EQ(d["Fitting"], Value("False"));
    EXPECT_EQ(d["LayoutBaseFile"], Value("Normal-1side.json"));
    EXPECT_EQ(d["LayoutRepeatX"], Value("1"));
    EXPECT_EQ(d["BackMargin"], Value("0"));
    EXPECT_EQ(d["SpTonerOverlayObjectFront"], Value("0"));
}

TEST(Imposition, SheetSizeKeys) {
    // NoChange adds nothing, so the size of 1 proves that no form or sheet size key was written.
    Dictionary noChange{{"ChgPrintPaperSizeType", "NoChange"}};
    Conv::convertImpositionSheetSize(noChange);
    EXPECT_EQ(noChange.size(), 1u);
    Dictionary named{{"ChgPrintPaperSizeType", "B5SEF"}};
    Conv::convertImpositionSheetSize(named);
    // The blank name, height and width are written on purpose as keys, and the paper type itself
    // stays in the dictionary.
    EXPECT_EQ(named, (Dictionary{{"ChgPrintPaperSizeType", "B5SEF"}, {"FixedForm", "B5SEF"}, {"SheetSizeName", ""},
                                 {"SheetSizeHeight", ""}, {"SheetSizeWidth", ""}}));
}

}  // namespace
