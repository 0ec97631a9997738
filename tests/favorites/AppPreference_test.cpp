/*
 * Checks how product information, folders, favorite files and profile files are found and handled,
 * using plug-in bundles and XDG folders built in a temporary directory. The fixture redirects the
 * two XDG variables and collects log lines, so tests can check both a result and whether a problem
 * was reported. A bundle's name selects its entry in the product information; that entry supplies
 * the folder names, and these decide where favorites are read and saved. The environment, log
 * sink, shared bundle and languages are process-wide, so they have to be put back after use.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "favorites/AppPreference.h"
#include "favorites/FavoriteFile.h"
#include "foundation/Log.h"
#include "foundation/PropertyList.h"
#include "support/TempDir.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using namespace ppde;
using foundation::Dictionary;
using foundation::Value;
namespace fs = std::filesystem;

namespace {

// A plug-in bundle with product information, and XDG folders in a temporary folder.
class AppPreferenceTest : public ::testing::Test {
protected:
    // The initialisers build on each other and run in the order of declaration: dir has to exist
    // before the paths, and the paths before the variables set from them. XDG_CONFIG_DIRS lists
    // the temporary folder first, so it wins over the real /etc/xdg.
    AppPreferenceTest()
        : configHome(dir.path() + "/home/.config"),
          configDirs(dir.path() + "/etc/xdg"),
          home("XDG_CONFIG_HOME", configHome),
          dirs("XDG_CONFIG_DIRS", configDirs + ":/etc/xdg") {
        foundation::setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    // The sink captures this, so it has to be removed before the vector it writes to is gone.
    ~AppPreferenceTest() override { foundation::setLogSink({}); }

    std::shared_ptr<foundation::Bundle> bundle(const std::string& bundleName = "Press PDE",
                                               const std::string& productFolder = "Press9000",
                                               const std::string& subFolder = "PDE") {
        // The counter gives each call a folder of its own (P0, P1 and so on), so one test can hold
        // several bundles without overwriting their files.
        std::string root = dir.path() + "/P" + std::to_string(bundles++) + ".plugin";
        fs::create_directories(root + "/Contents/Resources");
        Dictionary info{{"CFBundleName", bundleName}};
        EXPECT_TRUE(foundation::PropertyList::writeXmlFile(info, root + "/Contents/Info.plist").ok());
        Dictionary product{{"panesTreeFileName", "PanesTree"},
                           {"ppdFileName", "Press.ppd"},
                           {"convertTableFileName", "ConvertTable"},
                           {"productFolderName", productFolder},
                           {"subFolderName", subFolder}};
        // The entry is filed under "Press PDE" whatever bundleName is. A bundle created with
        // another name therefore finds no product information, which is how the failing lookup is
        // set up.
        Dictionary misc{{"Press PDE", product}};
        EXPECT_TRUE(foundation::PropertyList::writeXmlFile(misc, root + "/Contents/Resources/miscellaneous.plist").ok());
        return std::make_shared<foundation::Bundle>(root);
    }
    std::string favoriteFolder() const { return configHome + "/HALVERN/Press9000/PDE/favorite"; }

    // Keep dir first and the paths ahead of the environment guards; the constructor relies on this
    // order.
    ppdetest::TempDir dir;
    std::string configHome, configDirs;
    ppdetest::ScopedEnv home, dirs;
    std::vector<std::string> logged;
    int bundles = 0;
};

// Reduces paths to file names and sorts them, since a directory listing comes in no particular
// order.
std::vector<std::string> names(const std::vector<std::string>& paths) {
    std::vector<std::string> out;
    for (auto& p : paths) out.push_back(fs::path(p).filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST_F(AppPreferenceTest, ProductInformationOfTheBundlesName) {
    AppPreference prefs(bundle());
    EXPECT_EQ(prefs.panesTreeFileNameWithAppName(), "PanesTree");
    EXPECT_EQ(prefs.ppdFileNameWithAppName(), "Press.ppd");
    EXPECT_EQ(prefs.convertTableFileNameWithAppName(), "ConvertTable");
    EXPECT_TRUE(logged.empty());

    // The name "Another PDE" matches no entry, so the lookup gives nullopt and logs a single line.
    // The text is compared exactly, spelling included.
    AppPreference other(bundle("Another PDE"));
    EXPECT_EQ(other.ppdFileNameWithAppName(), std::nullopt);
    EXPECT_EQ(logged, (std::vector<std::string>{"##### fail to retrieve infomations dictionary"}));
    AppPreference::setPlugInBundle(bundle());
    EXPECT_EQ(AppPreference::sharedInstance().convertTableFileNameWithAppName(), "ConvertTable");
    EXPECT_EQ(&AppPreference::sharedInstance(), &AppPreference::sharedInstance());
    // The plug-in bundle is static and would outlast this test, while its files vanish with the
    // temporary folder, so it is cleared again.
    AppPreference::setPlugInBundle(nullptr);
    AppPreference none(nullptr);
    EXPECT_EQ(none.panesTreeFileNameWithAppName(), std::nullopt);
    // Without product information there is no folder to write into.
    EXPECT_TRUE(none.favoriteFolderPathArray(true).empty());
    EXPECT_FALSE(fs::exists(configHome + "/HALVERN"));
}

TEST_F(AppPreferenceTest, FoldersOfEveryKind) {
    AppPreference prefs(bundle());
    // Passing false just computes the path, as the next check shows. Favorites belong under the
    // user's configuration folder; the other three kinds belong under the system-wide one.
    EXPECT_EQ(prefs.favoriteFolderPathArray(false), (std::vector<std::string>{favoriteFolder()}));
    EXPECT_FALSE(fs::exists(favoriteFolder()));
    EXPECT_EQ(prefs.profileFolderPathArray(false),
              (std::vector<std::string>{configDirs + "/HALVERN/Press9000/PDE/profile"}));
    EXPECT_EQ(prefs.spotColorFolderPathArray(false)[0], configDirs + "/HALVERN/Press9000/PDE/SpotColor");
    EXPECT_EQ(prefs.spotColorDataUserFolderPathArray(false)[0], configDirs + "/HALVERN/Press9000/PDE/SpotColorDataUser");

    // A mask of 0077 would cut a plain mkdir down to 0700, so reaching 0775 takes an explicit
    // change of mode. The mask applies to the whole process and is restored before the first
    // assertion that could leave the test early.
    mode_t old = umask(0077);
    prefs.favoriteFolderPathArray(true);
    umask(old);
    ASSERT_TRUE(fs::is_directory(favoriteFolder()));
    // Every created level gets 0775 whatever the creation mask.
    for (std::string p : {configHome, configHome + "/HALVERN", favoriteFolder()}) {
        struct stat st {};
        ASSERT_EQ(stat(p.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0775u) << p;
    }
}

TEST_F(AppPreferenceTest, XdgFoldersAndTheSandboxRule) {
    // A sandbox path loses everything from ".var" on and gets ".config" instead, so
    // /home/u/.var/app/org.example.Print/config becomes /home/u/.config. A relative value is
    // ignored and the folder under HOME is used.
    struct Case {
        std::string configHome;
        std::string expected;
    } cases[] = {
        {"/home/u/.config", "/home/u/.config"},
        {"/home/u/.var/app/org.example.Print/config", "/home/u/.config"},
        {"relative/config", std::string(getenv("HOME") ? getenv("HOME") : "") + "/.config"},
    };
    for (const Case& c : cases) {
        ppdetest::ScopedEnv env("XDG_CONFIG_HOME", c.configHome);
        EXPECT_EQ(AppPreference::userPreferencesFolder(), c.expected) << c.configHome;
    }
    {
        // A sandboxed host still keeps its favorites in the user's own folder.
        ppdetest::ScopedEnv env("XDG_CONFIG_HOME", dir.path() + "/u/.var/app/org.example.Print/config");
        AppPreference prefs(bundle());
        EXPECT_EQ(prefs.favoriteFolderPathArray(false),
                  (std::vector<std::string>{dir.path() + "/u/.config/HALVERN/Press9000/PDE/favorite"}));
    }
    {
        // The relative entry is passed over and the first absolute one is taken, here /opt/xdg.
        ppdetest::ScopedEnv env("XDG_CONFIG_DIRS", "relative:/opt/xdg:/etc/xdg");
        EXPECT_EQ(AppPreference::localPreferencesFolder(), "/opt/xdg");
    }
    ppdetest::ScopedEnv env("XDG_CONFIG_DIRS", "");
    EXPECT_EQ(AppPreference::localPreferencesFolder(), "/etc/xdg");
}

TEST_F(AppPreferenceTest, ListsOnlyVisibleFavoriteFiles) {
    AppPreference prefs(bundle());
    std::string f = favoriteFolder();
    // A folder with the right extension, to show that the name alone does not make a favorite. Of
    // the entries created here c.pfj alone is listed: the others are dot files, have an extension
    // in other letters (b.PFJ), are named in ".hidden" (d.pfj), or are a link to nothing.
    fs::create_directories(f + "/a.pfj");
    dir.write(fs::relative(f, dir.path()).string() + "/.hidden.pfj", "x");
    dir.write(fs::relative(f, dir.path()).string() + "/b.PFJ", "x");
    dir.write(fs::relative(f, dir.path()).string() + "/c.pfj", "x");
    dir.write(fs::relative(f, dir.path()).string() + "/d.pfj", "x");
    dir.write(fs::relative(f, dir.path()).string() + "/notes.txt", "x");
    dir.write(fs::relative(f, dir.path()).string() + "/.hidden", "d.pfj\n");
    fs::create_symlink(f + "/nowhere", f + "/dangling.pfj");
    EXPECT_EQ(names(prefs.arrayForFavoritePath()), (std::vector<std::string>{"c.pfj"}));
    EXPECT_TRUE(logged.empty());

    fs::remove_all(f);
    EXPECT_TRUE(prefs.arrayForFavoritePath().empty());
    // A folder that cannot be listed gives an empty result and one log line. The part after the
    // bracket depends on the system, so rfind at position 0 is used to compare just the start.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].rfind("##### Fail to list \"" + f + "\" (", 0), 0u) << logged[0];
}

TEST_F(AppPreferenceTest, SavesFavoritesOnlyInsideTheFolder) {
    AppPreference prefs(bundle());
    Dictionary options{{"Copies", int64_t(2)}};
    auto path = prefs.saveFavoriteOnFavoriteDirectory("Proof", std::string("two copies"), &options);
    ASSERT_TRUE(path) << path.error();
    ASSERT_EQ(*path, favoriteFolder() + "/Proof.pfj");
    FavoriteFile back(*path);
    EXPECT_EQ(back.comment(), "two copies");
    // The number 2 comes back as the text "2", because the file stores option values as text.
    EXPECT_EQ(back.options(), (Dictionary{{"Copies", "2"}}));
    // Replacing keeps one file; a missing comment writes the empty one.
    options.set("Copies", int64_t(3));
    EXPECT_EQ(prefs.saveFavoriteOnFavoriteDirectory("Proof", std::nullopt, &options).value(), *path);
    EXPECT_EQ(FavoriteFile(*path).comment(), "");
    EXPECT_EQ(prefs.arrayForFavoritePath().size(), 1u);

    EXPECT_FALSE(prefs.saveFavoriteOnFavoriteDirectory("Proof", std::nullopt, nullptr));
    // These names are empty, stand for a folder, or contain a separator. With "../../escape" the
    // path would climb from favorite over PDE to Press9000, which is where the next check looks
    // for a stray file.
    for (std::string bad : {"", ".", "..", "../../escape", "sub/name"})
        EXPECT_FALSE(prefs.saveFavoriteOnFavoriteDirectory(bad, std::nullopt, &options)) << bad;
    EXPECT_FALSE(fs::exists(configHome + "/HALVERN/Press9000/escape.pfj"));
    // A name the file system cannot hold is refused, not answered as saved.
    EXPECT_FALSE(prefs.saveFavoriteOnFavoriteDirectory(std::string(5000, 'n'), std::nullopt, &options));
    // The extension counts towards the usual limit of 255 bytes for a file name: 251 + 4 = 255
    // still fits, 252 + 4 = 256 does not.
    EXPECT_EQ(prefs.saveFavoriteOnFavoriteDirectory(std::string(251, 'n'), std::nullopt, &options).value(),
              favoriteFolder() + "/" + std::string(251, 'n') + ".pfj");
    EXPECT_FALSE(prefs.saveFavoriteOnFavoriteDirectory(std::string(252, 'n'), std::nullopt, &options));
    EXPECT_EQ(prefs.arrayForFavoritePath().size(), 2u);
}

TEST_F(AppPreferenceTest, FolderNamesThatLeaveTheMakersFolderGiveNoFolder) {
    // Each pair has one name that is empty, absolute, a dot name or more than one level deep.
    // Three steps up from the maker's folder lead to the temporary root, so "../../../x" would end
    // at the "x" checked after the loop.
    for (auto [product, sub] : std::vector<std::pair<std::string, std::string>>{
             {"../../../x", "PDE"}, {"/abs", "PDE"}, {"Press9000", ".."}, {"Press9000", "a/b"}, {"", "PDE"}, {".", "PDE"}}) {
        // Cleared for each pair, so that the message found below belongs to this pair and not to
        // an earlier one.
        logged.clear();
        AppPreference prefs(bundle("Press PDE", product, sub));
        EXPECT_TRUE(prefs.favoriteFolderPathArray(true).empty()) << product << " " << sub;
        EXPECT_TRUE(prefs.profileFolderPathArray(false).empty()) << product << " " << sub;
        Dictionary options{{"Copies", "1"}};
        EXPECT_FALSE(prefs.saveFavoriteOnFavoriteDirectory("Proof", std::nullopt, &options));
        // Stops the test when nothing was logged, because back() on an empty vector is undefined.
        ASSERT_FALSE(logged.empty());
        EXPECT_NE(logged.back().find("invalid folder name"), std::string::npos) << logged.back();
    }
    // Nothing was created outside the user's configuration folder, nor inside it.
    EXPECT_FALSE(fs::exists(dir.path() + "/x"));
    // The calls with true would have created folders, so a missing configuration folder shows that
    // names are checked before the first level is made.
    EXPECT_FALSE(fs::exists(configHome));
}

TEST_F(AppPreferenceTest, AFavoriteThatCannotBeWrittenIsReportedAndTheOldFileStays) {
    AppPreference prefs(bundle());
    Dictionary options{{"Copies", "2"}};
    auto path = prefs.saveFavoriteOnFavoriteDirectory("Proof", std::nullopt, &options);
    ASSERT_TRUE(path) << path.error();

    // The line break in "Note" cannot be stored, and the error has to name that key. "Copies"
    // differs from the saved "2", so a file that was partly or fully replaced would show.
    Dictionary broken{{"Copies", "3"}, {"Note", "line one\nline two"}};
    auto refused = prefs.saveFavoriteOnFavoriteDirectory("Proof", std::nullopt, &broken);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("\"Note\""), std::string::npos) << refused.error();
    EXPECT_EQ(FavoriteFile(*path).options(), (Dictionary{{"Copies", "2"}}));

    // A folder in the file's place: the system's reason comes back.
    fs::create_directory(favoriteFolder() + "/Other.pfj");
    auto denied = prefs.saveFavoriteOnFavoriteDirectory("Other", std::nullopt, &options);
    ASSERT_FALSE(denied);
    EXPECT_NE(denied.error().find("Other.pfj"), std::string::npos) << denied.error();
    EXPECT_TRUE(fs::is_directory(favoriteFolder() + "/Other.pfj"));
}

TEST_F(AppPreferenceTest, ProfileFilesLoseOnlyTheirLineEndings) {
    struct Case {
        const char* why;
        std::string text;
        Dictionary expected;
    } cases[] = {
        {"CR LF", "Gamma=2=3\r\nName=sRGB\r\n", {{"Gamma", "2=3"}, {"Name", "sRGB"}}},
        {"LF", "Gamma=2.2\nName=sRGB\n", {{"Gamma", "2.2"}, {"Name", "sRGB"}}},
        {"CR", "Gamma=2.2\rName=sRGB\r", {{"Gamma", "2.2"}, {"Name", "sRGB"}}},
        {"no final line ending", "Gamma=2.2\r\nName=sRGB", {{"Gamma", "2.2"}, {"Name", "sRGB"}}},
        {"skipped lines", "no equals\r\n=empty key\r\n\r\nK=\r\nK=later\r\n", {{"K", "later"}}},
    };
    for (const Case& c : cases) {
        ppdetest::TempDir d;
        auto profile = AppPreference::profileDictionaryWithContentsOfFile(d.write("p.cps", c.text));
        ASSERT_TRUE(profile.ok()) << c.why;
        EXPECT_EQ(*profile, c.expected) << c.why;
        EXPECT_EQ(profile->keys(), c.expected.keys()) << c.why;
    }
    ppdetest::TempDir d;
    // Not UTF-8: read as code page 850.
    auto latin = AppPreference::profileDictionaryWithContentsOfFile(d.write("l.cps", "Name=Caf\x82\r\n"));
    ASSERT_TRUE(latin.ok());
    // The byte 0x82 cannot stand alone in UTF-8, which forces the fallback, and in code page 850
    // it is "é".
    EXPECT_EQ(latin->stringFor("Name"), "Café");
    EXPECT_FALSE(AppPreference::profileDictionaryWithContentsOfFile("").ok());
    auto missing = AppPreference::profileDictionaryWithContentsOfFile(d.path() + "/none.cps");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), "File not found: " + d.path() + "/none.cps not found");
    // A folder exists but cannot be read as a file. This is the one failure here that gets logged;
    // the empty path and the missing file just return an error, so the log holds exactly one line.
    EXPECT_FALSE(AppPreference::profileDictionaryWithContentsOfFile(d.path()).ok());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].rfind("##### fail to read \"" + d.path() + "\" (encoding=4, error=", 0), 0u) << logged[0];
}

TEST_F(AppPreferenceTest, ListsProfileFiles) {
    std::string folder = dir.path() + "/profiles";
    dir.write("profiles/a.cps", "x");
    dir.write("profiles/.b.cps", "x");
    dir.write("profiles/c.pfj", "x");
    // The dot file and the file with another extension are left out.
    EXPECT_EQ(names(AppPreference::_pathArrayForOneProfileFolder(folder)), (std::vector<std::string>{"a.cps"}));
    EXPECT_TRUE(AppPreference::_pathArrayForOneProfileFolder(dir.path() + "/none").empty());
    EXPECT_TRUE(logged.empty());  // profile listing errors are not logged
}

TEST_F(AppPreferenceTest, JapaneseIsDecidedOnceFromTheFirstLanguage) {
    foundation::Preferences::setPreferredLanguages({"ja-JP", "en"});
    AppPreference japanese(bundle());
    EXPECT_TRUE(japanese.isJapanesePreferred());
    // Japanese is now second, so a new instance says no, while the instance that has already
    // answered keeps its yes.
    foundation::Preferences::setPreferredLanguages({"en", "ja"});
    EXPECT_TRUE(japanese.isJapanesePreferred());  // kept for the life of the instance
    AppPreference english(bundle());
    EXPECT_FALSE(english.isJapanesePreferred());
    // The preferred languages are global and would otherwise carry over into later tests.
    foundation::Preferences::reset();
    EXPECT_EQ(AppPreference::destinationIotType(), 13);
    EXPECT_EQ(AppPreference::stringEncodingForServer(), foundation::TextEncoding::UTF8);
}
