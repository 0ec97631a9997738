#include "toolkit/PlainXml.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "foundation/Ascii.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

namespace {

namespace ascii = foundation::ascii;

// What each byte can be, looked up once per byte in the loops below.
enum ByteClass : unsigned char {
    kOutside = 1,    // a control character XML refuses, or not ASCII: the bytes of another encoding
    kSpace = 2,
    kNameStart = 4,  // ASCII letters and '_'
    kName = 8,       // letters, digits, '_', '-', '.'
    kMarkup = 16,    // '&', ']' and '<', which text and attribute values must look at
};

constexpr std::array<unsigned char, 256> byteClasses() {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) {
        const char ch = char(c);
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c > 0x7E) t[c] |= kOutside;
        if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r') t[c] |= kSpace;
        if (ascii::isAlpha(ch) || ch == '_') t[c] |= kNameStart | kName;
        if (ascii::isDigit(ch) || ch == '-' || ch == '.') t[c] |= kName;
        if (ch == '&' || ch == ']' || ch == '<') t[c] |= kMarkup;
    }
    return t;
}

constexpr std::array<unsigned char, 256> kClasses = byteClasses();

constexpr bool is(char c, ByteClass k) { return kClasses[static_cast<unsigned char>(c)] & k; }
constexpr bool isSpace(char c) { return is(c, kSpace); }
constexpr bool isNameStart(char c) { return is(c, kNameStart); }
constexpr bool isNameChar(char c) { return is(c, kName); }

// Bytes that are the same character in every encoding a reader may guess
// and that XML allows anywhere: no control characters, nothing past ASCII.
// No early exit, so the loop has no branch per byte.
bool onlyPlainBytes(std::string_view x) {
    unsigned char outside = 0;
    for (char c : x) outside |= kClasses[static_cast<unsigned char>(c)];
    return !(outside & kOutside);
}

// Names starting with "xml" belong to XML itself (xmlns declares namespaces).
bool reservedName(std::string_view name) { return name.size() >= 3 && ascii::equalsIgnoringCase(name.substr(0, 3), "xml"); }

// One pass over the document. Each byte is looked at a bounded number of
// times: text runs are found by jumping to the next '<', and a quote or a
// comment end is searched for once.
class Scanner {
public:
    Scanner(std::string_view x, int depthLimit) : x_(x), n_(x.size()), depthLimit_(depthLimit) {}

    std::optional<XmlOutline> run() {
        if (!onlyPlainBytes(x_)) return std::nullopt;
        if (at("<?xml") && !declaration()) return std::nullopt;
        if (!miscellany() || !atStartTag() || !startTag()) return std::nullopt;
        while (!open_.empty()) {
            const void* lt = std::memchr(x_.data() + i_, '<', n_ - i_);
            if (!lt) return std::nullopt;
            const size_t end = size_t(static_cast<const char*>(lt) - x_.data());
            if (!characters(i_, end, false)) return std::nullopt;
            i_ = end;
            bool read = false;
            if (at("</")) read = endTag();
            else if (at("<!--")) read = comment();
            else if (atStartTag()) read = startTag();
            if (!read) return std::nullopt;
        }
        if (!miscellany() || i_ != n_) return std::nullopt;
        return outline_;
    }

private:
    bool at(std::string_view s) const { return x_.compare(i_, s.size(), s) == 0; }
    bool atStartTag() const { return i_ + 1 < n_ && x_[i_] == '<' && isNameStart(x_[i_ + 1]); }
    void skipSpace() {
        while (i_ < n_ && isSpace(x_[i_])) ++i_;
    }
    std::string_view name() {
        const size_t from = i_;
        while (i_ < n_ && isNameChar(x_[i_])) ++i_;
        return x_.substr(from, i_ - from);
    }

    bool declaration() {
        for (std::string_view d : {std::string_view(R"(<?xml version="1.0"?>)"),
                                   std::string_view(R"(<?xml version="1.0" encoding="UTF-8"?>)")})
            if (at(d)) {
                i_ += d.size();
                return true;
            }
        return false;
    }

    // White space and comments, before the root element and after it.
    bool miscellany() {
        for (;;) {
            skipSpace();
            if (!at("<!--")) return true;
            if (!comment()) return false;
        }
    }

    // "--" may only end a comment.
    bool comment() {
        const size_t dashes = x_.find("--", i_ + 4);
        if (dashes == std::string_view::npos || dashes + 2 >= n_ || x_[dashes + 2] != '>') return false;
        i_ = dashes + 3;
        return true;
    }

    // Text or an attribute value in [from, to): references only to the
    // predefined entities, no "]]>", and no '<' in attribute values.
    bool characters(size_t from, size_t to, bool attributeValue) const {
        for (size_t j = from; j < to; ++j) {
            const char c = x_[j];
            if (!is(c, kMarkup)) continue;
            if (c == '&') {
                if (!predefinedEntity(j, to)) return false;
            } else if (c == ']') {
                if (x_.compare(j, 3, "]]>") == 0) return false;
            } else if (c == '<' && attributeValue) {
                return false;
            }
        }
        return true;
    }

    // Moves `j` from the '&' to the ';' of a predefined entity within [j, to).
    bool predefinedEntity(size_t& j, size_t to) const {
        for (std::string_view e : {"amp;", "lt;", "gt;", "quot;", "apos;"})
            if (j + e.size() < to && x_.compare(j + 1, e.size(), e) == 0) {
                j += e.size();
                return true;
            }
        return false;
    }

    bool startTag() {
        ++i_;
        const std::string_view tag = name();
        if (reservedName(tag)) return false;
        attributes_.clear();
        for (;;) {
            const size_t before = i_;
            skipSpace();
            if (i_ >= n_) return false;
            const char c = x_[i_];
            if (c == '>') {
                ++i_;
                return opened(tag, false);
            }
            if (c == '/') {
                if (i_ + 1 >= n_ || x_[i_ + 1] != '>') return false;
                i_ += 2;
                return opened(tag, true);
            }
            // Attributes are set apart from the name and from each other by white space.
            if (i_ == before || !isNameStart(c) || !attribute()) return false;
        }
    }

    bool attribute() {
        const std::string_view attr = name();
        if (reservedName(attr) || std::find(attributes_.begin(), attributes_.end(), attr) != attributes_.end())
            return false;
        attributes_.push_back(attr);
        skipSpace();
        if (i_ >= n_ || x_[i_] != '=') return false;
        ++i_;
        skipSpace();
        if (i_ >= n_ || (x_[i_] != '"' && x_[i_] != '\'')) return false;
        const size_t close = x_.find(x_[i_], i_ + 1);
        if (close == std::string_view::npos || !characters(i_ + 1, close, true)) return false;
        i_ = close + 1;
        return true;
    }

    bool opened(std::string_view tag, bool empty) {
        ++outline_.elements;
        const int depth = int(open_.size()) + 1;
        outline_.deepest = std::max(outline_.deepest, depth);
        if (depth > depthLimit_) return false;
        if (!empty) open_.push_back(tag);
        return true;
    }

    bool endTag() {
        i_ += 2;
        if (i_ >= n_ || !isNameStart(x_[i_]) || name() != open_.back()) return false;
        skipSpace();
        if (i_ >= n_ || x_[i_] != '>') return false;
        ++i_;
        open_.pop_back();
        return true;
    }

    const std::string_view x_;
    const size_t n_;
    const int depthLimit_;
    size_t i_ = 0;
    XmlOutline outline_;
    std::vector<std::string_view> open_;
    std::vector<std::string_view> attributes_;
};

}  // namespace

std::optional<XmlOutline> PlainXml::outline(std::string_view bytes, int depthLimit) {
    return Scanner(bytes, depthLimit).run();
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
