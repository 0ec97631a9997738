/*
 * Lists the alert keys for options left empty although the rest of the dictionary calls for them.
 * alertKeys goes through a fixed rule table in order, adding a rule's key when its condition holds
 * and its required option reads as empty text. With the special toner on, it then checks the front
 * and back sides, where a page range that is filled in is also parsed by checkPageRange. Options
 * are compared as text through textOf, so a missing option and one holding an empty string count
 * alike as not filled in.
 */
#include "panes/PrintOptionConsistency.h"

#include <algorithm>
#include <functional>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Dictionary;
using foundation::Value;

namespace {

// The option's value as text ("True"/"False" for booleans); empty when missing.
std::string textOf(const Dictionary& d, const std::string& key) {
    const Value* v = d.find(key);
    if (!v) return "";
    // Booleans get the spelling the rules use, so a stored boolean true and the string "True" meet
    // the same condition. The comparison is exact: the string "true" does not match.
    if (v->isBool()) return v->boolRaw() ? "True" : "False";
    if (v->isString()) return *v->string();
    return v->description();
}

// A missing option equals only the empty string, so a test for "False" fails when the option is
// absent.
bool is(const Dictionary& d, const std::string& key, const std::string& value) { return textOf(d, key) == value; }

// Not the plain opposite of is(): a missing option fails both. Without the contains test, a
// dictionary lacking RecordDiv would pass as "not Off".
bool presentAndNot(const Dictionary& d, const std::string& key, const std::string& value) {
    return d.contains(key) && textOf(d, key) != value;
}

// One line of the table: when condition holds for the dictionary, the option named by required
// must have non-empty text, or alertKey is reported.
struct Rule {
    std::function<bool(const Dictionary&)> condition;
    std::string required;
    std::string alertKey;
};

// "X is V" requires R.
Rule when(std::string key, std::string value, std::string required, std::string alert) {
    // The lambda copies key and value because it lives on in the table long after these parameters
    // are gone; a capture by reference would dangle.
    return Rule{[key, value](const Dictionary& d) { return is(d, key, value); }, std::move(required), std::move(alert)};
}

// "X is V and Y is W" requires R.
Rule whenBoth(std::string key, std::string value, std::string key2, std::string value2, std::string required,
              std::string alert) {
    return Rule{[=](const Dictionary& d) { return is(d, key, value) && is(d, key2, value2); }, std::move(required),
                std::move(alert)};
}

// Built on the first call and shared by later ones. The order of the entries is the order in which
// alerts come out, so moving a rule changes the result of alertKeys.
const std::vector<Rule>& rules() {
    static const std::vector<Rule> table = {
        when("SecPrint", "True", "SecPrintPassword", "Alert_SecPrintPassword"),
        when("MailNotifyJobEnd", "True", "MailAddress", "Alert_MailAddress"),
        whenBoth("AuthJob", "True", "AuthJobUserIdType", "ID", "AuthJobUserId", "Alert_AuthJobUserId"),
        when("NWInputSlot", "TrayStk", "StkName", "Alert_StkName"),
        when("PhysicalPageRangeMode", "Appoint", "PhysicalPageRange", "Alert_PhysicalPageRange"),
        Rule{[](const Dictionary& d) { return presentAndNot(d, "RecordDiv", "Off") && is(d, "RecordSpec", "True"); },
             "RecordSpecNumber", "Alert_RecordSpecNumber"},
        when("LogicalPageRangeMode", "Appoint", "LogicalPageRange", "Alert_LogicalPageRange"),
        when("BlankPapersFrontTray", "TrayStk", "BlankPapersFrontStkName", "Alert_BlankPapersFrontStkName"),
        when("BlankPapersBackTray", "TrayStk", "BlankPapersBackStkName", "Alert_BlankPapersBackStkName"),
        when("SeparatorsTray", "TrayStk", "SeparatorsStkName", "Alert_SeparatorsStkName"),
        Rule{[](const Dictionary& d) {
                 // Either option is enough, and as this is a single rule, a missing template is
                 // reported once even when both are set to "Template".
                 return is(d, "ImpositionMode", "Template") || is(d, "ImpositionMode_ImpositionCustomMode", "Template");
             },
             "ImpositionTemplate", "Alert_ImpositionTemplate"},
        when("Imposition1stTray", "TrayStk", "Imposition1stStkName", "Alert_Imposition1stStkName"),
        when("ImpositionVariablePrintMode", "UseForm", "ImpositionFormName", "Alert_ImpositionFormName"),
        when("ImpositionPaginationMode", "Template", "ImpositionPaginationTemplate",
             "Alert_ImpositionPaginationTemplate"),
        when("ImpositionWaterMark", "True", "ImpositionWaterMarkName", "Alert_ImpositionWaterMarkName"),
        when("PaginationMode", "Template", "PaginationTemplate", "Alert_PaginationTemplate"),
        when("VariablePrintMode", "UseForm", "FormName", "Alert_FormName"),
        when("WaterMark", "True", "WaterMarkName", "Alert_WaterMarkName"),
        when("ColorPatch", "True", "ColorPatchFile", "Alert_ColorPatchFile"),
        when("OptionMemo", "True", "OptionMemoFile", "Alert_OptionMemoFile"),
        when("UserDefineMemo", "True", "UserDefineMemoFile", "Alert_UserDefineMemoFile"),
        when("MemoComment", "True", "MemoCommentContent", "Alert_MemoCommentContent"),
        whenBoth("CmykColorCorrection", "True", "CmykColorCorrectionProfileType", "DeviceLink", "CmykDeviceLinkProfile",
                 "Alert_CmykDeviceLinkProfile"),
        whenBoth("CmykColorCorrection", "True", "CmykColorCorrectionProfileType", "Profile", "CmykImageProfileName",
                 "Alert_CmykImageProfileName"),
        whenBoth("RgbColorCorrection", "True", "RgbImageCcMode", "Custom", "RgbImageCcModeCustomName",
                 "Alert_RgbImageCcModeCustomName"),
        whenBoth("SpotColorCorrection", "True", "SpotColorCorrectionProfile", "Profile",
                 "SpotColorCorrectionProfileName", "Alert_SpotColorCorrectionProfileName"),
        Rule{[](const Dictionary& d) {
                 // Both options must be present, so a dictionary without RenderingProfileType asks
                 // for no profile name, whatever RenderingProfile says.
                 return presentAndNot(d, "RenderingProfile", "False") &&
                        presentAndNot(d, "RenderingProfileType", "PrinterStandard");
             },
             "RenderingProfileName", "Alert_RenderingProfileName"},
        when("ImageUserAdjust", "True", "ImageUserAdjustName", "Alert_ImageUserAdjustName"),
        when("ImageTonerCurve", "True", "ImageTonerCurveName", "Alert_ImageTonerCurveName"),
        when("TextUserAdjust", "True", "TextUserAdjustName", "Alert_TextUserAdjustName"),
        when("TextTonerCurve", "True", "TextTonerCurveName", "Alert_TextTonerCurveName"),
        when("ImageCalibrationType", "File", "ImageCalibration", "Alert_ImageCalibration"),
        when("TextCalibrationType", "File", "TextCalibration", "Alert_TextCalibration"),
        when("ReplaceColorSettings", "True", "ReplaceColorSettingsName", "Alert_ReplaceColorSettingsName"),
        when("TrappingProcessMode", "Template", "TrappingProcessFile", "Alert_TrappingProcessFile"),
    };
    return table;
}

// The special-toner checks of one side ("Front" or "Back").
void specialTonerAlerts(const Dictionary& d, const std::string& side, int documentPages,
                        std::vector<std::string>& keys) {
    // The side is part of the option names: with "Front" this reads SpTonerPageRangeModeFront. The
    // range is looked at only in "Appoint" mode, so a bad range left over from another mode raises
    // nothing.
    if (is(d, "SpTonerPageRangeMode" + side, "Appoint")) {
        const std::string range = textOf(d, "SpTonerPageRange" + side);
        const std::string alert = "Alert_SpTonerPageRange" + side;
        if (range.empty()) {
            keys.push_back(alert);
        } else {
            // Gives at most one key for the range. With side "Back" and a 10-page document, an
            // empty range gives Alert_SpTonerPageRangeBack, "3-x" the same key with _Incorrect,
            // and "3-12" with _MaxPage.
            auto check = PrintOptionConsistency::checkPageRange(range, documentPages);
            if (check == PrintOptionConsistency::PageRangeIncorrect) keys.push_back(alert + "_Incorrect");
            if (check == PrintOptionConsistency::PageRangeBeyondDocument) keys.push_back(alert + "_MaxPage");
        }
    }
    if (is(d, "SpTonerPlateReplaceSpot" + side, "Specified") && textOf(d, "SpTonerPlateReplaceSpotName" + side).empty())
        keys.push_back("Alert_PlateReplaceSpot" + side);
    // Raised when the overlay is limited to specified objects and none is chosen. All three kinds
    // must actually read "False"; one missing from the dictionary keeps the alert away. Here the
    // side stands in the middle of the name, as in SpTonerOverlayObjectFrontPhoto.
    if (is(d, "SpTonerOverlay" + side, "True") && is(d, "SpTonerOverlayMode" + side, "SpecifiedObject") &&
        is(d, "SpTonerOverlayObject" + side + "Photo", "False") &&
        is(d, "SpTonerOverlayObject" + side + "Text", "False") &&
        is(d, "SpTonerOverlayObject" + side + "Drawing", "False"))
        keys.push_back("Alert_SpecifiedObject" + side);
}

// A page number: one or more digits, read as a number (huge ones saturate).
bool readPage(const std::string& text, long long& page) {
    // Refusing empty text is what makes "-5", "3-" and "1,,2" incorrect, since each leaves an
    // empty piece after splitting.
    if (text.empty()) return false;
    page = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        // The number stops growing once it reaches 1,000,000,000, so it is at most 9,999,999,999
        // and cannot overflow. The remaining characters are still checked to be digits.
        if (page < 1'000'000'000) page = page * 10 + (c - '0');
    }
    return true;
}

}  // namespace

// Splits the text at commas and each item at its first dash, keeping the highest page seen. For
// "3,8-5" and a 7-page document the items give 3 and 8, so the result is PageRangeBeyondDocument.
// Ranges may run backwards, as both ends count towards the highest page.
PrintOptionConsistency::PageRangeCheck PrintOptionConsistency::checkPageRange(const std::string& range,
                                                                              int documentPages) {
    long long highest = 0;
    size_t start = 0;
    while (true) {
        const size_t comma = range.find(',', start);
        // After a trailing comma, start equals the length of the text, which substr accepts and
        // answers with an empty item; "3," is therefore incorrect.
        const std::string item = range.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const size_t dash = item.find('-');
        long long first = 0, last = 0;
        if (dash == std::string::npos) {
            if (!readPage(item, first)) return PageRangeIncorrect;
            last = first;
        } else if (!readPage(item.substr(0, dash), first) || !readPage(item.substr(dash + 1), last)) {
            return PageRangeIncorrect;
        }
        highest = std::max({highest, first, last});
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Compared only after the whole list has been parsed, so a malformed item anywhere outranks a
    // page that is too high. A length of 0 or less skips the comparison.
    if (documentPages > 0 && highest > documentPages) return PageRangeBeyondDocument;
    return PageRangeFine;
}

std::vector<std::string> PrintOptionConsistency::alertKeys(const Dictionary& printOption, int documentPages) {
    std::vector<std::string> keys;
    for (const auto& rule : rules())
        if (rule.condition(printOption) && textOf(printOption, rule.required).empty()) keys.push_back(rule.alertKey);
    if (is(printOption, "UseSpToner", "True")) {
        const std::string mode = textOf(printOption, "SpTonerUseMode");
        // "All" runs both sides, front first; a mode other than the three named here checks
        // neither.
        if (mode == "All" || mode == "SpFront") specialTonerAlerts(printOption, "Front", documentPages, keys);
        if (mode == "All" || mode == "SpBack") specialTonerAlerts(printOption, "Back", documentPages, keys);
    }
    return keys;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
