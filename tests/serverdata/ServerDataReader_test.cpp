// libcups marks its PPD API deprecated; the tests open PPDs as the panel does.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include <gtest/gtest.h>

#include <cups/ppd.h>
#include <zlib.h>

#include <cups/cups.h>

#include <algorithm>
#include <memory>
#include <random>
#include <sstream>
#include <vector>

#include "foundation/Log.h"
#include "foundation/PropertyList.h"
#include "serverdata/PpdBase64.h"
#include "serverdata/ServerDataReader.h"
#include "serverdata/ServerDataWriter.h"
#include "support/ScopedLocale.h"
#include "support/TempDir.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using namespace ppde;
using foundation::Array;
using foundation::Value;

namespace {

std::string minimalPpd() {
    auto text = foundation::readFileBytes(PPDE_TEST_DATA "/serverdata/minimal.ppd");
    EXPECT_TRUE(text.ok());
    return text.ok() ? *text : std::string();
}

struct PpdCloser {
    void operator()(ppd_file_t* p) const { ppdClose(p); }
};
using Ppd = std::unique_ptr<ppd_file_t, PpdCloser>;

// Writes the minimal PPD plus `extra` lines and opens it with libcups.
class PpdFixture : public ::testing::Test {
protected:
    Ppd open(const std::string& extra) {
        std::string path = dir.write("t" + std::to_string(count++) + ".ppd", minimalPpd() + extra);
        Ppd ppd(ppdOpenFile(path.c_str()));
        EXPECT_TRUE(ppd) << "libcups refused the PPD";
        return ppd;
    }
    std::string read(ppd_file_t* ppd, const std::string& name, size_t& size) {
        auto bytes = ServerDataReader::ppdxReadData(ppd, name, size);
        EXPECT_TRUE(bytes);
        if (!bytes) return "";
        EXPECT_EQ(bytes.get()[size], '\0');  // NUL-terminated after the data
        return std::string(bytes.get(), size);
    }

    ppdetest::TempDir dir;
    int count = 0;
};

Value entries(int n) {
    Array list;
    for (int i = 0; i < n; ++i) list.push_back(Array{Value(std::to_string(i % 30)), Value("Tray " + std::to_string(i))});
    return list;
}

std::string zeros(size_t n) { return std::string(n, '\0'); }

}  // namespace

TEST(PpdBase64, KeepsTheLastByteAndAgreesWithTheProducer) {
    std::string bytes;
    for (int i = 0; i < 200; ++i) bytes += char(i * 7);
    std::string exact = bytes.substr(0, ServerDataReader::kBytesPerAttribute);
    EXPECT_EQ(PpdBase64::decode(PpdBase64::encode(exact).c_str(), exact.size()), exact);
    // More than fits is cut at the limit, never past it.
    EXPECT_EQ(PpdBase64::decode(PpdBase64::encode(bytes).c_str(), 159), bytes.substr(0, 159));
    // Characters outside the alphabet are skipped, as libcups does.
    EXPECT_EQ(PpdBase64::decode("QU!J@D", 10), "ABC");
    EXPECT_EQ(PpdBase64::decode("!!!!", 10), "");
    EXPECT_EQ(PpdBase64::decode(nullptr, 10), "");
}

namespace {

// What libcups's own decoder gives for `text` with a buffer one byte larger
// than `maxBytes` (it keeps the last byte for a NUL), cut at `maxBytes`.
std::string libcupsDecode(const std::string& text, size_t maxBytes) {
    std::vector<char> buffer(maxBytes + 1);
    int length = int(buffer.size());
    httpDecode64_2(buffer.data(), &length, text.c_str());
    return std::string(buffer.data(), std::min(size_t(std::max(length, 0)), maxBytes));
}

}  // namespace

// The table decoder gives libcups's bytes on inputs that stress where the two
// could part: padding in the middle, partial groups, characters outside the
// alphabet (bytes above 127 among them) inside groups, and every limit
// around a group boundary, on written cases and on generated texts.
TEST(PpdBase64, DecodesByteForByteAsLibcups) {
    std::vector<std::string> texts = {"", "=", "====", "Y", "YQ", "YQ=", "YQ==", "YWI", "YWJj", "YWJjZA", "YWJjZA==",
                                      "YQ==YWJj", "YWJj=YWJj", "YW Jj", "YW\nJj\r\n", "Y W J j Z G", "YW-_", "\xc3\xa9YWJj",
                                      "YWJj\xff\x80ZGVm", "QU!J@D", "!!!!", "////", "++++////AAAA", "AAAAAAAAAAAA=",
                                      "\t\tAAAA\tAAAA"};
    std::mt19937 random(20261220);
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 400; ++i) {
        std::string text;
        size_t length = random() % 240;
        for (size_t k = 0; k < length; ++k) {
            unsigned pick = random() % 100;
            if (pick < 90) text += alphabet[random() % 64];
            else if (pick < 99) text += char(1 + random() % 255);  // anything but NUL, '=' included
            else text += '=';
        }
        texts.push_back(text);
    }
    for (const auto& text : texts)
        for (size_t maxBytes : {size_t(1), size_t(2), size_t(3), size_t(4), size_t(5), size_t(6), size_t(157),
                                size_t(158), size_t(159), size_t(160), size_t(1000)}) {
            SCOPED_TRACE("text \"" + text + "\", at most " + std::to_string(maxBytes));
            const std::string expected = libcupsDecode(text, maxBytes);
            EXPECT_EQ(PpdBase64::decode(text.c_str(), maxBytes), expected);
            std::vector<char> out(maxBytes, '\x55');
            size_t n = PpdBase64::decodeInto(text.c_str(), out.data(), maxBytes);
            EXPECT_EQ(std::string(out.data(), n), expected);
        }
    EXPECT_EQ(PpdBase64::decode("YWJj", 0), "");
    char unused = 'x';
    EXPECT_EQ(PpdBase64::decodeInto(nullptr, &unused, 1), 0u);
    EXPECT_EQ(PpdBase64::decodeInto("YWJj", nullptr, 1), 0u);
}

TEST_F(PpdFixture, EmbeddedSetsReadBackAsTheirPropertyLists) {
    for (int n : {0, 1, 40, 3000}) {
        auto text = ServerDataWriter::embed(minimalPpd(), "FeederInfoList", entries(n));
        ASSERT_TRUE(text.ok()) << text.error();
        std::string path = dir.write("e" + std::to_string(n) + ".ppd", *text);
        Ppd ppd(ppdOpenFile(path.c_str()));
        ASSERT_TRUE(ppd) << n;
        EXPECT_EQ(ServerDataReader::sendCommand(ppd.get(), "FeederInfoList"), entries(n)) << n;
        size_t size = 0;
        EXPECT_EQ(read(ppd.get(), "FeederInfoList", size), foundation::PropertyList::writeXml(entries(n)));
    }
}

TEST_F(PpdFixture, MissingSetsAndMissingArgumentsReadAsNone) {
    Ppd ppd = open(ServerDataWriter::attributeLines("DeviceList", ServerDataWriter::deflateBytes("x")));
    size_t size = 99;
    EXPECT_FALSE(ServerDataReader::ppdxReadData(ppd.get(), "StackerInfoList", size));
    EXPECT_EQ(size, 0u);
    size = 99;
    EXPECT_FALSE(ServerDataReader::ppdxReadData(nullptr, "DeviceList", size));
    EXPECT_EQ(size, 0u);
    EXPECT_FALSE(ServerDataReader::ppdxReadData(ppd.get(), "", size));
    // Present but not a property list.
    EXPECT_EQ(read(ppd.get(), "DeviceList", size), "x");
    EXPECT_FALSE(ServerDataReader::sendCommand(ppd.get(), "DeviceList"));
}

TEST_F(PpdFixture, AGapEndsTheSetAfterTheAttributesBeforeIt) {
    std::string plist = foundation::PropertyList::writeXml(entries(200));
    std::string lines = ServerDataWriter::attributeLines("S", ServerDataWriter::deflateBytes(plist));
    ASSERT_NE(lines.find("*S0002:"), std::string::npos);
    // Take out S0001: only what S0000 inflates to is read.
    size_t from = lines.find("*S0001:"), to = lines.find("*S0002:");
    Ppd ppd = open(lines.substr(0, from) + lines.substr(to));
    size_t size = 0;
    std::string got = read(ppd.get(), "S", size);
    EXPECT_GT(size, 0u);
    EXPECT_LT(size, plist.size());
    EXPECT_EQ(got, plist.substr(0, size));
    EXPECT_FALSE(ServerDataReader::sendCommand(ppd.get(), "S"));
}

TEST_F(PpdFixture, GarbageGivesTheBytesReadSoFarWithoutCrashing) {
    Ppd ppd = open("*A0000: \"!!!!\"\n"                        // nothing decodes: the set is empty
                   "*B0000: \"" + PpdBase64::encode("not a zlib stream") + "\"\n"
                   "*B0001: \"" + PpdBase64::encode("still not") + "\"\n");
    size_t size = 99;
    EXPECT_EQ(read(ppd.get(), "A", size), "");
    EXPECT_EQ(size, 0u);
    // The inflate error is a developer's line: in the log, not on a normal
    // run's standard error.
    std::vector<std::string> logged;
    foundation::setLogSink([&](const std::string& line) { logged.push_back(line); });
    EXPECT_EQ(read(ppd.get(), "B", size), "");
    foundation::setLogSink({});
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged[0].find("ERROR: inflate returned -3 ("), std::string::npos) << logged[0];
    unsetenv("PPDE_DEBUG");
    testing::internal::CaptureStderr();
    EXPECT_EQ(read(ppd.get(), "B", size), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(ServerDataReader::sendCommand(ppd.get(), "B"));
}

TEST_F(PpdFixture, OutputStopsWhereTheGrowthRuleReachesItsCap) {
    const size_t cap = ServerDataReader::largestBufferSize();
    EXPECT_EQ(cap, 16775168u);  // 8191 steps of 2048 bytes
    struct Case {
        size_t inflated;
        size_t expected;
        bool cut;  // a set that ends exactly at the cap was read whole
    } cases[] = {{cap - 1, cap - 1, false}, {cap, cap, false}, {cap + 1, cap, true}, {64u << 20, cap, true}};
    for (const Case& c : cases) {
        Ppd ppd = open(ServerDataWriter::attributeLines("Z", ServerDataWriter::deflateBytes(zeros(c.inflated))));
        size_t size = 0;
        std::string got = read(ppd.get(), "Z", size);
        EXPECT_EQ(size, c.expected) << c.inflated;
        EXPECT_EQ(got.size(), c.expected);
        bool cut = !c.cut;
        ServerDataReader::ppdxReadData(ppd.get(), "Z", size, cut);
        EXPECT_EQ(cut, c.cut) << c.inflated;
    }
}

TEST_F(PpdFixture, TheWriterRefusesASetTheReaderWouldCut) {
    // One text whose property list is `bytes` long.
    const size_t frame = foundation::PropertyList::writeXml(Array{Value("")}).size();
    auto setOf = [&](size_t bytes) { return Value(Array{Value(std::string(bytes - frame, 'a'))}); };
    const size_t cap = ServerDataReader::largestBufferSize();

    auto atCap = ServerDataWriter::embed(minimalPpd(), "Full", setOf(cap));
    ASSERT_TRUE(atCap) << atCap.error();
    std::string path = dir.write("full.ppd", *atCap);
    Ppd ppd(ppdOpenFile(path.c_str()));
    ASSERT_TRUE(ppd);
    EXPECT_EQ(ServerDataReader::sendCommand(ppd.get(), "Full"), setOf(cap));

    auto past = ServerDataWriter::embed(minimalPpd(), "Full", setOf(cap + 1));
    ASSERT_FALSE(past);
    EXPECT_EQ(past.error(), "the data set is " + std::to_string(cap + 1) +
                                " bytes as a property list; a PPD holds sets of at most " + std::to_string(cap) + " bytes");
}

TEST_F(PpdFixture, WriterReplacesAnEarlierSetAndLeavesOthers) {
    std::string older = ServerDataWriter::attributeLines("devicelist", ServerDataWriter::deflateBytes("old"));
    // A quoted value over two lines belongs to the set and goes with it.
    older += "*DeviceList0009: \"AAAA\nBBBB\"\n*DeviceListOther: \"keep\"\n*DeviceList00001: \"keep too\"\n";
    auto once = ServerDataWriter::embed(minimalPpd() + older, "StackerInfoList", entries(3));
    ASSERT_TRUE(once.ok());
    auto twice = ServerDataWriter::embed(*once, "DeviceList", entries(2));
    ASSERT_TRUE(twice.ok());
    EXPECT_EQ(twice->find("devicelist0000"), std::string::npos);
    EXPECT_EQ(twice->find("BBBB"), std::string::npos);
    EXPECT_NE(twice->find("*DeviceListOther: \"keep\""), std::string::npos);
    EXPECT_NE(twice->find("*DeviceList00001: \"keep too\""), std::string::npos);
    std::string path = dir.write("r.ppd", *twice);
    Ppd ppd(ppdOpenFile(path.c_str()));
    ASSERT_TRUE(ppd);
    EXPECT_EQ(ServerDataReader::sendCommand(ppd.get(), "DeviceList"), entries(2));
    EXPECT_EQ(ServerDataReader::sendCommand(ppd.get(), "StackerInfoList"), entries(3));
    EXPECT_EQ(ServerDataReader::dataSetNames(ppd.get()), (std::vector<std::string>{"StackerInfoList", "DeviceList"}));
}

TEST(ServerDataWriter, RefusesWhatThePpdCannotHold) {
    EXPECT_FALSE(ServerDataWriter::embed(minimalPpd(), "Bad Name", entries(1)).ok());
    EXPECT_FALSE(ServerDataWriter::embed(minimalPpd(), "", entries(1)).ok());
    EXPECT_FALSE(ServerDataWriter::embed(minimalPpd(), std::string(34, 'N'), entries(1)).ok());
    EXPECT_FALSE(ServerDataWriter::embed(minimalPpd(), "Dict", Value(foundation::Dictionary{})).ok());
    // The longest name still gives lines within the PPD's 255 bytes.
    auto text = ServerDataWriter::embed(minimalPpd(), std::string(33, 'N'), entries(500));
    ASSERT_TRUE(text.ok());
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 255u);
    // CR LF files keep their line ending.
    std::string crlf;
    for (char c : minimalPpd()) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    auto withCrlf = ServerDataWriter::embed(crlf, "X", entries(1));
    ASSERT_TRUE(withCrlf.ok());
    EXPECT_NE(withCrlf->find("*X0000: \""), std::string::npos);
    EXPECT_EQ(withCrlf->find("\"\n"), std::string::npos);
}

// In a Latin-1 locale <cctype> counts both bytes of "ê" in UTF-8 as letters.
TEST(ServerDataWriter, NamesAreAsciiWhateverTheLocale) {
    ppdetest::ScopedLocale latin1(LC_CTYPE, "de_DE.ISO-8859-1");
    if (!latin1.active()) GTEST_SKIP() << "no de_DE.ISO-8859-1 locale installed";
    EXPECT_FALSE(ServerDataWriter::embed(minimalPpd(), "T\xC3\xAAte", entries(1)).ok());
    EXPECT_TRUE(ServerDataWriter::embed(minimalPpd(), "Tete-1_a.b", entries(1)).ok());
}

TEST_F(PpdFixture, AttributesAreFoundByNameWhereverTheyStand) {
    // Out of file order, in another case, with a stray duplicate and other
    // attributes sorting between them: the set still reads by its names.
    std::string plist = foundation::PropertyList::writeXml(entries(300));
    std::string lines = ServerDataWriter::attributeLines("Set", ServerDataWriter::deflateBytes(plist));
    std::vector<std::string> parts;
    for (size_t at = 0; at < lines.size();) {
        size_t end = lines.find('\n', at) + 1;
        parts.push_back(lines.substr(at, end - at));
        at = end;
    }
    ASSERT_GE(parts.size(), 4u);
    parts[2][1] = 's';  // "*set0002"
    std::string shuffled = parts[1] + "*Set0000X: \"between\"\n" + parts[0];
    for (size_t i = 2; i < parts.size(); ++i) shuffled += parts[i];
    shuffled += parts[0];  // a second Set0000 after the first
    Ppd ppd = open(shuffled);
    EXPECT_EQ(ServerDataReader::sendCommand(ppd.get(), "Set"), entries(300));
}
