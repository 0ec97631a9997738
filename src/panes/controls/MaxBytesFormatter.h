#pragma once
// The formatters that measure a text in bytes of the default C-string
// encoding (a character stored in two bytes counts 2; a text that does not
// convert counts the bytes of its lossy conversion). The members of the
// family are small and live together: the root, the member with an allowed
// character set, the escaping member and the escaping member with a set.
#include "panes/controls/TextFormatter.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PPDE_EXPORT MaxBytesFormatter : public TextFormatter {
public:
    MaxBytesFormatter(uint32_t minBytes, uint32_t maxBytes) : TextFormatter(LengthMeasure::Bytes, minBytes, maxBytes) {}
    uint32_t minBytes() const { return minimum(); }
    uint32_t maxBytes() const { return maximum(); }
    size_t lengthByBytes(const std::string& text) const { return lengthOf(text); }

    static MaxBytesFormatter* setLengthFormatter(QLineEdit* field, uint32_t minBytes, uint32_t maxBytes) {
        return installFormatter<MaxBytesFormatter>(field, minBytes, maxBytes);
    }
    static MaxBytesFormatter* setMaxBytesFormatter(QLineEdit* field, uint32_t maxBytes) {
        return installFormatter<MaxBytesFormatter>(field, 0u, maxBytes);
    }
};

class PPDE_EXPORT MaxBytesFormatterWithCharacterSet : public MaxBytesFormatter {
public:
    MaxBytesFormatterWithCharacterSet(uint32_t minBytes, uint32_t maxBytes, const CharacterSet& allowed)
        : MaxBytesFormatter(minBytes, maxBytes) {
        setAllowedCharacters(allowed);
    }
    static MaxBytesFormatterWithCharacterSet* setMaxBytesFormatter(QLineEdit* field, uint32_t maxBytes,
                                                                   const CharacterSet& allowed) {
        return installFormatter<MaxBytesFormatterWithCharacterSet>(field, 0u, maxBytes, allowed);
    }
    static MaxBytesFormatterWithCharacterSet* setMaxBytesFormatter(QLineEdit* field, uint32_t minBytes,
                                                                   uint32_t maxBytes, const CharacterSet& allowed) {
        return installFormatter<MaxBytesFormatterWithCharacterSet>(field, minBytes, maxBytes, allowed);
    }
};

// Stores the escaped text; created without rules (attachEscapeRule adds the standard ones).
class PPDE_EXPORT MaxBytesFormatterWithEscape : public MaxBytesFormatter {
public:
    MaxBytesFormatterWithEscape(uint32_t minBytes, uint32_t maxBytes) : MaxBytesFormatter(minBytes, maxBytes) {
        enableEscaping();
    }
    static MaxBytesFormatterWithEscape* setLengthFormatter(QLineEdit* field, uint32_t minBytes, uint32_t maxBytes) {
        return installFormatter<MaxBytesFormatterWithEscape>(field, minBytes, maxBytes);
    }
    static MaxBytesFormatterWithEscape* setMaxBytesFormatter(QLineEdit* field, uint32_t maxBytes) {
        return installFormatter<MaxBytesFormatterWithEscape>(field, 0u, maxBytes);
    }
};

class PPDE_EXPORT MaxBytesFormatterWithEscapeAndCharacterSet : public MaxBytesFormatterWithEscape {
public:
    MaxBytesFormatterWithEscapeAndCharacterSet(uint32_t minBytes, uint32_t maxBytes, const CharacterSet& allowed)
        : MaxBytesFormatterWithEscape(minBytes, maxBytes) {
        setAllowedCharacters(allowed);
    }
    static MaxBytesFormatterWithEscapeAndCharacterSet* setMaxBytesFormatter(QLineEdit* field, uint32_t maxBytes,
                                                                            const CharacterSet& allowed) {
        return installFormatter<MaxBytesFormatterWithEscapeAndCharacterSet>(field, 0u, maxBytes, allowed);
    }
    static MaxBytesFormatterWithEscapeAndCharacterSet* setMaxBytesFormatter(QLineEdit* field, uint32_t minBytes,
                                                                            uint32_t maxBytes,
                                                                            const CharacterSet& allowed) {
        return installFormatter<MaxBytesFormatterWithEscapeAndCharacterSet>(field, minBytes, maxBytes, allowed);
    }
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
