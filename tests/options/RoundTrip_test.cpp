// The internal direction undoes the canonical one on what the panes produce:
// generated dictionaries of pane values, converted to canonical form and
// back, give every original value back.
#include <gtest/gtest.h>

#include <random>

#include "foundation/Preferences.h"
#include "options/DecimalText.h"
#include "options/EncDec.h"
#include "options/PrintOptionConverter.h"
#include "support/TempDir.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace {

using foundation::Dictionary;
using foundation::Value;
using Conv = ppde::PrintOptionConverter;

// Generates random pane dictionaries from a fixed seed and checks that converting each one to
// canonical form and back restores its values. PaneValues draws everything from one random engine,
// so adding, removing or reordering a draw changes the dictionaries that follow. The comparison is
// on text, so the generator must write values exactly as the internal direction writes them, with
// the same decimals and only in combinations that survive both conversions. The test sets the key,
// loads the library and chooses a comma language before the first conversion.
class PaneValues {
public:
    explicit PaneValues(unsigned seed) : rng_(seed) {}

    Dictionary next() {
        Dictionary d;
        // "MixSizeHolesMulti" is not in the list because it converts to "None" for both keys and
        // could not come back.
        d.set("Punch_PunchHoles", pick({"None", "LeftHoles2", "RightHolesMulti", "TopHoles3", "BottomHoles4", "MixSizeHoles2"}));
        d.set("PageOrder_new", pick({"FaceDown", "FaceUp", "FaceUpReverse", "FaceDownReverse"}));
        d.set("Magnification", fixed(uniform(25, 400), 1));
        d.set("GraphicsTreatmentEx", pick({"JobImage", "JobText", "System"}));
        for (const char* key : {"SpTonerOverlayObjectFrontPhoto", "SpTonerOverlayObjectFrontText", "SpTonerOverlayObjectFrontDrawing",
                                "SpTonerOverlayObjectBackPhoto", "SpTonerOverlayObjectBackText", "SpTonerOverlayObjectBackDrawing"})
            d.set(key, pick({"True", "False"}));
        // The two profile keys must agree. The canonical direction rewrites a type that
        // contradicts the flag, for example "True" with "ICC", and the original text would then be
        // lost.
        if (coin()) {
            d.set("RenderingProfile", "True");
            d.set("RenderingProfileType", "PrinterStandard");
        } else {
            d.set("RenderingProfile", "False");
            d.set("RenderingProfileType", pick({"ICC", "Measurement"}));
        }
        // Decimal commas and semicolons match the French setting of the test; written with points,
        // the values would not be in the form the way back produces.
        d.set("TwoColorPressSimulationSpotSpotName", fixed(uniform(0, 9), 2, ',') + ";" + fixed(uniform(0, 9), 1, ','));
        d.set("TwoColorPressSimulationCSpotName", "C " + fixed(uniform(0, 9), 1, ','));
        d.set("NWInputSlot", pick({"TrayStk", "Tray1", "Tray2"}));
        d.set("CoverPageTray", pick({"TrayStk", "Tray3"}));
        // One choice contains a space and another a two-byte UTF-8 character, so the password has
        // to return byte for byte.
        d.set("SecPrintPassword", pick({"1234", "pass word", "p\xc3\xa4ss"}));
        // No part may contain an underscore, since that separates the parts. No weight key is
        // generated either, so the way back chooses this six-part join and not the short one.
        d.set("PaperType_MediaTypeTabbed_MediaTypeCoatingMaterial_MediaTypePreprinted_MediaTypeDrilled_PaperTypeCustomNumber",
              std::string(pick({"Plain", "Coated"})) + "_" + pick({"True", "False"}) + "_None_False_False_" + std::to_string(range(1, 99)));
        d.set("SpTonerSpecifyColorFront_SpTonerColorFront", std::string(pick({"True", "False"})) + "_" + pick({"Clear", "Gold"}));
        // The length is drawn before the creases because it is the upper bound for their
        // positions, which keeps the mirrored positions on the sheet.
        const double length = uniform(150, 480);
        d.set("ChgPrintPaperSizeType", pick({"Custom", "A3", "A4SEF", "B5LEF", "Envkaku3LEF"}));
        d.set("ChgPrintPaperSizeLength", fixed(length, 2));
        d.set("ChgPrintPaperSizeWidth", fixed(uniform(100, 320), 2));
        const int creases = range(1, 5);
        d.set("CreaseNum", std::to_string(creases));
        // Positions and directions exist for exactly the creases counted in "CreaseNum", since the
        // reversal pairs crease i with crease count + 1 - i.
        for (int i = 1; i <= creases; ++i) {
            d.set("CreasePosition" + std::to_string(i), fixed(uniform(0, length), 2));
            d.set("CreaseDirection" + std::to_string(i), pick({"In", "Out"}));
        }
        for (const char* key : {"TrimmerCutSize", "PrintPositionFrontWidth", "FormPositionLength"}) d.set(key, fixed(uniform(-20, 300), 2));
        // The range lies on both sides of 100, so the stored offsets are tested with both signs:
        // 99.0 is stored as -10 and 100.5 as 5.
        for (const char* key : {"PrintPositionFrontWidthMag", "PrintPositionBackLengthMag"}) d.set(key, fixed(uniform(90, 110), 1));
        // A width of 5 fits one digit, the point and three decimals, as in "0.250"; the upper
        // bound 9.999 keeps it at one leading digit.
        d.set("HairLineWarningPoint", fixed(uniform(0, 9.999), 3, '.', 5));
        for (const char* key : {"SpTonerColorReplaceCyanFront", "SpTonerColorReplaceBlackBack"}) d.set(key, fixed(uniform(0, 100), 2));
        addImposition(d);
        d.set("DocumentOrientation", pick({"Portrait", "Landscape"}));
        // Keys the converter has no rule for must pass through both directions unchanged, even
        // with numeric text.
        for (int i = 0; i < 20; ++i) d.set("Other" + std::to_string(i), fixed(uniform(0, 50), 2));
        return d;
    }

private:
    // The imposition keys as the panes hold them for the mode in use; the
    // auxiliary keys of the other modes hold what the restore writes.
    void addImposition(Dictionary& d) {
        const std::string mode = pick({"Off", "Template", "Nup", "Booklet"});
        d.set("ImpositionMode_ImpositionCustomMode", mode);
        // Outside "Nup" the original must already hold "2up", because the way back writes that
        // value whatever was there before.
        d.set("ImpositionNup_NumOfPages", mode == "Nup" ? pick({"2up", "4up", "8up", "16up", "32up"}) : "2up");
        d.set("ImpositionBooklet_LayoutBaseFile", mode == "Booklet" ? pick({"Left", "Right"}) : "Left");
        d.set("ImpositionBooklet_CreepTotalOffset", mode == "Booklet" ? fixed(uniform(0, 5), 2) : "0.00");
        // A fitting key is added just for the mode in use. Keys that the way back adds beyond the
        // original do no harm, as the test looks only at the original's keys.
        if (mode == "Nup") d.set("ImpositionNup_Fitting", pick({"True", "False"}));
        if (mode == "Booklet") d.set("ImpositionBooklet_Fitting", pick({"True", "False"}));
    }

    // The list must not be empty, or range() would get an upper bound below its lower one. The
    // returned pointer refers to a string literal and so outlives the list.
    const char* pick(std::initializer_list<const char*> options) {
        return *(options.begin() + range(0, int(options.size()) - 1));
    }
    int range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool coin() { return range(0, 1) == 1; }
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    // Formats with a point first and then swaps it, so 4.5 with two decimals and a comma gives
    // "4,50".
    static std::string fixed(double v, int decimals, char point = '.', int width = 0) {
        std::string s = ppde::decimal::formatFixed(v, decimals, width);
        for (char& c : s)
            if (c == '.') c = point;
        return s;
    }

    std::mt19937 rng_;
};

TEST(RoundTrip, InternalUndoesCanonicalOnPaneValues) {
    ppdetest::ScopedEnv key("MORWEN_KEY", "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
    ASSERT_EQ(ppde::loadEncDec(std::string(PPDE_BINARY_DIR) + "/lib"), 0);
    // The language has to stay the same for both conversions, as each of them reads it to choose
    // the decimal sign.
    foundation::Preferences::setPreferredLanguages({"fr-FR"});
    PaneValues generator(20261220);
    for (int run = 0; run < 500; ++run) {
        const Dictionary original = generator.next();
        Dictionary d = original;
        Conv::convertToCanonicalPpdKeyword(d, true);
        Conv::convertToInternalPpdKeyword(d);
        for (const auto& [key, value] : original) {
            ASSERT_TRUE(d.contains(key)) << "run " << run << ": " << key << " lost";
            // Both sides are compared as text, so a difference in trailing zeros counts as a
            // failure.
            EXPECT_EQ(d[key].stringOr(), value.stringOr()) << "run " << run << ": " << key;
        }
        // Stops after the first dictionary with a mismatch, so the output shows one run's
        // differences instead of repeating them up to 500 times.
        if (HasFailure()) break;
    }
    foundation::Preferences::reset();
    ppde::unloadEncDec();
}

}  // namespace
