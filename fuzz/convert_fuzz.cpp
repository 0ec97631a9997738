// Converts arbitrary dictionaries (JSON or property lists) both ways: the
// keyword conversion in either order, the tag format with the input as its
// own convert table and with a fixed one, and unscrambling of its texts.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/Json.h"
#include "foundation/Preferences.h"
#include "options/PrintOptionConverter.h"
#include "options/Scramble.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using foundation::Array;
using foundation::Dictionary;
using ppde::PrintOptionConverter;

namespace {

// The table is built on the first call and shared by reference for the rest of the process. Its
// entries differ in shape: a list of choices, a magnification with a format, a Boolean type, a
// format alone, and two with nothing but a tag key.
const Dictionary& fixedTable() {
    static const Dictionary table{
        {"NWInputSlot", Dictionary{{"tagKey", "TRAY"},
                                   {"items", Array{Dictionary{{"optionKeyword", "None"}, {"tagValue", 0}},
                                                   Dictionary{{"optionKeyword", "Tray%d"}, {"tagValue", 10}}}}}},
        {"Magnification", Dictionary{{"tagKey", "MAG"}, {"magnification", 10}, {"format", "0.0"}}},
        {"Collate", Dictionary{{"tagKey", "COL"}, {"tagValueType", "Boolean"}}},
        {"Count", Dictionary{{"tagKey", "CNT"}, {"format", "#,##0.###"}}},
        {"KQSaveFile", Dictionary{{"tagKey", "SP_SAVEFT"}}},
        {"KQRGBColorCorrect", Dictionary{{"tagKey", "CL_RGBMD"}}},
    };
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The initializer of a static runs once, on the first input, so the language list is set
    // before any conversion and the first input meets the same setting as the later ones.
    static const bool languages = [] {
        foundation::Preferences::setPreferredLanguages({"de-DE"});
        return true;
    }();
    (void)languages;
    auto value = foundation::readValue(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    // Input that can't be read, or whose top level is an array, a text or a number, ends here, as
    // the converters take dictionaries.
    if (!value || !value->isDictionary()) return 0;
    const Dictionary& input = *value->dictionary();

    // Each order of the two conversions starts from its own copy, which leaves input unconverted
    // for the tag format calls and the loop below. The results aren't compared.
    Dictionary forth = input;
    PrintOptionConverter::convertToCanonicalPpdKeyword(forth, true);
    PrintOptionConverter::convertToInternalPpdKeyword(forth);
    Dictionary back = input;
    PrintOptionConverter::convertToInternalPpdKeyword(back);
    PrintOptionConverter::convertToCanonicalPpdKeyword(back, true);

    (void)PrintOptionConverter::toPpdKeywordFormat(PrintOptionConverter::toInputMgrFormat(input, input), input);
    (void)PrintOptionConverter::toPpdKeywordFormat(PrintOptionConverter::toInputMgrFormat(input, fixedTable()), fixedTable());
    (void)PrintOptionConverter::toPpdKeywordFormat(input, fixedTable());

    // Decryption gets the raw text, not the output of encryption, so it meets texts that
    // encryption need not ever produce.
    for (const auto& [key, v] : input)
        if (v.isString()) {
            (void)ppde::decryptString(key, *v.string());
            (void)ppde::encryptString(key, *v.string());
        }
    return 0;
}
