// PPD access through libcups: lookups, encodings, marked choices and the
// limits of the API's name fields.
#include <cups/ppd.h>
#include <gtest/gtest.h>

#include <cstring>

#include "options/PpdFileExt.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"  // the test marks choices through libcups

namespace {

using ppde::PpdFile;
using ppde::PpdFileExt;
using Strings = std::vector<std::string>;

// The expected keywords, texts, defaults and option order below all come from this sample, so a
// change to it has to be carried into the tests.
const std::string kSample = std::string(PPDE_TEST_DATA) + "/options/sample.ppd";

TEST(PpdFile, OpensFileAndAnswersOptionQueries) {
    auto ppd = PpdFileExt::initWithContentsOfFile(kSample);
    ASSERT_TRUE(ppd);
    // A wrapper made from a path owns the handle it opened, unlike one built around a handle from
    // elsewhere.
    EXPECT_TRUE(ppd->isOpenedBySelf());
    EXPECT_TRUE(ppd->isExists("ColorModel"));
    EXPECT_FALSE(ppd->isExists("NoSuchOption"));
    EXPECT_EQ(ppd->uiType("ColorModel"), PpdFile::PickOne);
    EXPECT_EQ(ppd->uiType("NWCollate"), PpdFile::Boolean);
    EXPECT_EQ(ppd->uiType("Finishing"), PpdFile::PickMany);
    // An unknown option answers 0, the same as a query on a null handle.
    EXPECT_EQ(ppd->uiType("NoSuchOption"), 0);
    EXPECT_EQ(ppd->mainAlias("ColorModel"), "Color Mode");
    EXPECT_EQ(ppd->optionKeywords("ColorModel"), (Strings{"CMYK1", "Gray"}));
    // Keywords and aliases are parallel lists: entry 0 pairs CMYK1 with "Colour".
    EXPECT_EQ(ppd->optionAliases("ColorModel"), (Strings{"Colour", "Gray"}));
    EXPECT_EQ(ppd->optionAlias("ColorModel", "Gray"), "Gray");
    EXPECT_EQ(ppd->optionAlias("ColorModel", "RGB"), std::nullopt);
    // Either argument may be absent, and the answer is then absent too.
    EXPECT_EQ(ppd->optionAlias(std::nullopt, "Gray"), std::nullopt);
    EXPECT_EQ(ppd->optionAlias("ColorModel", std::nullopt), std::nullopt);
    // An unknown option gives no value at all, which callers can tell apart from an empty list or
    // an empty text.
    EXPECT_EQ(ppd->optionKeywords("NoSuchOption"), std::nullopt);
    EXPECT_EQ(ppd->optionAliases("NoSuchOption"), std::nullopt);
    EXPECT_EQ(ppd->mainAlias("NoSuchOption"), std::nullopt);
}

// The ppdFindChoice of libcups ignores case, so a lookup left to it would accept "cmyk1". "CMYK"
// checks that a mere prefix of CMYK1 does not match either.
TEST(PpdFile, ChoiceKeywordsCompareCaseSensitively) {
    auto ppd = PpdFile::initWithContentsOfFile(kSample);
    ASSERT_TRUE(ppd);
    EXPECT_TRUE(ppd->isExists("ColorModel", "CMYK1"));
    EXPECT_FALSE(ppd->isExists("ColorModel", "cmyk1"));
    EXPECT_FALSE(ppd->isExists("ColorModel", "CMYK"));
    EXPECT_FALSE(ppd->isExists("NoSuchOption", "CMYK1"));
}

TEST(PpdFile, KeywordsThatDoNotFitTheApiAreAbsent) {
    auto ppd = PpdFile::initWithContentsOfFile(kSample);
    ASSERT_TRUE(ppd);
    // No option of the API can have a keyword of 41 characters or more.
    EXPECT_FALSE(ppd->isExists(std::string(41, 'K')));

    EXPECT_FALSE(ppd->isExists("Color\xc3\xa9"));                     // not ASCII
    // The length of 12 is passed so that the NUL and the "x" belong to the string. Handed on as a
    // C string it would end after "ColorModel" and wrongly find that option.
    EXPECT_FALSE(ppd->isExists(std::string("ColorModel\0x", 12)));   // NUL inside
    // Choice names have the same room as option names: 41 bytes with the NUL, so 40 characters at
    // most.
    EXPECT_FALSE(ppd->isExists("ColorModel", std::string(41, 'C')));
    EXPECT_FALSE(ppd->isExists(""));
}

TEST(PpdFile, LibcupsHandsOverUtf8) {
    auto ppd = PpdFile::initWithContentsOfFile(kSample);
    ASSERT_TRUE(ppd);
    // The file says ISOLatin1; libcups converted byte 0xE9 to "é" while opening.
    EXPECT_EQ(ppd->stringEncoding(), foundation::TextEncoding::UTF8);
    // Decoding these bytes as Latin-1 once more would turn the two bytes of "é" into two
    // characters.
    EXPECT_EQ(ppd->mainAlias("Accent"), "Caf\xc3\xa9");
    EXPECT_EQ(ppd->optionAlias("Accent", "A"), "R\xc3\xa9sum\xc3\xa9");
}

// Opening a PPD marks no choice, so a caller that wants the defaults has to call ppdMarkDefaults
// first; until then the answer is a null value.
TEST(PpdFile, NothingIsMarkedUntilDefaultsAreMarked) {
    auto ppd = PpdFile::initWithContentsOfFile(kSample);
    ASSERT_TRUE(ppd);
    EXPECT_TRUE(ppd->findMarkedChoice("ColorModel").isNull());
    ppdMarkDefaults(ppd->ppdFile());
    EXPECT_EQ(ppd->findMarkedChoice("ColorModel"), foundation::Value("CMYK1"));
    // A boolean option answers a boolean, also for "False".
    EXPECT_EQ(ppd->findMarkedChoice("NWCollate"), foundation::Value(false));
    // Marking one choice of a boolean option unmarks the other, so the answer flips from false to
    // true.
    ppdMarkOption(ppd->ppdFile(), "NWCollate", "True");
    EXPECT_EQ(ppd->findMarkedChoice("NWCollate"), foundation::Value(true));
    EXPECT_TRUE(ppd->findMarkedChoice("NoSuchOption").isNull());
}

// Failure shows as an empty result from both factories, whether the path is missing, empty, a
// folder or a file that does not parse.
TEST(PpdFile, MissingOrUnreadableFilesGiveNoWrapper) {
    EXPECT_FALSE(PpdFile::initWithContentsOfFile("/nonexistent/x.ppd"));
    EXPECT_FALSE(PpdFile::initWithContentsOfFile(""));
    EXPECT_FALSE(PpdFileExt::initWithContentsOfFile(std::string(PPDE_TEST_DATA) + "/options/broken.ppd"));
    EXPECT_FALSE(PpdFile::initWithContentsOfFile(PPDE_TEST_DATA));  // a folder
}

// Each query has a neutral answer without a PPD: false, 0, no value, an empty list, or ASCII as
// encoding. The destructor also runs here with nothing to close.
TEST(PpdFile, NullHandleAnswersNothingAndClosesNothing) {
    PpdFileExt ppd(nullptr);
    EXPECT_FALSE(ppd.isOpenedBySelf());
    EXPECT_EQ(ppd.stringEncoding(), foundation::TextEncoding::ASCII);
    EXPECT_FALSE(ppd.isExists("ColorModel"));
    EXPECT_FALSE(ppd.isExists("ColorModel", "CMYK1"));
    EXPECT_EQ(ppd.uiType("ColorModel"), 0);
    EXPECT_EQ(ppd.mainAlias("ColorModel"), std::nullopt);
    EXPECT_EQ(ppd.optionKeywords("ColorModel"), std::nullopt);
    EXPECT_TRUE(ppd.findMarkedChoice("ColorModel").isNull());
    EXPECT_TRUE(ppd.mainKeywords().empty());
}

TEST(PpdFile, BorrowedHandleStaysOpen) {
    // The test opens this handle and remains its owner; the wrapper in the inner block only
    // borrows it.
    ppd_file_t* handle = ppdOpenFile(kSample.c_str());
    ASSERT_TRUE(handle);
    { PpdFileExt borrowed(handle); EXPECT_TRUE(borrowed.isExists("ColorModel")); }
    EXPECT_TRUE(ppdFindOption(handle, "ColorModel"));  // still usable
    // Closed exactly once, here. Had the wrapper closed it too, the lookup above would read freed
    // memory and this call would free it again.
    ppdClose(handle);
}

// A handle filled by hand, as another producer than libcups could hand it
// over, declaring its own encoding.
struct HandMadePpd {
    // The structures point at one another inside this object, so a copy would still point into the
    // source. It must also outlive each wrapper built on its file. Zeroing leaves the remaining
    // counts and pointers empty.
    ppd_choice_t choices[2] = {};
    ppd_option_t option = {};
    ppd_group_t group = {};
    ppd_file_t file = {};
    // These hold the storage that lang_encoding and lang_version point to, since both fields are
    // plain char pointers.
    std::string encoding, version;

    HandMadePpd(const char* enc, const char* ver, const char* optionText, const char* choiceText) : encoding(enc), version(ver) {
        // strcpy does not check the length: keywords and choices have room for 40 bytes and texts
        // for 80, plus the NUL.
        std::strcpy(option.keyword, "Accent");
        std::strcpy(option.text, optionText);
        option.ui = PPD_UI_PICKONE;
        std::strcpy(choices[0].choice, "A");
        std::strcpy(choices[0].text, choiceText);
        // The byte 0xFF is not ASCII, which makes this keyword undecodable when the PPD declares
        // no better encoding.
        std::strcpy(choices[1].choice, "B\xff");
        std::strcpy(choices[1].text, "B");
        option.num_choices = 2;
        option.choices = choices;
        group.num_options = 1;
        group.options = &option;
        // The options array of the file stays null, so the option can be reached only through this
        // group.
        file.num_groups = 1;
        file.groups = &group;
        file.lang_encoding = encoding.data();
        file.lang_version = version.data();
    }
};

TEST(PpdFile, DeclaredEncodingDecidesHowTextsDecode) {
    struct Case { const char* encoding; const char* version; foundation::TextEncoding expected; };
    // The two "None" rows differ only in the language, which shows that it decides when the
    // encoding says nothing. An encoding without a mapping, such as WindowsANSI with English, ends
    // as ASCII.
    const Case cases[] = {
        {"UTF-8", "English", foundation::TextEncoding::UTF8},
        {"ISOLatin1", "French", foundation::TextEncoding::MacRoman},
        {"JIS83-RKSJ", "Japanese", foundation::TextEncoding::MacJapanese},
        {"None", "Chinese", foundation::TextEncoding::MacChineseSimp},
        {"None", "English", foundation::TextEncoding::ASCII},
        {"WindowsANSI", "English", foundation::TextEncoding::ASCII},
    };
    for (const auto& c : cases) {
        HandMadePpd hand(c.encoding, c.version, "x", "y");
        EXPECT_EQ(PpdFile(&hand.file).stringEncoding(), c.expected) << c.encoding << "/" << c.version;
    }
}

TEST(PpdFile, MacRomanTextsAndUndecodableReplacements) {
    // Mac OS Roman: 0x8E is "é"; 0xE9 is "È", not "é".
    HandMadePpd hand("ISOLatin1", "French", "Caf\x8e", "\xe9t\x8e");
    PpdFile ppd(&hand.file);
    EXPECT_EQ(ppd.mainAlias("Accent"), "Caf\xc3\xa9");
    EXPECT_EQ(ppd.optionAlias("Accent", "A"), "\xc3\x88t\xc3\xa9");

    // With ASCII each undecodable text is handled in its own way. The option's text gives no
    // value, a choice keyword becomes "xxx", and a choice text is replaced by its keyword, here
    // "A" for "R\xe9". Both lists keep two entries, so they still pair up by position.
    HandMadePpd ascii("None", "English", "Caf\x8e", "R\xe9");
    PpdFile plain(&ascii.file);
    EXPECT_EQ(plain.mainAlias("Accent"), std::nullopt);
    EXPECT_EQ(plain.optionKeywords("Accent"), (Strings{"A", "xxx"}));
    EXPECT_EQ(plain.optionAliases("Accent"), (Strings{"A", "B"}));
}

TEST(PpdFile, MainKeywordsFollowPpdOrder) {
    auto ppd = PpdFile::initWithContentsOfFile(kSample);
    ASSERT_TRUE(ppd);
    auto keys = ppd->mainKeywords();
    // The iterator range below needs four entries, so a shorter list has to stop the test here.
    ASSERT_GE(keys.size(), 4u);
    // Only the first four are compared, in the order the PPD lists them; options added to the
    // sample after these do not break the test.
    EXPECT_EQ(Strings(keys.begin(), keys.begin() + 4), (Strings{"ColorModel", "NWCollate", "Finishing", "Accent"}));
}

}  // namespace
