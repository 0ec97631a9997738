// libcups marks its PPD API deprecated; it is still the PPD reader of the
// printing system, so the warnings are silenced for this file only.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include "serverdata/ServerDataReader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include <zlib.h>

#include "foundation/PropertyList.h"
#include "serverdata/PpdBase64.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

enum class Step { Continue, Stop, OutOfMemory };

// The inflated output: grows geometrically (linear total cost) but never past
// the size at which the reading has always stopped.
class OutputBuffer {
public:
    bool init() { return resize(ServerDataReader::kInitialBufferSize); }
    bool full() const { return produced == bytes.size(); }
    bool atCap() const { return bytes.size() >= ServerDataReader::largestBufferSize(); }
    bool grow() { return resize(std::min(bytes.size() * 2, ServerDataReader::largestBufferSize())); }
    unsigned char* free() { return reinterpret_cast<unsigned char*>(bytes.data()) + produced; }
    size_t room() const { return bytes.size() - produced; }

    std::string bytes;
    size_t produced = 0;

private:
    bool resize(size_t n) {
        try {
            bytes.resize(n);
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
};

void reportInflateError(int code, const z_stream& stream) {
    std::fprintf(stderr, "ERROR: inflate returned %d (%s)\n", code, stream.msg ? stream.msg : zError(code));
}

// Inflates one attribute's bytes into the output. Stop when the output is at
// its cap and more would come.
Step inflateAttribute(z_stream& stream, const std::string& input, OutputBuffer& out) {
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = uInt(input.size());
    for (;;) {
        if (out.full()) {
            if (out.atCap()) return Step::Stop;
            if (!out.grow()) return Step::OutOfMemory;
        }
        stream.next_out = out.free();
        stream.avail_out = uInt(out.room());
        int code = inflate(&stream, Z_NO_FLUSH);
        out.produced = out.bytes.size() - stream.avail_out;
        if (code == Z_STREAM_END) return Step::Continue;
        if (code == Z_BUF_ERROR && stream.avail_out != 0) return Step::Continue;  // input used up
        if (code != Z_OK && code != Z_BUF_ERROR) {
            reportInflateError(code, stream);
            return Step::Continue;
        }
        if (stream.avail_in == 0 && stream.avail_out != 0) return Step::Continue;
    }
}

}  // namespace

std::string ServerDataReader::attributeName(std::string_view name, unsigned index) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04X", index);
    return std::string(name) + digits;
}

std::optional<std::string> ServerDataReader::ppdxReadData(ppd_file_t* ppd, std::string_view name, size_t& size) {
    size = 0;
    if (!ppd || name.empty()) return std::nullopt;
    ppd_attr_t* attr = ppdFindAttr(ppd, attributeName(name, 0).c_str(), nullptr);
    if (!attr) return std::nullopt;

    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    OutputBuffer out;
    Step step = out.init() ? Step::Continue : Step::OutOfMemory;
    for (unsigned index = 1; attr && step == Step::Continue; ++index) {
        std::string input = PpdBase64::decode(attr->value, kBytesPerAttribute);
        if (input.empty()) break;
        step = inflateAttribute(stream, input, out);
        attr = ppdFindAttr(ppd, attributeName(name, index).c_str(), nullptr);
    }
    inflateEnd(&stream);
    if (step == Step::OutOfMemory) return std::nullopt;
    out.bytes.resize(out.produced);
    size = out.produced;
    return std::move(out.bytes);
}

std::optional<foundation::Value> ServerDataReader::sendCommand(ppd_file_t* ppd, std::string_view name) {
    // The platform once asked the printing system to refresh the set first
    // ("ReportLevels"); on the systems supported here the PPD is read as it is.
    size_t size = 0;
    auto bytes = ppdxReadData(ppd, name, size);
    if (!bytes) return std::nullopt;
    auto value = foundation::PropertyList::read(*bytes, std::string(name));
    if (!value) return std::nullopt;
    return std::move(value).value();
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
