#pragma once
// Carries out what the user confirmed in the favorites dialog: deleted
// favorites leave the folder, renamed ones are moved, changed comments are
// written back, imported files are written into the folder. Every change is
// tried; the ones that fail are answered, one each with its reason, so the
// dialog can tell the user what did not happen instead of looking done.
#include <optional>
#include <string>
#include <vector>

#include "favorites/FavoriteFile.h"
#include "favorites/FavoriteItem.h"
#include "foundation/Prefix.h"
#include "foundation/Result.h"
#include "foundation/Value.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class FavoriteChanges {
public:
    // A change that could not be made. The reason is a code, so that the
    // dialog words it in the user's language; `detail` is what the words
    // name (a name or path) or, for System, the system's own reason.
    struct Failure {
        enum class Reason {
            FileGone,         // the favorite's file is no longer there
            NotAFavorite,     // the file cannot be read as a favorite
            InvalidName,      // `detail` cannot name a favorite file
            NameTaken,        // a file `detail` is already there
            NoFreeName,       // the folder `detail` of deleted favorites has no free name
            CannotBeWritten,  // the favorite cannot be written whole: `problem`
            System            // the system refused: `detail`
        };
        std::string name;  // the row's name, else its path
        Reason reason = Reason::System;
        std::string detail;
        std::optional<FavoriteFile::WriteProblem> problem;
        foundation::Dictionary options;  // CannotBeWritten: the option the problem names, in tag form
        // The reason in English, and "name: reason", for logs and tools.
        std::string reasonText() const;
        std::string text() const { return name + ": " + reasonText(); }
    };

    // `rows` from index 2 are the favorites as edited; `removed` the rows deleted.
    static std::vector<Failure> apply(const std::vector<FavoriteItem>& rows, const std::vector<FavoriteItem>& removed,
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
    // Where the file went, or why it could not go (the failure's name left empty).
    static std::optional<Failure> remove(const std::string& path, const std::string& favoriteFolder, std::string& where);
    // None when the row's changes were made.
    static std::optional<Failure> applyRow(const FavoriteItem& row, const std::string& favoriteFolder, bool& retryLater);
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
