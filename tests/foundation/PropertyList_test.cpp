#include <gtest/gtest.h>

#include <clocale>
#include <functional>

#include "foundation/Json.h"
#include "foundation/PropertyList.h"
#include "support/TempDir.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using namespace foundation;

namespace {

Value sample() {
    Dictionary d;
    d.set("zulu", "last letter first");
    d.set("alpha", int64_t(-42));
    d.set("real", 1.5);
    d.set("flag", true);
    d.set("blob", Data{{0, 1, 2, 255}});
    d.set("when", Date{1700000000});
    d.set("list", Array{Value("a"), Value(Dictionary{{"nested", 7}})});
    return d;
}

std::string asString(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

}  // namespace

TEST(PropertyList, XmlAndBinaryRoundTripInFileOrder) {
    Value v = sample();
    auto fromXml = PropertyList::read(PropertyList::writeXml(v));
    auto fromBin = PropertyList::read(asString(PropertyList::writeBinary(v)));
    ASSERT_TRUE(fromXml.ok()) << fromXml.error();
    ASSERT_TRUE(fromBin.ok()) << fromBin.error();
    EXPECT_EQ(*fromXml, v);
    EXPECT_EQ(*fromBin, v);
    EXPECT_EQ(fromXml->dictionaryOr().keys(), v.dictionaryOr().keys());
    EXPECT_EQ(toJsonText(*fromXml), toJsonText(*fromBin));
    EXPECT_EQ(fromXml->dictionaryOr()["alpha"], Value(int64_t(-42)));
}

// Files are read one after another into a buffer that is kept: each read
// gives its own file, whatever size the one before had or whether it failed.
TEST(PropertyList, FilesReadOneAfterAnotherGiveTheirOwnContents) {
    ppdetest::TempDir dir;
    Dictionary big;
    for (int i = 0; i < 500; ++i) big.set("key" + std::to_string(i), std::string(40, char('a' + i % 26)));
    const std::string bigPath = dir.write("big.plist", asString(PropertyList::writeBinary(big)));
    const std::string smallPath = dir.write("small.plist", PropertyList::writeXml(Dictionary{{"one", 1}}));
    const std::string missing = dir.path() + "/missing.plist";
    for (const std::string& path : {bigPath, smallPath, missing, bigPath, smallPath}) {
        SCOPED_TRACE(path);
        auto read = PropertyList::readFile(path);
        if (path == missing) {
            ASSERT_FALSE(read.ok());
            EXPECT_NE(read.error().find(missing), std::string::npos) << read.error();
            continue;
        }
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_EQ(*read, path == bigPath ? Value(big) : Value(Dictionary{{"one", 1}}));
    }
    std::string bytes = "left over";
    EXPECT_FALSE(readFileBytesInto(missing, bytes).ok());
    EXPECT_TRUE(bytes.empty());
    ASSERT_TRUE(readFileBytesInto(smallPath, bytes).ok());
    EXPECT_EQ(bytes, *readFileBytes(smallPath));
}

// Dates are kept as whole seconds since 2001 in 32 bits: those inside come
// back as they were, those outside as the nearest date the format holds.
TEST(PropertyList, DatesOutsideTheFormatsRangeWriteAsTheNearestOneItHolds) {
    constexpr double k2001 = 978307200.0;
    constexpr double kFirst = k2001 + INT32_MIN, kLast = k2001 + INT32_MAX;
    const struct {
        double written, readBack;
    } cases[] = {
        {1700000000, 1700000000},
        {kFirst, kFirst},
        {kLast, kLast},
        {kFirst - 0.5, kFirst},         // a binary date's negative microseconds reach below the first second
        {kLast + 1, kLast},
        {253402300799, kLast},          // 9999-12-31
        {-62135596800, kFirst},         // 0001-01-01
        {1e300, kLast},
    };
    auto seconds = [](const Result<Value>& read) {
        const Date* d = read.ok() ? read->dictionaryOr()["d"].date() : nullptr;
        return d ? d->secondsSince1970 : -1.0;
    };
    for (const auto& c : cases) {
        const Value v = Dictionary{{"d", Date{c.written}}};
        EXPECT_EQ(seconds(PropertyList::read(PropertyList::writeXml(v))), c.readBack) << c.written;
        EXPECT_EQ(seconds(PropertyList::read(asString(PropertyList::writeBinary(v)))), c.readBack) << c.written;
    }
}

TEST(PropertyList, RealsIgnoreTheProcessLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = old ? old : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    auto v = PropertyList::read("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>r</key><real>2.75</real></dict></plist>");
    std::string xml = PropertyList::writeXml(Dictionary{{"r", 0.5}});
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_TRUE(v.ok());
    EXPECT_DOUBLE_EQ(v->dictionaryOr()["r"].doubleValue(), 2.75);
    EXPECT_NE(xml.find("0.5"), std::string::npos);
}

TEST(PropertyList, HostileInputGivesAReasonNotACrash) {
    std::string deep = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    for (int i = 0; i < 100000; ++i) deep += "<array>";
    for (int i = 0; i < 100000; ++i) deep += "</array>";
    deep += "</plist>";
    // Tags that never end (no '>' follows them): each used to be searched to
    // the end of the input, so these took minutes rather than milliseconds.
    std::string unendedDeep = "<plist version=\"1.0\">", unendedFlat = unendedDeep;
    for (int i = 0; i < 1000000; ++i) unendedDeep += "<dict ";
    for (int i = 0; i < 600000; ++i) unendedFlat += "<array </array ";

    std::string bin = asString(PropertyList::writeBinary(sample()));
    std::string truncated = bin.substr(0, bin.size() - 5);
    std::string badTrailer = bin;
    badTrailer[badTrailer.size() - 26] = 0;  // object reference size 0

    const std::pair<std::string, std::string> cases[] = {
        {"", "empty"},
        {"not a plist at all", "not a property list"},
        {"<?xml version=\"1.0\"?><plist><dict><key>a</key>", "malformed"},
        {deep, "nesting deeper"},
        {unendedDeep, "nesting deeper"},
        {unendedFlat, "more than 500000 elements"},
        {truncated, "binary"},
        {badTrailer, "binary"},
        {"bplist00", "truncated"},
        {"<plist version=\"1.0\"><string>a&#x00;b</string></plist>", "NUL"},
        {std::string("<plist version=\"1.0\"><string>a\0b</string></plist>", 49), "NUL"},
    };
    for (const auto& [input, reason] : cases) {
        auto r = PropertyList::read(input, "case.plist");
        ASSERT_FALSE(r.ok()) << reason;
        EXPECT_NE(r.error().find("case.plist: "), std::string::npos) << r.error();
        EXPECT_NE(r.error().find(reason), std::string::npos) << r.error();
    }
}

TEST(PropertyList, BinaryObjectCyclesAndBlowUpsAreRefused) {
    // An array whose only element is itself.
    std::string cyclic = "bplist00";
    cyclic += char(0xA1);  // array of one element
    cyclic += char(0x00);  // ref to object 0
    size_t table = cyclic.size();
    cyclic += char(8);     // offset table: object 0 at 8
    std::string trailer(32, '\0');
    trailer[6] = 1;   // offset size
    trailer[7] = 1;   // ref size
    trailer[15] = 1;  // one object
    trailer[31] = char(table);
    auto r = PropertyList::read(cyclic + trailer);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("cycle"), std::string::npos) << r.error();

    // 40 arrays each holding the next one twice: a tiny file, 2^40 nodes expanded.
    std::string dag = "bplist00";
    std::string offsets;
    const int n = 40;
    for (int i = 0; i < n; ++i) {
        offsets += char(dag.size());
        if (i + 1 < n) {
            dag += char(0xA2);
            dag += char(i + 1);
            dag += char(i + 1);
        } else {
            dag += char(0x08);  // false
        }
    }
    size_t tableAt = dag.size();
    std::string t2(32, '\0');
    t2[6] = 1;
    t2[7] = 1;
    t2[15] = char(n);
    t2[31] = char(tableAt);
    auto big = PropertyList::read(dag + offsets + t2);
    ASSERT_FALSE(big.ok());
    EXPECT_NE(big.error().find("too large"), std::string::npos) << big.error();
}

TEST(Json, ReadsJsonOrPropertyListsAndPrintsDataAndDates) {
    auto j = readValue(R"({"b": 1, "a": [true, 1.5, "x"], "n": null})");
    ASSERT_TRUE(j.ok()) << j.error();
    EXPECT_EQ(j->dictionaryOr().keys(), (std::vector<std::string>{"b", "a", "n"}));
    EXPECT_EQ(toJsonText(*j), R"({"b":1,"a":[true,1.5,"x"],"n":null})");
    EXPECT_EQ(toJsonText(Value(Data{{'h', 'i'}})), R"({"data":"aGk="})");
    EXPECT_EQ(toJsonText(Value(Date{0})), R"({"date":"1970-01-01T00:00:00Z"})");
    auto p = readValue(PropertyList::writeXml(Dictionary{{"k", "v"}}));
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p->dictionaryOr().stringFor("k"), "v");
    EXPECT_FALSE(readValue("{\"a\": ").ok());
    EXPECT_FALSE(readValue(std::string(100000, '[')).ok());
}

namespace {

std::string xmlList(const std::string& body) { return "<?xml version=\"1.0\"?><plist version=\"1.0\">" + body + "</plist>"; }

// An XML dictionary of `keys` keys.
std::string xmlDictionary(uint64_t keys) {
    std::string body = "<dict>";
    for (uint64_t i = 0; i < keys; ++i) body += "<key>k" + std::to_string(i) + "</key><true/>";
    return xmlList(body + "</dict>");
}

// Arrays nested `levels` deep.
std::string xmlNested(uint64_t levels) {
    std::string body;
    for (uint64_t i = 0; i < levels; ++i) body += "<array>";
    for (uint64_t i = 0; i < levels; ++i) body += "</array>";
    return xmlList(body);
}

// A list of `nodes` elements: <plist>, <array> and the items.
std::string xmlElements(uint64_t nodes) {
    std::string body = "<array>";
    for (uint64_t i = 0; i + 2 < nodes; ++i) body += "<true/>";
    return xmlList(body + "</array>");
}

// A binary array whose `nodes - 1` items all refer to one "false" object.
std::string binaryTree(uint64_t nodes) {
    const uint32_t items = uint32_t(nodes - 1);
    std::string b = "bplist00";
    b += char(0xAF);  // array, count in the next integer
    b += char(0x12);  // 4-byte integer
    for (int shift = 24; shift >= 0; shift -= 8) b += char((items >> shift) & 0xFF);
    b.append(items, char(1));  // every reference names object 1
    const size_t falseAt = b.size();
    b += char(0x08);
    const size_t table = b.size();
    for (uint64_t offset : {uint64_t(8), uint64_t(falseAt)})
        for (int shift = 24; shift >= 0; shift -= 8) b += char((offset >> shift) & 0xFF);
    std::string trailer(32, '\0');
    trailer[6] = 4;   // offset size
    trailer[7] = 1;   // reference size
    trailer[15] = 2;  // two objects
    for (int i = 0; i < 8; ++i) trailer[31 - i] = char((uint64_t(table) >> (8 * i)) & 0xFF);
    return b + trailer;
}

// A binary array that refers 48 times to one text of 1 MiB and once to a
// text of the rest: `bytes` of texts once expanded.
std::string binarySharedText(uint64_t bytes) {
    const uint64_t big = 1 << 20, refs = 48;
    auto be32 = [](uint64_t v) {
        std::string out;
        for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 0xFF);
        return out;
    };
    auto text = [&](uint64_t length, char c) { return std::string{char(0x5F), char(0x12)} + be32(length) + std::string(length, c); };
    std::string b = "bplist00";
    b += char(0xA0 | (refs + 1 < 15 ? refs + 1 : 15));
    if (refs + 1 >= 15) b += std::string{char(0x10), char(refs + 1)};
    b.append(refs, char(1));
    b += char(2);
    const size_t first = b.size();
    b += text(big, 'a');
    const size_t second = b.size();
    b += text(bytes - refs * big, 'b');
    const size_t table = b.size();
    b += be32(8) + be32(first) + be32(second);
    std::string trailer(32, '\0');
    trailer[6] = 4;   // offset size
    trailer[7] = 1;   // reference size
    trailer[15] = 3;  // three objects
    for (int i = 0; i < 8; ++i) trailer[31 - i] = char((uint64_t(table) >> (8 * i)) & 0xFF);
    return b + trailer;
}

std::string jsonValues(uint64_t values) {
    std::string t = "[";
    for (uint64_t i = 0; i + 1 < values; ++i) t += i ? ",1" : "1";
    return t + "]";
}

}  // namespace

// Each limit: a list at it reads, one past it is refused with the reason.
TEST(PropertyList, SizeLimitsReadAtTheLimitAndRefuseOnePast) {
    struct Case {
        const char* limit;
        std::function<std::string(uint64_t)> make;
        uint64_t at;
        std::string reason;
    };
    const Case cases[] = {
        {"XML nesting", xmlNested, PropertyList::kMaxNesting,
         "nesting deeper than " + std::to_string(PropertyList::kMaxNesting) + " levels"},
        {"dictionary keys", xmlDictionary, PropertyList::kMaxDictionaryKeys,
         "a dictionary with more than " + std::to_string(PropertyList::kMaxDictionaryKeys) + " keys"},
        {"XML elements", xmlElements, PropertyList::kMaxNodes,
         "more than " + std::to_string(PropertyList::kMaxNodes) + " elements"},
        {"binary tree", binaryTree, PropertyList::kMaxNodes, "object tree too large"},
        {"expanded binary texts", binarySharedText, PropertyList::kMaxExpandedBytes,
         "texts and data larger than " + std::to_string(PropertyList::kMaxExpandedBytes) + " bytes once expanded"},
        {"JSON values", jsonValues, PropertyList::kMaxNodes,
         "more than " + std::to_string(PropertyList::kMaxNodes) + " values"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        auto at = readValue(c.make(c.at), "list");
        EXPECT_TRUE(at.ok()) << (at.ok() ? "" : at.error());
        auto past = readValue(c.make(c.at + 1), "list");
        ASSERT_FALSE(past.ok());
        EXPECT_NE(past.error().find("list: "), std::string::npos) << past.error();
        EXPECT_NE(past.error().find(c.reason), std::string::npos) << past.error();
    }
}

TEST(Json, LargeObjectsKeepTheirOrderAndBadTextBecomesReplacementCharacters) {
    // Keys are written and read in order (a hash index, not a search of the earlier keys).
    Dictionary many;
    for (int i = 50000; i > 0; --i) many.set("k" + std::to_string(i), i);
    auto back = fromJsonText(toJsonText(Value(many)));
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back->dictionaryOr().keys(), many.keys());
    EXPECT_EQ(toJsonText(Value(Dictionary{{"b", 1}, {"a", 2}, {"b", 3}})), R"({"b":3,"a":2})");
    // A later duplicate key replaces the value in the first key's place.
    auto dup = fromJsonText(R"({"b": 1, "a": 2, "b": 3})");
    ASSERT_TRUE(dup.ok());
    EXPECT_EQ(toJsonText(*dup), R"({"b":3,"a":2})");
    // Invalid UTF-8 in a text or a key is shown as U+FFFD, never thrown.
    EXPECT_EQ(toJsonText(Value(Dictionary{{"k\xff", "ab\xfe\xff" "cd"}})), "{\"k\xEF\xBF\xBD\":\"ab\xEF\xBF\xBD\xEF\xBF\xBD" "cd\"}");
}
