#pragma once
// One favorite file (".pfj"): a version line, a device-type line, a language
// line naming the text encoding, an optional "Comment=" line, and the options
// as key=value pairs each followed by two TABs. The format is shared with the
// maker's drivers on other systems; this class reads and writes it and does
// not interpret the options.
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Preferences.h"
#include "foundation/Prefix.h"
#include "foundation/Result.h"
#include "foundation/TextEncoding.h"
#include "foundation/Value.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class FavoriteFile {
public:
    static constexpr const char* kExtension = "pfj";
    static constexpr int32_t kWrittenVersion = 2;

    // An empty favorite: version -1, device type 0, encoding -1, no comment, no options.
    FavoriteFile() = default;
    // initWithContentsOfFile: a favorite read from the file; a missing,
    // unreadable or invalid file leaves the initial values.
    explicit FavoriteFile(const std::string& path);
    static FavoriteFile favoriteFileWithContentsOfFile(const std::string& path) { return FavoriteFile(path); }
    // The same for bytes already in memory.
    static FavoriteFile favoriteFileWithBytes(std::string_view bytes);

    int32_t version() const { return version_; }
    int32_t iotType() const { return iotType_; }
    int32_t encoding() const { return encoding_; }
    const std::optional<std::string>& comment() const { return comment_; }
    const std::optional<foundation::Dictionary>& options() const { return options_; }
    // None leaves the field unchanged.
    void setComment(std::optional<std::string> comment);
    void setOptions(std::optional<foundation::Dictionary> options);

    // The longest key, value and comment (bytes in the file's encoding)
    // that reading takes whole; longer ones would be cut and run into what
    // follows them.
    static constexpr size_t kMaxKeyBytes = 128;
    static constexpr size_t kMaxValueBytes = 512;
    static constexpr size_t kMaxCommentBytes = 255;

    // Writes version 2, device type 13, the comment and the options,
    // replacing an existing file atomically. The reason when nothing was
    // written: an empty path, a favorite the format cannot hold
    // (writeProblem), or the system's error.
    foundation::Result<bool> writeToFile(const std::string& path) const;
    foundation::Result<bool> writeToFile(const std::string& path, foundation::Script script) const;
    // The first thing that keeps the favorite from being written whole: an
    // empty key (reading stops there), a key holding "=", a key or value
    // holding TAB, CR or LF (they would run into the next option), a comment
    // holding CR or LF, text that no file encoding stores together with the
    // rest (Unencodable names the option, CommentUnencodable the comment), or
    // a key, value or comment longer in the file's encoding than reading
    // takes (kMaxKeyBytes, kMaxValueBytes, kMaxCommentBytes). None when the
    // favorite can be written.
    struct WriteProblem {
        std::string key;  // empty for the comment
        enum class Kind {
            EmptyKey,
            Separator,
            KeyTooLong,
            TooLong,
            Unencodable,
            CommentSeparator,
            CommentTooLong,
            CommentUnencodable
        } kind;
    };
    // The problem in English words, for tools and logs.
    static std::string problemText(const WriteProblem& problem);
    std::optional<WriteProblem> writeProblem(foundation::Script script) const;
    // The bytes writeToFile writes for the script, or the reason there are none.
    foundation::Result<std::string> fileBytes(foundation::Script script) const;

    // The encoding a file is written in and the language code that names it.
    struct WrittenEncoding {
        foundation::TextEncoding encoding;
        int32_t code;
    };

    // The file encoding of a language code (2 EUC-JP, 3 code page 1252,
    // 4 code page 936, anything else Shift-JIS).
    static foundation::TextEncoding encodingOfLanguageCode(int32_t code);

    // The last path component without its extension; none for an empty path.
    static std::optional<std::string> nameWithPath(const std::string& path);
    // folder/name.pfj; none when either is missing, the name could leave
    // the folder (it holds "/" or NUL, or is "." or "..") or name.pfj is
    // longer than the folder's file system takes.
    static std::optional<std::string> pathWithName(const std::string& name, const std::string& folder);
    static std::string stringByAppendingExtension(const std::string& pathOrName);
    // True when it ends in ".pfj" (case-sensitive).
    static bool hasExtension(std::string_view pathOrName);
    static std::string nameAppendingClassic(const std::string& name);

private:
    // The first encoding, in the script's order of preference, in which every
    // text of the favorite reads back unchanged through the language code
    // written with it. None, with the problem set, when there is no such one.
    std::optional<WrittenEncoding> chooseEncoding(foundation::Script script, std::optional<WriteProblem>& problem) const;
    // The chosen encoding when the favorite can be written whole; none, with
    // the problem set, when it cannot.
    std::optional<WrittenEncoding> usableEncoding(foundation::Script script, std::optional<WriteProblem>& problem) const;
    void read(std::streambuf& in);
    bool readHeader(std::streambuf& in, foundation::TextEncoding& fileEncoding);
    void reset();

    int32_t version_ = -1;
    int32_t iotType_ = 0;
    int32_t encoding_ = -1;
    std::optional<std::string> comment_;
    std::optional<foundation::Dictionary> options_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
