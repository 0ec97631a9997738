// Canonical form <-> the favorites' tag format.
#include <gtest/gtest.h>

#include "foundation/Json.h"
#include "foundation/PropertyList.h"
#include "options/PrintOptionConverter.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace {

using foundation::Array;
using foundation::Dictionary;
using foundation::Value;
using Conv = ppde::PrintOptionConverter;

// Converts options between keyword form and tag form by means of a table and checks both
// directions. table() builds a small one with item(): an entry names its tag key, and its item
// list, value type, factor or format selects how the value is translated. Most tests pass that
// table in directly. The tests of the shared converter install a source for it instead and set the
// source back to null at the end, since the instance is shared. The last test takes the product's
// own table and sends values made from its entries through both directions.
Dictionary item(const char* keyword, Value tagValue) { return {{"optionKeyword", keyword}, {"tagValue", std::move(tagValue)}}; }

// "Tray%d" stands for a numbered family whose tag value is an offset. "NoTagKey" lacks a tag key
// and "Zero" has a factor of 0, so both serve as edge cases.
Dictionary table() {
    return {
        {"NWInputSlot", Dictionary{{"tagKey", "TRAY"}, {"items", Array{item("None", 0), item("Tray%d", "10")}}}},
        {"Duplex", Dictionary{{"tagKey", "DPLX"}, {"items", Array{item("True", 1), item("False", 0)}}}},
        {"Magnification", Dictionary{{"tagKey", "MAG"}, {"magnification", 10}, {"format", "0.0"}}},
        {"Thirds", Dictionary{{"tagKey", "THR"}, {"magnification", 3}, {"format", "0.00"}}},
        {"Zero", Dictionary{{"tagKey", "ZRO"}, {"magnification", 0}}},
        {"Collate", Dictionary{{"tagKey", "COL"}, {"tagValueType", "Boolean"}}},
        {"Count", Dictionary{{"tagKey", "CNT"}, {"format", "000"}}},
        {"JobName", Dictionary{{"tagKey", "JOB"}}},
        {"KQRGBColorCorrect", Dictionary{{"tagKey", "CL_RGBMD"}, {"items", Array{item("None", 0)}}}},
        {"KQSRGBAuto", Dictionary{{"tagKey", "CL_SRGBA"}}},
        {"KQSaveFile", Dictionary{{"tagKey", "SP_SAVEFT"}}},
        {"KQSaveFileDpi", Dictionary{{"tagKey", "SP_TFDPI"}}},
        {"NoTagKey", Dictionary{{"items", Array{item("A", 1)}}}},
    };
}

TEST(TagFormat, ItemListsWithNumberedFamilies) {
    const Dictionary t = table();
    auto tags = Conv::toInputMgrFormat(Dictionary{{"NWInputSlot", "None"}}, t);
    EXPECT_EQ(tags["TRAY"], Value(0));
    // The number in the keyword is added to the family's offset: 3 + 10 = 13.
    EXPECT_EQ(Conv::toInputMgrFormat(Dictionary{{"NWInputSlot", "Tray3"}}, t)["TRAY"], Value(13));
    // Text after the prefix that is not a number matches no item, and the tag is left out rather
    // than set to a default.
    EXPECT_FALSE(Conv::toInputMgrFormat(Dictionary{{"NWInputSlot", "TrayX"}}, t).contains("TRAY"));
    EXPECT_FALSE(Conv::toInputMgrFormat(Dictionary{{"NWInputSlot", "Bin3"}}, t).contains("TRAY"));
    // The offset is taken off again: 13 - 10 = 3, which fills the "%d".
    EXPECT_EQ(Conv::toPpdKeywordFormat(Dictionary{{"TRAY", 13}}, t)["NWInputSlot"], Value("Tray3"));
    // Tag values match as text or as numbers. The fixed item wins here; the family would have made
    // a tray number of 0 - 10.
    EXPECT_EQ(Conv::toPpdKeywordFormat(Dictionary{{"TRAY", "0"}}, t)["NWInputSlot"], Value("None"));
    // A boolean value of an item list counts as its text.
    EXPECT_EQ(Conv::toInputMgrFormat(Dictionary{{"Duplex", true}}, t)["DPLX"], Value(1));
    // 7 belongs to no item of "Duplex" and the list has no family, so the keyword is dropped.
    EXPECT_FALSE(Conv::toPpdKeywordFormat(Dictionary{{"DPLX", 7}}, t).contains("Duplex"));
    // A number that the family's offset would carry past the integers names no tray either way.
    EXPECT_FALSE(Conv::toInputMgrFormat(Dictionary{{"NWInputSlot", "Tray9223372036854775807"}}, t).contains("TRAY"));
    // Subtracting the offset 10 from the smallest 64-bit integer would overflow, so the value has
    // to be rejected before the subtraction.
    EXPECT_FALSE(Conv::toPpdKeywordFormat(Dictionary{{"TRAY", INT64_MIN}}, t).contains("NWInputSlot"));
}

TEST(TagFormat, DecimalMagnificationAndFormats) {
    const Dictionary t = table();
    EXPECT_EQ(Conv::toInputMgrFormat(Dictionary{{"Magnification", "12.5"}}, t)["MAG"], Value("125"));
    // 0.1 has no exact binary form, yet the product with 10 must come out as plain "1" without
    // stray digits.
    EXPECT_EQ(Conv::toInputMgrFormat(Dictionary{{"Magnification", "0.1"}}, t)["MAG"], Value("1"));
    EXPECT_EQ(Conv::toInputMgrFormat(Dictionary{{"Magnification", "abc"}}, t)["MAG"], Value("0"));
    EXPECT_EQ(Conv::toPpdKeywordFormat(Dictionary{{"MAG", "125"}}, t)["Magnification"], Value("12.5"));
    // The tag may be a number instead of text: 3 / 10 is written with the format "0.0" as "0.3".
    EXPECT_EQ(Conv::toPpdKeywordFormat(Dictionary{{"MAG", 3}}, t)["Magnification"], Value("0.3"));
    EXPECT_EQ(Conv::toPpdKeywordFormat(Dictionary{{"THR", 1}}, t)["Thirds"], Value("0.33"));
    // The format rounds and does not cut off: 2 / 3 = 0.666... becomes "0.67".
    EXPECT_EQ(Conv::toPpdKeywordFormat(Dictionary{{"THR", 2}}, t)["Thirds"], Value("0.67"));
    // A zero factor divides into nothing rather than failing.
    EXPECT_EQ(Conv::toPpdKeywordFormat(Dictionary{{"ZRO", 5}}, t)["Zero"], Value("0"));
    // Without a factor the format still applies, and "000" pads 7 to three digits.
    EXPECT_EQ(Conv::toPpdKeywordFormat(Dictionary{{"CNT", 7}}, t)["Count"], Value("007"));
}

TEST(TagFormat, BooleansBothWays) {
    const Dictionary t = table();
    // The spelling of "true" is compared without regard to case; other text, such as "yes", counts
    // as false.
    for (const char* text : {"true", "TRUE", "True"})
        EXPECT_EQ(Conv::toInputMgrFormat(Dictionary{{"Collate", text}}, t)["COL"], Value(true)) << text;
    EXPECT_EQ(Conv::toInputMgrFormat(Dictionary{{"Collate", "yes"}}, t)["COL"], Value(false));
    EXPECT_EQ(Conv::toPpdKeywordFormat(Dictionary{{"COL", 1}}, t)["Collate"], Value(true));
    // Only 1 is shown to read as true here; 2 does not, so this is no test for a non-zero number.
    EXPECT_EQ(Conv::toPpdKeywordFormat(Dictionary{{"COL", 2}}, t)["Collate"], Value(false));
    // A value that is not text, without items: its truth.
    EXPECT_EQ(Conv::toInputMgrFormat(Dictionary{{"JobName", 5}}, t)["JOB"], Value(true));
}

TEST(TagFormat, DroppedKeysAndYenSigns) {
    const Dictionary t = table();
    // The literal is split after the yen sign because a hex escape takes in every hex digit that
    // follows, and "b" is one. "Unknown" has no table entry and "NoTagKey" has no tag key, so
    // neither reaches the result.
    auto tags = Conv::toInputMgrFormat(Dictionary{{"Unknown", "x"}, {"NoTagKey", "A"}, {"JobName", "a\xc2\xa5" "b"}}, t);
    EXPECT_EQ(tags, (Dictionary{{"JOB", "a\xc2\xa5" "b"}}));
    auto back = Conv::toPpdKeywordFormat(Dictionary{{"JOB", "C:\xc2\xa5" "dir\xc2\xa5"}, {"NOPE", 1}}, t);
    // Yen signs become backslashes only on the way to keywords; toward the tags they are kept, as
    // the check above shows.
    EXPECT_EQ(back, (Dictionary{{"JobName", "C:\\dir\\"}}));
}

TEST(TagFormat, CombinedTagKeys) {
    const Dictionary t = table();
    // The table's item list knows only the value 0 for this tag, so "AdobeRGB" for 3 comes from
    // the converter's own handling of the two tags together.
    auto rgb = Conv::toPpdKeywordFormat(Dictionary{{"CL_RGBMD", 3}, {"CL_SRGBA", "x"}}, t);
    EXPECT_EQ(rgb["KQRGBColorCorrect"], Value("AdobeRGB"));
    EXPECT_FALSE(rgb.contains("KQSRGBAuto"));
    auto odd = Conv::toPpdKeywordFormat(Dictionary{{"CL_RGBMD", 9}, {"CL_SRGBA", "x"}}, t);
    // A value outside that handling yields neither keyword, although "CL_SRGBA" has a table entry
    // that would otherwise pass its text on.
    EXPECT_FALSE(odd.contains("KQRGBColorCorrect"));
    EXPECT_FALSE(odd.contains("KQSRGBAuto"));

    struct Case { Dictionary tags; const char* saveFile; };
    // The first tag gives the kind of file and the second the resolution. A missing or zero
    // resolution reads as 600, and kind 0 gives "None" whatever the resolution is.
    const Case cases[] = {
        {{{"SP_SAVEFT", "2"}}, "PDF600dpi"},
        {{{"SP_SAVEFT", "2"}, {"SP_TFDPI", "0"}}, "PDF600dpi"},
        {{{"SP_SAVEFT", 1}, {"SP_TFDPI", 300}}, "TIFF300dpi"},
        {{{"SP_SAVEFT", "0"}, {"SP_TFDPI", 300}}, "None"},
    };
    for (const auto& c : cases) EXPECT_EQ(Conv::toPpdKeywordFormat(c.tags, t)["KQSaveFile"], Value(c.saveFile));
    // Another kind leaves what the table entry itself gave.
    EXPECT_EQ(Conv::toPpdKeywordFormat(Dictionary{{"SP_SAVEFT", "5"}}, t)["KQSaveFile"], Value("5"));
}

TEST(TagFormat, SharedConverterWithoutTableGivesEmptyDictionaries) {
    auto& converter = Conv::sharedInstance();
    converter.setConvertTableSource(nullptr);
    // Without a source there is no table, and both conversions then return an empty dictionary
    // instead of failing.
    EXPECT_FALSE(converter.convertTable());
    EXPECT_TRUE(converter.toInputMgrFormat(Dictionary{{"JobName", "x"}}).empty());
    EXPECT_TRUE(converter.toPpdKeywordFormat(Dictionary{{"JOB", "x"}}).empty());
    converter.setConvertTableSource([] { return std::optional<Dictionary>(table()); });
    // The new source takes effect at once, even though the converter was used without a table just
    // before.
    EXPECT_EQ(converter.toInputMgrFormat(Dictionary{{"JobName", "x"}}), (Dictionary{{"JOB", "x"}}));
    // A missing input gives an empty result as well, with a table in place.
    EXPECT_TRUE(converter.toInputMgrFormat(std::nullopt).empty());
    converter.setConvertTableSource(nullptr);
}

TEST(TagFormat, TableFromBundleResource) {
    auto& converter = Conv::sharedInstance();
    converter.setConvertTableSource(Conv::bundleResourceSource(
        std::make_shared<foundation::Bundle>(std::string(PPDE_TEST_DATA) + "/options/Convert.bundle"), "ConvertTable"));
    auto tableRead = converter.convertTable();
    ASSERT_TRUE(tableRead);
    EXPECT_EQ(converter.toPpdKeywordFormat(Dictionary{{"TRAY", 12}})["NWInputSlot"], Value("Tray2"));
    // The bundle is the same and only the resource name is wrong, so this checks that a missing
    // resource leaves the converter without a table.
    converter.setConvertTableSource(Conv::bundleResourceSource(
        std::make_shared<foundation::Bundle>(std::string(PPDE_TEST_DATA) + "/options/Convert.bundle"), "Missing"));
    EXPECT_FALSE(converter.convertTable());
    converter.setConvertTableSource(nullptr);
}

}  // namespace

namespace {

// Every value the product's convert table can store comes back from the tag
// format unchanged: fixed items, numbered families, booleans and scaled numbers.
TEST(TagFormat, ProductTableRoundTrips) {
    const std::string path = std::string(PPDE_SOURCE_DIR) + "/product/ProductionPressPDE/Resources/ConvertTable.json";
    auto read = foundation::readFileBytes(path);
    if (!read) GTEST_SKIP() << "no product convert table";
    auto tableValue = foundation::readValue(*read, path);
    // Must be fatal, because the next line dereferences the dictionary pointer.
    ASSERT_TRUE(tableValue && tableValue->isDictionary()) << path;
    const Dictionary& t = *tableValue->dictionary();
    size_t checked = 0;
    for (const auto& [key, entryValue] : t) {
        const Dictionary& entry = entryValue.dictionaryOr();
        std::vector<Value> values;
        // The branches choose test values by the kind of entry, with the item list first: an entry
        // with items can return only the keywords listed there.
        if (const Array* items = entry["items"].array()) {
            for (const Value& item : *items) {
                std::string keyword = item.dictionaryOr().stringFor("optionKeyword");
                // A family is tested through one member: "Tray%d" becomes "Tray7". The length
                // check comes first because size() - 2 would wrap around on a shorter keyword.
                if (keyword.size() >= 2 && keyword.compare(keyword.size() - 2, 2, "%d") == 0) keyword.replace(keyword.size() - 2, 2, "7");
                values.push_back(keyword);
            }
        } else if (entry.stringFor("tagValueType") == "Boolean") {
            values = {Value("True"), Value("False")};
        } else if (entry.contains("magnification")) {
            // Negative, zero and positive whole numbers, each of which must return as the same
            // text after scaling and dividing.
            values = {Value("-12"), Value("0"), Value("35")};
        } else {
            values = {Value("some text")};
        }
        for (const Value& v : values) {
            const auto back = Conv::toPpdKeywordFormat(Conv::toInputMgrFormat(Dictionary{{key, v}}, t), t);
            const Value* got = back.find(key);
            ASSERT_TRUE(got) << key << " = " << v.stringOr();
            // Boolean entries come back as a boolean value while the input was text, so the value
            // is spelled out before the comparison.
            const std::string text = got->isBool() ? (got->boolRaw() ? "True" : "False") : got->stringOr();
            EXPECT_EQ(text, v.stringOr()) << key;
            ++checked;
        }
    }
    // Guards against a pass without any checks, which a nearly empty table would otherwise
    // produce.
    EXPECT_GT(checked, 100u);
}

}  // namespace
