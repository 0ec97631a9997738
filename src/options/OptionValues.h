#pragma once
// Reading and writing print option values the way every conversion step
// does: values are texts ("True"/"False" for booleans), and a value is
// present when its key exists and its text is not empty.
#include <string>
#include <string_view>

#include "foundation/Prefix.h"
#include "foundation/Value.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::optionvalues {

// The value as the steps read it: texts as they are, booleans as "True" or
// "False", numbers in their plain form, anything else as the empty text.
inline std::string textOf(const foundation::Value& v) {
    if (v.isString()) return *v.string();
    if (v.isBool()) return v.boolRaw() ? "True" : "False";
    if (v.isInteger() || v.isReal()) return v.description();
    return {};
}

inline std::string textOf(const foundation::Dictionary& d, std::string_view key) {
    const foundation::Value* v = d.find(key);
    return v ? textOf(*v) : std::string();
}

inline bool isPresent(const foundation::Dictionary& d, std::string_view key) {
    const foundation::Value* v = d.find(key);
    return v && !textOf(*v).empty();
}

inline bool isTrue(const foundation::Dictionary& d, std::string_view key) { return textOf(d, key) == "True"; }

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::optionvalues
