/*
 * Converts between Value trees and JSON text. Reading first scans the text for its nesting depth,
 * then lets nlohmann's event parser drive a builder that keeps one frame per open container and
 * folds each finished one into its parent. Writing recurses through the Value into an ordered JSON
 * tree and dumps that. The two directions are not symmetric: data and dates are written as one-key
 * objects, which read back as plain dictionaries. readValue chooses between this reader and the
 * property list reader by the leading bytes.
 */
#include "foundation/Json.h"

#include <cmath>
#include <ctime>

#include "foundation/Base64.h"
#include "foundation/PropertyList.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

namespace {

// Builds the value while nlohmann's parser reads, so that an object's keys go
// straight into a Dictionary (hash index). Parsing into ordered_json first
// would look each new key up among all earlier ones: quadratic in the keys.
class ValueBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    bool null() { return add(Value()); }
    bool boolean(bool b) { return add(Value(b)); }
    bool number_integer(number_integer_t i) { return add(Value(static_cast<long long>(i))); }
    bool number_unsigned(number_unsigned_t u) { return add(Value(static_cast<long long>(u))); }
    bool number_float(number_float_t d, const string_t&) { return add(Value(d)); }
    bool string(string_t& s) { return add(Value(std::move(s))); }
    bool binary(binary_t&) { return fail("unsupported JSON value"); }
    bool start_object(std::size_t) { return open(true); }
    bool key(string_t& k) {
        // The key waits in its object's frame until the value is complete; a nested container
        // collects in a frame of its own meanwhile.
        frames_.back().key = std::move(k);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(false); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return fail("malformed JSON"); }

    const std::string& error() const { return error_; }
    Value take() { return std::move(root_); }

private:
    struct Frame {
        bool object = false;
        Array array;
        Dictionary dictionary;
        std::string key;
    };

    bool fail(const std::string& why) {
        // The first reason is kept. Returning false makes the parser stop, so no further events
        // arrive.
        if (error_.empty()) error_ = why;
        return false;
    }
    bool open(bool object) {
        // Tested before the push: exactly kMaxNesting containers may be open at once, and the next
        // one is refused.
        if (frames_.size() >= size_t(PropertyList::kMaxNesting))
            return fail("nesting deeper than " + std::to_string(PropertyList::kMaxNesting) + " levels");
        frames_.push_back(Frame{object, {}, {}, {}});
        return true;
    }
    bool close() {
        // The frame is popped before add runs, so that add finds the parent innermost. In
        // {"a":[1]} the closing ] stores the array under "a", and the closing } finds no frame
        // left and sets the root.
        Frame f = std::move(frames_.back());
        frames_.pop_back();
        return add(f.object ? Value(std::move(f.dictionary)) : Value(std::move(f.array)));
    }
    bool add(Value v) {
        // A value costs far more than its text ("1," is two bytes): the count
        // is bounded as for property lists, so memory stays bounded too.
        if (++nodes_ > PropertyList::kMaxNodes)
            return fail("more than " + std::to_string(PropertyList::kMaxNodes) + " values");
        // With no container open, the value is the whole document.
        if (frames_.empty()) {
            root_ = std::move(v);
            return true;
        }
        Frame& f = frames_.back();
        if (f.object) f.dictionary.set(std::move(f.key), std::move(v));
        else f.array.push_back(std::move(v));
        return true;
    }

    std::vector<Frame> frames_;
    uint64_t nodes_ = 0;
    Value root_;
    std::string error_;
};

// Deepest bracket nesting, so that hostile input is refused before parsing.
int jsonNesting(std::string_view t) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string and a bracket after
            // it still counts as text.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Stray closing brackets never take the depth below zero, where they would hide later
            // opening ones: "]][" still gives 1.
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::string isoDate(const Date& d) {
    // Rounds down, not toward zero, so times before 1970 land in the right second: -0.5 becomes
    // -1, written 1969-12-31T23:59:59Z.
    time_t t = time_t(std::floor(d.secondsSince1970));
    struct tm tm {};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

Json toJson(const Value& v) {
    switch (v.type()) {
    case Value::Type::Null: return nullptr;
    case Value::Type::Bool: return v.boolRaw();
    case Value::Type::Integer: return v.integerRaw();
    case Value::Type::Real: return v.realRaw();
    case Value::Type::String: return *v.string();
    case Value::Type::Data: {
        const auto& b = v.data()->bytes;
        // nlohmann takes a braced list of pairs that start with a string as an object, hence the
        // double braces.
        return Json{{"data", base64Encode(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()))}};
    }
    case Value::Type::Date: return Json{{"date", isoDate(*v.date())}};
    case Value::Type::Array: {
        Json a = Json::array();
        for (const auto& item : *v.array()) a.push_back(toJson(item));
        return a;
    }
    case Value::Type::Dictionary: {
        // The keys are unique already: appended to the ordered map's list
        // directly, since its operator[] looks each key up among all earlier ones.
        Json o = Json::object();
        auto& entries = static_cast<Json::object_t::Container&>(o.get_ref<Json::object_t&>());
        entries.reserve(v.dictionary()->size());
        for (const auto& [k, item] : *v.dictionary()) entries.emplace_back(k, toJson(item));
        return o;
    }
    }
    return nullptr;
}

std::string toJsonText(const Value& v, int indent) {
    // Bytes that are not valid UTF-8 come out as the replacement character; the default handler
    // would throw. A negative indent gives a single line.
    return toJson(v).dump(indent, ' ', false, Json::error_handler_t::replace);
}

Result<Value> fromJsonText(std::string_view text, const std::string& source) {
    if (jsonNesting(text) > PropertyList::kMaxNesting)
        return Error{source + ": nesting deeper than " + std::to_string(PropertyList::kMaxNesting) + " levels"};
    ValueBuilder builder;
    // False covers both bad syntax and an event the builder refused; the builder's error tells
    // which.
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
        return Error{source + ": " + (builder.error().empty() ? std::string("malformed JSON") : builder.error())};
    }
    return builder.take();
}

Result<Value> readValue(std::string_view bytes, const std::string& source) {
    size_t i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) ++i;
    // Also keeps bytes[i] below within range.
    if (i == bytes.size()) return Error{source + ": empty input"};
    // The blanks are skipped only to choose the reader, which still gets the bytes from their
    // start. No JSON text can begin with "<".
    if (PropertyList::looksBinary(bytes) || bytes[i] == '<') return PropertyList::read(bytes, source);
    return fromJsonText(bytes, source);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
