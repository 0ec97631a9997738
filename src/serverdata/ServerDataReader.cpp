// libcups marks its PPD API deprecated; it is still the PPD reader of the
// printing system, so the warnings are silenced for this file only.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include "serverdata/ServerDataReader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <new>

#include <cups/array.h>
#include <cups/ppd.h>
#include <zlib.h>

#include "foundation/Log.h"
#include "foundation/PropertyList.h"
#include "serverdata/PpdBase64.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

enum class Step { Continue, Stop, OutOfMemory };

// The inflated output: grows geometrically (linear total cost; realloc can
// move large blocks without copying) but never past the size at which the
// reading has always stopped. One byte more is kept for the closing NUL.
class OutputBuffer {
public:
    ~OutputBuffer() { std::free(bytes_); }
    bool init() { return resize(ServerDataReader::kInitialBufferSize); }
    bool full() const { return produced == capacity_; }
    bool atCap() const { return capacity_ >= ServerDataReader::largestBufferSize(); }
    bool grow() { return resize(std::min(capacity_ * 2, ServerDataReader::largestBufferSize())); }
    unsigned char* freeSpace() { return reinterpret_cast<unsigned char*>(bytes_) + produced; }
    size_t room() const { return capacity_ - produced; }
    size_t capacity() const { return capacity_; }
    // Hands the bytes over, NUL-terminated.
    ServerDataReader::DataBuffer release() {
        bytes_[produced] = '\0';
        char* out = bytes_;
        bytes_ = nullptr;
        return ServerDataReader::DataBuffer(out);
    }

    size_t produced = 0;

private:
    bool resize(size_t n) {
        char* grown = static_cast<char*>(std::realloc(bytes_, n + 1));
        if (!grown) return false;
        bytes_ = grown;
        capacity_ = n;
        return true;
    }

    char* bytes_ = nullptr;
    size_t capacity_ = 0;
};

// A set that does not inflate is the server's fault, not the user's: the
// line is for the product's developer.
void reportInflateError(int code, const z_stream& stream) {
    foundation::debugLog("ERROR: inflate returned " + std::to_string(code) + " (" +
                         (stream.msg ? stream.msg : zError(code)) + ")");
}

// Inflates one attribute's bytes into the output. Stop when the output is at
// its cap and more would come.
Step inflateAttribute(z_stream& stream, char* input, size_t size, OutputBuffer& out) {
    stream.next_in = reinterpret_cast<Bytef*>(input);
    stream.avail_in = uInt(size);
    for (;;) {
        if (out.full()) {
            if (out.atCap()) return Step::Stop;
            if (!out.grow()) return Step::OutOfMemory;
        }
        stream.next_out = out.freeSpace();
        stream.avail_out = uInt(out.room());
        int code = inflate(&stream, Z_NO_FLUSH);
        out.produced = out.capacity() - stream.avail_out;
        if (code == Z_STREAM_END) return Step::Continue;
        if (code == Z_BUF_ERROR && stream.avail_out != 0) return Step::Continue;  // input used up
        if (code != Z_OK && code != Z_BUF_ERROR) {
            reportInflateError(code, stream);
            return Step::Continue;
        }
        if (stream.avail_in == 0 && stream.avail_out != 0) return Step::Continue;
    }
}

// After a stop at the cap: true when the stream still holds bytes, in this
// attribute's input or in the next attribute's. A set that ends exactly at
// the cap was read whole.
bool moreWouldCome(z_stream& stream, bool nextAttributeExists) {
    unsigned char scratch = 0;
    stream.next_out = &scratch;
    stream.avail_out = 1;
    int code = inflate(&stream, Z_NO_FLUSH);
    if (stream.avail_out == 0) return true;
    if (code == Z_STREAM_END) return false;
    return nextAttributeExists;
}

}  // namespace

namespace {

// Writes "N" and the index's digits ("%04X") into `out`, keeping its storage.
void nameInto(std::string& out, std::string_view name, unsigned index) {
    char digits[16];
    int length = std::snprintf(digits, sizeof digits, "%04X", index);
    out.assign(name);
    out.append(digits, size_t(length));
}

}  // namespace

std::string ServerDataReader::attributeName(std::string_view name, unsigned index) {
    std::string out;
    nameInto(out, name, index);
    return out;
}

namespace {

// The attribute `name` as ppdFindAttr finds it (the first of that name in the
// PPD's sorted list). The attributes of a set follow one another in that
// list, so the one after `previous` is tried first and the search is only
// run when it is not the one wanted.
ppd_attr_t* findAttribute(ppd_file_t* ppd, const std::string& name, ppd_attr_t* previous) {
    if (previous && cupsArrayCurrent(ppd->sorted_attrs) == previous) {
        auto* next = static_cast<ppd_attr_t*>(cupsArrayNext(ppd->sorted_attrs));
        if (next && strcasecmp(next->name, name.c_str()) == 0) return next;
    }
    return ppdFindAttr(ppd, name.c_str(), nullptr);
}

}  // namespace

ServerDataReader::DataBuffer ServerDataReader::ppdxReadData(ppd_file_t* ppd, std::string_view name, size_t& size) {
    bool cut = false;
    return ppdxReadData(ppd, name, size, cut);
}

ServerDataReader::DataBuffer ServerDataReader::ppdxReadData(ppd_file_t* ppd, std::string_view name, size_t& size,
                                                            bool& cut) {
    size = 0;
    cut = false;
    if (!ppd || name.empty()) return nullptr;
    ppd_attr_t* attr = findAttribute(ppd, attributeName(name, 0), nullptr);
    if (!attr) return nullptr;

    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return nullptr;
    OutputBuffer out;
    Step step = out.init() ? Step::Continue : Step::OutOfMemory;
    // One buffer for the decoded bytes of every attribute and one for the
    // names: a large set has a hundred thousand attributes.
    char input[kBytesPerAttribute];
    std::string attrName;
    for (unsigned index = 1; attr && step == Step::Continue; ++index) {
        size_t decoded = PpdBase64::decodeInto(attr->value, input, sizeof input);
        if (decoded == 0) break;
        step = inflateAttribute(stream, input, decoded, out);
        nameInto(attrName, name, index);
        attr = findAttribute(ppd, attrName, attr);
        if (step == Step::Stop) cut = moreWouldCome(stream, attr != nullptr);
    }
    inflateEnd(&stream);
    if (step == Step::OutOfMemory) return nullptr;
    size = out.produced;
    return out.release();
}

std::optional<foundation::Value> ServerDataReader::sendCommand(ppd_file_t* ppd, std::string_view name) {
    // The platform once asked the printing system to refresh the set first
    // ("ReportLevels"); on the systems supported here the PPD is read as it is.
    size_t size = 0;
    bool cut = false;
    auto bytes = ppdxReadData(ppd, name, size, cut);
    if (!bytes) return std::nullopt;
    if (cut) {
        foundation::log("### " + std::string(name) + ": " + cutReason());
        return std::nullopt;
    }
    auto value = foundation::PropertyList::read(std::string_view(bytes.get(), size), std::string(name));
    if (!value) return std::nullopt;
    return std::move(value).value();
}

std::string ServerDataReader::cutReason() {
    return "the data set holds more than " + std::to_string(largestBufferSize()) +
           " bytes and was cut there, so it cannot be read";
}

std::vector<std::string> ServerDataReader::dataSetNames(ppd_file_t* ppd) {
    std::vector<std::string> names;
    if (!ppd) return names;
    for (int i = 0; i < ppd->num_attrs; ++i) {
        std::string_view attr = ppd->attrs[i]->name;
        if (attr.size() <= 4 || attr.substr(attr.size() - 4) != "0000") continue;
        std::string name(attr.substr(0, attr.size() - 4));
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
    return names;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
