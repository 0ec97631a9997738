/*
 * Turns the reason codes of a failed favorite write or change into text from the string table. A
 * change failure gets a sentence for its reason, which is then set into a line with the favorite's
 * name. When the reason is that the file cannot be written, the sentence comes from the
 * writeProblem overloads, where the dictionary form first finds a name for the option and then
 * hands over to the string form.
 */
#include "favorites/FavoriteMessages.h"

#include "foundation/Localized.h"
#include "foundation/LocalizedString.h"
#include "options/PrintOptionConverter.h"

#include <utility>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

// A key without an entry serves as its own text.
std::string text(const std::string& key) { return BSLocalizedString(key).value_or(key); }

std::string filled(const std::string& key, const std::vector<foundation::FormatArg>& args) {
    return foundation::formatText(text(key), args);
}

}  // namespace

std::string FavoriteMessages::writeProblem(const FavoriteFile::WriteProblem& problem, const std::string& option) {
    using Kind = FavoriteFile::WriteProblem::Kind;
    switch (problem.kind) {
        case Kind::EmptyKey: return text("Favorite option without a name");
        case Kind::Separator:
        // Both problems lie in the option's value and give the user the same sentence.
        case Kind::TooLong: return filled("Favorite option cannot be saved", {option});
        case Kind::KeyTooLong:
            // The limit is passed as an argument, so the sentence follows the constant when it
            // changes.
            return filled("Favorite option name too long", {option, int64_t(FavoriteFile::kMaxKeyBytes)});
        case Kind::Unencodable: return filled("Favorite option cannot be encoded", {option});
        case Kind::CommentSeparator: return text("Favorite comment has a line break");
        case Kind::CommentTooLong: return filled("Favorite comment too long", {int64_t(FavoriteFile::kMaxCommentBytes)});
        // Leaves the switch for the return below, which gives the function a result on every path.
        case Kind::CommentUnencodable: break;
    }
    return text("Favorite comment cannot be encoded");
}

std::string FavoriteMessages::writeProblem(const FavoriteFile::WriteProblem& problem, const foundation::Dictionary& tagged) {
    // The raw key is the fallback, kept when the options lack it or the conversion yields nothing.
    std::string option = problem.key;
    if (const foundation::Value* value = tagged.find(problem.key)) {
        // The converter works on whole dictionaries, so the one entry is wrapped in a dictionary
        // of its own and the first key that comes back is the name.
        foundation::Dictionary back =
            PrintOptionConverter::sharedInstance().toPpdKeywordFormat(foundation::Dictionary{{problem.key, *value}});
        // as_const selects the const begin(), since the key is only read and no writable iterator
        // is needed.
        if (!back.empty()) option = std::as_const(back).begin()->first;
    }
    return writeProblem(problem, option);
}

std::string FavoriteMessages::changeFailure(const FavoriteChanges::Failure& failure) {
    using Reason = FavoriteChanges::Failure::Reason;
    std::string why;
    switch (failure.reason) {
        case Reason::FileGone: why = text("Favorite change file gone"); break;
        case Reason::NotAFavorite: why = text("Favorite change not a favorite"); break;
        case Reason::InvalidName: why = filled("Favorite change invalid name", {failure.detail}); break;
        case Reason::NameTaken: why = filled("Favorite change name taken", {failure.detail}); break;
        case Reason::NoFreeName: why = filled("Favorite change no free name", {failure.detail}); break;
        case Reason::CannotBeWritten:
            // Without a problem attached the reason stays empty, and the line is still made with
            // the favorite's name.
            why = failure.problem ? writeProblem(*failure.problem, failure.options) : std::string();
            break;
        case Reason::System: why = filled("Favorite change refused", {failure.detail}); break;
    }
    return filled("Favorite change line", {failure.name, why});
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
