#pragma once
// A set of allowed characters (Unicode code points), for the formatters that
// admit only some characters. Copies share the immutable set.
#include <memory>
#include <string>
#include <string_view>

#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "foundation/Result.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PPDE_EXPORT CharacterSet {
public:
    // ICU set syntax, for example "[a-zA-Z0-9_\\-]" or "[[:ASCII:]-[:Cc:]]".
    static foundation::Result<CharacterSet> fromPattern(const std::string& pattern);
    // Exactly the characters of the text.
    static CharacterSet fromCharacters(std::string_view utf8);
    // The code points first..last.
    static CharacterSet fromRange(char32_t first, char32_t last);

    bool contains(char32_t c) const;
    // Whether every character of the text is in the set.
    bool containsAll(std::string_view utf8) const;

    struct Impl;

private:
    explicit CharacterSet(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}
    std::shared_ptr<const Impl> impl_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
