#include "foundation/PropertyList.h"

#include <plist/plist.h>

#include "foundation/Ascii.h"
#include "foundation/SafeWrite.h"
#include "foundation/ScopeGuard.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <locale.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

namespace {

constexpr double kSeconds1970To2001 = 978307200.0;

// libplist reads and writes reals with the current locale; this pins the
// thread to the C locale for the duration of one call. The C locale object
// is made once per thread, not on every call.
class CNumericLocale {
public:
    CNumericLocale() : old_(threadC() ? uselocale(threadC()) : nullptr) {}
    ~CNumericLocale() {
        if (old_) uselocale(old_);
    }
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    struct Owned {
        locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
        ~Owned() {
            if (c) freelocale(c);
        }
    };
    static locale_t threadC() {
        thread_local const Owned owned;
        return owned.c;
    }

    locale_t old_;
};

struct PlistFree {
    void operator()(plist_t p) const { plist_free(p); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

// ---- checks before libplist -------------------------------------------------

// What the XML pre-pass measures: the deepest nesting of <array> and <dict>,
// the elements (each becomes a node in libplist and in the value) and the
// keys of the largest dictionary.
struct XmlShape {
    int deepest = 0;
    uint64_t elements = 0;
    uint64_t widestDictionary = 0;
};

// Jumps from one '<' to the next (memchr), and finds the '>' that ends a tag
// from the last one found: each byte is looked at a bounded number of times,
// so input whose tags never end is refused in linear time.
XmlShape xmlShape(std::string_view x) {
    XmlShape shape;
    const size_t n = x.size();
    if (n < 2) return shape;
    // One entry per open <array> (false) or <dict> (true), with the keys seen in it.
    std::vector<std::pair<bool, uint64_t>> open;
    open.reserve(32);
    // The first '>' at or after the last tag name looked at; npos once there is none left.
    size_t close = 0;
    bool closeFound = false;
    auto closeFrom = [&](size_t from) {
        if (!closeFound || (close != std::string_view::npos && close < from)) {
            close = x.find('>', from);
            closeFound = true;
        }
        return close;
    };
    const char* const begin = x.data();
    for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '<', n - 1 - size_t(p - begin)))); ++p) {
        const size_t i = size_t(p - begin);
        const bool closing = x[i + 1] == '/';
        const size_t nameStart = i + (closing ? 2 : 1);
        if (!closing && ascii::isAlpha(x[nameStart])) ++shape.elements;
        if (nameStart >= n) continue;
        auto named = [&](std::string_view name) {
            if (x.substr(nameStart, name.size()) != name) return false;
            size_t after = nameStart + name.size();
            if (after >= n) return false;
            char c = x[after];
            return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
        };
        const char first = x[nameStart];
        if (first == 'k') {
            if (!closing && named("key") && !open.empty() && open.back().first)
                shape.widestDictionary = std::max(shape.widestDictionary, ++open.back().second);
            continue;
        }
        const bool isDict = first == 'd' && named("dict");
        if (!isDict && !(first == 'a' && named("array"))) continue;
        if (closing) {
            if (!open.empty()) open.pop_back();
            continue;
        }
        const size_t end = closeFrom(nameStart);
        const bool selfClosing = end != std::string_view::npos && end > 0 && x[end - 1] == '/';
        if (!selfClosing) {
            open.emplace_back(isDict, 0);
            shape.deepest = std::max(shape.deepest, int(open.size()));
            // Too deep is the first reason a list is refused for, whatever else
            // its shape: the rest need not be measured.
            if (shape.deepest > PropertyList::kMaxNesting) return shape;
        }
    }
    return shape;
}

// libplist asserts (and aborts) on texts with an embedded NUL, so such
// input is refused first: a NUL byte or a character reference to 0.
bool xmlHoldsNul(std::string_view x) {
    if (x.find('\0') != std::string_view::npos) return true;
    for (size_t i = x.find("&#"); i != std::string_view::npos; i = x.find("&#", i + 2)) {
        size_t j = i + 2;
        bool hex = j < x.size() && (x[j] == 'x' || x[j] == 'X');
        if (hex) ++j;
        size_t digits = j;
        while (j < x.size() && (hex ? ascii::isHexDigit(x[j]) : ascii::isDigit(x[j])))
            ++j;
        if (j > digits && j < x.size() && x[j] == ';' && x.substr(digits, j - digits).find_first_not_of('0') == std::string_view::npos)
            return true;
    }
    return false;
}

// Structural check of a binary property list: trailer, offset table, object
// references, nesting depth, cycles and the size of the expanded tree.
class BinaryCheck {
public:
    explicit BinaryCheck(std::string_view b) : b_(b), seen_(keptSeen()) {}
    ~BinaryCheck() {
        seen_.clear();
        if (seen_.capacity() * sizeof(Seen) > kMaxKeptBytes) std::vector<Seen>().swap(seen_);
    }
    BinaryCheck(const BinaryCheck&) = delete;
    BinaryCheck& operator=(const BinaryCheck&) = delete;

    std::string run() {
        if (b_.size() < 8 + 32) return "truncated binary property list";
        const auto* t = reinterpret_cast<const uint8_t*>(b_.data() + b_.size() - 32);
        offsetSize_ = t[6];
        refSize_ = t[7];
        numObjects_ = be(t + 8, 8);
        uint64_t top = be(t + 16, 8);
        tableOffset_ = be(t + 24, 8);
        if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8) return "bad trailer sizes";
        if (numObjects_ == 0 || top >= numObjects_) return "bad object count";
        uint64_t dataEnd = b_.size() - 32;
        if (tableOffset_ < 8 || tableOffset_ > dataEnd || numObjects_ > (dataEnd - tableOffset_) / offsetSize_)
            return "offset table out of range";
        seen_.assign(numObjects_, Seen{});
        std::string err;
        uint64_t total = visit(top, 1, err);
        if (!err.empty()) return err;
        if (total > PropertyList::kMaxNodes) return "object tree too large";
        return {};
    }

private:
    uint64_t be(const uint8_t* p, int n) const {
        uint64_t v = 0;
        for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
        return v;
    }
    bool offsetOf(uint64_t obj, uint64_t& off) const {
        const auto* p = reinterpret_cast<const uint8_t*>(b_.data() + tableOffset_ + obj * offsetSize_);
        off = be(p, offsetSize_);
        return off >= 8 && off < tableOffset_;
    }

    // Returns the number of nodes the object expands to; sets err on a fault.
    uint64_t visit(uint64_t obj, int depth, std::string& err) {
        if (depth > PropertyList::kMaxNesting) {
            err = "nesting deeper than " + std::to_string(PropertyList::kMaxNesting) + " levels";
            return 0;
        }
        Seen& seen = seen_[obj];
        if (seen.state == 2) return seen.size;
        if (seen.state == 1) {
            err = "object graph has a cycle";
            return 0;
        }
        uint64_t off;
        if (!offsetOf(obj, off)) {
            err = "object offset out of range";
            return 0;
        }
        uint8_t marker = uint8_t(b_[off]);
        uint8_t kind = marker >> 4;
        uint64_t total = 1;
        // Bytes of texts and data once the tree is expanded: an object
        // referred to many times is copied for every reference.
        uint64_t bytes = 0;
        if (kind == 0x5 || kind == 0x6) {
            if (!checkText(off, marker, kind == 0x6, err)) return 0;
            uint64_t count = 0, pos = 0;
            readCount(off, marker, count, pos, err);
            bytes = kind == 0x6 ? count * 3 : count;  // a UTF-16 unit takes up to 3 bytes in UTF-8
        } else if (kind == 0x4) {
            uint64_t count = 0, pos = 0;
            if (!readCount(off, marker, count, pos, err)) return 0;
            bytes = count;
        } else if (kind == 0xA || kind == 0xC || kind == 0xD) {
            uint64_t count = 0, pos = 0;
            if (!readCount(off, marker, count, pos, err)) return 0;
            uint64_t refs = kind == 0xD ? count * 2 : count;
            if (count > tableOffset_ || refs > (tableOffset_ - pos) / refSize_) { err = "truncated collection"; return 0; }
            seen.state = 1;
            for (uint64_t i = 0; i < refs; ++i) {
                uint64_t ref = be(reinterpret_cast<const uint8_t*>(b_.data() + pos + i * refSize_), refSize_);
                if (ref >= numObjects_) { err = "object reference out of range"; return 0; }
                total += visit(ref, depth + 1, err);
                if (!err.empty()) return 0;
                if (total > PropertyList::kMaxNodes) { err = "object tree too large"; return 0; }
                bytes += seen_[ref].bytes;
                if (bytes > PropertyList::kMaxExpandedBytes) { err = expandedTooLarge(); return 0; }
            }
        }
        if (bytes > PropertyList::kMaxExpandedBytes) { err = expandedTooLarge(); return 0; }
        seen = {total, bytes, 2};
        return total;
    }

    // The element count of the object at `off`: the marker's low nibble, or a
    // following integer object when the nibble is 0xF. `pos` is set to the first
    // byte after the count.
    bool readCount(uint64_t off, uint8_t marker, uint64_t& count, uint64_t& pos, std::string& err) const {
        count = marker & 0x0F;
        pos = off + 1;
        if (count != 0x0F) return true;
        if (pos >= tableOffset_) { err = "truncated object"; return false; }
        uint8_t im = uint8_t(b_[pos]);
        if ((im >> 4) != 0x1 || (im & 0x0F) > 3) { err = "bad length"; return false; }
        int n = 1 << (im & 0x0F);
        if (pos + 1 + n > tableOffset_) { err = "truncated object"; return false; }
        count = be(reinterpret_cast<const uint8_t*>(b_.data() + pos + 1), n);
        pos += 1 + n;
        return true;
    }

    // An ASCII or UTF-16 string object: its bytes lie before the offset table and hold no NUL.
    bool checkText(uint64_t off, uint8_t marker, bool utf16, std::string& err) {
        uint64_t count = 0, pos = 0;
        if (!readCount(off, marker, count, pos, err)) return false;
        uint64_t unit = utf16 ? 2 : 1;
        if (count > (tableOffset_ - pos) / unit) { err = "truncated string"; return false; }
        const char* text = b_.data() + pos;
        bool nul = false;
        if (!utf16) nul = std::memchr(text, 0, count) != nullptr;
        for (uint64_t i = 0; utf16 && !nul && i < count; ++i) nul = text[2 * i] == 0 && text[2 * i + 1] == 0;
        if (nul) { err = "string holds a NUL character"; return false; }
        return true;
    }

    std::string_view b_;
    int offsetSize_ = 0, refSize_ = 0;
    uint64_t numObjects_ = 0, tableOffset_ = 0;
    // What the walk knows of each object, in one block (one allocation).
    struct Seen {
        uint64_t size = 0;   // nodes it expands to, once visited
        uint64_t bytes = 0;  // bytes of texts and data it expands to, once visited
        uint8_t state = 0;   // 0 not visited, 1 being visited (a cycle if met again), 2 done
    };
    // Kept by the thread from one list to the next, as the bytes are: a
    // block the size of the object table for every list read made the
    // allocator sort every small block freed since.
    static constexpr size_t kMaxKeptBytes = 1024 * 1024;
    static std::vector<Seen>& keptSeen() {
        thread_local std::vector<Seen> kept;
        return kept;
    }
    std::vector<Seen>& seen_;

    static std::string expandedTooLarge() {
        return "texts and data larger than " + std::to_string(PropertyList::kMaxExpandedBytes) + " bytes once expanded";
    }
};

// ---- libplist tree <-> Value -------------------------------------------------

Value fromPlist(plist_t node);

// Arrays and dictionaries are sized before they are filled, so none grows
// (and rehashes) on the way; keys and texts are moved into place, not copied.
Value arrayFromPlist(plist_t node) {
    // Walked with an iterator: libplist's arrays read from binary have no
    // index, so plist_array_get_item counts from the start on every call.
    Array a;
    a.reserve(plist_array_get_size(node));
    plist_array_iter it = nullptr;
    plist_array_new_iter(node, &it);
    for (;;) {
        plist_t item = nullptr;
        plist_array_next_item(node, it, &item);
        if (!item) break;
        a.push_back(fromPlist(item));
    }
    free(it);
    return Value(std::move(a));
}

Value dictionaryFromPlist(plist_t node) {
    Dictionary d;
    d.reserve(plist_dict_get_size(node));
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(node, &it);
    for (;;) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, it, &key, &item);
        if (!item) {
            free(key);
            break;
        }
        d.set(key ? std::string(key) : std::string(), fromPlist(item));
        free(key);
    }
    free(it);
    return Value(std::move(d));
}

Value fromPlist(plist_t node) {
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return Value(b != 0);
    }
    case PLIST_UINT: {
        uint64_t u = 0;
        plist_get_uint_val(node, &u);
        return Value(static_cast<long long>(u));  // two's complement gives negatives back
    }
    case PLIST_UID: {
        uint64_t u = 0;
        plist_get_uid_val(node, &u);
        return Value(static_cast<long long>(u));
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        return Value(d);
    }
    case PLIST_STRING: {
        uint64_t len = 0;
        const char* s = plist_get_string_ptr(node, &len);
        return Value(std::string(s ? s : "", s ? len : 0));
    }
    case PLIST_KEY: {
        char* s = nullptr;
        plist_get_key_val(node, &s);
        std::string out = s ? s : "";
        free(s);
        return Value(std::move(out));
    }
    case PLIST_DATA: {
        uint64_t len = 0;
        const auto* d = reinterpret_cast<const uint8_t*>(plist_get_data_ptr(node, &len));
        Data data;
        if (d) data.bytes.assign(d, d + len);
        return Value(std::move(data));
    }
    case PLIST_DATE: {
        int32_t sec = 0, usec = 0;
        plist_get_date_val(node, &sec, &usec);
        return Value(Date{double(sec) + double(usec) / 1e6 + kSeconds1970To2001});
    }
    case PLIST_ARRAY: return arrayFromPlist(node);
    case PLIST_DICT: return dictionaryFromPlist(node);
    default: return Value();
    }
}

// Null has no property-list form: it is left out of arrays and dictionaries.
plist_t toPlist(const Value& v) {
    switch (v.type()) {
    case Value::Type::Bool: return plist_new_bool(v.boolRaw());
    case Value::Type::Integer: return plist_new_uint(static_cast<uint64_t>(v.integerRaw()));
    case Value::Type::Real: return plist_new_real(v.realRaw());
    case Value::Type::String: return plist_new_string(v.string()->c_str());
    case Value::Type::Data: {
        const auto& b = v.data()->bytes;
        return plist_new_data(reinterpret_cast<const char*>(b.data()), b.size());
    }
    case Value::Type::Date: {
        // The format keeps whole seconds since 2001 in 32 bits (1932 to 2069):
        // a date outside is written as the nearest one it holds, not as
        // whatever an overflowing conversion would give.
        double s = v.date()->secondsSince1970 - kSeconds1970To2001;
        s = std::isnan(s) ? 0 : std::clamp(s, double(INT32_MIN), double(INT32_MAX));
        double whole = std::floor(s);
        return plist_new_date(int32_t(whole), int32_t(std::lround((s - whole) * 1e6)));
    }
    case Value::Type::Array: {
        plist_t a = plist_new_array();
        for (const auto& item : *v.array())
            if (!item.isNull()) plist_array_append_item(a, toPlist(item));
        return a;
    }
    case Value::Type::Dictionary: {
        plist_t d = plist_new_dict();
        for (const auto& [k, item] : *v.dictionary())
            if (!item.isNull()) plist_dict_set_item(d, k.c_str(), toPlist(item));
        return d;
    }
    case Value::Type::Null: break;
    }
    return plist_new_dict();
}

}  // namespace

bool PropertyList::looksBinary(std::string_view bytes) { return bytes.substr(0, 8) == "bplist00"; }

Result<Value> PropertyList::read(std::string_view bytes, const std::string& source) {
    auto fail = [&](const std::string& why) { return Error{source + ": " + why}; };
    if (bytes.empty()) return fail("empty file");
    if (bytes.size() > 0xFFFFFFFFull) return fail("file too large");
    if (looksBinary(bytes)) {
        std::string why = BinaryCheck(bytes).run();
        if (!why.empty()) return fail("malformed binary property list (" + why + ")");
    } else {
        if (bytes.find("<plist") == std::string_view::npos) return fail("not a property list");
        XmlShape shape = xmlShape(bytes);
        if (shape.deepest > kMaxNesting)
            return fail("nesting deeper than " + std::to_string(kMaxNesting) + " levels");
        if (shape.elements > kMaxNodes)
            return fail("more than " + std::to_string(kMaxNodes) + " elements");
        if (shape.widestDictionary > kMaxDictionaryKeys)
            return fail("a dictionary with more than " + std::to_string(kMaxDictionaryKeys) + " keys");
        if (xmlHoldsNul(bytes)) return fail("text holds a NUL character");
    }
    plist_t root = nullptr;
    {
        CNumericLocale c;
        if (looksBinary(bytes))
            plist_from_bin(bytes.data(), uint32_t(bytes.size()), &root);
        else
            plist_from_xml(bytes.data(), uint32_t(bytes.size()), &root);
    }
    if (!root) return fail(looksBinary(bytes) ? "malformed binary property list" : "malformed XML property list");
    PlistPtr owner(root);
    return fromPlist(root);
}

Result<Value> PropertyList::readFile(const std::string& path) {
    ReadBuffer buffer;
    if (auto got = readFileBytesInto(path, buffer.bytes()); !got) return Error{got.error()};
    return read(buffer.bytes(), path);
}

std::string PropertyList::writeXml(const Value& root) {
    PlistPtr p(toPlist(root));
    char* out = nullptr;
    uint32_t len = 0;
    {
        CNumericLocale c;
        plist_to_xml(p.get(), &out, &len);
    }
    std::string s(out ? out : "", out ? len : 0);
    plist_to_xml_free(out);
    return s;
}

std::vector<uint8_t> PropertyList::writeBinary(const Value& root) {
    PlistPtr p(toPlist(root));
    char* out = nullptr;
    uint32_t len = 0;
    plist_to_bin(p.get(), &out, &len);
    std::vector<uint8_t> v(reinterpret_cast<uint8_t*>(out), reinterpret_cast<uint8_t*>(out) + (out ? len : 0));
    plist_to_bin_free(out);
    return v;
}

Result<bool> PropertyList::writeXmlFile(const Value& root, const std::string& path) {
    return safeWrite(path, writeXml(root));
}

Result<std::string> readFileBytes(const std::string& path, uint64_t maxBytes) {
    std::string bytes;
    if (auto got = readFileBytesInto(path, bytes, maxBytes); !got) return Error{got.error()};
    return bytes;
}

// Plain system calls rather than a stream: a stream allocates and fills a
// buffer of its own for every file, and the panel reads dozens of them.
Result<bool> readFileBytesInto(const std::string& path, std::string& bytes, uint64_t maxBytes) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int openError = errno;
        // A directory is named as such even where it cannot be opened.
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return Error{path + ": " + fileErrorReason(EISDIR)};
        return Error{path + ": " + fileErrorReason(openError)};
    }
    ScopeGuard closeFile([fd] { ::close(fd); });
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) return Error{path + ": " + fileErrorReason(EISDIR)};
    const off_t size = ::lseek(fd, 0, SEEK_END);
    if (size < 0) return Error{path + ": cannot read"};
    if (uint64_t(size) > maxBytes) return Error{path + ": file too large"};
    if (::lseek(fd, 0, SEEK_SET) != 0) return Error{path + ": read failed"};
    bytes.resize(size_t(size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            bytes.clear();
            return Error{path + ": read failed"};
        }
        done += size_t(got);
    }
    return true;
}

namespace {
// Whether this thread's kept buffer is in use: a read within a read gets a buffer of its own.
bool& keptBufferHeld() {
    thread_local bool held = false;
    return held;
}
std::string& keptBuffer() {
    thread_local std::string buffer;
    return buffer;
}
}  // namespace

ReadBuffer::ReadBuffer() : kept_(!keptBufferHeld()), bytes_(kept_ ? &keptBuffer() : &own_) {
    if (kept_) keptBufferHeld() = true;
}

ReadBuffer::~ReadBuffer() {
    if (!kept_) return;
    bytes_->clear();
    if (bytes_->capacity() > kMaxKeptBytes) std::string().swap(*bytes_);
    keptBufferHeld() = false;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
