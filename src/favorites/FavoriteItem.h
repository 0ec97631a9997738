#pragma once
// One row of the favorites dialog: the name and comment as the user edits
// them and the file the row came from (none for the two built-in rows:
// the current settings and the default favorite). The class also holds the
// rules every favorite name and comment must pass, shared by the favorites
// dialog and the save dialog.
#include <cstddef>
#include <optional>
#include <string>

#include "foundation/Prefix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class FavoriteItem {
public:
    enum class Kind { CurrentSetting, DefaultFavorite, Favorite };

    // Limits in bytes of the default C-string encoding.
    static constexpr size_t maxNameLength() { return 27; }
    static constexpr size_t maxCommentLength() { return 255; }

    static FavoriteItem favoriteItemWithName(const std::string& name, Kind kind = Kind::Favorite);

    const std::optional<std::string>& name() const { return name_; }
    const std::optional<std::string>& comment() const { return comment_; }
    const std::optional<std::string>& path() const { return path_; }
    // None leaves the entry unchanged.
    void setName(std::optional<std::string> name);
    void setComment(std::optional<std::string> comment);
    void setPath(std::optional<std::string> path);
    Kind kind() const { return kind_; }

    // None when the name is acceptable, else the localised message: the empty
    // name, one of more than 27 bytes, one holding a character of
    // "characterSet_InvalidCharsForFavorite" or only white space give
    // "Invalid favorite name"; the default favorite's name gives
    // "Invalid favorite name2". An absent name is accepted.
    static std::optional<std::string> checkName(const std::optional<std::string>& name);
    // "Invalid favorite comment" for more than 255 bytes; an absent comment is accepted.
    static std::optional<std::string> checkComment(const std::optional<std::string>& comment);
    static bool isEqualToDefaultFavoriteName(const std::string& text);
    // The bytes of the text in the default C-string encoding.
    static size_t byteLength(const std::string& text);

    // The order of the list: the current-settings row, the default row, then
    // by path when both rows have one, else by name. Negative, 0 or positive.
    int compare(const FavoriteItem& other) const;
    bool operator<(const FavoriteItem& other) const { return compare(other) < 0; }

private:
    Kind kind_ = Kind::Favorite;
    std::optional<std::string> name_;
    std::optional<std::string> comment_;
    std::optional<std::string> path_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
