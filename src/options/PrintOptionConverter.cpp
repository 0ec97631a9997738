// Internal <-> canonical keyword conversion: the fixed sequences of steps of
// both directions, the canonical one undone by the internal one in reverse.
#include "options/PrintOptionConverter.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "foundation/Log.h"
#include "foundation/SecretText.h"
#include "foundation/Preferences.h"
#include "foundation/TextEncoding.h"
#include "options/DecimalText.h"
#include "options/EncDec.h"
#include "options/OptionValues.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Dictionary;
using foundation::Value;
using optionvalues::isPresent;
using optionvalues::isTrue;
using optionvalues::textOf;

namespace {

// Always gives at least one part, and keeps empty ones: "A__B" gives "A", "" and "B". splitKeyword
// depends on this, since it compares the number of parts with the number of keys.
std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

void replaceAll(std::string& text, char from, char to) {
    for (char& c : text)
        if (c == from) c = to;
}

// A float product rounded to the nearest integer, kept within the range a
// "%d" can write.
std::string roundedFloatText(const std::string& text, float factor) {
    // Text times factor, then rounded: "0.25" with factor 1000 gives "250", and "100.5" with
    // factor 10 gives "1005".
    float value = float(foundation::textDoubleValue(text)) * factor;
    if (std::isnan(value)) value = 0;
    float rounded = std::round(value);
    // float(INT_MAX) rounds up to 2147483648, which an int cannot hold, so the comparison includes
    // equality and the cast below only sees values that fit.
    if (rounded >= float(INT_MAX)) return std::to_string(INT_MAX);
    if (rounded <= float(INT_MIN)) return std::to_string(INT_MIN);
    return std::to_string(int(rounded));
}

// An integer text divided by a power of ten, written with printf's rules.
std::string scaledIntegerText(const Value& v, double divisor, int decimals, int width = 0) {
    // The reverse of roundedFloatText: 1005 with divisor 10 and one decimal gives "100.5", and 250
    // with divisor 1000 and three decimals gives "0.250".
    return decimal::formatFixed(double(v.intValue()) / divisor, decimals, width);
}

// The order matters: convertToInternalPpdKeyword takes the first two entries by index and converts
// them ahead of the rest, so a new key belongs after them.
const char* const kLengthKeys[] = {
    "ChgPrintPaperSizeLength", "ChgPrintPaperSizeWidth", "ImpositionFormPositionWidth",
    "ImpositionFormPositionLength", "FormPositionWidth", "FormPositionLength",
    "CreasePosition1", "CreasePosition2", "CreasePosition3", "CreasePosition4", "CreasePosition5",
    "TopAndTailTrimFinishSize", "TopAndTailTrimRearCutSize", "TopAndTailTrimFrontCutSize",
    "TrimmerFinishedSize", "TrimmerCutSize", "PrintPositionFrontWidth", "PrintPositionFrontLength",
    "PrintPositionBackWidth", "PrintPositionBackLength",
};
const char* const kMagnificationKeys[] = {
    "PrintPositionFrontWidthMag", "PrintPositionFrontLengthMag", "PrintPositionBackWidthMag",
    "PrintPositionBackLengthMag",
};
// Decimal numbers in the panes, whole thousandths in canonical form: "0.25" against "250".
const char* const kLineWidthKeys[] = {"HairLineWarningPoint", "MinimumLineWidthValue"};
// Decimal numbers in the panes, whole hundredths in canonical form: "1.25" against "125".
const char* const kColorReplaceKeys[] = {
    "SpTonerColorReplaceCyanFront", "SpTonerColorReplaceMagentaFront", "SpTonerColorReplaceYellowFront",
    "SpTonerColorReplaceBlackFront", "SpTonerColorReplaceCyanBack", "SpTonerColorReplaceMagentaBack",
    "SpTonerColorReplaceYellowBack", "SpTonerColorReplaceBlackBack",
};
// The password keys pass through the encoder (to the canonical form) or the decoder.
const auto& kPasswordKeys = foundation::passwordKeywords();
// In these names only the decimal mark changes between the two forms; the spot name below also has
// a separator to convert.
const char* const kTwoColorNameKeys[] = {
    "TwoColorPressSimulationCSpotName", "TwoColorPressSimulationMSpotName",
    "TwoColorPressSimulationYSpotName", "TwoColorPressSimulationKSpotName",
};
constexpr const char* kSpotNameKey = "TwoColorPressSimulationSpotSpotName";

// Each tray key with the companion key that stackerAddressing derives from its value.
const std::pair<const char*, const char*> kStackerKeys[] = {
    {"NWInputSlot", "StkType"},
    {"BlankPapersFrontTray", "BlankPapersFrontStkType"},
    {"BlankPapersBackTray", "BlankPapersBackStkType"},
    {"SeparatorsTray", "SeparatorsStkType"},
    {"Imposition1stTray", "Imposition1stStkType"},
    {"CoverPageTray", "CoverPageStkType"},
};

// A joined keyword is both a dictionary key and the list of its parts: splitKeyword and
// joinKeyword cut it at each underscore, and the values follow the same order. Renaming or
// reordering a part here therefore changes which value goes to which key.
const char* const kPaperTypeJoined = "PaperType_MediaTypeTabbed";
const char* const kPaperTypeFull =
    "PaperType_MediaTypeTabbed_MediaTypeCoatingMaterial_MediaTypePreprinted_MediaTypeDrilled_PaperTypeCustomNumber";
const char* const kPaperTypeBypass =
    "PaperTypeBypass_MediaTypeTabbedBypass_MediaTypeCoatingMaterialBypass_MediaTypePreprintedBypass_"
    "MediaTypeDrilledBypass_PaperTypeCustomNumberBypass";
const char* const kSpTonerFront = "SpTonerSpecifyColorFront_SpTonerColorFront";
const char* const kSpTonerBack = "SpTonerSpecifyColorBack_SpTonerColorBack";

// ---- punch and page order ---------------------------------------------------

const char* const kPunchPositions[] = {"Left", "Right", "Top", "Bottom", "MixSize"};
const char* const kPunchHoles[] = {"Holes2", "Holes3", "Holes4", "HolesMulti"};

// The rule both punch directions share. Every listed position goes with every listed hole count,
// except MixSize with HolesMulti.
bool isPunchPair(const std::string& position, const std::string& holes) {
    bool knownPosition = false, knownHoles = false;
    for (const char* p : kPunchPositions) knownPosition |= position == p;
    for (const char* h : kPunchHoles) knownHoles |= holes == h;
    return knownPosition && knownHoles && !(position == "MixSize" && holes == "HolesMulti");
}

void punchToCanonical(Dictionary& d) {
    const Value* joined = std::as_const(d).find("Punch_PunchHoles");
    if (!joined) return;
    // The text is copied out here because the erase below removes the entry that joined points to.
    const std::string value = textOf(*joined);
    std::string position = "None", holes = "None";
    for (const char* p : kPunchPositions) {
        // The position is a prefix and the rest must be a known hole count: "LeftHoles2" gives
        // "Left" and "Holes2". Anything else, such as "MixSizeHolesMulti", leaves both at "None".
        if (value.rfind(p, 0) == 0 && isPunchPair(p, value.substr(std::strlen(p)))) {
            position = p;
            holes = value.substr(std::strlen(p));
        }
    }
    d.erase("Punch_PunchHoles");
    d.set("Punch", position);
    d.set("PunchHoles", holes);
}

// Needs both keys; with only one present the dictionary stays as it is. A pair that isPunchPair
// rejects, including "None" with "None", becomes a single "None".
void punchToInternal(Dictionary& d) {
    if (!d.contains("Punch") || !d.contains("PunchHoles")) return;
    const std::string position = textOf(d, "Punch"), holes = textOf(d, "PunchHoles");
    d.erase("Punch");
    d.erase("PunchHoles");
    d.set("Punch_PunchHoles", isPunchPair(position, holes) ? position + holes : std::string("None"));
}

// One joined value and the two canonical values it stands for. Both directions read the same
// table, and each pair of order and output occurs once, so the lookup is unambiguous either way.
struct PageOrderRow { const char* joined; const char* order; const char* output; };
const PageOrderRow kPageOrder[] = {
    {"FaceDown", "Normal", "FaceDown"},
    {"FaceUp", "Normal", "FaceUp"},
    {"FaceUpReverse", "Reverse", "FaceUp"},
    {"FaceDownReverse", "Reverse", "FaceDown"},
};

void pageOrderToCanonical(Dictionary& d) {
    const Value* joined = std::as_const(d).find("PageOrder_new");
    if (!joined) return;
    const std::string value = textOf(*joined);
    // These values stand when the joined value is not in the table.
    const char* order = "Normal";
    const char* output = "FaceUp";
    for (const auto& row : kPageOrder)
        if (value == row.joined) order = row.order, output = row.output;
    d.erase("PageOrder_new");
    d.set("PageOrder", order);
    d.set("OutputMode", output);
}

void pageOrderToInternal(Dictionary& d) {
    if (!d.contains("PageOrder") || !d.contains("OutputMode")) return;
    const std::string order = textOf(d, "PageOrder"), output = textOf(d, "OutputMode");
    // Used when the pair of order and output matches no row.
    const char* joined = "FaceDown";
    for (const auto& row : kPageOrder)
        if (order == row.order && output == row.output) joined = row.joined;
    d.erase("PageOrder");
    d.erase("OutputMode");
    d.set("PageOrder_new", joined);
}

// ---- the remaining steps ------------------------------------------------------

void spotColorProfileToCanonical(Dictionary& d) {
    // Only these two profiles force the type; with any other value the type stays as it was. The
    // profile key itself is kept.
    const std::string profile = textOf(d, "SpotColorCorrectionProfile");
    if (profile == "Standard" || profile == "UseOther") d.set("SpotColorCorrectionProfileType", "PrinterStandard");
}

// Folds the on/off switch into the profile type, since the switch itself is dropped from the
// canonical form. renderingProfileToInternal later works the switch out from the type alone.
void renderingProfileToCanonical(Dictionary& d) {
    if (!d.contains("RenderingProfile")) return;
    if (isTrue(d, "RenderingProfile")) {
        d.set("RenderingProfileType", "PrinterStandard");
    } else if (!isPresent(d, "RenderingProfileName") && textOf(d, "RenderingProfileType") == "PrinterStandard") {
        // Switched off, but the type still says PrinterStandard and no profile is named: left so,
        // the way back would read the type as "True" and turn the switch on again. "ICC" reads
        // back as "False".
        d.set("RenderingProfileType", "ICC");
    }
    d.erase("RenderingProfile");
}

void renderingProfileToInternal(Dictionary& d) {
    if (!d.contains("RenderingProfileType")) return;
    const std::string type = textOf(d, "RenderingProfileType");
    // Any type other than these two counts as switched on. The type stays in the dictionary beside
    // the switch.
    d.set("RenderingProfile", (type == "ICC" || type == "Measurement") ? "False" : "True");
}

// Languages that write decimal numbers with a comma keep the spot names'
// numbers with commas in the panes and with points in the PPD.
bool usesDecimalComma() {
    // Only the first preferred language decides; with no languages the names are left with points.
    const auto& languages = foundation::Preferences::preferredLanguages();
    if (languages.empty()) return false;
    const std::string& first = languages.front();
    for (const char* code : {"es", "de", "it", "fr"})
        if (first.find(code) != std::string::npos) return true;
    return false;
}

void twoColorNamesToCanonical(Dictionary& d) {
    // The spot name key gates the whole step: without it the four other names are not converted
    // either.
    if (!d.contains(kSpotNameKey) || !usesDecimalComma()) return;
    std::string spot = textOf(d, kSpotNameKey);
    // The decimal commas must go first. "12,5;30" becomes "12.5;30" and then "12.5,30"; in the
    // other order the new separators would be turned into points as well.
    replaceAll(spot, ',', '.');
    replaceAll(spot, ';', ',');
    d.set(kSpotNameKey, spot);
    for (const char* key : kTwoColorNameKeys) {
        if (!isPresent(d, key)) continue;
        std::string name = textOf(d, key);
        replaceAll(name, ',', '.');
        d.set(key, name);
    }
}

void twoColorNamesToInternal(Dictionary& d) {
    if (!d.contains(kSpotNameKey) || !usesDecimalComma()) return;
    std::string spot = textOf(d, kSpotNameKey);
    if (spot.find('.') != std::string::npos) {
        // Mirrors the order of the canonical step: the separators move out of the way before the
        // points become commas, so "12.5,30" becomes "12.5;30" and then "12,5;30".
        replaceAll(spot, ',', ';');
        replaceAll(spot, '.', ',');
    }
    d.set(kSpotNameKey, spot);
    for (const char* key : kTwoColorNameKeys) {
        if (!isPresent(d, key)) continue;
        std::string name = textOf(d, key);
        replaceAll(name, '.', ',');
        d.set(key, name);
    }
}

void stackerAddressing(Dictionary& d) {
    // A tray value of "TrayStk" is addressed by "Name", any other by "Property". A tray that is
    // not present leaves its companion alone, and the internal direction does not remove the
    // companions.
    for (const auto& [tray, companion] : kStackerKeys)
        if (isPresent(d, tray)) d.set(companion, textOf(d, tray) == "TrayStk" ? "Name" : "Property");
}

// A developer line naming the option whose password the encoder refused, and
// why; the value itself never reaches the log. Quiet in a normal run: the
// callers that must not lose a password report the failure themselves.
void logPasswordFailure(const char* key, bool toCanonical, int status) {
    const std::string reason = !isEncDecLoaded() ? std::string("no encoder library is loaded")
                                                 : "the encoder answered status " + std::to_string(status);
    foundation::debugLog(std::string(key) + ": the password could not be " + (toCanonical ? "encoded" : "decoded") +
                         " (" + reason + ")");
}

// Passes each present password through the encoder or the decoder; on a
// failure the value is what the library left in the area (usually nothing).
void convertPasswords(Dictionary& d, bool toCanonical) {
    for (const char* key : kPasswordKeys) {
        if (!isPresent(d, key)) continue;
        const std::string plain = textOf(d, key);
        char area[kEncDecBufferSize];
        // Zeroed so that a call that writes nothing gives an empty string rather than leftover
        // stack bytes.
        std::memset(area, 0, sizeof area);
        int status = toCanonical ? encode(plain.c_str(), area) : decode(plain.c_str(), area);
        if (status != 0) logPasswordFailure(key, toCanonical, status);
        // Guarantees a terminator, so building the string below cannot read past the area even
        // when it was filled to its last byte.
        area[sizeof area - 1] = '\0';
        std::string result(area);
        // Bytes that are not valid UTF-8 are replaced by an empty text, so such a password is
        // stored as empty and the key stays in the dictionary.
        if (!foundation::isValidUtf8(result)) result.clear();
        d.set(key, result);
    }
}

// For "Login" the user id is overwritten with the current login name; for other types the id given
// is kept. The type is erased in both cases and nothing in the internal direction restores it.
void authenticationUser(Dictionary& d) {
    if (!d.contains("AuthJobUserIdType")) return;
    if (textOf(d, "AuthJobUserIdType") == "Login") d.set("AuthJobUserId", PrintOptionConverter::currentLoginName());
    d.erase("AuthJobUserIdType");
}

// Rewrites the present values in place through convert; absent keys are not added.
template <class Keys, class Convert>
void convertEachPresent(Dictionary& d, const Keys& keys, Convert convert) {
    for (const char* key : keys)
        if (isPresent(d, key)) d.set(key, convert(d[key]));
}

// Holds the one override for the process in a local static, so it exists on first use. The
// reference lets setLoginNameOverride assign through it.
std::optional<std::string>& loginNameOverride() {
    static std::optional<std::string> name;
    return name;
}

}  // namespace

// ---- shared seams -------------------------------------------------------------

void PrintOptionConverter::splitKeyword(Dictionary& d, const std::string& joinedMainKeyword) {
    if (!isPresent(d, joinedMainKeyword)) return;
    const auto keys = splitAt(joinedMainKeyword, '_');
    const auto values = splitAt(textOf(d, joinedMainKeyword), '_');
    // The parts can only be matched by position, so a value with a different number of parts is
    // left joined and nothing is written.
    if (keys.size() != values.size()) return;
    for (size_t i = 0; i < keys.size(); ++i) d.set(keys[i], values[i]);
    // A part key may equal the joined key only when nothing was joined.
    if (keys.size() > 1) d.erase(joinedMainKeyword);
}

// All or nothing: one missing or empty part returns before anything is changed. The parts are
// erased only after the whole value has been built, so a failed join loses none of them.
void PrintOptionConverter::joinKeyword(Dictionary& d, const std::string& joinedMainKeyword) {
    const auto keys = splitAt(joinedMainKeyword, '_');
    std::string joined;
    for (size_t i = 0; i < keys.size(); ++i) {
        const Value* v = std::as_const(d).find(keys[i]);
        if (!v) return;
        const std::string text = textOf(*v);
        if (text.empty()) return;
        if (i) joined += "_";
        joined += text;
    }
    for (const auto& key : keys) d.erase(key);
    d.set(joinedMainKeyword, joined);
}

// Swaps only when both keys exist; with one missing, the other keeps its value.
void PrintOptionConverter::swapKeywordValue(Dictionary& d, const std::string& key1, const std::string& key2) {
    Value* a = d.find(key1);
    Value* b = d.find(key2);
    if (a && b) std::swap(*a, *b);
}

// Numbers the creases from the opposite edge of the sheet: first the order is reversed, then each
// position is measured from the other end. Doing it twice restores the start, which is why both
// directions use it. It does whole-number arithmetic, so lengths must be in canonical units when
// it runs.
void PrintOptionConverter::swapCreaseKeyword(Dictionary& d) {
    if (!isPresent(d, "CreaseNum")) return;
    const int64_t n = d["CreaseNum"].intValue();
    if (n >= 2 && n <= 5) {
        // Pairs crease i with n + 1 - i: for five creases 1 swaps with 5 and 2 with 4, while 3
        // stays. Position, direction and pressure move together so that each crease keeps its own
        // settings.
        for (int64_t i = 1; i <= n / 2; ++i) {
            const std::string a = std::to_string(i), b = std::to_string(n + 1 - i);
            for (const char* family : {"CreasePosition", "CreaseDirection", "CreasePressureLevel"})
                swapKeywordValue(d, family + a, family + b);
        }
    }
    if (!isPresent(d, "ChgPrintPaperSizeLength")) return;
    // With a length of 1000, a position of 300 becomes 700. Without a length the order above is
    // still reversed, but no position is mirrored.
    const int64_t length = d["ChgPrintPaperSizeLength"].intValue();
    for (int i = 1; i <= 5; ++i) {
        const std::string key = "CreasePosition" + std::to_string(i);
        if (!isPresent(d, key)) continue;
        // A position beyond the sheet stays signed, so that mirroring twice
        // gives it back.
        const __int128 mirrored = __int128(length) - d[key].intValue();
        d.set(key, std::to_string(int64_t(std::clamp<__int128>(mirrored, INT64_MIN, INT64_MAX))));
    }
}

// Copies the fitting choice of the active imposition mode into the single key "Fitting". That key
// is always written, as "False" for modes other than these two or when the mode's own key is
// missing.
void PrintOptionConverter::saveScaleToFitValue(Dictionary& d) {
    const std::string mode = textOf(d, "ImpositionMode_ImpositionCustomMode");
    if (mode == "Nup" && d.contains("ImpositionNup_Fitting")) {
        d.set("Fitting", d["ImpositionNup_Fitting"]);
    } else if (mode == "Booklet" && d.contains("ImpositionBooklet_Fitting")) {
        d.set("Fitting", d["ImpositionBooklet_Fitting"]);
    } else {
        d.set("Fitting", "False");
    }
}

// Hands "Fitting" back to the key of the active mode only; other modes change nothing, and
// "Fitting" itself stays.
void PrintOptionConverter::setupScaleToFitValue(Dictionary& d) {
    if (!d.contains("ImpositionMode_ImpositionCustomMode") || !d.contains("Fitting")) return;
    const std::string mode = textOf(d, "ImpositionMode_ImpositionCustomMode");
    if (mode == "Nup") d.set("ImpositionNup_Fitting", d["Fitting"]);
    else if (mode == "Booklet") d.set("ImpositionBooklet_Fitting", d["Fitting"]);
}

// Splits one choice into base and mode: "JobText" gives "Job" and "Text". Any value other than the
// two job ones gives "System" and "Image". The combined key is not erased.
void PrintOptionConverter::convertToCanonicalGraphicsTreatmentEx(Dictionary& d) {
    if (!d.contains("GraphicsTreatmentEx")) return;
    const std::string ex = textOf(d, "GraphicsTreatmentEx");
    if (ex == "JobImage") d.set("GraphicsTreatmentBase", "Job"), d.set("GraphicsTreatmentMode", "Image");
    else if (ex == "JobText") d.set("GraphicsTreatmentBase", "Job"), d.set("GraphicsTreatmentMode", "Text");
    else d.set("GraphicsTreatmentBase", "System"), d.set("GraphicsTreatmentMode", "Image");
}

void PrintOptionConverter::convertToInternalGraphicsTreatmentEx(Dictionary& d) {
    if (!d.contains("GraphicsTreatmentBase") || !d.contains("GraphicsTreatmentMode")) return;
    // A base of "System" decides alone, whatever the mode says; for other bases, any mode but
    // "Text" counts as image.
    if (textOf(d, "GraphicsTreatmentBase") == "System") d.set("GraphicsTreatmentEx", "System");
    else d.set("GraphicsTreatmentEx", textOf(d, "GraphicsTreatmentMode") == "Text" ? "JobText" : "JobImage");
}

// Packs three switches per side into one number, two bits each: text 3, drawing 12, photo 48. The
// bits do not overlap, so adding works like combining them: photo with text gives 51. Both sides
// are always written, as "0" when nothing is on.
void PrintOptionConverter::convertToCanonicalSpecifiedObject(Dictionary& d) {
    for (const char* side : {"Front", "Back"}) {
        const std::string base = std::string("SpTonerOverlayObject") + side;
        int value = 0;
        if (isTrue(d, base + "Photo")) value += 48;
        if (isTrue(d, base + "Text")) value += 3;
        if (isTrue(d, base + "Drawing")) value += 12;
        d.set(base, std::to_string(value));
    }
}

void PrintOptionConverter::convertToInternalSpecifiedObject(Dictionary& d) {
    if (!isPresent(d, "SpTonerOverlayObjectFront") || !isPresent(d, "SpTonerOverlayObjectBack")) return;
    for (const char* side : {"Front", "Back"}) {
        const std::string base = std::string("SpTonerOverlayObject") + side;
        const int64_t bits = d[base].intValue();
        // Both bits of a pair must be set: 51 gives photo and text "True" and drawing "False",
        // while 1 gives "False" for all three.
        auto has = [bits](int64_t mask) { return (bits & mask) == mask ? "True" : "False"; };
        d.set(base + "Photo", has(48));
        d.set(base + "Text", has(3));
        d.set(base + "Drawing", has(12));
    }
}

void PrintOptionConverter::convertToCanonicalMagnification(Dictionary& d) {
    if (isPresent(d, "Magnification")) d.set("Magnification", roundedFloatText(textOf(d, "Magnification"), 10.0f));
}

void PrintOptionConverter::convertToInternalMagnification(Dictionary& d) {
    if (isPresent(d, "Magnification")) d.set("Magnification", scaledIntegerText(d["Magnification"], 10.0, 1));
}

// ---- the two directions -------------------------------------------------------

void PrintOptionConverter::convertToCanonicalPpdKeyword(Dictionary& d, bool /*convertCustomFlg*/) {
    // Runs before convertToCanonicalImpositionKeyword because it reads the panes' imposition keys;
    // the internal direction mirrors this by calling setupScaleToFitValue after its own imposition
    // step.
    saveScaleToFitValue(d);
    convertToCanonicalGraphicsTreatmentEx(d);
    convertToCanonicalMagnification(d);
    convertToCanonicalSpecifiedObject(d);
    spotColorProfileToCanonical(d);
    renderingProfileToCanonical(d);
    twoColorNamesToCanonical(d);
    stackerAddressing(d);
    punchToCanonical(d);
    pageOrderToCanonical(d);
    convertPasswords(d, true);
    // The paper type may arrive joined from two parts or from six; each call acts only on its own
    // joined key.
    splitKeyword(d, kPaperTypeJoined);
    splitKeyword(d, kPaperTypeFull);
    splitKeyword(d, kPaperTypeBypass);
    authenticationUser(d);
    splitKeyword(d, kSpTonerFront);
    splitKeyword(d, kSpTonerBack);
    convertEachPresent(d, kLengthKeys, [](const Value& v) { return convertMmToCep(textOf(v)); });
    convertEachPresent(d, kMagnificationKeys, [](const Value& v) { return convertMagToPPSP(textOf(v)); });
    convertEachPresent(d, kLineWidthKeys, [](const Value& v) { return roundedFloatText(textOf(v), 1000.0f); });
    convertEachPresent(d, kColorReplaceKeys, [](const Value& v) { return roundedFloatText(textOf(v), 100.0f); });
    convertToCanonicalImpositionKeyword(d);
    // Must follow the length conversion above, so that paper length and crease positions are in
    // the same whole units when they are subtracted.
    swapCreaseKeyword(d);
}

void PrintOptionConverter::convertToInternalPpdKeyword(Dictionary& d) {
    // Comes first, while lengths are still in canonical units; after the conversion to millimetres
    // the whole-number mirroring would no longer fit the values.
    swapCreaseKeyword(d);
    renderingProfileToInternal(d);
    twoColorNamesToInternal(d);
    punchToInternal(d);
    pageOrderToInternal(d);
    convertPasswords(d, false);
    // With a weight value present only paper type and tab are joined, and the other media parts
    // stay as separate keys; otherwise all six parts are needed for a join.
    joinKeyword(d, d.contains("MediaTypeWeightValue") ? kPaperTypeJoined : kPaperTypeFull);
    joinKeyword(d, kPaperTypeBypass);
    auto toMm = [](const Value& v) { return convertCepToMm(textOf(v)); };
    convertEachPresent(d, std::array{kLengthKeys[0], kLengthKeys[1]}, toMm);
    joinKeyword(d, kSpTonerFront);
    joinKeyword(d, kSpTonerBack);
    // Skips the two paper size keys already converted above; converting them again would scale
    // them twice.
    convertEachPresent(d, std::vector<const char*>(std::begin(kLengthKeys) + 2, std::end(kLengthKeys)), toMm);
    convertEachPresent(d, kMagnificationKeys, [](const Value& v) { return convertPPSPToMag(textOf(v)); });
    convertEachPresent(d, kLineWidthKeys, [](const Value& v) { return scaledIntegerText(v, 1000.0, 3, 5); });
    convertEachPresent(d, kColorReplaceKeys, [](const Value& v) { return scaledIntegerText(v, 100.0, 2); });
    convertToInternalImpositionKeyword(d);
    setupScaleToFitValue(d);
    convertToInternalGraphicsTreatmentEx(d);
    convertToInternalMagnification(d);
    convertToInternalSpecifiedObject(d);
}

// ---- login name -----------------------------------------------------------------

std::string PrintOptionConverter::currentLoginName() {
    // Tests whether an override is set, not whether it has text, so an empty override is also
    // returned as it stands.
    if (loginNameOverride()) return *loginNameOverride();
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also answers 0 when the user has no entry, so found is tested too. The name lies
    // in the local buffer and is copied into the returned string before the buffer is freed. On
    // failure the name is empty.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return found->pw_name;
    return {};
}

// Passing no value removes the override and brings back the operating system's name.
void PrintOptionConverter::setLoginNameOverride(std::optional<std::string> name) { loginNameOverride() = std::move(name); }

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
