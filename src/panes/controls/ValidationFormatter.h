#pragma once
// Formatters that check the text's validity when the user leaves the field
// (instead of a minimum length): a refused text keeps the focus in the field
// and a sheet shows the formatter's message. Page ranges and address lists
// are the two validity tests the dialogs use.
#include <optional>
#include <string>

#include "panes/controls/MaxBytesFormatter.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PPDE_EXPORT ValidationFormatter : public MaxBytesFormatterWithCharacterSet {
public:
    ValidationFormatter(uint32_t maxBytes, const CharacterSet& allowed, std::string message);
    const std::string& message() const { return message_; }
    // The validity of a text; every text is valid for the base.
    virtual bool isValid(const std::string& text) const { return true; }

    static ValidationFormatter* setValidationFormatter(QLineEdit* field, uint32_t maxBytes, const CharacterSet& allowed,
                                                       const std::string& message) {
        return installFormatter<ValidationFormatter>(field, maxBytes, allowed, message);
    }

protected:
    bool mayLeave(QLineEdit* field) override;

private:
    std::string message_;
};

class PPDE_EXPORT PageRangeFormatter : public ValidationFormatter {
public:
    static constexpr int64_t kLowerBound = 1;
    static constexpr int64_t kUpperBound = 2147483647;

    using ValidationFormatter::ValidationFormatter;
    bool isValid(const std::string& text) const override { return isValidPageRange(text); }
    // A list of pages and ranges ("1-3,5", "-4", "7-"), white space ignored.
    static bool isValidPageRange(const std::string& text);

    static PageRangeFormatter* setValidationFormatter(QLineEdit* field, uint32_t maxBytes, const CharacterSet& allowed,
                                                      const std::string& message) {
        return installFormatter<PageRangeFormatter>(field, maxBytes, allowed, message);
    }
};

// Created without escape rules, so the stored text is the text itself until rules are added.
class PPDE_EXPORT MailAddressFormatter : public ValidationFormatter {
public:
    static constexpr size_t kMaxBytes = 128;

    MailAddressFormatter(uint32_t maxBytes, const CharacterSet& allowed, std::string message);
    bool isValid(const std::string& text) const override { return isValidAddressList(text); }
    // At most 128 bytes of UTF-8 holding at least one address; addresses are
    // separated by ";", "," or white space.
    static bool isValidAddressList(const std::string& text);

    static MailAddressFormatter* setValidationFormatter(QLineEdit* field, uint32_t maxBytes, const CharacterSet& allowed,
                                                        const std::string& message) {
        return installFormatter<MailAddressFormatter>(field, maxBytes, allowed, message);
    }
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
