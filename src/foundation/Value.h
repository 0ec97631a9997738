#pragma once
// The value model of the system: null, boolean, integer, real, text (UTF-8),
// data, date, array and an insertion-ordered dictionary.
//
// Values behave as if every copy were deep: changing a copy never changes
// the original. Arrays and dictionaries are nevertheless not copied when a
// value is copied; the copies share one storage until one of them changes it
// (copy on write, see CowBox.h). Rules that follow from this:
// - Every non-const access detaches first: Value::array(), Dictionary::set,
//   at, erase, clear, the non-const find and begin/end. Read through const
//   access (a const reference, std::as_const, dictionaryOr(), arrayOr(),
//   operator[]) wherever nothing is changed, so the storage stays shared.
// - A non-const reference, pointer or iterator handed out by Value::array(),
//   Dictionary::at, find or begin/end marks that storage as lent: it is
//   copied, not shared, by every later copy, so writing through the reference
//   changes only its own value. (Value::dictionary() returns the value's own
//   dictionary handle, whose changes detach in turn.)
// - Not thread-safe, not even for reading: the count of owners is not atomic.
//   The panel and the tools use values on the main thread only.
#include <cstdint>
#include <initializer_list>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "foundation/CowBox.h"
#include "foundation/Export.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

class Value;
class Dictionary;
using Array = std::vector<Value>;

struct Data {
    std::vector<uint8_t> bytes;
    bool operator==(const Data&) const = default;
};

// A point in time as seconds since 1970-01-01 00:00:00 UTC.
struct Date {
    double secondsSince1970 = 0;
    bool operator==(const Date&) const = default;
};

// A dictionary that keeps its keys in insertion order. Lookups, insertions
// and removals are O(1): the entries sit in a list (stable addresses), and a
// hash index maps each key, viewed in its own node, to its entry. A small
// dictionary (most of a UI description's) has no index and is searched in
// order, which is as quick for a few keys and saves a node per key and the
// buckets. Replacing the value of a key keeps its place. Copies share the
// entries until one changes (see the rules at the top of this file).
class PPDE_EXPORT Dictionary {
public:
    using Entry = std::pair<const std::string, Value>;
    using const_iterator = std::list<Entry>::const_iterator;
    using iterator = std::list<Entry>::iterator;

    Dictionary() = default;
    Dictionary(std::initializer_list<std::pair<std::string, Value>> entries);

    size_t size() const;
    bool empty() const { return size() == 0; }
    bool contains(std::string_view key) const { return find(key) != nullptr; }

    const Value* find(std::string_view key) const;
    // Lends the entry for writing (see the rules above); nullptr when missing.
    Value* find(std::string_view key);
    // The value of the key, or null.
    const Value& operator[](std::string_view key) const;
    // The text of the key when it is a text, else the empty text.
    const std::string& stringFor(std::string_view key) const;

    // Adds the key at the end, or replaces its value in place.
    void set(std::string key, Value value);
    // Makes room for `n` keys in the index, so that filling a dictionary of
    // known size (a parsed file) does not rehash it on the way.
    void reserve(size_t n);
    // The value of the key, added as null at the end when missing; lent for writing.
    Value& at(std::string_view key);
    bool erase(std::string_view key);
    void clear() { s_.reset(); }

    std::vector<std::string> keys() const;
    const_iterator begin() const;
    const_iterator end() const;
    // Values may be changed through these; keys cannot be. They lend the
    // entries: loop over std::as_const(d) when only reading.
    iterator begin();
    iterator end();

    bool operator==(const Dictionary& o) const;
    // Whether both read the same storage: a copy not changed since.
    bool sharesStorageWith(const Dictionary& o) const { return s_.sharesWith(o.s_); }

private:
    struct Storage;
    CowBox<Storage> s_;
};

class PPDE_EXPORT Value {
public:
    enum class Type { Null, Bool, Integer, Real, String, Data, Date, Array, Dictionary };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    Value(int i) : v_(int64_t(i)) {}
    Value(unsigned i) : v_(int64_t(i)) {}
    Value(long i) : v_(int64_t(i)) {}
    Value(long long i) : v_(int64_t(i)) {}
    Value(unsigned long i) : v_(int64_t(i)) {}
    Value(unsigned long long i) : v_(int64_t(i)) {}
    Value(double d) : v_(d) {}
    Value(const char* s) : v_(std::string(s ? s : "")) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(foundation::Data d) : v_(std::move(d)) {}
    Value(foundation::Date d) : v_(d) {}
    Value(foundation::Array a) : v_(CowBox<foundation::Array>(std::move(a))) {}
    Value(foundation::Dictionary d) : v_(std::move(d)) {}

    Type type() const { return Type(v_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInteger() const { return type() == Type::Integer; }
    bool isReal() const { return type() == Type::Real; }
    bool isNumber() const { return isInteger() || isReal() || isBool(); }
    bool isString() const { return type() == Type::String; }
    bool isData() const { return type() == Type::Data; }
    bool isDate() const { return type() == Type::Date; }
    bool isArray() const { return type() == Type::Array; }
    bool isDictionary() const { return type() == Type::Dictionary; }

    // Typed access; nullptr when the value is of another type. The non-const
    // array() detaches and lends the array (see the rules above).
    const std::string* string() const { return std::get_if<std::string>(&v_); }
    std::string* string() { return std::get_if<std::string>(&v_); }
    const foundation::Array* array() const;
    foundation::Array* array();
    const foundation::Dictionary* dictionary() const;
    foundation::Dictionary* dictionary();
    const foundation::Data* data() const { return std::get_if<foundation::Data>(&v_); }
    const foundation::Date* date() const { return std::get_if<foundation::Date>(&v_); }

    // The text when this is a text, else the empty text.
    const std::string& stringOr() const;
    std::string stringOr(std::string fallback) const;
    // The array or dictionary, or an empty one.
    const foundation::Array& arrayOr() const;
    const foundation::Dictionary& dictionaryOr() const;

    // Conversions with the platform's rules: a text is true when it begins
    // (after blanks) with Y, y, T, t or a digit 1 to 9; numbers when not zero.
    bool boolValue() const;
    // Texts read their leading number ("12abc" is 12, "abc" is 0); booleans are 0 or 1.
    int64_t intValue() const;
    double doubleValue() const;
    // A text for texts and numbers ("12", "1.5", "1"/"0" for booleans); the empty text otherwise.
    std::string description() const;

    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, foundation::Data, foundation::Date,
                 CowBox<foundation::Array>, foundation::Dictionary>
        v_;
    friend class ValueAccess;

public:
    // Raw numeric access for writers that must keep the stored type.
    int64_t integerRaw() const { return std::get<int64_t>(v_); }
    double realRaw() const { return std::get<double>(v_); }
    bool boolRaw() const { return std::get<bool>(v_); }
};

// The entries of a dictionary, shared by its copies.
struct Dictionary::Storage {
    // From this many entries on the index holds every key; below, it is empty.
    static constexpr size_t kIndexedFrom = 9;
    std::list<Entry> entries;
    std::unordered_map<std::string_view, iterator> index;

    bool indexed() const { return entries.size() >= kIndexedFrom; }
    // The entry of `key`, or entries.end().
    iterator locate(std::string_view key);
    const_iterator locate(std::string_view key) const;
    // Indexes every entry once the dictionary has grown to be indexed.
    void indexIfGrown();

    Storage() = default;
    Storage(const Storage& o);
    Storage& operator=(const Storage&) = delete;
};

// The platform's truth rule for texts: leading blanks skipped, then Y, y, T, t or 1-9.
PPDE_EXPORT bool textBoolValue(std::string_view text);
// The leading integer of a text (blanks, sign, digits), 0 when none; clamped to int64.
PPDE_EXPORT int64_t textIntValue(std::string_view text);
// The leading decimal number of a text read in the C locale, 0 when none.
PPDE_EXPORT double textDoubleValue(std::string_view text);
// A number as the platform prints it: integers plain, reals in the shortest
// form that reads back exactly ("1.5", "0.1", "3").
PPDE_EXPORT std::string numberText(double d);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
