/*
 * Stores a data set inside PPD text and takes one out again, working on strings in memory. embed
 * runs the full path: it checks the name and the array root, writes the set as XML, refuses it
 * above the reader's cap, removes an older set of that name, then compresses the XML and appends
 * it as numbered Base64 attribute lines. Piece size, attribute names and cap come from
 * ServerDataReader, so a change there changes what is written here.
 */
#include "serverdata/ServerDataWriter.h"

#include <algorithm>

#include <zlib.h>

#include "foundation/Ascii.h"
#include "foundation/PropertyList.h"
#include "serverdata/PpdBase64.h"
#include "serverdata/ServerDataReader.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

// True when `line` starts the attribute "*<name><hex digits>:" of the set.
bool isDataSetLine(std::string_view line, std::string_view name) {
    // The shortest candidate holds "*", the name and one more character; this keeps line[0] and
    // the substr below in range.
    if (line.size() < name.size() + 2 || line[0] != '*') return false;
    if (!foundation::ascii::equalsIgnoringCase(line.substr(1, name.size()), name)) return false;
    size_t first = 1 + name.size();
    size_t i = first;
    while (i < line.size() && foundation::ascii::isHexDigit(line[i])) ++i;
    // "%04X": four digits, or more without a leading zero.
    size_t digits = i - first;
    // The leading-zero rule keeps sets apart whose names differ by trailing digits: for the set
    // "A", "*A00000:" has five digits starting with 0, so it belongs to the set "A0" and stays.
    bool numbered = digits == 4 || (digits > 4 && line[first] != '0');
    return numbered && i < line.size() && line[i] == ':';
}

// True when the value that begins on this line opens a quote it does not close.
bool opensQuotedValue(std::string_view line) {
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    // An odd number of quotes after the colon means the value goes on: ": \"AB" has one, ":
    // \"AB\"" has two.
    return std::count(line.begin() + long(colon), line.end(), '"') % 2 == 1;
}

std::string_view lineEndOf(std::string_view text) {
    return text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
}

}  // namespace

bool ServerDataWriter::isValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return foundation::ascii::isAlnum(c) || c == '-' || c == '_' || c == '.';
    });
}

std::string ServerDataWriter::deflateBytes(std::string_view bytes) {
    // compressBound gives the largest size the stream can need, so the buffer is big enough
    // beforehand; compress2 then sets length to the real size and the resize drops the rest.
    uLongf length = compressBound(uLong(bytes.size()));
    std::string out(length, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(bytes.data()),
              uLong(bytes.size()), Z_BEST_COMPRESSION);
    out.resize(length);
    return out;
}

std::string ServerDataWriter::attributeLines(std::string_view name, std::string_view stream, std::string_view lineEnd) {
    std::string lines;
    const size_t piece = ServerDataReader::kBytesPerAttribute;
    unsigned index = 0;
    // A stream of 400 bytes gives pieces of 159, 159 and 82 bytes in N0000 to N0002. As 159 is a
    // multiple of 3, full pieces encode to 212 characters without padding. An empty stream gives
    // no lines.
    for (size_t at = 0; at < stream.size(); at += piece, ++index) {
        lines += '*';
        lines += ServerDataReader::attributeName(name, index);
        lines += ": \"";
        lines += PpdBase64::encode(stream.substr(at, piece));
        lines += '"';
        lines += lineEnd;
    }
    return lines;
}

std::string ServerDataWriter::removeDataSet(std::string_view ppdText, std::string_view name) {
    std::string out;
    out.reserve(ppdText.size());
    bool insideRemovedValue = false;
    size_t at = 0;
    while (at < ppdText.size()) {
        size_t end = ppdText.find('\n', at);
        // The line keeps its newline, so text that is not removed is copied byte for byte,
        // including a last line without one.
        end = end == std::string_view::npos ? ppdText.size() : end + 1;
        std::string_view line = ppdText.substr(at, end - at);
        at = end;
        if (insideRemovedValue) {
            // A quoted value may run over several lines; drop them up to its closing quote.
            if (std::count(line.begin(), line.end(), '"') % 2 == 1) insideRemovedValue = false;
            continue;
        }
        if (isDataSetLine(line, name)) {
            insideRemovedValue = opensQuotedValue(line);
            continue;
        }
        out += line;
    }
    return out;
}

foundation::Result<std::string> ServerDataWriter::embed(std::string_view ppdText, std::string_view name,
                                                        const foundation::Value& dataSet) {
    if (!isValidName(name))
        return foundation::Error{"invalid data set name \"" + std::string(name) +
                                 "\" (letters, digits, -, _ and . only, at most " + std::to_string(kMaxNameLength) +
                                 ")"};
    if (!dataSet.isArray()) return foundation::Error{"a data set must be an array of entries"};
    // The reader stops at its cap: a larger set would be stored only to be
    // read cut, so it is refused before anything is compressed or written.
    const std::string xml = foundation::PropertyList::writeXml(dataSet);
    if (xml.size() > ServerDataReader::largestBufferSize())
        return foundation::Error{"the data set is " + std::to_string(xml.size()) +
                                 " bytes as a property list; a PPD holds sets of at most " +
                                 std::to_string(ServerDataReader::largestBufferSize()) + " bytes"};
    std::string_view lineEnd = lineEndOf(ppdText);
    // The old set must go before the new one is added: if it had five attributes and the new one
    // has three, the reader would go on from N0002 into the old N0003.
    std::string text = removeDataSet(ppdText, name);
    // Without a final newline the first new attribute would be joined to the PPD's last line.
    if (!text.empty() && text.back() != '\n') text += lineEnd;
    text += attributeLines(name, deflateBytes(xml), lineEnd);
    return text;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
