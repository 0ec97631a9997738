#pragma once
// The value model of the system: null, boolean, integer, real, text (UTF-8),
// data, date, array and an insertion-ordered dictionary. Copies are deep.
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

// Owns one heap object and copies it deeply, so containers can nest in the variant.
template <class T>
class Box {
public:
    Box() : p_(std::make_unique<T>()) {}
    Box(T v) : p_(std::make_unique<T>(std::move(v))) {}
    Box(const Box& o) : p_(std::make_unique<T>(*o.p_)) {}
    Box(Box&&) noexcept = default;
    Box& operator=(const Box& o) { if (this != &o) p_ = std::make_unique<T>(*o.p_); return *this; }
    Box& operator=(Box&&) noexcept = default;
    T& operator*() { return *p_; }
    const T& operator*() const { return *p_; }
    T* operator->() { return p_.get(); }
    const T* operator->() const { return p_.get(); }
    bool operator==(const Box& o) const { return *p_ == *o.p_; }

private:
    std::unique_ptr<T> p_;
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
    Value(foundation::Array a);
    Value(foundation::Dictionary d);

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

    // Typed access; nullptr when the value is of another type.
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
                 Box<foundation::Array>, Box<foundation::Dictionary>>
        v_;
    friend class ValueAccess;

public:
    // Raw numeric access for writers that must keep the stored type.
    int64_t integerRaw() const { return std::get<int64_t>(v_); }
    double realRaw() const { return std::get<double>(v_); }
    bool boolRaw() const { return std::get<bool>(v_); }
};

// A dictionary that keeps its keys in insertion order. Lookups, insertions
// and removals are O(1): the entries sit in a list (stable addresses), and a
// hash index maps each key, viewed in its own node, to its entry. Replacing the
// value of a key keeps its place.
class PPDE_EXPORT Dictionary {
public:
    using Entry = std::pair<const std::string, Value>;
    using const_iterator = std::list<Entry>::const_iterator;
    using iterator = std::list<Entry>::iterator;

    Dictionary() = default;
    Dictionary(std::initializer_list<std::pair<std::string, Value>> entries);
    Dictionary(const Dictionary& o);
    Dictionary(Dictionary&& o) noexcept = default;
    Dictionary& operator=(const Dictionary& o);
    Dictionary& operator=(Dictionary&& o) noexcept = default;

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    bool contains(std::string_view key) const { return index_.count(key) != 0; }

    const Value* find(std::string_view key) const;
    Value* find(std::string_view key);
    // The value of the key, or null.
    const Value& operator[](std::string_view key) const;
    // The text of the key when it is a text, else the empty text.
    const std::string& stringFor(std::string_view key) const;

    // Adds the key at the end, or replaces its value in place.
    void set(std::string key, Value value);
    // The value of the key, added as null at the end when missing.
    Value& at(std::string_view key);
    bool erase(std::string_view key);
    void clear();

    std::vector<std::string> keys() const;
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    // Values may be changed through these; keys cannot be.
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }

    bool operator==(const Dictionary& o) const;

private:
    void rebuildIndex();

    std::list<Entry> entries_;
    std::unordered_map<std::string_view, iterator> index_;
};

inline Value::Value(foundation::Array a) : v_(Box<foundation::Array>(std::move(a))) {}
inline Value::Value(foundation::Dictionary d) : v_(Box<foundation::Dictionary>(std::move(d))) {}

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
