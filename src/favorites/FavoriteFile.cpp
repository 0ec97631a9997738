#include "favorites/FavoriteFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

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

// The encodings a script may write, in order of preference, each with the
// language code written for it. Only codes that other readers know are
// written, and a code names the encoding it is read back in: the script's own
// encoding comes first (for ASCII texts these are the bytes and code every
// reader expects), then code page 1252 under code 3 for Roman systems, then
// code page 932 under code 0 and EUC-JP under code 2. An encoding whose code
// reads back as another one (code page 850 under code 0 is read as
// Shift-JIS) only ever holds texts that come back unchanged, which is checked
// text by text when choosing.
std::vector<FavoriteFile::WrittenEncoding> candidateEncodings(foundation::Script script) {
    using foundation::Script;
    std::vector<FavoriteFile::WrittenEncoding> candidates;
    switch (script) {
        case Script::Roman:
            candidates = {{TextEncoding::DOSLatin1, 0}, {TextEncoding::WindowsLatin1, 3}};
            break;
        case Script::Japanese: candidates = {{TextEncoding::DOSJapanese, 0}}; break;
        case Script::TraditionalChinese: candidates = {{TextEncoding::DOSChineseTrad, 0}}; break;
        case Script::Korean: candidates = {{TextEncoding::DOSKorean, 0}}; break;
        case Script::SimplifiedChinese: candidates = {{TextEncoding::DOSChineseSimplif, 4}}; break;
        case Script::Other: break;
    }
    if (script != Script::Japanese) candidates.push_back({TextEncoding::DOSJapanese, 0});
    candidates.push_back({TextEncoding::EUCJP, 2});
    return candidates;
}

// True when the text, written in the encoding, reads back as itself under the code.
bool readsBack(const std::string& text, const FavoriteFile::WrittenEncoding& written) {
    auto bytes = foundation::encodeText(text, written.encoding);
    return bytes && foundation::decodeText(*bytes, FavoriteFile::encodingOfLanguageCode(written.code)) == text;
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
        Token comment = readToken(in, '\n', kMaxCommentBytes, fileEncoding);
        comment_ = comment.text && !comment.end ? *comment.text : std::string();
    } else {
        in.pubseekpos(mark, std::ios::in);
    }

    foundation::Dictionary options;
    for (;;) {
        Token key = readToken(in, '=', kMaxKeyBytes, fileEncoding);
        if (!key.text || key.end) break;
        Token value = readToken(in, '\t', kMaxValueBytes, fileEncoding);
        options.set(*key.text, value.text && !value.end ? *value.text : std::string());
        if (value.end) break;
        if (readToken(in, '\t', 1, fileEncoding).end) break;  // the second TAB
    }
    if (options.empty()) return reset();
    options_ = std::move(options);
}

namespace {

// The texts of the file in writing order, each with the option it belongs to
// (none for the comment).
struct FileText {
    const std::string* key;
    std::string text;
};

}  // namespace

std::string FavoriteFile::problemText(const WriteProblem& problem) {
    using Kind = WriteProblem::Kind;
    const std::string option = "the option \"" + problem.key + "\" ";
    switch (problem.kind) {
        case Kind::EmptyKey: return "an option has an empty name";
        case Kind::Separator: return option + "holds a tab, a line break or an equals sign";
        case Kind::KeyTooLong: return option + "has a name longer than " + std::to_string(kMaxKeyBytes) + " bytes";
        case Kind::TooLong: return option + "is longer than " + std::to_string(kMaxValueBytes) + " bytes";
        case Kind::Unencodable:
            return option + "holds characters that no favorite file encoding stores together with the rest of the favorite";
        case Kind::CommentSeparator: return "the comment holds a line break";
        case Kind::CommentTooLong:
            return "the comment is longer than " + std::to_string(kMaxCommentBytes) + " bytes in the favorite file";
        case Kind::CommentUnencodable: break;
    }
    return "the comment holds characters that no favorite file encoding stores together with the options";
}

std::optional<FavoriteFile::WrittenEncoding> FavoriteFile::chooseEncoding(foundation::Script script,
                                                                          std::optional<WriteProblem>& problem) const {
    if (script == foundation::Script::Other) logMissingEncoding();
    std::vector<FileText> texts{{nullptr, comment_.value_or("")}};
    if (options_)
        for (const auto& [key, value] : *options_) {
            texts.push_back({&key, key});
            texts.push_back({&key, optionText(value)});
        }
    // When no encoding holds everything, the one that gets furthest names the
    // text it stops at: that text cannot be stored alongside the ones before it.
    size_t furthest = 0;
    for (const WrittenEncoding& candidate : candidateEncodings(script)) {
        size_t held = 0;
        while (held < texts.size() && readsBack(texts[held].text, candidate)) ++held;
        if (held == texts.size()) return candidate;
        furthest = std::max(furthest, held);
    }
    const FileText& stop = texts[furthest];
    problem = stop.key ? WriteProblem{*stop.key, WriteProblem::Kind::Unencodable}
                       : WriteProblem{"", WriteProblem::Kind::CommentUnencodable};
    return std::nullopt;
}

std::optional<FavoriteFile::WrittenEncoding> FavoriteFile::usableEncoding(foundation::Script script,
                                                                          std::optional<WriteProblem>& problem) const {
    using Kind = WriteProblem::Kind;
    if (options_)
        for (const auto& [key, value] : *options_) {
            const std::string text = optionText(value);
            if (key.empty()) {
                problem = WriteProblem{key, Kind::EmptyKey};
                return std::nullopt;
            }
            if (key.find_first_of("=\t\r\n") != std::string::npos || text.find_first_of("\t\r\n") != std::string::npos) {
                problem = WriteProblem{key, Kind::Separator};
                return std::nullopt;
            }
        }
    if (comment_ && comment_->find_first_of("\r\n") != std::string::npos) {
        problem = WriteProblem{"", Kind::CommentSeparator};
        return std::nullopt;
    }
    const auto written = chooseEncoding(script, problem);
    if (!written) return written;
    auto bytes = [&](const std::string& text) { return foundation::encodeText(text, written->encoding)->size(); };
    if (options_)
        for (const auto& [key, value] : *options_) {
            if (bytes(key) > kMaxKeyBytes) problem = WriteProblem{key, Kind::KeyTooLong};
            else if (bytes(optionText(value)) > kMaxValueBytes) problem = WriteProblem{key, Kind::TooLong};
            if (problem) return std::nullopt;
        }
    if (bytes(comment_.value_or("")) > kMaxCommentBytes) {
        problem = WriteProblem{"", Kind::CommentTooLong};
        return std::nullopt;
    }
    return written;
}

std::optional<FavoriteFile::WriteProblem> FavoriteFile::writeProblem(foundation::Script script) const {
    std::optional<WriteProblem> problem;
    (void)usableEncoding(script, problem);
    return problem;
}

foundation::Result<std::string> FavoriteFile::fileBytes(foundation::Script script) const {
    // A favorite is written whole or not at all: a text left out would be lost
    // without a word, and a value the format cannot separate would corrupt
    // every option after it.
    std::optional<WriteProblem> problem;
    const auto written = usableEncoding(script, problem);
    if (!written) return foundation::Error{problemText(*problem)};
    std::string text = std::to_string(kWrittenVersion) + "\n" + std::to_string(AppPreference::destinationIotType()) +
                       "\n" + std::to_string(written->code) + "\nComment=" + comment_.value_or("") + "\n";
    if (options_)
        for (const auto& [key, value] : *options_) text += key + "=" + optionText(value) + "\t\t";
    return *foundation::encodeText(text, written->encoding);
}

foundation::Result<bool> FavoriteFile::writeToFile(const std::string& path) const {
    return writeToFile(path, foundation::Preferences::applicationScript());
}

foundation::Result<bool> FavoriteFile::writeToFile(const std::string& path, foundation::Script script) const {
    if (path.empty()) return foundation::Error{"no path to write the favorite to"};
    auto bytes = fileBytes(script);
    if (!bytes) return foundation::Error{path + ": " + bytes.error()};
    return foundation::safeWrite(path, *bytes);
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
