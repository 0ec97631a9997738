// Puts arbitrary attribute values into a PPD and reads them as a server data
// set. The first byte picks the form: even, the rest is a zlib stream stored
// as the producer stores it (arbitrary inflation, bombs, truncation); odd,
// every line of the rest is one attribute's Base64 text (garbage, padding in
// the middle), a line starting with "-" leaving a gap in the numbering.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzSupport.h"

#include "serverdata/ServerDataReader.h"
#include "serverdata/ServerDataWriter.h"

using namespace ppde;

namespace {

const char kHeader[] =
    "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
    "*LanguageEncoding: ISOLatin1\n*PCFileName: \"FUZZ.PPD\"\n*Manufacturer: \"Test\"\n*Product: \"(Fuzz)\"\n"
    "*ModelName: \"Fuzz\"\n*ShortNickName: \"Fuzz\"\n*NickName: \"Fuzz\"\n";

// Attribute lines from raw text lines; quotes would end the value, so they go.
std::string rawLines(std::string_view text) {
    std::string out;
    unsigned index = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string value(text.substr(at, end - at));
        at = end + 1;
        if (!value.empty() && value[0] == '-') {
            ++index;
            continue;
        }
        std::erase(value, '"');
        out += "*" + ServerDataReader::attributeName("F", index++) + ": \"" + value + "\"\n";
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string ppdText = kHeader + (data[0] % 2 == 0 ? ServerDataWriter::attributeLines("F", rest) : rawLines(rest));

    // The header alone must open, or the target would test nothing at all.
    static const bool headerOpens = [] {
        ppd_file_t* bare = fuzz::openPpd(kHeader);
        if (bare) ppdClose(bare);
        return bare != nullptr;
    }();
    if (!headerOpens) std::abort();
    ppd_file_t* ppd = fuzz::openPpd(ppdText);
    if (!ppd) return 0;
    size_t bytes = 0;
    auto buffer = ServerDataReader::ppdxReadData(ppd, "F", bytes);
    if (bytes > ServerDataReader::largestBufferSize()) std::abort();
    if (buffer && buffer.get()[bytes] != '\0') std::abort();
    (void)ServerDataReader::sendCommand(ppd, "F");
    ppdClose(ppd);
    return 0;
}
