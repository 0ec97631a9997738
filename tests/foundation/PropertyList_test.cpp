#include <gtest/gtest.h>

#include <clocale>

#include "foundation/Json.h"
#include "foundation/PropertyList.h"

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

    std::string bin = asString(PropertyList::writeBinary(sample()));
    std::string truncated = bin.substr(0, bin.size() - 5);
    std::string badTrailer = bin;
    badTrailer[badTrailer.size() - 26] = 0;  // object reference size 0

    const std::pair<std::string, std::string> cases[] = {
        {"", "empty"},
        {"not a plist at all", "not a property list"},
        {"<?xml version=\"1.0\"?><plist><dict><key>a</key>", "malformed"},
        {deep, "nesting deeper"},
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
