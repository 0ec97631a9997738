/*
 * Makes and edits the rows of the favorites list, vets the names and comments typed for them and
 * puts rows in order. The checks are static and leave items alone: they answer a message to show,
 * or nothing when the text may be used. The setters do not run them, so a caller has to check
 * first. Messages, the forbidden characters and the default favorite's name come from the string
 * table, so what passes can differ with the language.
 */
#include "favorites/FavoriteItem.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "foundation/LocalizedString.h"
#include "foundation/Preferences.h"
#include "foundation/TextEncoding.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

std::string text(const std::string& key) { return BSLocalizedString(key).value_or(key); }

// Compares whole characters by decoding both UTF-8 strings; an empty forbidden set matches
// nothing.
bool holdsAnyOf(const std::string& name, const std::string& forbidden) {
    const icu::UnicodeString n = icu::UnicodeString::fromUTF8(name);
    const icu::UnicodeString f = icu::UnicodeString::fromUTF8(forbidden);
    for (int32_t i = 0; i < f.length();) {
        const UChar32 c = f.char32At(i);
        if (n.indexOf(c) >= 0) return true;
        // A character beyond U+FFFF takes two UTF-16 units, so stepping by its length keeps the
        // loop off the second half of a pair.
        i += U16_LENGTH(c);
    }
    return false;
}

// Answers true for an empty name too; checkName has turned that away before it asks.
bool onlyWhiteSpace(const std::string& name) {
    const icu::UnicodeString n = icu::UnicodeString::fromUTF8(name);
    for (int32_t i = 0; i < n.length();) {
        const UChar32 c = n.char32At(i);
        if (!u_isUWhiteSpace(c)) return false;
        i += U16_LENGTH(c);
    }
    return true;
}

}  // namespace

FavoriteItem FavoriteItem::favoriteItemWithName(const std::string& name, Kind kind) {
    FavoriteItem item;
    item.kind_ = kind;
    item.name_ = name;
    return item;
}

void FavoriteItem::setName(std::optional<std::string> name) {
    if (name) name_ = std::move(name);
}
void FavoriteItem::setComment(std::optional<std::string> comment) {
    // An empty string is still a value: it replaces the comment with an empty one, while nullopt
    // keeps the old.
    if (comment) comment_ = std::move(comment);
}
void FavoriteItem::setPath(std::optional<std::string> path) {
    if (path) path_ = std::move(path);
}

size_t FavoriteItem::byteLength(const std::string& s) {
    // The encoding decides how much fits: a kana takes three bytes in UTF-8 and two in Shift JIS,
    // so 27 bytes hold 9 or 13 of them.
    return foundation::lossyByteLength(s, foundation::Preferences::defaultCStringEncoding());
}

bool FavoriteItem::isEqualToDefaultFavoriteName(const std::string& name) { return name == text("DefaultFavorite"); }

std::optional<std::string> FavoriteItem::checkName(const std::optional<std::string>& name) {
    if (!name) return std::nullopt;
    const std::string invalid = text("Invalid favorite name");
    if (name->empty() || byteLength(*name) > maxNameLength()) return invalid;
    if (holdsAnyOf(*name, text("characterSet_InvalidCharsForFavorite"))) return invalid;
    // Control characters would end up in file names and popup titles, and a
    // leading dot would hide the file, so the favorite would never be listed.
    for (unsigned char c : *name)
        if (c < 0x20 || c == 0x7f) return invalid;
    if ((*name)[0] == '.') return invalid;
    if (onlyWhiteSpace(*name)) return invalid;
    // Tested last because it has its own message; the rules above share one.
    if (isEqualToDefaultFavoriteName(*name)) return text("Invalid favorite name2");
    return std::nullopt;
}

std::optional<std::string> FavoriteItem::checkComment(const std::optional<std::string>& comment) {
    if (!comment || byteLength(*comment) <= maxCommentLength()) return std::nullopt;
    return text("Invalid favorite comment");
}

int FavoriteItem::compare(const FavoriteItem& other) const {
    auto rank = [](Kind k) { return k == Kind::CurrentSetting ? 0 : k == Kind::DefaultFavorite ? 1 : 2; };
    // The difference of ranks gives the sign: current settings against an ordinary favorite is 0 -
    // 2 = -2, so it comes first.
    if (rank(kind_) != rank(other.kind_)) return rank(kind_) - rank(other.kind_);
    if (path_ && other.path_) return path_->compare(*other.path_);
    return name_.value_or("").compare(other.name_.value_or(""));
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
