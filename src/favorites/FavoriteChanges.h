#pragma once
// Carries out what the user confirmed in the favorites dialog: deleted
// favorites leave the folder, renamed ones are moved, changed comments are
// written back, imported files are written into the folder. Every change is
// tried; the ones that fail are answered, one line each, so the dialog can
// tell the user what did not happen instead of looking done.
#include <string>
#include <vector>

#include "favorites/FavoriteItem.h"
#include "foundation/Prefix.h"
#include "foundation/Result.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class FavoriteChanges {
public:
    // `rows` from index 2 are the favorites as edited; `removed` the rows deleted.
    static std::vector<std::string> apply(const std::vector<FavoriteItem>& rows, const std::vector<FavoriteItem>& removed,
                                          const std::string& favoriteFolder);

    // Moves the file to the desktop trash; where there is none, into the
    // folder "DeletedFavorites" beside the favorite folder (under a new name
    // when one of that name is there). Answers where it went.
    static foundation::Result<std::string> removeFavorite(const std::string& path, const std::string& favoriteFolder);
    // Moves a file to a new path in its folder, never replacing a file there.
    static foundation::Result<bool> moveWithoutReplacing(const std::string& from, const std::string& to);
    // Whether the path lies inside the folder (a test on whole path components).
    static bool isInside(const std::string& path, const std::string& folder);

private:
    static foundation::Result<bool> applyRow(const FavoriteItem& row, const std::string& favoriteFolder, bool& retryLater);
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
