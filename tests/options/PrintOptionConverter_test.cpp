// Internal <-> canonical keyword conversion: the steps' edge cases.
#include <gtest/gtest.h>

#include "foundation/Preferences.h"
#include "options/PrintOptionConverter.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace {

using foundation::Dictionary;
using foundation::Value;
using Conv = ppde::PrintOptionConverter;

// Runs hand-written option dictionaries through the keyword converter and checks chosen keys of
// the result. canonical() and internal() take their dictionary by value, convert that copy in
// place and return it, so a test can pass a temporary and feed one direction's output into the
// other while keeping it. The split, join and crease steps are also called directly, which shows
// their effect without the rest of a conversion. The spot-name and login tests change settings
// that other tests share, so they put them back before they end.
Dictionary canonical(Dictionary d) {
    Conv::convertToCanonicalPpdKeyword(d, true);
    return d;
}
Dictionary internal(Dictionary d) {
    Conv::convertToInternalPpdKeyword(d);
    return d;
}

TEST(KeywordConversion, PunchBothWays) {
    auto c = canonical({{"Punch_PunchHoles", "MixSizeHoles3"}});
    EXPECT_EQ(c["Punch"], Value("MixSize"));
    // The value is cut in front of "Holes", which stays with the second key: "MixSizeHoles3"
    // becomes "MixSize" and "Holes3".
    EXPECT_EQ(c["PunchHoles"], Value("Holes3"));
    EXPECT_FALSE(c.contains("Punch_PunchHoles"));

    // Both tables use this layout. The first feeds joined and expects punch and holes; the second
    // feeds punch and holes and expects joined.
    struct Case { const char* joined; const char* punch; const char* holes; };
    // Text without a recognised pair, including the empty string, falls back to "None" for both
    // keys. "MixSizeHolesMulti" ends there too, although each half is accepted in another
    // combination.
    const Case toCanonical[] = {
        {"None", "None", "None"}, {"LeftHoles2", "Left", "Holes2"}, {"BottomHolesMulti", "Bottom", "HolesMulti"},
        {"MixSizeHolesMulti", "None", "None"}, {"Sideways", "None", "None"}, {"", "None", "None"},
    };
    for (const auto& t : toCanonical) {
        auto d = canonical({{"Punch_PunchHoles", t.joined}});
        EXPECT_EQ(d["Punch"], Value(t.punch)) << t.joined;
        EXPECT_EQ(d["PunchHoles"], Value(t.holes)) << t.joined;
    }
    // The fallback mirrors the other direction: mixed sizes with "HolesMulti" and the unknown side
    // "Middle" both join to "None" instead of being glued together as they stand.
    const Case toInternal[] = {
        {"None", "MixSize", "HolesMulti"}, {"TopHoles4", "Top", "Holes4"}, {"None", "Middle", "Holes2"},
        {"RightHolesMulti", "Right", "HolesMulti"}, {"None", "None", "None"},
    };
    for (const auto& t : toInternal) {
        auto d = internal({{"Punch", t.punch}, {"PunchHoles", t.holes}});
        EXPECT_EQ(d["Punch_PunchHoles"], Value(t.joined)) << t.punch << t.holes;
        EXPECT_FALSE(d.contains("Punch"));
    }
    // Half a pair is left alone.
    auto half = internal({{"Punch", "Left"}});
    // The join needs both "Punch" and "PunchHoles". With one of them absent it neither removes the
    // key it has nor writes a joined one.
    EXPECT_EQ(half["Punch"], Value("Left"));
    EXPECT_FALSE(half.contains("Punch_PunchHoles"));
}

TEST(KeywordConversion, PageOrderBothWays) {
    struct Case { const char* joined; const char* order; const char* output; };
    const Case rows[] = {
        {"FaceDown", "Normal", "FaceDown"}, {"FaceUp", "Normal", "FaceUp"},
        {"FaceUpReverse", "Reverse", "FaceUp"}, {"FaceDownReverse", "Reverse", "FaceDown"},
    };
    // Each row is checked in both directions. A trailing "Reverse" moves into "PageOrder" and the
    // face stays in "OutputMode", so "FaceUpReverse" gives "Reverse" and "FaceUp", which join to
    // the same text again.
    for (const auto& r : rows) {
        auto c = canonical({{"PageOrder_new", r.joined}});
        EXPECT_EQ(c["PageOrder"], Value(r.order));
        EXPECT_EQ(c["OutputMode"], Value(r.output));
        EXPECT_EQ(internal(c)["PageOrder_new"], Value(r.joined));
    }
    // The two directions have different fallbacks. An unknown joined value becomes "Normal" with
    // "FaceUp", while an unknown order becomes "FaceDown" even when the output mode says "FaceUp".
    auto unknown = canonical({{"PageOrder_new", "Sideways"}});
    EXPECT_EQ(unknown["PageOrder"], Value("Normal"));
    EXPECT_EQ(unknown["OutputMode"], Value("FaceUp"));
    EXPECT_EQ(internal({{"PageOrder", "Odd"}, {"OutputMode", "FaceUp"}})["PageOrder_new"], Value("FaceDown"));
}

TEST(KeywordConversion, NumbersAndTheirWayBack) {
    // The keys are picked to cover different scales: tenths, thousandths, hundredths, an offset
    // from 100, and lengths.
    auto c = canonical({{"Magnification", "100.5"}, {"HairLineWarningPoint", "0.25"}, {"MinimumLineWidthValue", "abc"},
                        {"SpTonerColorReplaceCyanFront", "12.34"}, {"PrintPositionFrontWidthMag", "99.0"},
                        {"CreasePosition1", "1.5"}, {"TrimmerCutSize", ""}});
    // One decimal is kept by scaling with 10: 100.5 becomes 1005.
    EXPECT_EQ(c["Magnification"], Value("1005"));
    EXPECT_EQ(c["HairLineWarningPoint"], Value("250"));
    EXPECT_EQ(c["MinimumLineWidthValue"], Value("0"));  // not a number reads as 0
    EXPECT_EQ(c["SpTonerColorReplaceCyanFront"], Value("1234"));
    // These percentages are stored as tenths away from 100, so 99.0 gives (99.0 - 100) * 10 = -10
    // and a value below 100 turns negative.
    EXPECT_EQ(c["PrintPositionFrontWidthMag"], Value("-10"));
    // Lengths are scaled by about 566.93, the factor that turns 100 into 56693 in the crease test:
    // 1.5 * 566.93 = 850.4, stored as 850.
    EXPECT_EQ(c["CreasePosition1"], Value("850"));
    EXPECT_EQ(c["TrimmerCutSize"], Value(""));  // empty values are not present

    auto i = internal({{"Magnification", "1000"}, {"HairLineWarningPoint", "250"}, {"SpTonerColorReplaceCyanFront", "1234"},
                       {"PrintPositionFrontWidthMag", "5"}, {"CreasePosition1", "850"}, {"ChgPrintPaperSizeWidth", "119056"}});
    // The way back writes a fixed number of decimals for each key, so trailing zeros are part of
    // the expected text: "100.0", "0.250", "1.50".
    EXPECT_EQ(i["Magnification"], Value("100.0"));
    EXPECT_EQ(i["HairLineWarningPoint"], Value("0.250"));
    EXPECT_EQ(i["SpTonerColorReplaceCyanFront"], Value("12.34"));
    // The offset from 100 is undone here: 5 tenths above 100 is 100.5.
    EXPECT_EQ(i["PrintPositionFrontWidthMag"], Value("100.5"));
    EXPECT_EQ(i["CreasePosition1"], Value("1.50"));
    // 119056 / 566.93 is a little over 210.001, and the two decimals absorb the remainder.
    EXPECT_EQ(i["ChgPrintPaperSizeWidth"], Value("210.00"));
    EXPECT_EQ(internal({{"Magnification", "1005"}})["Magnification"], Value("100.5"));
}

TEST(KeywordConversion, HugeNumbersStayWithinTheirFields) {
    // Results too large for a 32-bit integer must stop at its limits, because converting an
    // out-of-range floating-point value to an integer is undefined in C++. The 400 nines go
    // further still, beyond the largest double.
    auto c = canonical({{"Magnification", "1e30"}, {"HairLineWarningPoint", "-1e30"}, {"ChgPrintPaperSizeLength", "1e300"},
                        {"MinimumLineWidthValue", std::string(400, '9')}});
    EXPECT_EQ(c["Magnification"], Value("2147483647"));
    EXPECT_EQ(c["MinimumLineWidthValue"], Value("2147483647"));
    EXPECT_EQ(c["HairLineWarningPoint"], Value("-2147483648"));
    // Only the presence of a value is required for this key; the exact text for such a length is
    // not fixed by the test.
    EXPECT_FALSE(c.stringFor("ChgPrintPaperSizeLength").empty());
    EXPECT_EQ(Conv::convertMagToPPSP("1e300"), "2147483647");
}

TEST(KeywordConversion, SplitsAndJoins) {
    // One part for two keys: nothing changes.
    Dictionary d{{"PaperType_MediaTypeTabbed", "Plain"}};
    // The joined key names two parts but "Plain" holds one, so there is nothing to give the second
    // key, and the entry is kept rather than half split.
    Conv::splitKeyword(d, "PaperType_MediaTypeTabbed");
    EXPECT_EQ(d, (Dictionary{{"PaperType_MediaTypeTabbed", "Plain"}}));

    // The underscore separates the parts in the key as well as in the value, and they are matched
    // by position: "True" goes to the first name and "Clear" to the second.
    auto c = canonical({{"SpTonerSpecifyColorFront_SpTonerColorFront", "True_Clear"}});
    EXPECT_EQ(c["SpTonerSpecifyColorFront"], Value("True"));
    EXPECT_EQ(c["SpTonerColorFront"], Value("Clear"));
    EXPECT_FALSE(c.contains("SpTonerSpecifyColorFront_SpTonerColorFront"));
    EXPECT_EQ(internal(c)["SpTonerSpecifyColorFront_SpTonerColorFront"], Value("True_Clear"));

    // A boolean part joins as its text; a missing or empty part stops the join.
    Dictionary b{{"SpTonerSpecifyColorBack", true}, {"SpTonerColorBack", "Gold"}};
    Conv::joinKeyword(b, "SpTonerSpecifyColorBack_SpTonerColorBack");
    // Comparing the whole dictionary also proves that the two separate keys are removed once they
    // are joined.
    EXPECT_EQ(b, (Dictionary{{"SpTonerSpecifyColorBack_SpTonerColorBack", "True_Gold"}}));
    Dictionary e{{"SpTonerSpecifyColorBack", ""}, {"SpTonerColorBack", "Gold"}};
    Conv::joinKeyword(e, "SpTonerSpecifyColorBack_SpTonerColorBack");
    EXPECT_FALSE(e.contains("SpTonerSpecifyColorBack_SpTonerColorBack"));

    // Paper type: the short join when a weight is given, else the six-part one.
    Dictionary p{{"PaperType", "Plain"}, {"MediaTypeTabbed", "False"}, {"MediaTypeWeightValue", "80"}};
    EXPECT_EQ(internal(p)["PaperType_MediaTypeTabbed"], Value("Plain_False"));
    // Six names meet six values by position, so the "3" at the end lands in
    // "PaperTypeCustomNumber". No weight is present here, which is why the way back picks the long
    // key.
    auto six = canonical({{"PaperType_MediaTypeTabbed_MediaTypeCoatingMaterial_MediaTypePreprinted_MediaTypeDrilled_PaperTypeCustomNumber",
                           "Plain_False_None_False_False_3"}});
    EXPECT_EQ(six["PaperTypeCustomNumber"], Value("3"));
    EXPECT_EQ(internal(six)["PaperType_MediaTypeTabbed_MediaTypeCoatingMaterial_MediaTypePreprinted_MediaTypeDrilled_PaperTypeCustomNumber"],
              Value("Plain_False_None_False_False_3"));
}

TEST(KeywordConversion, CreasesReverseAndMirror) {
    // "CreaseDirection2" is left out on purpose: the middle crease of three trades places with
    // itself, and a missing direction must not disturb the others.
    Dictionary d{{"CreaseNum", "3"}, {"ChgPrintPaperSizeLength", "1000"}, {"CreasePosition1", "100"},
                 {"CreasePosition2", "200"}, {"CreasePosition3", "300"}, {"CreaseDirection1", "In"},
                 {"CreaseDirection3", "Out"}};
    Conv::swapCreaseKeyword(d);
    // Crease 1 takes the mirrored position of crease 3: 1000 - 300 = 700. Reversing the numbering
    // keeps the positions ascending after the mirroring.
    EXPECT_EQ(d["CreasePosition1"], Value("700"));
    EXPECT_EQ(d["CreasePosition2"], Value("800"));
    EXPECT_EQ(d["CreasePosition3"], Value("900"));
    // Directions move to the opposite crease number without being inverted: the "Out" of crease 3
    // is now on crease 1.
    EXPECT_EQ(d["CreaseDirection1"], Value("Out"));
    EXPECT_EQ(d["CreaseDirection3"], Value("In"));
    Conv::swapCreaseKeyword(d);  // its own inverse
    EXPECT_EQ(d["CreasePosition1"], Value("100"));
    EXPECT_EQ(d["CreaseDirection1"], Value("In"));

    // Beyond the sheet the difference stays signed, so it still comes back.
    Dictionary beyond{{"CreaseNum", "1"}, {"ChgPrintPaperSizeLength", "100"}, {"CreasePosition1", "300"}};
    Conv::swapCreaseKeyword(beyond);
    // 100 - 300 = -200, and the second call gives 100 - (-200) = 300. Clamping at 0 would lose the
    // original position.
    EXPECT_EQ(beyond["CreasePosition1"], Value("-200"));
    Conv::swapCreaseKeyword(beyond);
    EXPECT_EQ(beyond["CreasePosition1"], Value("300"));

    // In a full conversion the positions are mirrored in canonical units.
    auto c = canonical({{"CreaseNum", "1"}, {"ChgPrintPaperSizeLength", "100"}, {"CreasePosition1", "10"}});
    // Length 100 becomes 56693 and position 10 becomes 5669, so the mirrored position is 51024.
    EXPECT_EQ(c["CreasePosition1"], Value(std::to_string(56693 - 5669)));
    // The way back mirrors first value again, 56693 - 51024 = 5669, and 5669 / 566.93 rounds to
    // 10.00.
    EXPECT_EQ(internal(c)["CreasePosition1"], Value("10.00"));
}

TEST(KeywordConversion, ProfilesTraysAndObjects) {
    auto c = canonical({{"RenderingProfile", "True"}, {"RenderingProfileType", "ICC"}, {"SpotColorCorrectionProfile", "UseOther"},
                        {"NWInputSlot", "TrayStk"}, {"CoverPageTray", "Tray1"}, {"SeparatorsTray", ""},
                        {"SpTonerOverlayObjectFrontPhoto", "True"}, {"SpTonerOverlayObjectFrontDrawing", "True"},
                        {"GraphicsTreatmentEx", "JobText"}});
    EXPECT_FALSE(c.contains("RenderingProfile"));
    // "RenderingProfile" decides and is then dropped: "True" replaces the "ICC" that was given.
    EXPECT_EQ(c["RenderingProfileType"], Value("PrinterStandard"));
    EXPECT_EQ(c["SpotColorCorrectionProfileType"], Value("PrinterStandard"));
    // The tray value selects the type: "TrayStk" gives "Name" and a numbered tray gives
    // "Property". An empty tray gets no type key at all.
    EXPECT_EQ(c["StkType"], Value("Name"));
    EXPECT_EQ(c["CoverPageStkType"], Value("Property"));
    EXPECT_FALSE(c.contains("SeparatorsStkType"));
    // Photo contributes 48 and drawing 12, which makes 60; text would add 3. The back has no
    // booleans in the input and still gets a "0".
    EXPECT_EQ(c["SpTonerOverlayObjectFront"], Value("60"));
    EXPECT_EQ(c["SpTonerOverlayObjectBack"], Value("0"));
    EXPECT_EQ(c["GraphicsTreatmentBase"], Value("Job"));
    EXPECT_EQ(c["GraphicsTreatmentMode"], Value("Text"));

    auto noName = canonical({{"RenderingProfile", "False"}, {"RenderingProfileType", "PrinterStandard"}});
    // "False" cannot stand beside "PrinterStandard", so the type falls back to "ICC".
    EXPECT_EQ(noName["RenderingProfileType"], Value("ICC"));
    // Without "RenderingProfile" the type is left as it is.
    EXPECT_EQ(canonical({{"RenderingProfileType", "PrinterStandard"}})["RenderingProfileType"], Value("PrinterStandard"));

    auto i = internal({{"RenderingProfileType", "Measurement"}, {"SpTonerOverlayObjectFront", "51"},
                       {"SpTonerOverlayObjectBack", "12"}, {"GraphicsTreatmentBase", "System"}, {"GraphicsTreatmentMode", "Text"}});
    EXPECT_EQ(i["RenderingProfile"], Value("False"));
    // 51 is 48 + 3, so photo and text are set and drawing is not.
    EXPECT_EQ(i["SpTonerOverlayObjectFrontPhoto"], Value("True"));
    EXPECT_EQ(i["SpTonerOverlayObjectFrontText"], Value("True"));
    EXPECT_EQ(i["SpTonerOverlayObjectFrontDrawing"], Value("False"));
    EXPECT_EQ(i["SpTonerOverlayObjectBackDrawing"], Value("True"));
    // "System" has no mode of its own, so the "Text" beside it is ignored instead of being joined
    // on.
    EXPECT_EQ(i["GraphicsTreatmentEx"], Value("System"));
    // Only one of the overlay numbers: the booleans are not touched.
    EXPECT_FALSE(internal({{"SpTonerOverlayObjectFront", "48"}}).contains("SpTonerOverlayObjectFrontPhoto"));
}

TEST(KeywordConversion, SpotNamesFollowTheFirstLanguage) {
    const Dictionary names{{"TwoColorPressSimulationSpotSpotName", "0,5;1,25"}, {"TwoColorPressSimulationCSpotName", "1,5"}};
    // With German first, the comma is the decimal sign and the semicolon separates the numbers.
    foundation::Preferences::setPreferredLanguages({"de-DE", "en"});
    auto c = canonical(names);
    // Both signs change together: the decimal commas become points and the semicolon becomes a
    // comma, so "0,5;1,25" reads "0.5,1.25".
    EXPECT_EQ(c["TwoColorPressSimulationSpotSpotName"], Value("0.5,1.25"));
    EXPECT_EQ(c["TwoColorPressSimulationCSpotName"], Value("1.5"));
    EXPECT_FALSE(c.contains("TwoColorPressSimulationMSpotName"));
    auto back = internal(c);
    EXPECT_EQ(back["TwoColorPressSimulationSpotSpotName"], Value("0,5;1,25"));
    EXPECT_EQ(back["TwoColorPressSimulationCSpotName"], Value("1,5"));

    // German in second place has no effect; the names pass through as they are.
    foundation::Preferences::setPreferredLanguages({"en", "de"});
    EXPECT_EQ(canonical(names)["TwoColorPressSimulationSpotSpotName"], Value("0,5;1,25"));
    foundation::Preferences::reset();
}

TEST(KeywordConversion, LoginNameForAuthentication) {
    // A fixed name keeps the expected value independent of the account that runs the tests.
    Conv::setLoginNameOverride("operator7");
    auto c = canonical({{"AuthJobUserIdType", "Login"}, {"AuthJobUserId", "typed"}});
    EXPECT_EQ(c["AuthJobUserId"], Value("operator7"));
    // The type key only chooses between the login name and the typed one, so it is removed in both
    // cases.
    EXPECT_FALSE(c.contains("AuthJobUserIdType"));
    auto typed = canonical({{"AuthJobUserIdType", "Input"}, {"AuthJobUserId", "typed"}});
    EXPECT_EQ(typed["AuthJobUserId"], Value("typed"));
    EXPECT_FALSE(typed.contains("AuthJobUserIdType"));
    Conv::setLoginNameOverride(std::nullopt);
    EXPECT_FALSE(Conv::currentLoginName().empty());  // the operating system's
}

TEST(KeywordConversion, UnnamedKeysPassUnchanged) {
    auto c = canonical({{"Zebra", "1.5"}, {"Copies", "3"}});
    // The text looks like a decimal, but scaling goes by key name, so it is not touched.
    EXPECT_EQ(c["Zebra"], Value("1.5"));
    EXPECT_EQ(c["Copies"], Value("3"));
    // The conversion adds this key although the input lacks it, so a canonical result cannot be
    // compared with its input as a whole.
    EXPECT_EQ(c["Fitting"], Value("False"));
}

}  // namespace
