// The encoder library: loading, encoding and decoding, and the password
// steps of the keyword conversion with and without it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "foundation/Log.h"
#include "foundation/PropertyList.h"
#include "options/EncDec.h"
#include "options/PrintOptionConverter.h"
#include "support/TempDir.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace {

namespace fs = std::filesystem;
using foundation::Dictionary;
using foundation::Value;
using namespace ppde;

const std::string kLibDir = std::string(PPDE_BINARY_DIR) + "/lib";
const char* const kKey = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";

class EncDecTest : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        unloadEncDec();
        foundation::setLogSink(nullptr);
    }
    bool logMentions(const std::string& text) const {
        for (const auto& line : logLines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> logLines;
};

std::string run(int (*fn)(const char*, char*), const std::string& input, int* status) {
    char area[kEncDecBufferSize];
    std::memset(area, 0, sizeof area);
    *status = fn(input.c_str(), area);
    return area;
}

TEST_F(EncDecTest, EncodesAndDecodesWithAKeyFromTheEnvironment) {
    ppdetest::ScopedEnv key("MORWEN_KEY", kKey);
    ASSERT_EQ(loadEncDec(kLibDir), 0);
    EXPECT_EQ(loadEncDec(kLibDir), 0);  // a second manager finds it loaded
    int status = -2;
    const std::string encoded = run(encode, "s3cret-Passwort", &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(encoded.find("s3cret"), std::string::npos);
    EXPECT_EQ(encoded.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="), std::string::npos);
    EXPECT_NE(run(encode, "s3cret-Passwort", &status), encoded);  // a fresh nonce each time
    EXPECT_EQ(run(decode, encoded, &status), "s3cret-Passwort");
    EXPECT_EQ(status, 0);

    // Tampered or foreign text is refused, and the area stays empty.
    std::string tampered = encoded;
    tampered[10] = tampered[10] == 'A' ? 'B' : 'A';
    EXPECT_EQ(run(decode, tampered, &status), "");
    EXPECT_NE(status, 0);
    EXPECT_EQ(run(decode, "not base64 at all", &status), "");
    EXPECT_NE(status, 0);
    // Output that would not fit the area fails before the library writes.
    EXPECT_EQ(run(encode, std::string(900, 'x'), &status), "");
    EXPECT_EQ(status, -1);
    EXPECT_FALSE(logMentions("s3cret"));
}

TEST_F(EncDecTest, PasswordsPassThroughBothDirections) {
    ppdetest::ScopedEnv key("MORWEN_KEY", kKey);
    ASSERT_EQ(loadEncDec(kLibDir), 0);
    Dictionary d{{"SecPrintPassword", "1234"}, {"RscPassword", "p\xc3\xa4ss"}, {"AuthJobPassword", ""}};
    PrintOptionConverter::convertToCanonicalPpdKeyword(d, true);
    EXPECT_NE(d["SecPrintPassword"], Value("1234"));
    EXPECT_EQ(d["AuthJobPassword"], Value(""));  // empty values are not encoded
    PrintOptionConverter::convertToInternalPpdKeyword(d);
    EXPECT_EQ(d["SecPrintPassword"], Value("1234"));
    EXPECT_EQ(d["RscPassword"], Value("p\xc3\xa4ss"));
    EXPECT_FALSE(logMentions("1234"));
}

TEST_F(EncDecTest, WithoutTheLibraryPasswordsBecomeEmpty) {
    ppdetest::TempDir dir;
    EXPECT_EQ(loadEncDec(dir.path()), -1);
    EXPECT_TRUE(logMentions("xxx dlopen(" + dir.path() + "/libmorwen.so) error"));
    // A path that would not fit the path area is not cut off and opened.
    EXPECT_EQ(loadEncDec("/" + std::string(2040, 'a')), -1);
    Dictionary d{{"SecPrintPassword", "1234"}, {"Copies", "2"}};
    PrintOptionConverter::convertToCanonicalPpdKeyword(d, true);
    EXPECT_EQ(d["SecPrintPassword"], Value(""));
    EXPECT_TRUE(logMentions("SecPrintPassword: the password could not be encoded (no encoder library is loaded)"));
    Dictionary back{{"RscPassword", "abc"}};
    PrintOptionConverter::convertToInternalPpdKeyword(back);
    EXPECT_EQ(back["RscPassword"], Value(""));
    EXPECT_TRUE(logMentions("RscPassword: the password could not be decoded (no encoder library is loaded)"));
    EXPECT_FALSE(logMentions("1234"));
    EXPECT_FALSE(logMentions("abc"));
}

// A password the encoder refuses is a line for the developer: it names the
// option and the encoder's answer, reaches standard error only with
// PPDE_DEBUG=1, and never holds the value.
TEST_F(EncDecTest, RefusedPasswordsAreDeveloperLines) {
    foundation::setLogSink(nullptr);
    ASSERT_EQ(loadEncDec(PPDE_FAKE_ENCODER_DIR), 0);
    ppdetest::ScopedEnv refusing("FAKE_MORWEN", "guess");
    auto convertBothWays = [] {
        Dictionary d{{"SecPrintPassword", "1234"}};
        PrintOptionConverter::convertToCanonicalPpdKeyword(d, true);
        Dictionary back{{"RscPassword", "5678"}};
        PrintOptionConverter::convertToInternalPpdKeyword(back);
    };
    struct Case {
        const char* debug;
        bool shown;
    };
    for (const Case& c : {Case{nullptr, false}, Case{"0", false}, Case{"1", true}}) {
        std::optional<ppdetest::ScopedEnv> debug;
        if (c.debug) debug.emplace("PPDE_DEBUG", c.debug);
        else ::unsetenv("PPDE_DEBUG");
        testing::internal::CaptureStderr();
        convertBothWays();
        const std::string err = testing::internal::GetCapturedStderr();
        SCOPED_TRACE(c.debug ? c.debug : "unset");
        EXPECT_EQ(err.find("#"), std::string::npos) << err;
        EXPECT_EQ(err.find("1234"), std::string::npos);
        EXPECT_EQ(err.find("5678"), std::string::npos);
        if (!c.shown) {
            EXPECT_EQ(err, "");
            continue;
        }
        EXPECT_NE(err.find("SecPrintPassword: the password could not be encoded (the encoder answered status -1)\n"),
                  std::string::npos)
            << err;
        EXPECT_NE(err.find("RscPassword: the password could not be decoded (the encoder answered status -1)\n"),
                  std::string::npos)
            << err;
    }
}

TEST_F(EncDecTest, LibraryWithoutTheEntryPointsIsNotKept) {
    ppdetest::TempDir dir;
    // Any shared object lacking the four names: zlib is always there.
    const char* zlib = nullptr;
    for (const char* candidate : {"/usr/lib/x86_64-linux-gnu/libz.so.1", "/lib/x86_64-linux-gnu/libz.so.1", "/usr/lib/libz.so.1"})
        if (fs::exists(candidate)) zlib = candidate;
    if (!zlib) GTEST_SKIP() << "no libz.so.1 found";
    fs::copy_file(zlib, dir.path() + "/libmorwen.so");
    EXPECT_EQ(loadEncDec(dir.path()), -1);
    EXPECT_TRUE(logMentions("xxx incomplete status"));
    EXPECT_FALSE(isEncDecLoaded());
}

TEST_F(EncDecTest, WithoutAKeyEncodingFails) {
    ::unsetenv("MORWEN_KEY");
    ::unsetenv("MORWEN_KEY_FILE");
    ASSERT_EQ(loadEncDec(kLibDir), 0);
    int status = 0;
    EXPECT_EQ(run(encode, "pw", &status), "");
    EXPECT_NE(status, 0);
    EXPECT_TRUE(logMentions("xxx encryption_encode() error="));
}

// A library whose sizes cannot be believed: a guess of SIZE_MAX is refused
// before the library writes (the NUL's byte added to it wraps to 0), and a
// claim of SIZE_MAX after writing clears the area instead of ending it there.
TEST_F(EncDecTest, SizesNearSizeMaxAreNotBelieved) {
    ASSERT_EQ(loadEncDec(PPDE_FAKE_ENCODER_DIR), 0);
    int status = 0;
    {
        ppdetest::ScopedEnv honest("FAKE_MORWEN", "");
        EXPECT_EQ(run(encode, "pw", &status), "fake:pw");  // the library is the one asked
        EXPECT_EQ(status, 0);
    }
    for (const char* lie : {"guess", "claim"}) {
        ppdetest::ScopedEnv chosen("FAKE_MORWEN", lie);
        for (auto* fn : {encode, decode}) {
            EXPECT_EQ(run(fn, "pw", &status), "") << lie;
            EXPECT_EQ(status, -1) << lie;
        }
    }
}

// The key file named by the information dictionary of the bundle whose
// resources hold the library.
TEST_F(EncDecTest, KeyFileNamedByTheBundle) {
    ::unsetenv("MORWEN_KEY");
    ::unsetenv("MORWEN_KEY_FILE");
    ppdetest::TempDir dir;
    const std::string resources = dir.path() + "/P.plugin/Contents/Resources";
    fs::create_directories(resources);
    fs::copy_file(kLibDir + "/libmorwen.so", resources + "/libmorwen.so");
    dir.write("P.plugin/Contents/Resources/product.key", std::string(kKey) + "\n");
    dir.write("P.plugin/Contents/Info.plist",
              foundation::PropertyList::writeXml(Value(Dictionary{{"MorwenKeyFile", "product.key"}})));
    ASSERT_EQ(loadEncDec(resources), 0);
    int status = -2;
    const std::string encoded = run(encode, "pw", &status);
    ASSERT_EQ(status, 0);
    unloadEncDec();

    // The same text decodes with the same key given by the environment.
    ppdetest::ScopedEnv key("MORWEN_KEY", kKey);
    ASSERT_EQ(loadEncDec(kLibDir), 0);
    EXPECT_EQ(run(decode, encoded, &status), "pw");
}

}  // namespace
