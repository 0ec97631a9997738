/*
 * Tests a field's text when the user leaves it and opens a sheet if the test fails. mayLeave()
 * replaces the base class's minimum check and asks the virtual isValid(), which the page range and
 * address list classes answer with static functions of their own.
 */
#include "panes/controls/ValidationFormatter.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QString>

#include "foundation/Ascii.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

ValidationFormatter::ValidationFormatter(uint32_t maxBytes, const CharacterSet& allowed, std::string message)
    : MaxBytesFormatterWithCharacterSet(0, maxBytes, allowed), message_(std::move(message)) {}

bool ValidationFormatter::mayLeave(QLineEdit* field) {
    QWidget* window = field->window();
    std::string t = field->text().toStdString();
    // An empty text passes before isValid() is asked, and so does any text while the window is not
    // visible.
    if (!window || !window->isVisible() || t.empty() || isValid(t)) return true;
    showSheet(field, message_.empty() ? "--" : message_);
    return false;
}

namespace {

using foundation::ascii::isDigit;

// Reads a page number, saturating far above the upper bound.
int64_t readNumber(const std::string& s, size_t& i) {
    int64_t n = 0;
    while (i < s.size() && isDigit(s[i])) {
        // The number stops growing once it reaches 2^40, so a long run of digits can't overflow,
        // yet i still moves past them all. Fifteen nines give 9999999999999.
        if (n < int64_t(1) << 40) n = n * 10 + (s[i] - '0');
        ++i;
    }
    return n;
}

enum class Piece { Invalid, InBounds, OutOfBounds };

Piece readPiece(const std::string& p) {
    using F = PageRangeFormatter;
    // Without this test a lone "-" would be read below as page 1.
    if (p == "-") return Piece::Invalid;
    size_t i = 0;
    int64_t first = isDigit(p[0]) ? readNumber(p, i) : F::kLowerBound;
    int64_t last = first;
    if (i < p.size() && p[i] == '-') {
        ++i;
        if (i < p.size() && isDigit(p[i])) last = readNumber(p, i);
    }
    // "-4" arrives here as 1 to 4 and "7-" as 7 to 7. "5-3" and "0" are refused, and so is
    // "1-3-5", because "-5" is left over.
    if (i != p.size() || first == 0 || first > last) return Piece::Invalid;
    bool inBounds = first >= F::kLowerBound ? first <= F::kUpperBound
                                            : (last >= F::kLowerBound && last <= F::kUpperBound);
    return inBounds ? Piece::InBounds : Piece::OutOfBounds;
}

}  // namespace

bool PageRangeFormatter::isValidPageRange(const std::string& text) {
    QString compact = QString::fromStdString(text);
    compact.remove(QRegularExpression("\\s"));
    std::string s = compact.toStdString();
    if (s.empty()) return true;
    bool anyInBounds = false;
    size_t start = 0;
    while (start <= s.size()) {
        size_t comma = s.find(',', start);
        std::string piece = s.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!piece.empty()) {
            Piece r = readPiece(piece);
            if (r == Piece::Invalid) return false;
            anyInBounds = anyInBounds || r == Piece::InBounds;
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // One piece within bounds is enough: "1,3000000000" passes, but "3000000000" alone or a single
    // comma does not.
    return anyInBounds;
}

MailAddressFormatter::MailAddressFormatter(uint32_t maxBytes, const CharacterSet& allowed, std::string message)
    : ValidationFormatter(maxBytes, allowed, std::move(message)) {
    // Without this, rules added later would not affect the stored value.
    enableEscaping();
}

bool MailAddressFormatter::isValidAddressList(const std::string& text) {
    if (text.size() > kMaxBytes) return false;
    QString s = QString::fromStdString(text);
    // One character that is no separator is enough: "a" passes, "; ," does not.
    for (QChar c : s)
        if (c != ';' && c != ',' && !c.isSpace()) return true;
    return false;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
