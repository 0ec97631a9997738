/*
 * Wraps ICU code point sets: each factory fills a new Impl, freezes it and hands it to a shared
 * const pointer, which the two queries then read.
 */
#include "panes/controls/CharacterSet.h"

#include <unicode/uniset.h>
#include <unicode/unistr.h>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

struct CharacterSet::Impl {
    icu::UnicodeSet set;
};

foundation::Result<CharacterSet> CharacterSet::fromPattern(const std::string& pattern) {
    UErrorCode status = U_ZERO_ERROR;
    auto impl = std::make_shared<Impl>();
    impl->set.applyPattern(icu::UnicodeString::fromUTF8(pattern), status);
    if (U_FAILURE(status)) return foundation::Error{"character set \"" + pattern + "\": " + u_errorName(status)};
    impl->set.freeze();
    return CharacterSet(std::move(impl));
}

CharacterSet CharacterSet::fromCharacters(std::string_view utf8) {
    auto impl = std::make_shared<Impl>();
    // addAll takes each code point of the text as a member; add would put in the whole text as one
    // string element.
    impl->set.addAll(icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), int32_t(utf8.size()))));
    impl->set.freeze();
    return CharacterSet(std::move(impl));
}

CharacterSet CharacterSet::fromRange(char32_t first, char32_t last) {
    auto impl = std::make_shared<Impl>();
    // Both ends belong to the set; a first greater than last leaves it empty.
    impl->set.add(UChar32(first), UChar32(last));
    impl->set.freeze();
    return CharacterSet(std::move(impl));
}

bool CharacterSet::contains(char32_t c) const { return impl_ && impl_->set.contains(UChar32(c)); }

bool CharacterSet::containsAll(std::string_view utf8) const {
    // Without an Impl, as after a move, only the empty text passes.
    if (!impl_) return utf8.empty();
    return impl_->set.containsAll(icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), int32_t(utf8.size()))));
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
