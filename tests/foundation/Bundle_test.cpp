/*
 * Checks how a bundle on disk is turned into localized texts, resource paths and a factory, and
 * how text templates are filled in. Each bundle test builds a small bundle in a temporary folder,
 * picks languages through the preferences, then asks a Bundle, or the lookup functions that take
 * one, for results. Preferences, the string table cache and its recheck interval are shared by the
 * whole process, so the fixture resets them around each test. The formatting tests need no bundle
 * and run without the fixture.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "foundation/Bundle.h"
#include "foundation/Localized.h"
#include "foundation/LocalizedString.h"
#include "foundation/Preferences.h"
#include "foundation/PropertyList.h"
#include "support/TempDir.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using namespace foundation;

namespace {

// The two languages differ on purpose: English has both keys but no image, Japanese has an image
// but lacks "Only". The tests rely on these gaps to tell a localized answer from a fallback.
class BundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        clearStringTableCache();
        dir.write("Test.bundle/Contents/Info.plist",
                  PropertyList::writeXml(Dictionary{{"CFBundleExecutable", "Test"},
                                                    {"NSPrincipalClass", "TestClass"},
                                                    {"CFBundleDevelopmentRegion", "en"}}));
        dir.write("Test.bundle/Contents/Resources/en.lproj/Localizable.strings",
                  PropertyList::writeXml(Dictionary{{"Hello", "Hello"}, {"Only", "English only"}}));
        dir.write("Test.bundle/Contents/Resources/ja.lproj/Localizable.strings",
                  PropertyList::writeXml(Dictionary{{"Hello", "こんにちは"}}));
        dir.write("Test.bundle/Contents/Resources/ja.lproj/image.png", "ja");
        dir.write("Test.bundle/Contents/Resources/image.png", "plain");
        path = dir.path() + "/Test.bundle";
    }
    // A test may leave its own languages or a zero recheck interval behind, and these would
    // otherwise carry over into whichever test runs next.
    void TearDown() override {
        Preferences::reset();
        setStringTableRecheckInterval(std::chrono::seconds(1));
        clearStringTableCache();
    }
    ppdetest::TempDir dir;
    std::string path;
};

}  // namespace

TEST_F(BundleTest, ChoosesTheFirstPreferredLanguageTheBundleHas) {
    // The bundle has no German folder, so the second choice wins.
    Preferences::setPreferredLanguages({"de-DE", "en"});
    Bundle b(path);
    EXPECT_EQ(b.preferredLocalization(), "en");
    EXPECT_EQ(localized(b, "Hello"), "Hello");
    EXPECT_EQ(localized(b, "Missing key"), "Missing key");

    // The same Bundle object must follow the new preference, so the language cannot be fixed when
    // the bundle is constructed. "ja-JP" has no folder of its own name and is served by ja.lproj.
    Preferences::setPreferredLanguages({"ja-JP"});
    EXPECT_EQ(localized(b, "Hello"), "こんにちは");
    // A key the Japanese table lacks is shown as the key, not the English text.
    EXPECT_EQ(localized(b, "Only"), "Only");
    EXPECT_EQ(b.pathForResource("image", "png"), path + "/Contents/Resources/ja.lproj/image.png");
}

TEST_F(BundleTest, FallsBackToTheDevelopmentRegion) {
    // Neither language folder matches "fr", so the region named in Info.plist decides. The image
    // then comes from the plain Resources folder, because en.lproj holds none.
    Preferences::setPreferredLanguages({"fr"});
    Bundle b(path);
    EXPECT_EQ(b.preferredLocalization(), "en");
    EXPECT_EQ(b.pathForResource("image", "png"), path + "/Contents/Resources/image.png");
    EXPECT_EQ(b.pathForResource("nothing", "png"), "");
}

// Tables are kept, but a file that changes is read again; references handed
// out before stay readable, and files that had the same bytes stay apart.
TEST_F(BundleTest, ATableIsReadAgainWhenItsFileChanges) {
    // With no wait between checks, a lookup made right after a write has to notice it; a longer
    // interval could still answer from the kept table.
    setStringTableRecheckInterval(std::chrono::milliseconds(0));
    Preferences::setPreferredLanguages({"en"});
    const std::string english = path + "/Contents/Resources/en.lproj/Localizable.strings";
    const std::string copy = dir.path() + "/Copy.bundle";
    std::filesystem::copy(path, copy, std::filesystem::copy_options::recursive);
    Bundle b(path), same(copy);
    // Held across the whole loop and read again at the end, after its file has been rewritten
    // twice and removed.
    const Dictionary& before = stringTable(b, "Localizable");
    EXPECT_EQ(localized(same, "Hello"), "Hello");

    struct Change {
        const char* what;
        std::string text;
    };
    // "Howdy" has the size of "Hello": only the modification time tells it apart.
    for (const Change& c : {Change{"longer", "Good day"}, Change{"same size", "Howdy"}, Change{"missing", ""}}) {
        SCOPED_TRACE(c.what);
        // Taken before the write so that the new stamp is certain to differ: a file first stamped
        // t gets t+1s, then t+2s, however coarse the clock of the file system is. The "missing"
        // case has to come last, since reading the time of an absent file throws.
        const auto time = std::filesystem::last_write_time(english);
        if (c.text.empty()) {
            std::filesystem::remove(english);
        } else {
            dir.write("Test.bundle/Contents/Resources/en.lproj/Localizable.strings",
                      PropertyList::writeXml(Dictionary{{"Hello", c.text}}));
            std::filesystem::last_write_time(english, time + std::chrono::seconds(1));
        }
        EXPECT_EQ(localized(b, "Hello"), c.text.empty() ? "Hello" : c.text);
        // The rewritten tables hold just "Hello", so getting the key back, not "English only",
        // shows that the old table was replaced and not merged.
        EXPECT_EQ(localized(b, "Only"), "Only");
        EXPECT_EQ(localized(same, "Hello"), "Hello");
    }
    EXPECT_EQ(before.stringFor("Only"), "English only");
    // A file that was missing at the last lookup must be found once it returns.
    dir.write("Test.bundle/Contents/Resources/en.lproj/Localizable.strings",
              PropertyList::writeXml(Dictionary{{"Hello", "Back again"}}));
    EXPECT_EQ(localized(b, "Hello"), "Back again");
}

TEST_F(BundleTest, PathsAndFactoryErrors) {
    Bundle b(path);
    EXPECT_TRUE(b.hasInfo());
    EXPECT_EQ(b.executablePath(), path + "/Contents/Linux/libTest.so");
    EXPECT_EQ(b.plugInsPath(), path + "/Contents/PlugIns");
    // The fixture writes no library, so loading must fail, with an error that names the file it
    // wanted.
    auto f = b.loadPrincipalFactory();
    ASSERT_FALSE(f.ok());
    EXPECT_NE(f.error().find("libTest.so"), std::string::npos);

    Bundle missing(dir.path() + "/Nothing.bundle");
    EXPECT_FALSE(missing.hasInfo());
    EXPECT_FALSE(missing.loadPrincipalFactory().ok());
}

TEST_F(BundleTest, BSLocalizedStringUsesTheRegisteredBundle) {
    ppde::SetNSBundleForLocalizedString(nullptr);
    EXPECT_FALSE(ppde::BSLocalizedString("Hello").has_value());
    Preferences::setPreferredLanguages({"en"});
    ppde::SetNSBundleForLocalizedString(std::make_shared<Bundle>(path));
    EXPECT_EQ(ppde::BSLocalizedString("Hello"), "Hello");
    // With a bundle registered, an unknown key comes back as itself; the empty optional above
    // stands for having no bundle.
    EXPECT_EQ(ppde::BSLocalizedString("No such key"), "No such key");
    // The fixture does not reset the registered bundle, so the test must let go of it before its
    // folder disappears.
    ppde::SetNSBundleForLocalizedString(nullptr);
}

TEST(FormatText, FillsTheDirectivesTheTextsUse) {
    EXPECT_EQ(formatText("%@.%@ (%@)", {std::string("1.2"), std::string("3"), std::string("456")}), "1.2.3 (456)");
    EXPECT_EQ(formatText("%d%% of %s", {int64_t(50), std::string("all")}), "50% of all");
    EXPECT_EQ(formatText("0x%x", {int64_t(255)}), "0xff");
    EXPECT_EQ(formatText("%2$@ %1$@", {std::string("a"), std::string("b")}), "b a");
    // A directive with no argument left writes nothing.
    EXPECT_EQ(formatText("%@ and %@", {std::string("one")}), "one and ");
    EXPECT_EQ(formatText("%04X", {int64_t(10)}), "000A");
}

TEST(FormatText, PositionalIndicesPastTheArgumentsNameNone) {
    const std::vector<FormatArg> two{std::string("a"), std::string("b")};
    // Positions count from 1, so 0 names nothing, and 3 is past two arguments. The long numbers do
    // not fit in 64 bits: 18446744073709551616 is 2^64, which would wrap round to 0.
    for (const char* format : {"[%3$@]", "[%0$@]", "[%99999999999999999999$@]", "[%18446744073709551616$d]"})
        EXPECT_EQ(formatText(format, two), "[]") << format;
    EXPECT_EQ(formatText("%2$@%99999999999999999999$@%1$@", two), "ba");
}
