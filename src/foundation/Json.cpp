#include "foundation/Json.h"

#include <cmath>
#include <ctime>

#include "foundation/Base64.h"
#include "foundation/PropertyList.h"

namespace foundation {

namespace {

Result<Value> fromJson(const Json& j, int depth, const std::string& source) {
    if (depth > PropertyList::kMaxNesting)
        return Error{source + ": nesting deeper than " + std::to_string(PropertyList::kMaxNesting) + " levels"};
    switch (j.type()) {
    case Json::value_t::null: return Value();
    case Json::value_t::boolean: return Value(j.get<bool>());
    case Json::value_t::number_integer: return Value(j.get<int64_t>());
    case Json::value_t::number_unsigned: return Value(static_cast<long long>(j.get<uint64_t>()));
    case Json::value_t::number_float: return Value(j.get<double>());
    case Json::value_t::string: return Value(j.get<std::string>());
    case Json::value_t::array: {
        Array a;
        for (const auto& item : j) {
            auto v = fromJson(item, depth + 1, source);
            if (!v) return v;
            a.push_back(std::move(*v));
        }
        return Value(std::move(a));
    }
    case Json::value_t::object: {
        Dictionary d;
        for (auto it = j.begin(); it != j.end(); ++it) {
            auto v = fromJson(it.value(), depth + 1, source);
            if (!v) return v;
            d.set(it.key(), std::move(*v));
        }
        return Value(std::move(d));
    }
    default: return Error{source + ": unsupported JSON value"};
    }
}

// Deepest bracket nesting, so that hostile input is refused before parsing.
int jsonNesting(std::string_view t) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::string isoDate(const Date& d) {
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
        return Json{{"data", base64Encode(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()))}};
    }
    case Value::Type::Date: return Json{{"date", isoDate(*v.date())}};
    case Value::Type::Array: {
        Json a = Json::array();
        for (const auto& item : *v.array()) a.push_back(toJson(item));
        return a;
    }
    case Value::Type::Dictionary: {
        Json o = Json::object();
        for (const auto& [k, item] : *v.dictionary()) o[k] = toJson(item);
        return o;
    }
    }
    return nullptr;
}

std::string toJsonText(const Value& v, int indent) {
    return toJson(v).dump(indent, ' ', false, Json::error_handler_t::replace);
}

Result<Value> fromJsonText(std::string_view text, const std::string& source) {
    if (jsonNesting(text) > PropertyList::kMaxNesting)
        return Error{source + ": nesting deeper than " + std::to_string(PropertyList::kMaxNesting) + " levels"};
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) return Error{source + ": malformed JSON"};
    return fromJson(j, 0, source);
}

Result<Value> readValue(std::string_view bytes, const std::string& source) {
    size_t i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) ++i;
    if (i == bytes.size()) return Error{source + ": empty input"};
    if (PropertyList::looksBinary(bytes) || bytes[i] == '<') return PropertyList::read(bytes, source);
    return fromJsonText(bytes, source);
}

}  // namespace foundation
