#pragma once
// The formatters that measure a text in characters (UTF-16 code units).
// The members of the family are small and live together: the root, the
// member with an allowed character set, the escaping member and the escaping
// member with a set.
#include "panes/controls/TextFormatter.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PPDE_EXPORT MaxLengthFormatter : public TextFormatter {
public:
    MaxLengthFormatter(uint32_t minLength, uint32_t maxLength) : TextFormatter(LengthMeasure::Characters, minLength, maxLength) {}
    uint32_t minLength() const { return minimum(); }
    uint32_t maxLength() const { return maximum(); }
    size_t lengthByCharacters(const std::string& text) const { return lengthOf(text); }

    static MaxLengthFormatter* setLengthFormatter(QLineEdit* field, uint32_t minLength, uint32_t maxLength) {
        return installFormatter<MaxLengthFormatter>(field, minLength, maxLength);
    }
    static MaxLengthFormatter* setMaxLengthFormatter(QLineEdit* field, uint32_t maxLength) {
        return installFormatter<MaxLengthFormatter>(field, 0u, maxLength);
    }
};

class PPDE_EXPORT MaxLengthFormatterWithCharacterSet : public MaxLengthFormatter {
public:
    MaxLengthFormatterWithCharacterSet(uint32_t minLength, uint32_t maxLength, const CharacterSet& allowed)
        : MaxLengthFormatter(minLength, maxLength) {
        setAllowedCharacters(allowed);
    }
    static MaxLengthFormatterWithCharacterSet* setMaxLengthFormatter(QLineEdit* field, uint32_t maxLength,
                                                                   const CharacterSet& allowed) {
        return installFormatter<MaxLengthFormatterWithCharacterSet>(field, 0u, maxLength, allowed);
    }
    static MaxLengthFormatterWithCharacterSet* setMaxLengthFormatter(QLineEdit* field, uint32_t minLength,
                                                                   uint32_t maxLength, const CharacterSet& allowed) {
        return installFormatter<MaxLengthFormatterWithCharacterSet>(field, minLength, maxLength, allowed);
    }
};

// Stores the escaped text; created without rules (attachEscapeRule adds the standard ones).
class PPDE_EXPORT MaxLengthFormatterWithEscape : public MaxLengthFormatter {
public:
    MaxLengthFormatterWithEscape(uint32_t minLength, uint32_t maxLength) : MaxLengthFormatter(minLength, maxLength) {
        enableEscaping();
    }
    static MaxLengthFormatterWithEscape* setLengthFormatter(QLineEdit* field, uint32_t minLength, uint32_t maxLength) {
        return installFormatter<MaxLengthFormatterWithEscape>(field, minLength, maxLength);
    }
    static MaxLengthFormatterWithEscape* setMaxLengthFormatter(QLineEdit* field, uint32_t maxLength) {
        return installFormatter<MaxLengthFormatterWithEscape>(field, 0u, maxLength);
    }
};

class PPDE_EXPORT MaxLengthFormatterWithEscapeAndCharacterSet : public MaxLengthFormatterWithEscape {
public:
    MaxLengthFormatterWithEscapeAndCharacterSet(uint32_t minLength, uint32_t maxLength, const CharacterSet& allowed)
        : MaxLengthFormatterWithEscape(minLength, maxLength) {
        setAllowedCharacters(allowed);
    }
    static MaxLengthFormatterWithEscapeAndCharacterSet* setMaxLengthFormatter(QLineEdit* field, uint32_t maxLength,
                                                                            const CharacterSet& allowed) {
        return installFormatter<MaxLengthFormatterWithEscapeAndCharacterSet>(field, 0u, maxLength, allowed);
    }
    static MaxLengthFormatterWithEscapeAndCharacterSet* setMaxLengthFormatter(QLineEdit* field, uint32_t minLength,
                                                                            uint32_t maxLength,
                                                                            const CharacterSet& allowed) {
        return installFormatter<MaxLengthFormatterWithEscapeAndCharacterSet>(field, minLength, maxLength, allowed);
    }
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
