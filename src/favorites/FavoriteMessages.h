#pragma once
// The words a person reads about a favorite that could not be written, or a
// change in the favorites dialog that could not be made, from the panel's
// string table. The file writer and the dialog's changes answer reason
// codes; only here do they become sentences in the user's language.
#include <string>

#include "favorites/FavoriteChanges.h"
#include "favorites/FavoriteFile.h"
#include "foundation/Prefix.h"
#include "foundation/Value.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class FavoriteMessages {
public:
    // Why the favorite cannot be written; `option` names the setting the
    // problem is about as the user knows it.
    static std::string writeProblem(const FavoriteFile::WriteProblem& problem, const std::string& option);
    // The same for options in the file's (tag) form: the option is named by
    // its canonical keyword where the convert table knows the key.
    static std::string writeProblem(const FavoriteFile::WriteProblem& problem, const foundation::Dictionary& tagged);
    // One line of the dialog's list of changes that could not be made.
    static std::string changeFailure(const FavoriteChanges::Failure& failure);
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
