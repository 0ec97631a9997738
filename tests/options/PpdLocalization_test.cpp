// The PPD's translations of option and choice texts for the panel's
// language: the first preferred language the PPD lists, by region or base.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/Preferences.h"
#include "options/PpdFileExt.h"
#include "support/TempDir.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace {

using ppde::PpdFileExt;
using Strings = std::vector<std::string>;

const std::string kLongJapanese = "長い説明長い説明長い説明長い説明長い説明長い説明長い説明長い説明長い説明長い説明";  // 90 bytes

std::string globalizedPpd(bool listsLanguages = true) {
    return std::string("*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
                       "*LanguageEncoding: ISOLatin1\n*PCFileName: \"T.PPD\"\n*Manufacturer: \"T\"\n*Product: \"(T)\"\n"
                       "*ModelName: \"T\"\n*ShortNickName: \"T\"\n*NickName: \"T\"\n*PSVersion: \"(3010.000) 0\"\n") +
           (listsLanguages ? "*cupsLanguages: \"de fr_CA ja\"\n" : "") +
           "*OpenUI *ColorMode/Colour Mode: PickOne\n*DefaultColorMode: Auto\n"
           "*ColorMode Auto/Automatic: \"\"\n*ColorMode Gray/Black and White: \"\"\n*CloseUI: *ColorMode\n"
           "*OpenUI *Staple/Staple: PickOne\n*DefaultStaple: None\n*Staple None/None: \"\"\n*CloseUI: *Staple\n"
           "*de.Translation ColorMode/Farbmodus: \"\"\n*de.ColorMode Auto/Automatisch: \"\"\n"
           "*de.ColorMode Gray/Schwarzweiß: \"\"\n"
           "*fr_CA.Translation ColorMode/Mode couleur: \"\"\n"
           "*ja.Translation ColorMode/カラーモード: \"\"\n*ja.ColorMode Gray/白黒: \"\"\n"
           "*ja.Translation Staple/" + kLongJapanese + ": \"\"\n";
}

TEST(PpdLocalization, TextsFollowTheFirstPreferredLanguageThePpdHas) {
    ppdetest::TempDir dir;
    const std::string path = dir.write("g.ppd", globalizedPpd());
    const struct {
        Strings languages;
        std::string option;
        Strings choices;
    } cases[] = {
        {{"de"}, "Farbmodus", {"Automatisch", "Schwarzweiß"}},
        {{"de-AT", "ja"}, "Farbmodus", {"Automatisch", "Schwarzweiß"}},      // the base of a region
        {{"es", "ja"}, "カラーモード", {"Automatic", "白黒"}},               // a missing choice keeps its text
        {{"fr-CA"}, "Mode couleur", {"Automatic", "Black and White"}},      // a region the PPD names
        {{"fr"}, "Colour Mode", {"Automatic", "Black and White"}},          // fr_CA is not fr
        {{"en"}, "Colour Mode", {"Automatic", "Black and White"}},
        {{}, "Colour Mode", {"Automatic", "Black and White"}},
    };
    for (const auto& c : cases) {
        foundation::Preferences::setPreferredLanguages(c.languages);
        auto ppd = PpdFileExt::initWithContentsOfFile(path);
        ASSERT_TRUE(ppd);
        EXPECT_EQ(ppd->mainAlias("ColorMode"), c.option) << testing::PrintToString(c.languages);
        EXPECT_EQ(ppd->optionAliases("ColorMode"), c.choices) << testing::PrintToString(c.languages);
    }
    foundation::Preferences::reset();
}

TEST(PpdLocalization, ALongTextIsCutAtACharacterAndUnlistedLanguagesAreIgnored) {
    ppdetest::TempDir dir;
    foundation::Preferences::setPreferredLanguages({"ja"});
    auto ppd = PpdFileExt::initWithContentsOfFile(dir.write("g.ppd", globalizedPpd()));
    ASSERT_TRUE(ppd);
    const std::string staple = ppd->mainAlias("Staple").value_or("");
    EXPECT_LE(staple.size(), 80u);
    EXPECT_EQ(kLongJapanese.rfind(staple, 0), 0u);
    EXPECT_EQ(staple.size() % 3, 0u);  // whole three-byte characters only
    // Without *cupsLanguages the translations are not the PPD's.
    auto plain = PpdFileExt::initWithContentsOfFile(dir.write("p.ppd", globalizedPpd(false)));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->mainAlias("ColorMode"), "Colour Mode");
    foundation::Preferences::reset();
}

// Panels opened one after another share one reading of the PPD, but never
// one that no longer matches the file or the language its texts are in.
TEST(PpdLocalization, ASharedPpdIsReadAgainWhenTheFileOrTheLanguageChanges) {
    ppdetest::TempDir dir;
    const std::string path = dir.write("g.ppd", globalizedPpd());
    foundation::Preferences::setPreferredLanguages({"de"});
    auto first = PpdFileExt::sharedWithContentsOfFile(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(PpdFileExt::sharedWithContentsOfFile(path), first);
    EXPECT_EQ(first->mainAlias("ColorMode"), "Farbmodus");

    foundation::Preferences::setPreferredLanguages({"ja"});
    auto japanese = PpdFileExt::sharedWithContentsOfFile(path);
    ASSERT_TRUE(japanese);
    EXPECT_EQ(japanese->mainAlias("ColorMode"), "カラーモード");
    EXPECT_EQ(first->mainAlias("ColorMode"), "Farbmodus");  // a panel still holding the old one keeps it whole

    dir.write("g.ppd", globalizedPpd(false));  // another size
    auto changed = PpdFileExt::sharedWithContentsOfFile(path);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->mainAlias("ColorMode"), "Colour Mode");

    // A file that went away opens nothing, and one that comes back is read.
    std::filesystem::remove(path);
    EXPECT_FALSE(PpdFileExt::sharedWithContentsOfFile(path));
    dir.write("g.ppd", globalizedPpd());
    auto back = PpdFileExt::sharedWithContentsOfFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->mainAlias("ColorMode"), "カラーモード");
    foundation::Preferences::reset();
}

}  // namespace
