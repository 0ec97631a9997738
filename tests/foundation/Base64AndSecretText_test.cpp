// Base64 and the length shown for a secret are done without Qt in the
// foundation; they must answer exactly what Qt's QByteArray and QString
// answered before, on good and on bad input alike, since favorites, dumps and
// error texts were written with those answers.
#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

#include "foundation/Base64.h"
#include "foundation/SecretText.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace {

using namespace std::string_literals;

std::string qtEncode(const std::string& bytes) {
    return QByteArray::fromStdString(bytes).toBase64().toStdString();
}

std::string qtDecode(const std::string& text) {
    return QByteArray::fromBase64(QByteArray::fromStdString(text)).toStdString();
}

int64_t qtLength(const std::string& utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).size(); }

TEST(Base64, EncodesAsQtDid) {
    std::string all;
    for (int c = 0; c < 256; ++c) all += char(c);
    for (const std::string& bytes : {""s, "f"s, "fo"s, "foo"s, "foob"s, "fooba"s, "foobar"s, "\0"s, "\0\0\0\0"s,
                                     "\xff\xfe\xfd"s, "\xfb\xff"s, all}) {
        SCOPED_TRACE(qtEncode(bytes));
        EXPECT_EQ(foundation::base64Encode(bytes), qtEncode(bytes));
        EXPECT_EQ(foundation::base64Decode(foundation::base64Encode(bytes)), bytes);
    }
}

TEST(Base64, DecodesGoodAndBadTextAsQtDid) {
    // Qt skipped every character outside the alphabet ("=" too, anywhere),
    // and dropped the bits of an unfinished last byte.
    const std::vector<std::string> texts = {
        "", "Zg==", "Zm8=", "Zm9v", "Zm9vYg", "Zm9vYmE", "Zm9vYmFy",  // padded and unpadded
        "Z", "Zm9vY", "=", "====", "Zg", "Zh", "Zm9", "Zm_", "Zn==",   // a lone character, bits left over
        "Zg==Zg==", "Z=g=", "==Zm9v", "Zm9v====",                       // padding in the middle or early
        "Zm 9v\r\nYmFy\t", "Zm9v\0Ym"s, "Zm9v!@#$%^&*()Ym",             // white space, NUL, punctuation
        "-_-_", "+/+/", "Zm9v-Ym_", "\xc3\xa9Zm9v\xff",                  // the URL alphabet, non-ASCII bytes
        "////", "AAAA", "////////////////////////////////////////////////////////////////=",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(foundation::base64Decode(text), qtDecode(text));
    }
}

TEST(SecretText, CountsCharactersAsAQtStringDid) {
    // UTF-16 units: a character beyond the basic plane counts 2, as a field shows it.
    const std::vector<std::string> secrets = {
        "", "secret", "p\xc3\xa4ss", "\xe3\x83\x91\xe3\x82\xb9", "\xf0\x9f\x94\x91key",  // ASCII, Latin, Japanese, emoji
        "\0\0"s, "a\xffz", "\xc3", "\xe3\x83", "\xf0\x9f\x94", "\x80\x80", "\xc0\x80",   // NUL, broken and cut sequences
        "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xf8\x88\x80\x80\x80", "\xe0\x80\x80",  // surrogate, beyond U+10FFFF, overlong
        "\xe3\x83\xe3\x83\x91", "\xe3\x83x", "\xf0\x9f\x94x", "\xfe\xff",  // a cut sequence counts each of its bytes
    };
    for (const std::string& secret : secrets) {
        SCOPED_TRACE(secret);
        EXPECT_EQ(foundation::shownSecret(secret), foundation::Value(foundation::Dictionary{{"length", qtLength(secret)}}));
        EXPECT_EQ(foundation::secretInWords(secret), "a secret of " + std::to_string(qtLength(secret)) + " characters");
    }
}

}  // namespace
