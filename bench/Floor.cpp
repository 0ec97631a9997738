// libcups marks its PPD API deprecated; the floors open PPDs as the panel does.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include "Floor.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include <cups/ppd.h>
#include <plist/plist.h>
#include <zlib.h>

namespace bench {

namespace {

// Both marks lie just above the 6-bit values 0 to 63, so one lookup tells a digit from a character
// to skip or to stop at.
constexpr unsigned char kSkip = 64, kEnd = 65;

constexpr std::array<unsigned char, 256> decodeTable() {
    std::array<unsigned char, 256> t{};
    for (auto& v : t) v = kSkip;
    for (int i = 0; i < 26; ++i) {
        t['A' + i] = (unsigned char)i;
        t['a' + i] = (unsigned char)(26 + i);
    }
    for (int i = 0; i < 10; ++i) t['0' + i] = (unsigned char)(52 + i);
    t['+'] = 62;
    t['/'] = 63;
    t['='] = kEnd;
    // The terminating NUL stops the decoder like '=' does; its loop has no other check for the end
    // of the text.
    t[0] = kEnd;
    return t;
}
constexpr auto kTable = decodeTable();

}  // namespace

// Collects 6 bits per character and writes a byte whenever 8 are there. For "TWFu", T (19) and W
// (22) give 19 * 64 + 22 = 1238 with 12 bits held; 1238 >> 4 = 77 is 'M', and 4 bits stay for the
// next byte.
size_t tableDecode64(const char* text, unsigned char* out, size_t max) {
    size_t n = 0;
    unsigned bits = 0, count = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); n < max; ++p) {
        unsigned char v = kTable[*p];
        if (v == kEnd) break;
        if (v == kSkip) continue;
        bits = (bits << 6) | v;
        count += 6;
        if (count >= 8) {
            count -= 8;
            // Bits already written are never cleared from `bits`; the cast drops them by keeping
            // the low 8.
            out[n++] = (unsigned char)(bits >> count);
        }
    }
    return n;
}

// Feeds the attributes name0000, name0001 and so on, numbered in hexadecimal, through one zlib
// stream until a number is absent or the stream stops.
size_t decodeAndInflateSet(ppd_file_t* ppd, const std::string& name, std::string& out) {
    z_stream stream{};
    inflateInit(&stream);
    // Uses all the capacity left by an earlier call. `out` therefore ends up longer than the data,
    // and only the returned number of bytes counts.
    out.resize(out.capacity() ? out.capacity() : 4096);
    size_t produced = 0;
    unsigned char bytes[160];
    char attrName[64];
    for (unsigned i = 0;; ++i) {
        std::snprintf(attrName, sizeof attrName, "%s%04X", name.c_str(), i);
        ppd_attr_t* attr = ppdFindAttr(ppd, attrName, nullptr);
        if (!attr) break;
        stream.next_in = bytes;
        stream.avail_in = uInt(tableDecode64(attr->value, bytes, 159));
        int code = Z_OK;
        while (stream.avail_in > 0 && code == Z_OK) {
            if (produced == out.size()) out.resize(out.size() * 2);
            // Set anew on each pass, because the resize above may have moved the buffer.
            stream.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
            stream.avail_out = uInt(out.size() - produced);
            code = inflate(&stream, Z_NO_FLUSH);
            produced = out.size() - stream.avail_out;
        }
        // Z_STREAM_END, the normal end of the data, leaves here as an error does.
        if (code != Z_OK) break;
    }
    inflateEnd(&stream);
    return produced;
}

int parseBundlePropertyLists(const std::string& bundleDir) {
    int parsed = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(bundleDir)) {
        const auto& path = entry.path();
        // String tables count only directly inside en.lproj, while a .plist counts at any depth.
        bool table = path.extension() == ".strings" && path.parent_path().filename() == "en.lproj";
        if (!table && path.extension() != ".plist") continue;
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        plist_t root = nullptr;
        plist_from_memory(bytes.data(), uint32_t(bytes.size()), &root);
        if (root) ++parsed;
        plist_free(root);
    }
    return parsed;
}

bool openFloor(const std::string& bundleDir, const std::string& ppdPath) {
    if (parseBundlePropertyLists(bundleDir) == 0) return false;
    ppd_file_t* ppd = ppdOpenFile(ppdPath.c_str());
    if (!ppd) return false;
    ppdMarkDefaults(ppd);
    std::string out;
    for (int i = 0; i < ppd->num_attrs; ++i) {
        std::string_view attr = ppd->attrs[i]->name;
        // A name ending in "0000" marks the first piece of a set, so each set is decoded once:
        // "Data0000" gives the set "Data".
        if (attr.size() > 4 && attr.substr(attr.size() - 4) == "0000")
            decodeAndInflateSet(ppd, std::string(attr.substr(0, attr.size() - 4)), out);
    }
    ppdClose(ppd);
    return true;
}

}  // namespace bench
