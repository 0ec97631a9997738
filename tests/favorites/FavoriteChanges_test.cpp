/*
 * Moves real favorites out of a temporary folder and tests path containment on plain strings. The
 * removal runs twice, first with a usable trash and then with one that cannot be created. The
 * returned path tells which destination was taken.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <QCoreApplication>

#include "favorites/FavoriteChanges.h"
#include "support/TempDir.h"

using namespace ppde;
namespace fs = std::filesystem;

TEST(FavoriteChanges, DeletedFavoritesLeaveTheFolderWithOrWithoutATrash) {
    ppdetest::TempDir dir;
    ppdetest::ScopedEnv home("HOME", dir.path());
    const std::string folder = dir.path() + "/cfg/favorite";
    const std::string a = dir.write("cfg/favorite/A.pfj", "a"), b = dir.write("cfg/favorite/B.pfj", "b");

    {
        ppdetest::ScopedEnv data("XDG_DATA_HOME", dir.path() + "/data");
        auto gone = FavoriteChanges::removeFavorite(a, folder);
        ASSERT_TRUE(gone) << gone.error();
        EXPECT_EQ(*gone, dir.path() + "/data/Trash/files/A.pfj");
    }
    // No trash can be made (its place is a file): the favorite goes beside the folder.
    const std::string blocked = dir.write("blocked", "");
    ppdetest::ScopedEnv data("XDG_DATA_HOME", blocked);
    // An older B.pfj already holds the name there, so the removed favorite has to arrive as "B
    // 1.pfj".
    dir.write("cfg/DeletedFavorites/B.pfj", "older");
    auto gone = FavoriteChanges::removeFavorite(b, folder);
    ASSERT_TRUE(gone) << gone.error();
    EXPECT_EQ(*gone, dir.path() + "/cfg/DeletedFavorites/B 1.pfj");
    EXPECT_FALSE(fs::exists(b));
    EXPECT_FALSE(FavoriteChanges::removeFavorite(b, folder));  // already gone
    EXPECT_FALSE(fs::exists("files")) << "nothing lands in the working folder";
}

TEST(FavoriteChanges, PathsAreInsideByWholeComponents) {
    EXPECT_TRUE(FavoriteChanges::isInside("/a/fav/x.pfj", "/a/fav"));
    EXPECT_TRUE(FavoriteChanges::isInside("/a/fav/x.pfj", "/a/fav/"));
    // /a/fav is a plain text prefix of this path, so comparing characters alone would accept it.
    EXPECT_FALSE(FavoriteChanges::isInside("/a/favorites/x.pfj", "/a/fav"));
    // The ".." has to be resolved before comparing: this path really means /a/x.pfj.
    EXPECT_FALSE(FavoriteChanges::isInside("/a/fav/../x.pfj", "/a/fav"));
    EXPECT_FALSE(FavoriteChanges::isInside("/a/fav", "/a/fav"));
}
