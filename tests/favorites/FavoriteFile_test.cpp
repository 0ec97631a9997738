#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "favorites/FavoriteFile.h"
#include "foundation/PropertyList.h"
#include "foundation/TextEncoding.h"
#include "support/TempDir.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using namespace ppde;
using foundation::Dictionary;
using foundation::Script;
using foundation::TextEncoding;

namespace {

std::string sjis(const std::string& utf8) { return foundation::encodeText(utf8, TextEncoding::ShiftJIS).value(); }

void expectInvalid(const FavoriteFile& f, const std::string& why) {
    EXPECT_EQ(f.version(), -1) << why;
    EXPECT_EQ(f.iotType(), 0) << why;
    EXPECT_EQ(f.encoding(), -1) << why;
    EXPECT_FALSE(f.comment()) << why;
    EXPECT_FALSE(f.options()) << why;
}

}  // namespace

TEST(FavoriteFile, WrittenFavoritesReadBackAsTexts) {
    ppdetest::TempDir dir;
    FavoriteFile f;
    f.setComment("for proofs");
    f.setOptions(Dictionary{{"A", int64_t(1)}, {"B", "x"}});
    f.setOptions(std::nullopt);  // none leaves the options as they are
    std::string path = dir.path() + "/p.pfj";
    ASSERT_TRUE(f.writeToFile(path, Script::Japanese));
    EXPECT_EQ(foundation::readFileBytes(path).value(), "2\n13\n0\nComment=for proofs\nA=1\t\tB=x\t\t");
    FavoriteFile back(path);
    EXPECT_EQ(back.version(), 2);
    EXPECT_EQ(back.iotType(), 13);
    EXPECT_EQ(back.encoding(), 0);
    EXPECT_EQ(back.comment(), "for proofs");
    EXPECT_EQ(back.options(), (Dictionary{{"A", "1"}, {"B", "x"}}));
}

// Text that is not ASCII goes out in the first encoding that holds all of the
// favorite and reads back through the code written with it.
TEST(FavoriteFile, EachScriptWritesTextThatReadsBack) {
    ppdetest::TempDir dir;
    struct Case {
        Script script;
        std::string comment, value;
        char code;
    } cases[] = {
        {Script::Roman, "Café Müller", "Café Müller", '3'},  // code page 1252 under its own code
        {Script::Roman, "高品質", "高品質", '0'},               // code page 932
        {Script::Roman, "αβγ", "plain", '0'},                  // Greek is in code page 932, not 1252
        {Script::Roman, "Müller", "高品質", '2'},               // only EUC-JP holds both
        {Script::Japanese, "高品質①", "高品質①", '0'},
        {Script::Japanese, "Müller", "ok", '2'},
        {Script::SimplifiedChinese, "高质量", "高质量", '4'},
        {Script::TraditionalChinese, "高品質", "高品質", '0'},
        {Script::Other, "高品質", "高品質", '0'},
    };
    for (const Case& c : cases) {
        FavoriteFile f;
        f.setComment(c.comment);
        f.setOptions(Dictionary{{"Title", c.value}, {"Copies", int64_t(2)}});
        std::string path = dir.path() + "/s.pfj";
        auto written = f.writeToFile(path, c.script);
        ASSERT_TRUE(written) << c.comment << ": " << written.error();
        EXPECT_EQ(foundation::readFileBytes(path).value()[5], c.code) << c.comment << " / " << c.value;
        FavoriteFile back(path);
        EXPECT_EQ(back.comment(), c.comment);
        EXPECT_EQ(back.options(), (Dictionary{{"Title", c.value}, {"Copies", "2"}})) << c.comment << " / " << c.value;
    }
}

// ASCII favorites keep the bytes and code every reader has always had.
TEST(FavoriteFile, AsciiFavoritesAreWrittenAsAlways) {
    FavoriteFile f;
    f.setComment("ok");
    f.setOptions(Dictionary{{"Plain", "yes"}});
    for (Script script : {Script::Roman, Script::Japanese, Script::TraditionalChinese, Script::Korean, Script::Other})
        EXPECT_EQ(f.fileBytes(script).value(), "2\n13\n0\nComment=ok\nPlain=yes\t\t") << int(script);
    EXPECT_EQ(f.fileBytes(Script::SimplifiedChinese).value(), "2\n13\n4\nComment=ok\nPlain=yes\t\t");
}

// Text that no encoding holds together with the rest refuses the favorite
// whole, naming the option or the comment; the file on disk stays as it was.
TEST(FavoriteFile, TextNoEncodingHoldsIsRefusedByName) {
    ppdetest::TempDir dir;
    const std::string old = "2\n13\n0\nComment=\nA=1\t\t";
    std::string path = dir.write("keep.pfj", old);
    struct Case {
        Script script;
        std::string comment;
        Dictionary options;
        const char* named;
    } cases[] = {
        {Script::Roman, "", {{"A", "1"}, {"Emoji", "ok 🙂"}}, "the option \"Emoji\""},
        {Script::Korean, "", {{"Title", "한국어"}}, "the option \"Title\""},
        {Script::Roman, "🙂", {{"A", "1"}}, "the comment"},
        // Each fits some encoding, none fits both: the text where the best one stops is named.
        {Script::Roman, "", {{"A", "Ελληνικά"}, {"B", "€"}}, "the option \"B\""},
    };
    for (const Case& c : cases) {
        FavoriteFile f;
        f.setComment(c.comment);
        f.setOptions(c.options);
        auto written = f.writeToFile(path, c.script);
        ASSERT_FALSE(written) << c.named;
        EXPECT_NE(written.error().find(c.named), std::string::npos) << written.error();
        ASSERT_TRUE(f.writeProblem(c.script));
        EXPECT_EQ(foundation::readFileBytes(path).value(), old);
    }
}

TEST(FavoriteFile, OlderFilesStillReadAsBefore) {
    // Code 0 and version 1 (no language line) both read as Shift-JIS.
    auto v2 = FavoriteFile::favoriteFileWithBytes("2\n13\n0\nComment=" + sjis("日本") + "\nK=" + sjis("値") + "\t\t");
    EXPECT_EQ(v2.comment(), "日本");
    EXPECT_EQ(v2.options()->stringFor("K"), "値");
    auto v1 = FavoriteFile::favoriteFileWithBytes("1\n13\nK=" + sjis("値") + "\t\t");
    EXPECT_EQ(v1.version(), 1);
    EXPECT_EQ(v1.encoding(), -1);
    EXPECT_FALSE(v1.comment());
    EXPECT_EQ(v1.options()->stringFor("K"), "値");
    ppdetest::TempDir dir;  // the same from a file, where the reader steps back over the first key
    FavoriteFile v1File(dir.write("v1.pfj", "1\n13\nK=" + sjis("値") + "\t\tL=w\t\t"));
    EXPECT_EQ(v1File.options(), (Dictionary{{"K", "値"}, {"L", "w"}}));
    // Code page 850 text that older writers put under code 0 ("caféá") comes back through Shift-JIS, as it always did.
    auto cp850 = FavoriteFile::favoriteFileWithBytes("2\n13\n0\nComment=\nK=caf\x82\xa0\t\t");
    EXPECT_EQ(cp850.options()->stringFor("K"), "cafあ");
    auto euc = FavoriteFile::favoriteFileWithBytes(
        "2\n13\n2\nK=" + foundation::encodeText("値", TextEncoding::EUCJP).value() + "\t\t");
    EXPECT_EQ(euc.options()->stringFor("K"), "値");
}

TEST(FavoriteFile, ForeignAndDamagedFilesAreInvalid) {
    struct Case {
        const char* why;
        std::string bytes;
    } cases[] = {
        {"version above 2", "3\n13\n0\nComment=\nA=1\t\t"},
        {"two-digit version", "02\n13\n0\nA=1\t\t"},
        {"other device type", "2\n12\n0\nA=1\t\t"},
        {"device type 130", "2\n130\n0\nA=1\t\t"},
        {"language not a digit", "2\n13\nx\nA=1\t\t"},
        {"no options", "2\n13\n0\nComment=only a comment\n"},
        {"ends in the header", "2\n13"},
        {"empty", ""},
        {"first key not ASCII", "2\n13\n0\n\x82\xa0=1\t\t"},
        {"key without =", "2\n13\n0\nComment=c\nnoequals"},
        {"binary", std::string("\0\1\2\xff\n\n", 6)},
    };
    for (const Case& c : cases) expectInvalid(FavoriteFile::favoriteFileWithBytes(c.bytes), c.why);

    ppdetest::TempDir dir;
    expectInvalid(FavoriteFile(dir.path() + "/missing.pfj"), "missing file");
    expectInvalid(FavoriteFile(dir.path()), "a folder");
    expectInvalid(FavoriteFile(""), "no path");
}

TEST(FavoriteFile, TokenLimitsSplitLongKeysAndValues) {
    std::string longKey(140, 'k');
    auto split = FavoriteFile::favoriteFileWithBytes("2\n13\n0\nComment=\n" + longKey + "=v\t\t");
    ASSERT_TRUE(split.options());
    // The first 129 bytes form a key whose value runs to the next TAB.
    EXPECT_EQ(split.options()->keys(), (std::vector<std::string>{std::string(129, 'k')}));
    EXPECT_EQ(split.options()->stringFor(std::string(129, 'k')), std::string(11, 'k') + "=v");

    std::string longValue(520, 'v');
    auto cut = FavoriteFile::favoriteFileWithBytes("2\n13\n0\nComment=\nA=" + longValue + "\t\tB=2\t\t");
    ASSERT_TRUE(cut.options());
    EXPECT_EQ(cut.options()->stringFor("A"), std::string(513, 'v'));
    // Two more bytes go as the separator; the rest begins the next key.
    EXPECT_EQ(cut.options()->keys(), (std::vector<std::string>{"A", "vvvvv\t\tB"}));

    std::string longComment(300, 'c');
    auto comment = FavoriteFile::favoriteFileWithBytes("2\n13\n0\nComment=" + longComment + "\nA=1\t\t");
    EXPECT_EQ(comment.comment(), std::string(256, 'c'));
}

TEST(FavoriteFile, OptionEdgesAtTheEndOfTheFile) {
    auto noTabs = FavoriteFile::favoriteFileWithBytes("2\n13\n0\nComment=c\nA=1\t\tB=last");
    EXPECT_EQ(noTabs.options(), (Dictionary{{"A", "1"}, {"B", ""}}));
    auto repeated = FavoriteFile::favoriteFileWithBytes("2\n13\n0\nA=1\t\tB=2\t\tA=3\t\t");
    EXPECT_EQ(repeated.options(), (Dictionary{{"A", "3"}, {"B", "2"}}));
    EXPECT_FALSE(repeated.comment());
    auto emptyValue = FavoriteFile::favoriteFileWithBytes("2\n13\n0\nComment=\nA=\t\t");
    EXPECT_EQ(emptyValue.options(), (Dictionary{{"A", ""}}));
    EXPECT_EQ(emptyValue.comment(), "");
}

TEST(FavoriteFile, NamesAndPaths) {
    EXPECT_EQ(FavoriteFile::nameWithPath("/f/Proof A.pfj"), "Proof A");
    EXPECT_EQ(FavoriteFile::nameWithPath("/f/a.b.pfj"), "a.b");
    EXPECT_EQ(FavoriteFile::nameWithPath(""), std::nullopt);
    EXPECT_EQ(FavoriteFile::pathWithName("Proof", "/f"), "/f/Proof.pfj");
    EXPECT_EQ(FavoriteFile::pathWithName("Proof", ""), std::nullopt);
    // A name never leads out of the folder.
    for (const std::string& bad : std::vector<std::string>{"", ".", "..", "../x", "a/b", "/abs", std::string("a\0b", 3)})
        EXPECT_EQ(FavoriteFile::pathWithName(bad, "/f"), std::nullopt) << bad;
    EXPECT_EQ(FavoriteFile::pathWithName("..a", "/f"), "/f/..a.pfj");
    EXPECT_TRUE(FavoriteFile::hasExtension("x.pfj"));
    EXPECT_FALSE(FavoriteFile::hasExtension("x.PFJ"));
    EXPECT_EQ(FavoriteFile::stringByAppendingExtension("x"), "x.pfj");
    EXPECT_EQ(FavoriteFile::nameAppendingClassic("x"), "x (Classic)");
}

TEST(FavoriteFile, WritingNowhereLeavesNothing) {
    ppdetest::TempDir dir;
    FavoriteFile f;
    f.setOptions(Dictionary{{"A", "1"}});
    EXPECT_FALSE(f.writeToFile("", Script::Roman));
    auto nowhere = f.writeToFile(dir.path() + "/no/such/folder/x.pfj", Script::Roman);
    ASSERT_FALSE(nowhere);
    EXPECT_EQ(nowhere.error().rfind(dir.path() + "/no/such/folder/x.pfj: ", 0), 0u) << nowhere.error();
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/no"));
    // An existing file is replaced.
    std::string path = dir.write("r.pfj", "old contents that are longer than the new ones");
    EXPECT_TRUE(f.writeToFile(path, Script::Roman));
    EXPECT_EQ(FavoriteFile(path).options(), (Dictionary{{"A", "1"}}));
}

// A value that would run into the next option, or that reading would cut, is
// refused with the option's name; the file on disk stays as it was.
TEST(FavoriteFile, OptionsTheFormatCannotCarryAreRefusedWhole) {
    ppdetest::TempDir dir;
    const std::string old = "2\n13\n0\nComment=\nA=1\t\t";
    std::string path = dir.write("keep.pfj", old);
    const std::string at512(512, 'x'), at128(128, 'k'), at255(255, 'c');
    auto kana = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += "あ";
        return s;
    };
    using Kind = FavoriteFile::WriteProblem::Kind;
    struct Case {
        Dictionary options;
        std::string comment;
        std::optional<Kind> refused;  // none: written, and read back whole
        std::string named;            // what the reason names
    } cases[] = {
        {{{"A", "tab\there"}, {"B", "2"}}, "", Kind::Separator, "\"A\""},
        {{{"A", "1"}, {"B", "cr\rhere"}}, "", Kind::Separator, "\"B\""},
        {{{"A", "1"}, {"B", "lf\nhere"}}, "", Kind::Separator, "\"B\""},
        {{{"K=ey", "1"}}, "", Kind::Separator, "\"K=ey\""},
        {{{"Long", at512 + "y"}}, "", Kind::TooLong, "\"Long\""},
        {{{"Long", at512}}, "", std::nullopt, ""},
        // Measured in the file's bytes: 171 three-byte characters are 513 bytes in UTF-8 but 342 in Shift-JIS.
        {{{"Kana", kana(171)}}, "", std::nullopt, ""},
        // Reading stops at an empty key and cuts longer keys and comments
        // into the text after them.
        {{{"A", "1"}, {"", "2"}}, "", Kind::EmptyKey, "empty name"},
        {{{at128, "1"}}, "", std::nullopt, ""},
        {{{at128 + "k", "1"}}, "", Kind::KeyTooLong, "\"" + at128 + "k\""},
        {{{kana(64) + "k", "1"}}, "", Kind::KeyTooLong, "\"" + kana(64) + "k\""},
        {{{"A", "1"}}, at255, std::nullopt, ""},
        {{{"A", "1"}}, at255 + "c", Kind::CommentTooLong, "the comment"},
        {{{"A", "1"}}, kana(127), std::nullopt, ""},
        {{{"A", "1"}}, kana(127) + "c", std::nullopt, ""},
        {{{"A", "1"}}, kana(128), Kind::CommentTooLong, "the comment"},
        {{{"A", "1"}}, "two\nlines", Kind::CommentSeparator, "the comment"},
        {{{"A", "1"}}, "carriage\rreturn", Kind::CommentSeparator, "the comment"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment.substr(0, 20) + " " + c.options.begin()->first.substr(0, 20));
        FavoriteFile f;
        f.setOptions(c.options);
        f.setComment(c.comment);
        auto written = f.writeToFile(path, Script::Japanese);
        if (!c.refused) {
            EXPECT_TRUE(written) << written.error();
            FavoriteFile back(path);
            EXPECT_EQ(back.options(), c.options);
            EXPECT_EQ(back.comment(), c.comment);
            dir.write("keep.pfj", old);
            continue;
        }
        ASSERT_FALSE(written);
        EXPECT_NE(written.error().find(c.named), std::string::npos) << written.error();
        auto problem = f.writeProblem(Script::Japanese);
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->kind, *c.refused);
        EXPECT_EQ(foundation::readFileBytes(path).value(), old);
    }
}
