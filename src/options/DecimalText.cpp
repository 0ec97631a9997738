/*
 * Parses, rounds, multiplies, divides and prints numbers given as decimal text. Functions that
 * take a text first pass it through leadingNumber(), so later steps can rely on an optional minus,
 * digits with at most one point and a bounded exponent. Rounding and division then work on the
 * digits and power of ten from splitDecimal(), while products and patterns go to ICU. multiply()
 * and divide() both finish in formatPlain(), which falls back to "0" when ICU reports an error.
 */
#include "options/DecimalText.h"

#include <unicode/decimfmt.h>
#include <unicode/numberformatter.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>

#include "foundation/Ascii.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::decimal {

namespace {

namespace number = icu::number;
using foundation::ascii::isDigit;

// leadingNumber() gives up with "0" as soon as an exponent passes this, so its running sum cannot
// overflow.
constexpr int kMaxExponent = 400;
// divide() stops at this many quotient digits, which ends quotients that never terminate, such as
// 1/3.
constexpr int kSignificantDigits = 38;

// A decimal split into sign, digits without a point, and a power of ten.
struct Parts {
    bool negative = false;
    std::string digits;  // no leading zeros; empty means zero
    // Power of ten applied to `digits` read as an integer: "12.50" is held as 1250 and -2.
    long exponent = 0;
};

// Reads a plain decimal text as leadingNumber() writes it.
Parts splitDecimal(std::string_view text) {
    Parts p;
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) p.negative = text[i++] == '-';
    bool afterPoint = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '.') { afterPoint = true; continue; }
        if (!isDigit(c)) break;
        // Leading zeros are dropped, yet each place after the point still lowers the exponent:
        // "0.05" becomes "5" with exponent -2.
        if (!(p.digits.empty() && c == '0')) p.digits.push_back(c);
        if (afterPoint) --p.exponent;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        long e = 0;
        size_t at = i + 1;
        // std::from_chars accepts a minus but no plus, so a plus is stepped over first.
        if (at < text.size() && text[at] == '+') ++at;
        std::from_chars(text.data() + at, text.data() + text.size(), e);
        p.exponent += e;
    }
    return p;
}

// Writes an integer with an exponent, for example "-125E-1", for ICU to parse; empty digits give
// "0" without a sign.
std::string joinDecimal(const Parts& p) {
    if (p.digits.empty()) return "0";
    return (p.negative ? "-" : "") + p.digits + "E" + std::to_string(p.exponent);
}

std::string toUtf8(const icu::UnicodeString& u) {
    std::string out;
    u.toUTF8String(out);
    return out;
}

// "-0", "-0.00": a rounded zero keeps no sign.
std::string dropNegativeZero(std::string text) {
    if (!text.empty() && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
    return text;
}

const number::LocalizedNumberFormatter& plainFormatter() {
    // Built once, on first use, then shared. Without unlimited precision ICU would round to six
    // fraction digits.
    static const auto f = number::NumberFormatter::with()
                              .precision(number::Precision::unlimited())
                              .grouping(UNUM_GROUPING_OFF)
                              .locale(icu::Locale::getRoot());
    return f;
}

std::string formatPlain(const number::LocalizedNumberFormatter& f, std::string_view decimalText) {
    UErrorCode status = U_ZERO_ERROR;
    auto formatted = f.formatDecimal(icu::StringPiece(decimalText.data(), int32_t(decimalText.size())), status);
    if (U_FAILURE(status)) return "0";
    auto text = formatted.toString(status);
    if (U_FAILURE(status)) return "0";
    return dropNegativeZero(toUtf8(text));
}

}  // namespace

std::string leadingNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    std::string out;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        if (text[i] == '-') out.push_back('-');
        ++i;
    }
    size_t digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i, ++digits) out.push_back(text[i]);
    if (i < text.size() && text[i] == '.') {
        out.push_back('.');
        for (++i; i < text.size() && isDigit(text[i]); ++i, ++digits) out.push_back(text[i]);
    }
    if (digits == 0) return "0";
    // An "e" counts as an exponent only when digits follow: "2em" gives "2", "1e-3" gives "1E-3".
    if (i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        bool negative = false;
        if (text[j] == '-' || text[j] == '+') negative = text[j++] == '-';
        long e = 0;
        size_t start = j;
        for (; j < text.size() && isDigit(text[j]); ++j) {
            e = e * 10 + (text[j] - '0');
            if (e > kMaxExponent) return "0";
        }
        if (j > start) out += "E" + std::string(negative ? "-" : "") + std::to_string(e);
    }
    // A point with no digits after it is dropped, so "12.mm" gives "12".
    if (out.back() == '.') out.pop_back();
    if (out == "-") return "0";
    return out;
}

std::string formatFixed(double value, int decimals, int width) {
    if (!std::isfinite(value)) value = 0;
    char buffer[400];
    // std::to_chars ignores the locale; a result too long for the buffer comes back as an error
    // and prints as "0".
    auto res = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text = res.ec == std::errc() ? std::string(buffer, res.ptr) : std::string("0");
    if (width > 0 && text.size() < size_t(width)) {
        // Padding goes between sign and digits: -1.5 with one decimal and width 6 becomes
        // "-001.5".
        size_t at = text[0] == '-' ? 1 : 0;
        text.insert(at, size_t(width) - text.size(), '0');
    }
    return text;
}

// Written on the digits themselves rather than through a number formatter:
// lengths are rounded while every panel loads, and a formatter's first use
// reads the locale data of the number formats (about 2 MB of the process).
std::string roundHalfAwayFromZero(std::string_view decimalText, int decimals) {
    if (decimals < 0 || decimals > 6) decimals = 6;
    const Parts p = splitDecimal(leadingNumber(decimalText));
    // The value times 10^decimals, rounded to an integer: cut the digits
    // below that place and round on the first one cut.
    std::string whole = p.digits;
    // "2.345" to two decimals has digits 2345, exponent -3 and shift -1: one digit is cut, the 5
    // rounds 234 up to 235, and the point goes back in as "2.35".
    const long shift = p.exponent + decimals;
    if (shift >= 0) {
        whole.append(size_t(shift), '0');
    } else {
        const size_t cut = size_t(-shift);
        // When more places are cut than there are digits, the first one cut is an implied zero, so
        // "0.0006" to two decimals gives "0.00".
        const bool up = cut <= whole.size() && whole[whole.size() - cut] >= '5';
        whole.resize(cut < whole.size() ? whole.size() - cut : 0);
        if (up) {
            // Carries through trailing nines; when no other digit is left to raise, a 1 goes in
            // front: "9.996" gives 999, then 1000, then "10.00".
            size_t i = whole.size();
            while (i > 0 && whole[i - 1] == '9') whole[--i] = '0';
            if (i == 0) whole.insert(whole.begin(), '1');
            else ++whole[i - 1];
        }
    }
    const bool zero = whole.find_first_not_of('0') == std::string::npos;
    // At least one digit must stand before the point: 1 at two decimals is padded to 001 and
    // printed as "0.01".
    if (whole.size() < size_t(decimals) + 1) whole.insert(0, size_t(decimals) + 1 - whole.size(), '0');
    if (decimals > 0) whole.insert(whole.size() - size_t(decimals), 1, '.');
    return (p.negative && !zero ? "-" : "") + whole;
}

// `b` becomes the formatter's scale and `a` the number it formats, so the formatter has to be
// built anew for each factor.
std::string multiply(std::string_view a, std::string_view b) {
    const std::string factor = leadingNumber(b);
    auto f = number::NumberFormatter::with()
                 .precision(number::Precision::unlimited())
                 .grouping(UNUM_GROUPING_OFF)
                 .scale(number::Scale::byDecimal(icu::StringPiece(factor.data(), int32_t(factor.size()))))
                 .locale(icu::Locale::getRoot());
    return formatPlain(f, leadingNumber(a));
}

// Long division, one quotient digit a round. For "1" by "8" the digits 1, 2, 5 appear while the
// exponent falls to -3, giving "0.125"; a zero dividend skips the loop and gives "0".
std::string divide(std::string_view a, std::string_view b) {
    Parts n = splitDecimal(leadingNumber(a));
    Parts d = splitDecimal(leadingNumber(b));
    if (d.digits.empty()) return "0";
    // The divisor keeps 18 significant digits, which fit an unsigned 64-bit integer.
    if (d.digits.size() > 18) {
        // Each digit cut from the divisor is made up for by one power of ten.
        d.exponent += long(d.digits.size() - 18);
        d.digits.resize(18);
    }
    uint64_t divisor = 0;
    for (char c : d.digits) divisor = divisor * 10 + uint64_t(c - '0');

    Parts q;
    q.negative = n.negative != d.negative;
    q.exponent = n.exponent - d.exponent;
    unsigned __int128 remainder = 0;
    size_t used = 0;
    while ((used < n.digits.size() || remainder != 0) && q.digits.size() < size_t(kSignificantDigits)) {
        int digit = 0;
        if (used < n.digits.size()) digit = n.digits[used++] - '0';
        else --q.exponent;  // continuing past the dividend's last digit
        remainder = remainder * 10 + unsigned(digit);
        // The remainder stays below the divisor between rounds, so this quotient is a single
        // digit.
        char qd = char('0' + int(remainder / divisor));
        remainder %= divisor;
        if (!(q.digits.empty() && qd == '0')) q.digits.push_back(qd);
    }
    // Dividend digits not reached still count as places.
    q.exponent += long(n.digits.size() - used);
    return formatPlain(plainFormatter(), joinDecimal(q));
}

std::optional<std::string> formatWithPattern(std::string_view decimalText, const std::string& pattern) {
    UErrorCode status = U_ZERO_ERROR;
    auto symbols = std::make_unique<icu::DecimalFormatSymbols>(icu::Locale::getRoot(), status);
    if (U_FAILURE(status)) return std::nullopt;
    // DecimalFormat takes ownership of the symbols, hence the release().
    icu::DecimalFormat format(icu::UnicodeString::fromUTF8(pattern), symbols.release(), status);
    if (U_FAILURE(status)) return std::nullopt;
    const std::string number = leadingNumber(decimalText);
    icu::UnicodeString out;
    // Passing the number as text keeps it out of a double. ICU rounds half to even by default, so
    // "0.125" with "0.00" gives "0.12".
    format.format(icu::StringPiece(number.data(), int32_t(number.size())), out, nullptr, status);
    if (U_FAILURE(status)) return std::nullopt;
    return dropNegativeZero(toUtf8(out));
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::decimal
