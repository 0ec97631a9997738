// Canonical form <-> the favorites' tag format, as the convert table says.
#include <algorithm>
#include <unordered_map>

#include "foundation/Ascii.h"
#include "foundation/Bundle.h"
#include "foundation/PropertyList.h"
#include "options/DecimalText.h"
#include "options/OptionValues.h"
#include "options/PrintOptionConverter.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Dictionary;
using foundation::Value;

namespace {

// An item keyword ending in this mark stands for a whole family of numbered options: "Tray%d"
// covers "Tray1", "Tray2" and so on.
constexpr std::string_view kFamilyMark = "%d";

bool endsWithFamilyMark(const std::string& keyword) {
    // The length is tested first because the subtraction below is unsigned and would wrap for a
    // keyword shorter than the mark.
    return keyword.size() >= kFamilyMark.size() &&
           keyword.compare(keyword.size() - kFamilyMark.size(), kFamilyMark.size(), kFamilyMark) == 0;
}

// Call it only after endsWithFamilyMark() has said yes; a shorter keyword would make the length
// wrap.
std::string familyPrefix(const std::string& keyword) { return keyword.substr(0, keyword.size() - kFamilyMark.size()); }

// A value of a table or a tag dictionary as a decimal text.
std::string decimalOf(const Value& v) {
    // Numbers go through text so that the factors are applied in decimal arithmetic, not in binary
    // fractions. Booleans count as 1 and 0; a string gives its leading number.
    if (v.isInteger()) return std::to_string(v.integerRaw());
    if (v.isBool()) return v.boolRaw() ? "1" : "0";
    if (v.isReal()) return decimal::leadingNumber(foundation::numberText(v.realRaw()));
    return decimal::leadingNumber(v.stringOr());
}

// Null when the entry has no item list, which is how both directions tell a pick-one option from a
// plain value.
const foundation::Array* itemsOf(const Dictionary& entry) { return entry["items"].array(); }

// One option value to its tag value. An item list takes precedence over the entry's type and
// factor; nullopt means that the option has no tag value and is left out.
std::optional<Value> tagValueOf(const Value& value, const Dictionary& entry) {
    if (const foundation::Array* items = itemsOf(entry)) {
        const std::string text = value.isString() ? *value.string() : (value.boolValue() ? "True" : "False");
        // Items are tried in order, and a family item ends the search whether it fits or not.
        // Plain keywords therefore have to stand before it in the table.
        for (const Value& itemValue : *items) {
            const Dictionary& item = itemValue.dictionaryOr();
            const std::string keyword = item.stringFor("optionKeyword");
            if (endsWithFamilyMark(keyword)) {
                const std::string prefix = familyPrefix(keyword);
                if (prefix.empty() || text.rfind(prefix, 0) == 0) {
                    // The number in the text is added to the family's own tag value: with "Tray%d"
                    // and tagValue 10, "Tray3" gives 13. A text without a digit names no item.
                    const size_t digit = text.find_first_of("0123456789");
                    // A number that the family's offset carries past the integers names no item.
                    int64_t number = 0;
                    if (digit != std::string::npos &&
                        !__builtin_add_overflow(foundation::textIntValue(text.substr(digit)), item["tagValue"].intValue(), &number))
                        return Value(number);
                }
                return std::nullopt;
            }
            if (text == keyword) return item["tagValue"];
        }
        return std::nullopt;
    }
    // Without an item list, a value that is not a string is passed on as a Boolean, before the
    // entry's type or factor is looked at.
    if (!value.isString()) return Value(value.boolValue());
    // Any text other than "True", in whatever case, counts as false.
    if (entry.stringFor("tagValueType") == "Boolean") return Value(foundation::ascii::equalsIgnoringCase(*value.string(), "True"));
    if (const Value* factor = entry.find("magnification")) return Value(decimal::multiply(*value.string(), decimalOf(*factor)));
    return value;
}

// One tag value back to its option value, the mirror of tagValueOf(): items first, then Boolean,
// factor and format.
std::optional<Value> optionValueOf(const Value& tagValue, const Dictionary& entry) {
    if (const foundation::Array* items = itemsOf(entry)) {
        for (const Value& itemValue : *items) {
            const Dictionary& item = itemValue.dictionaryOr();
            const std::string keyword = item.stringFor("optionKeyword");
            if (endsWithFamilyMark(keyword)) {
                int64_t number = 0;
                // Undoes the addition of tagValueOf(): 13 less the family's 10 is 3, which gives
                // "Tray3". There is no prefix to compare here, so the family takes any number that
                // no item before it has matched.
                if (__builtin_sub_overflow(tagValue.intValue(), item["tagValue"].intValue(), &number)) return std::nullopt;
                return Value(familyPrefix(keyword) + std::to_string(number));
            }
            if (item["tagValue"].intValue() == tagValue.intValue()) return Value(keyword);
        }
        return std::nullopt;
    }
    // Only 1 is true here; 2, for example, is false.
    if (entry.stringFor("tagValueType") == "Boolean") return Value(tagValue.intValue() == 1);
    const Value* format = entry.find("format");
    if (const Value* factor = entry.find("magnification")) {
        const std::string quotient = decimal::divide(decimalOf(tagValue), decimalOf(*factor));
        // A pattern that cannot be applied is no failure: the plain quotient is returned instead.
        if (format && format->isString())
            if (auto text = decimal::formatWithPattern(quotient, *format->string())) return Value(*text);
        return Value(quotient);
    }
    if (format && format->isString()) {
        if (auto text = decimal::formatWithPattern(decimalOf(tagValue), *format->string())) return Value(*text);
    }
    return tagValue;
}

// Turns the yen sign, two bytes in UTF-8, into a single backslash. The search goes on one byte
// later, just behind the new backslash, so neighbouring signs are found as well. Values that are
// not strings stay as they are.
void replaceYenSigns(Value& v) {
    std::string* text = v.string();
    if (!text) return;
    static const std::string kYen = "\xc2\xa5";
    for (size_t at = text->find(kYen); at != std::string::npos; at = text->find(kYen, at + 1))
        text->replace(at, kYen.size(), "\\");
}

// Runs after the table has been applied and overrides its result. The mode is an index into
// kNames, so 3 gives "AdobeRGB" and the order of the names must not change. An index outside the
// list keeps the value the table gave, but the two KQSRGBAuto keys are removed in that case too.
void resolveRgbColorCorrection(const Dictionary& tagged, Dictionary& result) {
    const Value* mode = tagged.find("CL_RGBMD");
    if (!mode) return;
    static const char* const kNames[] = {"None", "sRGB", "RGB", "AdobeRGB", "sRGBAutoAdjust",
                                         "sRGBAutoPerson", "sRGBAutoScene", "sRGBAutoOnSitePhoto"};
    const int64_t index = mode->intValue();
    if (index >= 0 && index < int64_t(std::size(kNames))) result.set("KQRGBColorCorrect", kNames[index]);
    result.erase("KQSRGBAuto");
    result.erase("KQSRGBAutoType");
}

// One option is built from two tags, which the table cannot express. Kind "1" with a resolution of
// 400 gives "TIFF400dpi". Other kinds than 0, 1 and 2 leave the result as the table made it.
void resolveSaveFile(const Dictionary& tagged, Dictionary& result) {
    const Value* kind = tagged.find("SP_SAVEFT");
    if (!kind) return;
    const std::string text = optionvalues::textOf(*kind);
    if (text == "0") {
        result.set("KQSaveFile", "None");
        return;
    }
    const Value* dpi = tagged.find("SP_TFDPI");
    // A missing resolution, or one below 1, becomes 600.
    const int64_t resolution = dpi && dpi->intValue() >= 1 ? dpi->intValue() : 600;
    if (text == "1") result.set("KQSaveFile", "TIFF" + std::to_string(resolution) + "dpi");
    else if (text == "2") result.set("KQSaveFile", "PDF" + std::to_string(resolution) + "dpi");
}

}  // namespace

PrintOptionConverter& PrintOptionConverter::sharedInstance() {
    static PrintOptionConverter converter;
    return converter;
}

// The source is asked anew on each call and nothing is kept here, so a newly set source takes
// effect with the next conversion.
std::optional<Dictionary> PrintOptionConverter::convertTable() const {
    if (!_tableSource) return std::nullopt;
    return _tableSource();
}

PrintOptionConverter::TableSource PrintOptionConverter::bundleResourceSource(std::shared_ptr<foundation::Bundle> bundle,
                                                                            std::string resourceName) {
    // The lambda owns its share of the bundle and its own copy of the name, so it may outlive the
    // caller. It reads the property list each time it is called; a file that is missing or is no
    // dictionary gives nullopt.
    return [bundle = std::move(bundle), name = std::move(resourceName)]() -> std::optional<Dictionary> {
        if (!bundle || name.empty()) return std::nullopt;
        const std::string path = bundle->pathForResource(name, "plist");
        if (path.empty()) return std::nullopt;
        auto table = foundation::PropertyList::readFile(path);
        if (!table || !table->isDictionary()) return std::nullopt;
        return *table->dictionary();
    };
}

// Without options or without a table the result is an empty dictionary, which looks the same as
// options of which none has a tag.
Dictionary PrintOptionConverter::toInputMgrFormat(const std::optional<Dictionary>& canonical) const {
    auto table = convertTable();
    if (!canonical || !table) return {};
    return toInputMgrFormat(*canonical, *table);
}

Dictionary PrintOptionConverter::toPpdKeywordFormat(const std::optional<Dictionary>& tagged) const {
    auto table = convertTable();
    if (!tagged || !table) return {};
    return toPpdKeywordFormat(*tagged, *table);
}

// Options that the table does not name, that have no tagKey or whose value finds no tag are left
// out without a message.
Dictionary PrintOptionConverter::toInputMgrFormat(const Dictionary& canonical, const Dictionary& table) {
    Dictionary result;
    for (const auto& [key, value] : canonical) {
        const Value* entryValue = table.find(key);
        if (!entryValue || !entryValue->isDictionary()) continue;
        const Dictionary& entry = *entryValue->dictionary();
        const Value* tagKey = entry.find("tagKey");
        if (!tagKey || !tagKey->isString()) continue;
        if (auto tagValue = tagValueOf(value, entry)) result.set(*tagKey->string(), std::move(*tagValue));
    }
    return result;
}

Dictionary PrintOptionConverter::toPpdKeywordFormat(const Dictionary& tagged, const Dictionary& table) {
    // Tag key -> main keyword; the table names each tag key once, the first wins otherwise.
    std::unordered_map<std::string, const Dictionary::Entry*> byTagKey;
    // The map points into the table, which must stay unchanged while the map is in use.
    for (const auto& entry : table) {
        const std::string& tagKey = entry.second.dictionaryOr().stringFor("tagKey");
        if (entry.second.isDictionary() && !tagKey.empty()) byTagKey.emplace(tagKey, &entry);
    }
    Dictionary result;
    for (const auto& [tagKey, tagValue] : tagged) {
        auto found = byTagKey.find(tagKey);
        if (found == byTagKey.end()) continue;
        auto optionValue = optionValueOf(tagValue, *found->second->second.dictionary());
        if (!optionValue) continue;
        replaceYenSigns(*optionValue);
        result.set(found->second->first, std::move(*optionValue));
    }
    // Both look at the tags themselves, not at the converted options, and have to follow the loop
    // so that their values replace the table's.
    resolveRgbColorCorrection(tagged, result);
    resolveSaveFile(tagged, result);
    return result;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
