// Lengths, magnifications, the named paper sizes and the imposition layouts
// between the panes' few choices and the canonical layout keys.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <string_view>

#include "options/DecimalText.h"
#include "options/OptionValues.h"
#include "options/PrintOptionConverter.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Dictionary;
using foundation::Value;
using optionvalues::isPresent;
using optionvalues::textOf;

namespace {

// ---- numbers ----------------------------------------------------------------------

// The steps' common rounding: the double result printed with six decimals,
// read back as a decimal and rounded half away from zero.
std::string roundedDecimal(double value, int decimals) {
    // Printing with six decimals first hides binary noise: 0.99999999999994 becomes "1.000000"
    // before the rounding sees it. The rounding itself then works on the decimal text, not on the
    // double.
    return decimal::roundHalfAwayFromZero(decimal::formatFixed(value, 6), decimals);
}

// The integer part of a decimal text, kept within "%d".
int truncatedInt(const std::string& decimalText) {
    // The sign is taken off first so that the digits can be parsed as a plain number. Whatever
    // follows the point is dropped, which cuts toward zero: "-2.9" gives -2. A text without
    // leading digits leaves v at 0.
    std::string_view t = decimalText;
    bool negative = !t.empty() && t[0] == '-';
    if (negative) t.remove_prefix(1);
    t = t.substr(0, t.find('.'));
    long long v = 0;
    auto res = std::from_chars(t.data(), t.data() + t.size(), v);
    // On overflow from_chars leaves v untouched at 0, so the error code has to be tested as well
    // as the value. Numbers beyond int end at INT_MAX or INT_MIN, by their sign.
    if (res.ec == std::errc::result_out_of_range || v > INT_MAX) return negative ? INT_MIN : INT_MAX;
    return int(negative ? -v : v);
}

// ---- paper sizes ------------------------------------------------------------------

struct PaperSize { const char* name; int typeNum; int width; int height; };
// Width and height are in 1/14400 inch, the unit of convertMmToCep(), but they are not its
// results: 210 mm converts to 119055, while A4SEF holds 119056 for its width. Take the figures
// from here when a named size is meant. Different names can share dimensions (A5LEF and
// A5Booklet), so a size cannot be turned back into a name; typeNum has gaps and is not an index.
const PaperSize kPaperSizes[] = {
    {"A3", 1, 168378, 238111}, {"A4LEF", 2, 168378, 119056}, {"A4SEF", 3, 119056, 168378},
    {"A5", 4, 83906, 119056}, {"B4", 5, 145701, 206363}, {"B5LEF", 6, 145701, 103182},
    {"B5SEF", 7, 103182, 145701}, {"B6", 8, 72567, 103182}, {"80x100LEF", 10, 144001, 115201},
    {"80x100SEF", 11, 115201, 144001}, {"85x110LEF", 12, 158401, 122401}, {"85x110SEF", 13, 122401, 158401},
    {"85x130", 14, 122401, 187201}, {"85x140", 15, 122401, 201601}, {"110x170", 16, 158401, 244801},
    {"120x180", 17, 172801, 259201}, {"126x177", 18, 181418, 255119}, {"Hagaki", 19, 56693, 83906},
    {"DoublePostcardSEF", 22, 83906, 113386}, {"A2LEF", 30, 336756, 238111}, {"B3LEF", 38, 291969, 206363},
    {"A4Booklet", 49, 168378, 119056}, {"B5Booklet", 50, 145701, 103182}, {"A5Booklet", 51, 119056, 83906},
    {"85x110Booklet", 52, 158401, 122401}, {"A5LEF", 53, 119056, 83906}, {"130x180", 57, 187201, 259201},
    {"A6", 62, 59528, 83906}, {"126x192", 65, 181418, 276332}, {"260x180", 66, 374401, 259201},
    {"130x190", 67, 187201, 273601}, {"Envchou3SEF", 68, 68032, 133229}, {"A6Booklet", 71, 83906, 59528},
    {"B6Booklet", 72, 103182, 72567}, {"8Kai", 76, 151371, 219969}, {"16KaiLEF", 77, 151371, 109985},
    {"Envkaku2SEF", 78, 136063, 188221}, {"16Kai", 79, 109985, 151371}, {"8KaiC", 82, 153071, 221103},
    {"16KaiC", 83, 110552, 153071}, {"16KaiLEFC", 84, 153071, 110552}, {"Envkaku20", 88, 129827, 183686},
    {"Envkaku6", 89, 91843, 129827}, {"260x190", 104, 374401, 273601}, {"Kikuban16LEF", 106, 132662, 90142},
    {"Kikuban16SEF", 107, 90142, 132662}, {"Kikuban8LEF", 108, 180284, 132662},
    {"Kikuban8SEF", 109, 132662, 180284}, {"Kikuban4SEF", 110, 180284, 265890},
    {"Shirokuban16LEF", 111, 154205, 111686}, {"Shirokuban16SEF", 112, 111686, 154205},
    {"Shirokuban8SEF", 113, 154205, 223371}, {"Envkaku1SEF", 114, 153071, 216567},
    {"Envkaku3LEF", 115, 157040, 122457}, {"Envkaku3SEF", 116, 122457, 157040},
    {"Envyou2SEF", 117, 64630, 91843}, {"Envyou3SEF", 118, 55560, 83906}, {"Envyou4SEF", 119, 59528, 133229},
    {"Envyouchou3LEF", 120, 133229, 68032}, {"Envyouchou3SEF", 121, 68032, 133229},
    {"Envkaku7SEF", 129, 80504, 116221}, {"Envkaku8SEF", 130, 67465, 111686}, {"Envyou6SEF", 131, 55560, 107717},
    {"Envchou1SEF", 133, 80504, 188221}, {"Envchou2SEF", 134, 67465, 157040},
};

// Each name here is wider than it is high in kPaperSizes. The list is searched by name and not
// derived from the dimensions, so a size added to that table counts as Portrait until it is named
// here too.
const char* const kLandscapeSizes[] = {
    "A4LEF", "B5LEF", "80x100LEF", "85x110LEF", "A2LEF", "B3LEF", "A4Booklet", "B5Booklet", "A5Booklet",
    "85x110Booklet", "A5LEF", "260x180", "A6Booklet", "B6Booklet", "16KaiLEF", "260x190", "Kikuban16LEF",
    "Kikuban8LEF", "Shirokuban16LEF", "Envkaku3LEF",
};

// ---- n-up layouts -----------------------------------------------------------------

// Finished sizes are integer halvings of the sheet's long (L) and short (S) side.
struct NupRow {
    // The two layout texts have the form X_Y_SheetDirection, and the column is chosen by the
    // direction of the finished page, not of the sheet. Portrait pages in 2-up therefore lie 2 by
    // 1 on a Landscape sheet.
    const char* pages;
    const char* portrait;
    const char* landscape;
    // Each pair says which sheet side is divided and by how much. For "8up" the height is the
    // short side / 2 and the width the long side / 4.
    bool heightFromLong; int heightDivisor;
    bool widthFromLong; int widthDivisor;
};
// Read in both directions: nupToCanonical() goes from the page count to a layout,
// convertToInternalImpositionKeyword() from a layout back to the page count. The way back works
// because no layout text occurs twice; keep that so when adding a row.
const NupRow kNupLayouts[] = {
    {"2up", "2_1_Landscape", "1_2_Portrait", false, 1, true, 2},
    {"4up", "2_2_Portrait", "2_2_Landscape", true, 2, false, 2},
    {"8up", "4_2_Landscape", "2_4_Portrait", false, 2, true, 4},
    {"16up", "4_4_Portrait", "4_4_Landscape", true, 4, false, 4},
    {"32up", "8_4_Landscape", "4_8_Portrait", false, 4, true, 8},
};

const NupRow& nupRow(const std::string& pages) {
    for (const auto& row : kNupLayouts)
        if (pages == row.pages) return row;
    return kNupLayouts[0];  // the panes give one of the rows; anything else lays out as 2-up
}

struct SheetSides { int64_t longSide = 0; int64_t shortSide = 0; };

// Sorts the sheet's two dimensions by length, so callers need not care how the paper is turned. A
// custom sheet takes its length as the height. A type that is neither "Custom" nor in kPaperSizes,
// such as "NoChange", gives 0 for both sides, and the finished sizes worked out from them are then
// 0 too.
SheetSides sheetSides(const Dictionary& d) {
    int64_t height = 0, width = 0;
    const std::string type = textOf(d, "ChgPrintPaperSizeType");
    if (type == "Custom") {
        height = d["ChgPrintPaperSizeLength"].intValue();
        width = d["ChgPrintPaperSizeWidth"].intValue();
    } else if (auto record = PrintOptionConverter::getCepSizeFromPaperSizeType(type)) {
        height = (*record)["height"].intValue();
        width = (*record)["width"].intValue();
    }
    return {std::max(height, width), std::min(height, width)};
}

// Takes a layout text of kNupLayouts apart; it relies on there being two underscores. For
// "2_1_Landscape" a is 1 and b is 3, which gives "2", "1" and "Landscape".
void setSplitLayout(Dictionary& d, const std::string& layout) {
    const size_t a = layout.find('_'), b = layout.find('_', a + 1);
    d.set("LayoutRepeatX", layout.substr(0, a));
    d.set("LayoutRepeatY", layout.substr(a + 1, b - a - 1));
    d.set("SheetDirection", layout.substr(b + 1));
}

void nupToCanonical(Dictionary& d) {
    std::string direction = textOf(d, "DocumentOrientation");
    // Any other orientation, a missing one included, falls back on the paper's own direction.
    // "Custom" and "NoChange" are not among the landscape names and so count as Portrait.
    if (direction != "Portrait" && direction != "Landscape")
        direction = PrintOptionConverter::getImpositionFinishedSheetDirection(textOf(d, "ChgPrintPaperSizeType"));
    const SheetSides sides = sheetSides(d);
    const NupRow& row = nupRow(textOf(d, "ImpositionNup_NumOfPages"));
    // Integer division drops the remainder. 2-up on A3 (238111 by 168378) gives a height of 168378
    // and a width of 238111 / 2 = 119055. The direction plays no part in these two numbers; it
    // decides the layout text and FinishSheetDirection.
    const int64_t height = (row.heightFromLong ? sides.longSide : sides.shortSide) / row.heightDivisor;
    const int64_t width = (row.widthFromLong ? sides.longSide : sides.shortSide) / row.widthDivisor;

    setSplitLayout(d, direction == "Portrait" ? row.portrait : row.landscape);
    d.set("FinishSheetDirection", direction);
    d.set("FinishFixedForm", "Custom");
    d.set("FinishedSizeName", "");
    d.set("FinishedSizeHeight", std::to_string(height));
    d.set("FinishedSizeWidth", std::to_string(width));
    d.set("LayoutBaseFile", "NUp-1side.json");
    d.set("ImpositionAutoDuplex", "False");
    PrintOptionConverter::convertImpositionSheetSize(d);
    PrintOptionConverter::restoreDefaultSettigImposition(d, "Nup");
}

void bookletToCanonical(Dictionary& d) {
    // Any value other than "Right", a missing one included, binds on the left.
    d.set("LayoutBaseFile", textOf(d, "ImpositionBooklet_LayoutBaseFile") == "Right"
                                ? "SaddleStiching2x1(RightBinding).json"
                                : "SaddleStiching2x1(LeftBinding).json");
    // The pane's creep length travels in BackMargin, while the creep keys themselves are set to
    // zero. A pane value of 1.00 mm becomes "567", and the way back reads BackMargin again.
    // Without a pane value these four keys stay as they were.
    if (isPresent(d, "ImpositionBooklet_CreepTotalOffset")) {
        d.set("CreepSetting", "False");
        d.set("CreepTotalOffset", "0");
        d.set("CreepInitialOffsetX", "0");
        d.set("BackMargin", PrintOptionConverter::convertMmToCep(textOf(d, "ImpositionBooklet_CreepTotalOffset")));
        d.erase("ImpositionBooklet_CreepTotalOffset");
    }
    const SheetSides sides = sheetSides(d);
    d.set("FinishSheetDirection", "Portrait");
    d.set("FinishFixedForm", "Custom");
    d.set("FinishedSizeName", "");
    // A saddle-stitched sheet is folded across its long side, so each page has half of it as
    // width: A3 gives pages of 168378 high and 119055 wide.
    d.set("FinishedSizeHeight", std::to_string(sides.shortSide));
    d.set("FinishedSizeWidth", std::to_string(sides.longSide / 2));
    d.set("SheetDirection", "Landscape");
    // Another orientation leaves RotationAngle as it stands. The Booklet defaults set below do not
    // touch that key, whereas the Nup defaults reset it to "Rotate0".
    const std::string orientation = textOf(d, "DocumentOrientation");
    if (orientation == "Portrait") d.set("RotationAngle", "Rotate0");
    else if (orientation == "Landscape") d.set("RotationAngle", "Rotate90");
    PrintOptionConverter::convertImpositionSheetSize(d);
    PrintOptionConverter::restoreDefaultSettigImposition(d, "Booklet");
}

// Used for "Off", for "Template" and when no mode was given. It sets one page per sheet and clears
// the creep and margin values, but leaves the finished-size and sheet-size keys alone.
void plainLayout(Dictionary& d) {
    d.set("LayoutRepeatX", "1");
    d.set("LayoutRepeatY", "1");
    d.set("LayoutBaseFile", "Normal-1side.json");
    d.set("SheetDirection", "Landscape");
    d.set("CreepTotalOffset", "0");
    d.set("BackMargin", "0");
}

}  // namespace

// 14400 units make an inch of 25.4 mm, so 1 mm is 566.93 units and comes out as "567".
std::string PrintOptionConverter::convertMmToCep(const std::string& millimetres) {
    return roundedDecimal(foundation::textDoubleValue(millimetres) * 14400.0 / 25.4, 0);
}

// Two decimals are enough to bring a length back: 0.01 mm becomes 6 units, which is 0.0106 mm and
// is written as 0.01 again. The rounding to whole units costs less than 0.001 mm.
std::string PrintOptionConverter::convertCepToMm(const std::string& units) {
    return roundedDecimal(foundation::textDoubleValue(units) * 25.4 / 14400.0, 2);
}

// The offset counts tenths of a percent from 100: 5 gives 100.5 and -25 gives 97.5.
std::string PrintOptionConverter::convertPPSPToMag(const std::string& offset) {
    return roundedDecimal(double(foundation::textIntValue(offset)) / 10.0 + 100.0, 1);
}

// The inverse of convertPPSPToMag(). Rounding has to come before the cut to an integer: for
// "100.1" the double product is 0.99999999999994, which would be cut to 0, but rounded first it
// gives 1. A second decimal in the percentage is lost, as "100.15" gives 1.5 and then 1.
std::string PrintOptionConverter::convertMagToPPSP(const std::string& percent) {
    return std::to_string(truncatedInt(roundedDecimal((foundation::textDoubleValue(percent) - 100.0) * 10.0, 1)));
}

// The name must match exactly, case included. "Custom" and "NoChange" are not in the table and
// give nullopt, so callers handle them on their own. The numbers are handed out as texts.
std::optional<Dictionary> PrintOptionConverter::getCepSizeFromPaperSizeType(const std::string& type) {
    for (const auto& size : kPaperSizes) {
        if (type == size.name)
            return Dictionary{{"width", std::to_string(size.width)},
                              {"height", std::to_string(size.height)},
                              {"typeNum", std::to_string(size.typeNum)}};
    }
    return std::nullopt;
}

std::string PrintOptionConverter::getImpositionFinishedSheetDirection(const std::string& type) {
    for (const char* name : kLandscapeSizes)
        if (type == name) return "Landscape";
    return "Portrait";
}

// Copies the chosen sheet into the canonical keys. "NoChange" returns before anything is written,
// so earlier sheet keys survive. The ChgPrint keys are read but left in place.
void PrintOptionConverter::convertImpositionSheetSize(Dictionary& d) {
    const std::string type = textOf(d, "ChgPrintPaperSizeType");
    if (type == "NoChange") return;
    d.set("FixedForm", type);
    d.set("SheetSizeName", "");
    if (type == "Custom") {
        d.set("SheetSizeHeight", d["ChgPrintPaperSizeLength"]);
        d.set("SheetSizeWidth", d["ChgPrintPaperSizeWidth"]);
    } else {
        // A named size is carried by FixedForm alone; blanking the dimensions keeps those of an
        // earlier custom sheet from staying beside it.
        d.set("SheetSizeHeight", "");
        d.set("SheetSizeWidth", "");
    }
}

// Overwrites what the dictionary held for these keys, so it runs at the end of each layout
// function. A mode other than "Nup" or "Booklet" changes nothing.
void PrintOptionConverter::restoreDefaultSettigImposition(Dictionary& d, const std::string& mode) {
    if (mode == "Nup") {
        d.set("FascicleMode", "None");
        d.set("NumberOfFascicle", "16");
        d.set("RotationAngle", "Rotate0");
    } else if (mode == "Booklet") {
        d.set("ImpositionAutoDuplex", "True");
        d.set("NupLayout", "Z");
        d.set("LayoutRepeatX", "1");
        d.set("LayoutRepeatY", "1");
    }
}

// Replaces the panes' joined mode key by two canonical keys, then writes the layout for that mode.
// The mode is copied into a local first, because the key is erased before the layout is chosen.
void PrintOptionConverter::convertToCanonicalImpositionKeyword(Dictionary& d) {
    const char* const kModeKey = "ImpositionMode_ImpositionCustomMode";
    const bool hasMode = d.contains(kModeKey);
    const std::string mode = textOf(d, kModeKey);
    // The fitting value is taken while the joined mode key still exists.
    saveScaleToFitValue(d);
    if (hasMode) {
        // These defaults serve "Off" and any unknown mode. "Template" replaces the base but keeps
        // "Advanced" as the custom mode.
        const char* base = "Off";
        const char* custom = "Advanced";
        if (mode == "Template") base = "Template";
        else if (mode == "Nup") base = "Job", custom = "Nup";
        else if (mode == "Booklet") base = "Job", custom = "Booklet";
        d.erase(kModeKey);
        d.set("ImpositionMode", base);
        d.set("ImpositionCustomMode", custom);
    }
    d.erase("ImpositionNup_Fitting");
    d.erase("ImpositionBooklet_Fitting");

    if (hasMode && mode == "Nup") nupToCanonical(d);
    else if (hasMode && mode == "Booklet") bookletToCanonical(d);
    else plainLayout(d);

    // These pane keys are the input of the two layout functions, so they may go only after those
    // have run.
    d.erase("ImpositionNup_NumOfPages");
    d.erase("ImpositionBooklet_LayoutBaseFile");
    d.erase("ImpositionBooklet_CreepTotalOffset");
}

// The way back from convertToCanonicalImpositionKeyword(). It reads the mode and the layout, sets
// the pane keys, and drops the layout keys last, since they are the source of the values above. An
// empty dictionary stays empty instead of being filled with defaults.
void PrintOptionConverter::convertToInternalImpositionKeyword(Dictionary& d) {
    if (d.empty()) return;
    std::string mode = "Off";
    // Both keys are needed. If one is missing, the other stays, no joined key is written and the
    // rest goes on as for "Off".
    if (d.contains("ImpositionMode") && d.contains("ImpositionCustomMode")) {
        const std::string base = textOf(d, "ImpositionMode"), custom = textOf(d, "ImpositionCustomMode");
        if (base == "Template") mode = "Template";
        else if (base == "Job" && custom == "Nup") mode = "Nup";
        else if (base == "Job" && custom == "Booklet") mode = "Booklet";
        d.erase("ImpositionMode");
        d.erase("ImpositionCustomMode");
        d.set("ImpositionMode_ImpositionCustomMode", mode);
    }

    std::string pages = "2up";
    if (mode == "Nup") {
        // Joins the three parts that setSplitLayout() separated and looks them up in both columns:
        // "4", "8" and "Portrait" give "32up". A layout that no row has keeps "2up".
        const std::string layout = textOf(d, "LayoutRepeatX") + "_" + textOf(d, "LayoutRepeatY") + "_" +
                                   textOf(d, "SheetDirection");
        for (const auto& row : kNupLayouts)
            if (layout == row.portrait || layout == row.landscape) pages = row.pages;
    }
    if (mode == "Booklet") {
        d.set("ImpositionBooklet_LayoutBaseFile",
              textOf(d, "LayoutBaseFile") == "SaddleStiching2x1(RightBinding).json" ? "Right" : "Left");
        // The creep length comes back from BackMargin, where bookletToCanonical() put it: 567
        // units give "1.00".
        d.set("ImpositionBooklet_CreepTotalOffset", convertCepToMm(std::to_string(d["BackMargin"].intValue())));
        d.set("ImpositionNup_NumOfPages", "2up");
    } else {
        // The booklet keys get their defaults in the other modes too, so the panes find a value
        // for each of the three keys whichever mode is set.
        d.set("ImpositionNup_NumOfPages", pages);
        d.set("ImpositionBooklet_LayoutBaseFile", "Left");
        d.set("ImpositionBooklet_CreepTotalOffset", "0.00");
    }

    // A key that the canonical direction newly writes for the layout belongs in this list as well,
    // or it stays among the pane options. Keys not listed, such as RotationAngle and FascicleMode,
    // are kept.
    for (const char* key : {"LayoutRepeatX", "LayoutRepeatY", "LayoutBaseFile", "CreepSetting", "BackMargin",
                            "CreepTotalOffset", "CreepInitialOffsetX", "FinishSheetDirection", "FinishFixedForm",
                            "FinishedSizeName", "FinishedSizeHeight", "FinishedSizeWidth", "SheetDirection",
                            "FixedForm", "SheetSizeName", "SheetSizeHeight", "SheetSizeWidth"})
        d.erase(key);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
