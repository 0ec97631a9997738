/*
 * Checks the conversion of UTF-8 text to and from other encodings, the text measures built on it,
 * and the language settings that decide the default encoding. Conversions return an optional,
 * empty when the text cannot be represented or the bytes are malformed, so the tests assert a
 * result before they dereference it. The preferences are state shared by the whole process: a test
 * that sets them has to reset them before it ends. A last test maps AppKit version numbers to
 * system version codes.
 */
#include <gtest/gtest.h>

#include "foundation/Preferences.h"
#include "foundation/TextEncoding.h"
#include "panes/controls/ControlHelpers.h"
#include "support/TempDir.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using namespace foundation;

TEST(TextEncoding, EveryNamedEncodingHasAConverter) {
    // The loop relies on the enumerators from UTF8 to UTF16BE being consecutive. An encoding
    // declared outside that range would not be tested here.
    for (int e = int(TextEncoding::UTF8); e <= int(TextEncoding::UTF16BE); ++e) {
        auto enc = TextEncoding(e);
        auto bytes = encodeText("Abc", enc);
        ASSERT_TRUE(bytes.has_value()) << icuConverterName(enc);
        EXPECT_EQ(decodeText(*bytes, enc), "Abc") << icuConverterName(enc);
    }
}

TEST(TextEncoding, RepresentabilityAndLengths) {
    EXPECT_EQ(encodeText("é", TextEncoding::WindowsLatin1), std::string("\xE9"));
    EXPECT_FALSE(encodeText("日本", TextEncoding::WindowsLatin1).has_value());
    EXPECT_EQ(encodeText("日本", TextEncoding::ShiftJIS), std::string("\x93\xFA\x96\x7B"));
    EXPECT_EQ(decodeText("\x93\xFA\x96\x7B", TextEncoding::ShiftJIS), "日本");
    EXPECT_FALSE(decodeText("\xFF\xFF", TextEncoding::ShiftJIS).has_value());
    EXPECT_FALSE(encodeText("\xC3", TextEncoding::ShiftJIS).has_value());  // broken UTF-8

    // Each kanji takes two bytes in Shift JIS and the letter one: 2 + 2 + 1 = 5.
    EXPECT_EQ(lossyByteLength("日本a", TextEncoding::ShiftJIS), 5u);
    EXPECT_EQ(lossyByteLength("日本", TextEncoding::MacRoman), 2u);  // one substitute each
    // The emoji lies outside the basic plane and takes a surrogate pair: 1 + 1 + 2 = 4.
    EXPECT_EQ(utf16Length("a日😀"), 4u);
    EXPECT_EQ(precomposed("e\xCC\x81"), "é");
    EXPECT_TRUE(containsControlCharacter("a\tb"));
    // The literal is split because a hex escape takes in as many hex digits as follow, and "b" is
    // one.
    EXPECT_TRUE(containsControlCharacter("a\xE2\x80\x8B" "b"));  // zero-width space is Cf
    EXPECT_FALSE(containsControlCharacter("plain text é"));
}

// Long texts decode whole: a pair of surrogates split between two pieces of
// the conversion stays one character, and a text above 1 GiB (where twice
// its byte count no longer fits a 32-bit length) is decoded, not refused.
TEST(TextEncoding, LongTextsDecodeWhole) {
    // The leading "a" puts the surrogate pairs at units 1-2, 3-4 and so on, so a piece that ends
    // after an even number of units cuts a pair in half.
    std::string utf8 = "a";
    for (int i = 0; i < 5000; ++i) utf8 += "😀";
    for (TextEncoding e : {TextEncoding::UTF16LE, TextEncoding::UTF16BE}) {
        auto bytes = encodeText(utf8, e);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(decodeText(*bytes, e), utf8) << icuConverterName(e);
    }
    // The bad bytes come after 9000 good ones, so a failure late in a long text must refuse the
    // whole text instead of returning the part already decoded.
    EXPECT_FALSE(decodeText(std::string(9000, 'a') + "\xFF\xFF", TextEncoding::ShiftJIS).has_value());

    // 1 GiB and two bytes of "A" in UTF-16LE: about 1.5 GiB of memory for a moment.
    std::string huge((size_t(1) << 30) + 2, '\0');
    // Only the even bytes are set; the odd ones stay zero as the high bytes of little-endian
    // units. The 2^30 + 2 bytes thus make 2^29 + 1 letters, the size expected below.
    for (size_t i = 0; i < huge.size(); i += 2) huge[i] = 'A';
    auto decoded = decodeText(huge, TextEncoding::UTF16LE);
    huge = std::string();
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->size(), (size_t(1) << 29) + 1);
    EXPECT_EQ(decoded->find_first_not_of('A'), std::string::npos);
}

TEST(Preferences, LanguagesScriptsAndEncodings) {
    // The underscore becomes a hyphen and the codeset is cut off, and the first language in the
    // list decides the script and the encoding.
    Preferences::setPreferredLanguages({"ja_JP.UTF-8", "en"});
    EXPECT_EQ(Preferences::preferredLanguages(), (std::vector<std::string>{"ja-JP", "en"}));
    EXPECT_EQ(Preferences::applicationScript(), Script::Japanese);
    EXPECT_EQ(Preferences::defaultCStringEncoding(), TextEncoding::ShiftJIS);
    Preferences::setPreferredLanguages({"zh-Hant"});
    EXPECT_EQ(Preferences::defaultCStringEncoding(), TextEncoding::Big5);
    Preferences::setPreferredLanguages({"zh-CN"});
    EXPECT_EQ(Preferences::applicationScript(), Script::SimplifiedChinese);
    Preferences::setPreferredLanguages({"de-DE"});
    EXPECT_EQ(Preferences::defaultCStringEncoding(), TextEncoding::MacRoman);
    Preferences::reset();
    {
        ppdetest::ScopedEnv languages("PPDE_LANGUAGES", "fr-FR,de");
        // The reset has to follow the change of the variable, as it makes the preferences read the
        // environment anew.
        Preferences::reset();
        EXPECT_EQ(Preferences::preferredLanguages(), (std::vector<std::string>{"fr-FR", "de"}));
    }
    // Done after the block, so that the list read from the variable does not reach later tests.
    Preferences::reset();
}

TEST(ControlHelpers, SystemVersionCodes) {
    // Versions between two releases take the code of the lower one, as 577.9 does with 1000; 1265
    // and 1266 sit on either side of a step.
    const std::pair<double, int> cases[] = {{500, 1000}, {577.9, 1000}, {620, 1010}, {663.9, 1020},
                                            {824, 1040}, {949, 1050},   {1038, 10060}, {1187.4, 10080},
                                            {1265, 10090}, {1266, 10100}};
    for (auto [v, code] : cases) EXPECT_EQ(ppde::osVersionFromAppKitVersion(v), code) << v;
    EXPECT_TRUE(ppde::isOSVer_After10_9());
    EXPECT_TRUE(ppde::isOSVer_After10_4());
}
