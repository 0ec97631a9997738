// The PPD's translations of option and choice texts for the panel's
// language: the first preferred language the PPD lists, by region or base.
#include <gtest/gtest.h>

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

}  // namespace
