#include "favorites/FavoriteFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "favorites/AppPreference.h"
#include "foundation/Ascii.h"
#include "foundation/Log.h"
#include "foundation/PathComponent.h"
#include "foundation/PropertyList.h"
#include "foundation/SafeWrite.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::TextEncoding;

namespace {

constexpr int32_t kVersionLimit = 2;

// One token of the file: the bytes up to a delimiter (consumed, not part of
// it) or up to limit + 1 bytes, decoded; none when empty or not decodable.
struct Token {
    std::optional<std::string> text;
    bool end = false;  // the file ended while reading it
};

Token readToken(std::streambuf& in, char delimiter, size_t limit, TextEncoding encoding) {
    std::string bytes;
    Token token;
    for (;;) {
        int c = in.sbumpc();
        if (c == std::char_traits<char>::eof()) {
            token.end = true;
            break;
        }
        if (char(c) == delimiter) break;
        bytes.push_back(char(c));
        if (bytes.size() == limit + 1) break;
    }
    if (!bytes.empty()) token.text = foundation::decodeText(bytes, encoding);
    return token;
}

bool isOneDigit(const std::optional<std::string>& text) {
    return text && text->size() == 1 && (*text)[0] >= '0' && (*text)[0] <= '9';
}

// The encoding and language code written for a script. Roman systems write
// code page 1252 under its own code 3: code page 850 under code 0 would be
// read back as Shift-JIS by every reader and lose accented letters.
struct WrittenEncoding {
    std::optional<TextEncoding> encoding;
    int code;
};

WrittenEncoding writtenEncodingFor(foundation::Script script) {
    using foundation::Script;
    switch (script) {
        case Script::Roman: return {TextEncoding::WindowsLatin1, 3};
        case Script::Japanese: return {TextEncoding::DOSJapanese, 0};
        case Script::TraditionalChinese: return {TextEncoding::DOSChineseTrad, 0};
        case Script::Korean: return {TextEncoding::DOSKorean, 0};
        case Script::SimplifiedChinese: return {TextEncoding::DOSChineseSimplif, 4};
        case Script::Other: break;
    }
    return {std::nullopt, 0};
}

void logMissingEncoding() {
    TextEncoding system = foundation::Preferences::defaultCStringEncoding();
    char line[96];
    std::snprintf(line, sizeof line, "system encoding=0x%x, ns encoding=0x%x", unsigned(system), unsigned(system));
    foundation::log(line);
    foundation::log("IANA: \"" + std::string(foundation::icuConverterName(system)) + "\"");
    foundation::log("localizedName: \"" + foundation::encodingName(system) + "\"");
}

std::string optionText(const foundation::Value& value) {
    if (value.isInteger()) return std::to_string(value.integerRaw());
    return value.description();
}

}  // namespace

FavoriteFile::FavoriteFile(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return;  // "File not found"
    std::filebuf in;
    if (!in.open(path, std::ios::in | std::ios::binary)) return;
    read(in);
}

FavoriteFile FavoriteFile::favoriteFileWithBytes(std::string_view bytes) {
    FavoriteFile favorite;
    std::stringbuf in{std::string(bytes), std::ios::in};
    favorite.read(in);
    return favorite;
}

void FavoriteFile::setComment(std::optional<std::string> comment) {
    if (comment) comment_ = std::move(comment);
}

void FavoriteFile::setOptions(std::optional<foundation::Dictionary> options) {
    if (options) options_ = std::move(options);
}

TextEncoding FavoriteFile::encodingOfLanguageCode(int32_t code) {
    switch (code) {
        case 2: return TextEncoding::EUCJP;
        case 3: return TextEncoding::WindowsLatin1;
        case 4: return TextEncoding::DOSChineseSimplif;
        default: return TextEncoding::ShiftJIS;
    }
}

void FavoriteFile::reset() {
    version_ = -1;
    iotType_ = 0;
    encoding_ = -1;
    comment_.reset();
    options_.reset();
}

// Version, device type and (from version 2) language lines; false on any failed check.
bool FavoriteFile::readHeader(std::streambuf& in, TextEncoding& fileEncoding) {
    Token version = readToken(in, '\n', 32, TextEncoding::ASCII);
    if (version.end || !isOneDigit(version.text) || (*version.text)[0] - '0' > kVersionLimit) return false;
    version_ = (*version.text)[0] - '0';

    Token type = readToken(in, '\n', 32, TextEncoding::ASCII);
    if (!type.text || type.end) return false;
    if (type.text->size() < 3 && foundation::ascii::isDigit((*type.text)[0]))
        iotType_ = int32_t(foundation::textIntValue(*type.text));
    if (iotType_ != AppPreference::destinationIotType()) return false;

    if (version_ > 1) {
        Token language = readToken(in, '\n', 32, TextEncoding::ASCII);
        if (language.end || !isOneDigit(language.text)) return false;
        encoding_ = (*language.text)[0] - '0';
    }
    fileEncoding = encodingOfLanguageCode(encoding_);
    return true;
}

void FavoriteFile::read(std::streambuf& in) {
    TextEncoding fileEncoding = TextEncoding::ShiftJIS;
    if (!readHeader(in, fileEncoding)) return reset();

    // An optional comment line; without one, the first option starts here.
    auto mark = in.pubseekoff(0, std::ios::cur, std::ios::in);
    Token first = readToken(in, '=', 32, TextEncoding::ASCII);
    if (!first.text || first.end) return reset();
    if (*first.text == "Comment") {
        Token comment = readToken(in, '\n', 255, fileEncoding);
        comment_ = comment.text && !comment.end ? *comment.text : std::string();
    } else {
        in.pubseekpos(mark, std::ios::in);
    }

    foundation::Dictionary options;
    for (;;) {
        Token key = readToken(in, '=', 128, fileEncoding);
        if (!key.text || key.end) break;
        Token value = readToken(in, '\t', 512, fileEncoding);
        options.set(*key.text, value.text && !value.end ? *value.text : std::string());
        if (value.end) break;
        if (readToken(in, '\t', 1, fileEncoding).end) break;  // the second TAB
    }
    if (options.empty()) return reset();
    options_ = std::move(options);
}

std::string FavoriteFile::fileBytes(foundation::Script script) const {
    std::string bytes = std::to_string(kWrittenVersion) + "\n" + std::to_string(AppPreference::destinationIotType()) + "\n";
    WrittenEncoding written = writtenEncodingFor(script);
    if (!written.encoding) {
        logMissingEncoding();
        return bytes;
    }
    // An element that the encoding cannot hold is left out alone; the rest is written.
    auto append = [&](const std::string& text) {
        if (auto encoded = foundation::encodeText(text, *written.encoding)) bytes += *encoded;
    };
    append(std::to_string(written.code) + "\n");
    append("Comment=" + comment_.value_or("") + "\n");
    if (options_)
        for (const auto& [key, value] : *options_) append(key + "=" + optionText(value) + "\t\t");
    return bytes;
}

foundation::Result<bool> FavoriteFile::writeToFile(const std::string& path) const {
    return writeToFile(path, foundation::Preferences::applicationScript());
}

std::optional<FavoriteFile::WriteProblem> FavoriteFile::writeProblem(foundation::Script script) const {
    if (!options_) return std::nullopt;
    const std::optional<TextEncoding> encoding = writtenEncodingFor(script).encoding;
    for (const auto& [key, value] : *options_) {
        const std::string text = optionText(value);
        if (key.find_first_of("=\t\r\n") != std::string::npos || text.find_first_of("\t\r\n") != std::string::npos)
            return WriteProblem{key, WriteProblem::Kind::Separator};
        const size_t bytes = encoding ? foundation::lossyByteLength(text, *encoding) : text.size();
        if (bytes > kMaxValueBytes) return WriteProblem{key, WriteProblem::Kind::TooLong};
    }
    return std::nullopt;
}

foundation::Result<bool> FavoriteFile::writeToFile(const std::string& path, foundation::Script script) const {
    if (path.empty()) return foundation::Error{"no path to write the favorite to"};
    // A value the format cannot separate would corrupt every option after it,
    // so such a favorite is refused whole instead of being written.
    if (auto problem = writeProblem(script)) {
        const char* why = problem->kind == WriteProblem::Kind::Separator
                              ? "holds a tab, a line break or an equals sign"
                              : "is longer than 512 bytes";
        return foundation::Error{path + ": the option \"" + problem->key + "\" " + why};
    }
    return foundation::safeWrite(path, fileBytes(script));
}

std::optional<std::string> FavoriteFile::nameWithPath(const std::string& path) {
    if (path.empty()) return std::nullopt;
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    std::filesystem::path p(trimmed);
    return p.stem().string();
}

std::optional<std::string> FavoriteFile::pathWithName(const std::string& name, const std::string& folder) {
    if (folder.empty() || !foundation::isPathComponent(name)) return std::nullopt;
    std::string fileName = stringByAppendingExtension(name);
    if (!foundation::fitsFileNameLimit(folder, fileName)) return std::nullopt;
    std::string path = folder;
    if (path.back() != '/') path += '/';
    return path + fileName;
}

std::string FavoriteFile::stringByAppendingExtension(const std::string& pathOrName) {
    return pathOrName + "." + kExtension;
}

bool FavoriteFile::hasExtension(std::string_view pathOrName) {
    constexpr std::string_view suffix = ".pfj";
    return pathOrName.size() >= suffix.size() && pathOrName.substr(pathOrName.size() - suffix.size()) == suffix;
}

std::string FavoriteFile::nameAppendingClassic(const std::string& name) { return name + " (Classic)"; }

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
