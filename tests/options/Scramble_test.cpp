// Scrambling of secure field values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "options/Scramble.h"
#include "support/TempDir.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace {

using namespace ppde;

TEST(Scramble, HandComputedTextUsesTheKeyCyclicallyFromItsFirstByte) {
    // Start 0, key "AB", plain "abc": 0x41^0x61, 0x42^0x82, then 0x41 again ^ 0x24.
    EXPECT_EQ(decryptString("AB", "0020c065"), "abc");
    EXPECT_EQ(decryptString("AB", "0020C065"), "abc");  // upper-case digits read too
    EXPECT_NE(decryptString("BA", "0020c065"), "abc");
}

TEST(Scramble, SumThatIsAMultipleOf255) {
    // Start 0x80 and plain 0x7f: t = 0, so the output is the key byte itself.
    char out[8];
    Encryption("A", "", out);
    EXPECT_EQ(std::string(out).size(), 2u);
    Decryption("A", "8041", out);
    EXPECT_EQ(std::string(out), "\x7f");
}

TEST(Scramble, RoundTripsAndLengths) {
    const std::string key = scrambleKey();
    for (const std::string plain : {"", "a", "secret", "a much longer password than the twenty-character key!", "~!@#$%^&*()_+"}) {
        const std::string scrambled = encryptString(key, plain);
        EXPECT_EQ(scrambled.size(), 2 + 2 * plain.size());
        EXPECT_EQ(scrambled.find_first_not_of("0123456789abcdef"), std::string::npos) << scrambled;
        EXPECT_EQ(decryptString(key, scrambled), plain);
    }
    // Every start value unscrambles, whatever the clock gave.
    for (int start = 0; start < 255; start += 17) {
        char text[3];
        std::snprintf(text, sizeof text, "%02x", start);
        EXPECT_EQ(decryptString(key, text), "");
    }
}

TEST(Scramble, NonAsciiAndOddInput) {
    const std::string key = scrambleKey();
    EXPECT_EQ(encryptString(key, "caf\xc3\xa9").size(), 2u);  // scrambles as the empty text
    // An odd trailing digit is a pair of its own.
    char out[8];
    Decryption("A", "80415", out);
    EXPECT_EQ(std::string(out).size(), 2u);
    for (const char* junk : {"", "z", "zz", "zzzzz", "ffffffffff", "0"}) {
        std::string plain = decryptString(key, junk);  // never reads or writes out of bounds
        EXPECT_LE(plain.size(), std::strlen(junk) / 2) << junk;
    }
}

TEST(Scramble, KeyIsASettingWithADefault) {
    EXPECT_EQ(std::string(defaultScrambleKey()).size(), 20u);
    {
        ppdetest::ScopedEnv env("PPDE_SCRAMBLE_KEY", "ProductKeyOfTwentyCh");
        EXPECT_EQ(scrambleKey(), "ProductKeyOfTwentyCh");
        const std::string s = encryptString(scrambleKey(), "pw");
        EXPECT_NE(decryptString(defaultScrambleKey(), s), "pw");
    }
    ::unsetenv("PPDE_SCRAMBLE_KEY");
    EXPECT_EQ(scrambleKey(), defaultScrambleKey());
}

TEST(Scramble, CStringByData) {
    foundation::Data data{{'a', 'b'}};
    char* copy = cStringByData(&data);
    EXPECT_STREQ(copy, "ab");
    std::free(copy);
    copy = cStringByData(nullptr);
    EXPECT_STREQ(copy, "");
    std::free(copy);
}

}  // namespace
