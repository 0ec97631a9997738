/*
 * Reads and converts variant values, and keeps dictionaries in insertion order. A dictionary is a
 * linked list of entries; once it is large enough, a hash index of views into the entries' own
 * keys finds them without a walk. Storage can be shared between copies, so reads go through get,
 * while writes first ask for change, or for lend when a pointer, reference or iterator is handed
 * out. The text functions at the end serve the conversions of string values and read as much of a
 * text as makes sense instead of failing.
 */
#include "foundation/Value.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <utility>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

namespace {
// Handed out by reference when a value has another type or a key is missing, so they must outlive
// every call.
const std::string kEmptyString;
const Array kEmptyArray;
const Dictionary kEmptyDictionary;
const Value kNull;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
}  // namespace

// ---- Value ---------------------------------------------------------------

const Array* Value::array() const {
    auto* b = std::get_if<CowBox<Array>>(&v_);
    return b ? &b->read() : nullptr;
}
// The caller may write through this pointer, hence lend; the const form only reads and is the one
// to use for looking.
Array* Value::array() {
    auto* b = std::get_if<CowBox<Array>>(&v_);
    return b ? &b->lend() : nullptr;
}
const Dictionary* Value::dictionary() const { return std::get_if<Dictionary>(&v_); }
Dictionary* Value::dictionary() { return std::get_if<Dictionary>(&v_); }

const std::string& Value::stringOr() const {
    const std::string* s = string();
    return s ? *s : kEmptyString;
}
// Returns a copy, since the fallback lives only as long as the call.
std::string Value::stringOr(std::string fallback) const {
    const std::string* s = string();
    return s ? *s : fallback;
}
const Array& Value::arrayOr() const {
    const Array* a = array();
    return a ? *a : kEmptyArray;
}
const Dictionary& Value::dictionaryOr() const {
    const Dictionary* d = dictionary();
    return d ? *d : kEmptyDictionary;
}

bool Value::boolValue() const {
    switch (type()) {
    case Type::Bool: return std::get<bool>(v_);
    case Type::Integer: return std::get<int64_t>(v_) != 0;
    case Type::Real: return std::get<double>(v_) != 0.0;
    case Type::String: return textBoolValue(std::get<std::string>(v_));
    default: return false;
    }
}

int64_t Value::intValue() const {
    switch (type()) {
    case Type::Bool: return std::get<bool>(v_) ? 1 : 0;
    case Type::Integer: return std::get<int64_t>(v_);
    case Type::Real: {
        double d = std::get<double>(v_);
        if (std::isnan(d)) return 0;
        // Converting a double outside the range of int64_t is undefined, and the range ends near
        // 9.223e18, so the clamp starts slightly inside it. Smaller values lose their fraction:
        // -2.7 gives -2.
        if (d >= 9.2e18) return std::numeric_limits<int64_t>::max();
        if (d <= -9.2e18) return std::numeric_limits<int64_t>::min();
        return int64_t(d);
    }
    case Type::String: return textIntValue(std::get<std::string>(v_));
    default: return 0;
    }
}

double Value::doubleValue() const {
    switch (type()) {
    case Type::Bool: return std::get<bool>(v_) ? 1.0 : 0.0;
    case Type::Integer: return double(std::get<int64_t>(v_));
    case Type::Real: return std::get<double>(v_);
    case Type::String: return textDoubleValue(std::get<std::string>(v_));
    default: return 0.0;
    }
}

// Null, arrays and dictionaries give empty text.
std::string Value::description() const {
    switch (type()) {
    case Type::Bool: return std::get<bool>(v_) ? "1" : "0";
    case Type::Integer: return std::to_string(std::get<int64_t>(v_));
    case Type::Real: return numberText(std::get<double>(v_));
    case Type::String: return std::get<std::string>(v_);
    default: return {};
    }
}

bool Value::operator==(const Value& o) const { return v_ == o.v_; }

// ---- Dictionary ------------------------------------------------------------

namespace {
// Iterators of an empty dictionary that has no storage yet.
std::list<Dictionary::Entry>& noEntries() {
    // Begin and end must come from the same list to compare equal, so there is one for all;
    // nothing may ever be added to it.
    static std::list<Dictionary::Entry> none;
    return none;
}
}  // namespace

// Only the entries are copied. The other index points into the other list's nodes, so this one is
// built anew.
Dictionary::Storage::Storage(const Storage& o) : entries(o.entries) { indexIfGrown(); }

// A key absent from the index is reported as missing without a look at the list, so whoever adds
// or removes entries must keep the index complete while indexed() holds.
Dictionary::iterator Dictionary::Storage::locate(std::string_view key) {
    if (indexed()) {
        auto it = index.find(key);
        return it == index.end() ? entries.end() : it->second;
    }
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (it->first == key) return it;
    return entries.end();
}

Dictionary::const_iterator Dictionary::Storage::locate(std::string_view key) const {
    return const_cast<Storage*>(this)->locate(key);
}

// Builds the index in one go when the list has just reached the indexed size. Keys are unique, so
// equal sizes mean that nothing is missing.
void Dictionary::Storage::indexIfGrown() {
    if (!indexed() || index.size() == entries.size()) return;
    index.reserve(entries.size());
    // List nodes never move, so the views and iterators stay valid while other entries come and
    // go.
    for (auto it = entries.begin(); it != entries.end(); ++it) index.emplace(std::string_view(it->first), it);
}

// A key given twice keeps its first place and takes the last value: a=1, b=2, a=3 gives a=3, b=2.
Dictionary::Dictionary(std::initializer_list<std::pair<std::string, Value>> entries) {
    for (const auto& e : entries) set(e.first, e.second);
}

size_t Dictionary::size() const {
    const Storage* s = s_.get();
    return s ? s->entries.size() : 0;
}

const Value* Dictionary::find(std::string_view key) const {
    const Storage* s = s_.get();
    if (!s) return nullptr;
    auto it = s->locate(key);
    return it == s->entries.end() ? nullptr : &it->second;
}

Value* Dictionary::find(std::string_view key) {
    if (!std::as_const(*this).find(key)) return nullptr;  // a miss lends nothing
    Storage& s = s_.lend();
    // Located again after lend, because the entry found before may lie in storage that a copy
    // still shares.
    return &s.locate(key)->second;
}

// A missing key reads the same as one holding a default Value; find tells them apart.
const Value& Dictionary::operator[](std::string_view key) const {
    const Value* v = find(key);
    return v ? *v : kNull;
}

const std::string& Dictionary::stringFor(std::string_view key) const { return (*this)[key].stringOr(); }

void Dictionary::set(std::string key, Value value) {
    Storage& s = s_.change();
    if (!s.indexed()) {
        if (auto it = s.locate(key); it != s.entries.end()) {
            it->second = std::move(value);
            return;
        }
        s.entries.emplace_back(std::move(key), std::move(value));
        s.indexIfGrown();
        return;
    }
    // The entry is added first and taken back when the key is there already:
    // one hash and one probe of the index for a new key, the common case.
    s.entries.emplace_back(std::move(key), std::move(value));
    auto last = std::prev(s.entries.end());
    auto [slot, added] = s.index.try_emplace(std::string_view(last->first), last);
    if (added) return;
    // The older entry keeps its place and takes the new value. The failed try_emplace left the
    // index alone, so no view refers to the spare entry removed next.
    slot->second->second = std::move(last->second);
    s.entries.pop_back();
}

void Dictionary::reserve(size_t n) {
    // Only the index gains from knowing the count; a list has nothing to reserve, so small counts
    // are ignored.
    if (n > size() && n >= Storage::kIndexedFrom) s_.change().index.reserve(n);
}

Value& Dictionary::at(std::string_view key) {
    Storage& s = s_.lend();
    if (auto found = s.locate(key); found != s.entries.end()) return found->second;
    s.entries.emplace_back(std::string(key), Value());
    auto last = std::prev(s.entries.end());
    // An empty index means the list is still small or has just reached the indexed size, and then
    // every entry must go in; otherwise the new one is enough.
    if (s.index.empty()) s.indexIfGrown();
    else s.index.emplace(std::string_view(last->first), last);
    return last->second;
}

bool Dictionary::erase(std::string_view key) {
    if (!contains(key)) return false;  // a miss detaches nothing
    Storage& s = s_.change();
    auto entry = s.locate(key);
    if (s.indexed()) s.index.erase(key);  // before the node (which owns the key's characters) goes
    s.entries.erase(entry);
    if (!s.indexed()) s.index.clear();  // shrunk below the indexed size: searched in order again
    return true;
}

std::vector<std::string> Dictionary::keys() const {
    std::vector<std::string> out;
    out.reserve(size());
    for (const auto& e : *this) out.push_back(e.first);
    return out;
}

Dictionary::const_iterator Dictionary::begin() const {
    const Storage* s = s_.get();
    return s ? s->entries.cbegin() : noEntries().cbegin();
}
Dictionary::const_iterator Dictionary::end() const {
    const Storage* s = s_.get();
    return s ? s->entries.cend() : noEntries().cend();
}
// The look through get comes first so that looping over a dictionary without storage does not
// create any.
Dictionary::iterator Dictionary::begin() { return s_.get() ? s_.lend().entries.begin() : noEntries().begin(); }
Dictionary::iterator Dictionary::end() { return s_.get() ? s_.lend().entries.end() : noEntries().end(); }

bool Dictionary::operator==(const Dictionary& o) const {
    // Equal when they hold the same keys with equal values, whatever the order.
    if (s_.sharesWith(o.s_)) return true;
    if (size() != o.size()) return false;
    for (const auto& [k, v] : *this) {
        // Sizes are equal and keys unique, so finding each key in the other dictionary suffices;
        // no pass the other way is needed.
        const Value* ov = o.find(k);
        if (!ov || !(*ov == v)) return false;
    }
    return true;
}

// ---- text conversions --------------------------------------------------------

bool textBoolValue(std::string_view text) {
    // "  007" and "Yes" are true. "0.5" is false, because the point follows the zeros, and so is
    // "+yes", because after a sign only digits count.
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        // A signed number is true when its first significant digit is 1-9.
        ++i;
        while (i < text.size() && text[i] == '0') ++i;
        return i < text.size() && text[i] >= '1' && text[i] <= '9';
    }
    while (i < text.size() && text[i] == '0') ++i;
    if (i >= text.size()) return false;
    char c = text[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

int64_t textIntValue(std::string_view text) {
    // Reading stops at the first character that is no digit: "12abc" gives 12, and "abc" or a lone
    // sign gives 0.
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    const int64_t limit = std::numeric_limits<int64_t>::max();
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        int digit = text[i] - '0';
        // Tested before multiplying, so value never overflows. With 922337203685477580 read so
        // far, a 7 still fits and gives the maximum; an 8 is clamped, which for a negative number
        // is exactly the minimum.
        if (value > (limit - digit) / 10) return negative ? std::numeric_limits<int64_t>::min() : limit;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

namespace {

// Whether a number text that no double can hold is too small rather than
// too large: the decimal exponent of its first significant digit is negative.
bool belowEveryDouble(std::string_view t) {
    auto digit = [&](size_t i) { return i < t.size() && t[i] >= '0' && t[i] <= '9'; };
    size_t i = 0;
    long long integerDigits = 0;  // from the first significant one
    for (; digit(i); ++i)
        if (integerDigits > 0 || t[i] != '0') ++integerDigits;
    // "12345" gives 4. "0.002" has no significant integer digit, so it starts at -1 and the two
    // zeros after the point take it to -3.
    long long lead = integerDigits - 1;  // the exponent of the first significant digit
    if (i < t.size() && t[i] == '.') ++i;
    if (integerDigits == 0)
        for (; digit(i) && t[i] == '0'; ++i) --lead;
    while (digit(i)) ++i;
    long long exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        const bool negative = i < t.size() && t[i] == '-';
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
        // The exponent stops growing once it reaches a billion, so a long row of digits cannot
        // overflow it.
        for (; digit(i); ++i)
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (t[i] - '0');
        if (negative) exponent = -exponent;
    }
    // "0.00012e-400" gives -4 - 400 = -404, too small; "123e400" gives 2 + 400 = 402, too large.
    return lead + exponent < 0;
}

}  // namespace

double textDoubleValue(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    std::string_view rest = text.substr(i);
    bool negative = false;
    // from_chars accepts no leading plus, so the sign is taken off here and applied at the end.
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
        negative = rest[0] == '-';
        rest.remove_prefix(1);
    }
    if (!rest.empty() && rest[0] == '+') return 0.0;  // "-+1" is not a number
    double d = 0.0;
    // Unlike strtod this ignores the locale, so the decimal separator is always a point. Text
    // after the number is ignored: "1.5 mm" gives 1.5.
    auto res = std::from_chars(rest.data(), rest.data() + rest.size(), d, std::chars_format::general);
    // The same error covers both ends of the range and leaves d unset, so the text itself has to
    // tell which end it was.
    if (res.ec == std::errc::result_out_of_range) {
        // Too small for a double is zero, too large is infinite.
        d = belowEveryDouble(rest) ? 0.0 : HUGE_VAL;
    } else if (res.ec != std::errc()) {
        return 0.0;
    }
    // An infinity that came from digits stays: "1e999" is infinite, while "infinity" gives 0.
    if (std::isnan(d) || std::isinf(d)) {
        // Only digits count; "nan" and "inf" texts are not numbers here.
        if (!rest.empty() && !(rest[0] >= '0' && rest[0] <= '9') && rest[0] != '.') return 0.0;
    }
    return negative ? -d : d;
}

std::string numberText(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
    // Whole numbers print without point or exponent: 3.0 gives "3" and -0.0 gives "0". Below 1e15
    // the cast to int64_t is exact.
    if (d == std::floor(d) && std::fabs(d) < 1e15) {
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, int64_t(d));
        return std::string(buf, r.ptr);
    }
    char buf[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double:
    // 0.1 gives "0.1".
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
