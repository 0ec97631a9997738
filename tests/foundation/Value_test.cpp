/*
 * Pins down the behaviour of Value and Dictionary that callers depend on: key order, lookup at
 * different sizes, independence of copies, equality, and the reading of texts as truth values and
 * numbers. The large dictionary test repeats each operation on a plain vector of pairs and
 * compares the two after each step, so dictionary and model must be changed together. The
 * conversion tests are tables of text and expected result. The last test covers a stricter truth
 * rule, which differs from boolValue() for texts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/LocalizedString.h"
#include "foundation/Value.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using namespace foundation;

TEST(Dictionary, KeepsInsertionOrderAndReplacesInPlace) {
    Dictionary d;
    d.set("zeta", 1);
    d.set("alpha", 2);
    d.set("mid", 3);
    d.set("zeta", "again");
    EXPECT_EQ(d.keys(), (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(d["zeta"], Value("again"));
    ASSERT_TRUE(d.erase("alpha"));
    EXPECT_EQ(d.keys(), (std::vector<std::string>{"zeta", "mid"}));
    // Lookups still find the entries that moved when a key was removed.
    EXPECT_EQ(d["mid"], Value(3));
    EXPECT_TRUE(d["missing"].isNull());
}

// Small dictionaries are searched in order and larger ones through an index:
// growing past that size and shrinking back below it, by every way of adding
// and removing, must find each key, miss the rest and keep the order, in the
// dictionary and in a copy taken at any size.
TEST(Dictionary, FindsEveryKeyWhileGrowingAndShrinkingAcrossItsIndexedSize) {
    Dictionary d;
    std::vector<std::pair<std::string, Value>> model;
    // The ASSERT in here leaves only the lambda, not the test. It keeps the next line from
    // dereferencing a null pointer, and later steps still run.
    auto check = [&](const Dictionary& x, const std::string& step) {
        SCOPED_TRACE(step);
        std::vector<std::string> keys;
        for (const auto& [k, v] : model) {
            keys.push_back(k);
            ASSERT_NE(x.find(k), nullptr) << k;
            EXPECT_EQ(*x.find(k), v) << k;
        }
        EXPECT_EQ(x.keys(), keys);
        EXPECT_EQ(x.size(), model.size());
        EXPECT_EQ(x.find("absent"), nullptr);
    };
    for (int i = 0; i < 24; ++i) {
        const std::string key = "key" + std::to_string(i);
        // Keys 0, 3, 6 and so on go in through at(), the others through set(), so both ways of
        // adding are used on the way up. key0 exists from the first round, which makes the later
        // set of it a replacement at the front.
        if (i % 3 == 0) d.at(key) = Value(i);  // added by reference
        else d.set(key, i);
        model.emplace_back(key, Value(i));
        d.set("key0", Value("first, replaced " + std::to_string(i)));  // replaced in place
        model.front().second = Value("first, replaced " + std::to_string(i));
        check(d, "added " + key);
        Dictionary copy = d;
        copy.set("copy only", true);
        // The copy is written to at this very size, so an index shared with the original would
        // show here as a key that d should not have.
        EXPECT_EQ(d.find("copy only"), nullptr);
        model.emplace_back("copy only", Value(true));
        check(copy, "copy at " + key);
        // The model goes back to describing d, as the extra key belonged to the copy alone.
        model.pop_back();
    }
    // Every other key removed from the back, then the rest from the front.
    for (int i = 23; i >= 0; i -= 2) {
        // i runs 23, 21 down to 1, which removes the 12 odd keys and leaves 12 for the loop below.
        ASSERT_TRUE(d.erase("key" + std::to_string(i)));
        std::erase_if(model, [&](const auto& e) { return e.first == "key" + std::to_string(i); });
        check(d, "removed key" + std::to_string(i));
        // A second erase of the same key must report that nothing was there.
        EXPECT_FALSE(d.erase("key" + std::to_string(i)));
    }
    while (!model.empty()) {
        ASSERT_TRUE(d.erase(model.front().first));
        model.erase(model.begin());
        check(d, "removed from the front");
        // Both sides store the count before "back" is added. In the first round, erasing the front
        // leaves 11 entries, "back" gets the value 11 and makes 12, and its removal returns to 11.
        // In the last round it is added to an empty dictionary.
        d.set("back", int(model.size()));  // added again at each size on the way down
        model.emplace_back("back", Value(int(model.size())));
        check(d, "back added");
        ASSERT_TRUE(d.erase("back"));
        model.pop_back();
    }
    EXPECT_EQ(d.size(), 0u);
}

TEST(Value, CopiesAreDeep) {
    Dictionary inner{{"k", "v"}};
    Value a(Dictionary{{"inner", inner}, {"list", Array{1, 2}}});
    Value b = a;
    // The writes go one level below the copied dictionary, so separating only the top level would
    // not be enough to keep a unchanged.
    b.dictionary()->at("inner").dictionary()->set("k", "changed");
    b.dictionary()->at("list").array()->push_back(3);
    EXPECT_EQ(a.dictionaryOr()["inner"].dictionaryOr().stringFor("k"), "v");
    EXPECT_EQ(a.dictionaryOr()["list"].arrayOr().size(), 2u);
    EXPECT_NE(a, b);
}

TEST(Value, EqualityIgnoresDictionaryOrderButNotTypes) {
    EXPECT_EQ(Value(Dictionary{{"a", 1}, {"b", 2}}), Value(Dictionary{{"b", 2}, {"a", 1}}));
    // An integer and a floating-point number differ even when their values are the same.
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value("1"), Value(1));
}

// Leading spaces, a sign and zeros are passed over, and the next character decides: Y, T in either
// case or a digit from 1 to 9 is true. So "007" is true by its 7, while "0.5" stops at the point
// and is false.
TEST(Value, TextTruthFollowsThePlatformRule) {
    struct Case { const char* text; bool truth; };
    const Case cases[] = {{"Yes", true}, {"y", true}, {"True", true}, {"t", true}, {"1", true}, {"9x", true},
                          {"  Y", true}, {"0", false}, {"007", true}, {"-1", true}, {"+0", false}, {"No", false},
                          {"False", false}, {"", false}, {"abc", false}, {"0.5", false}};
    for (const auto& c : cases) EXPECT_EQ(Value(c.text).boolValue(), c.truth) << c.text;
}

TEST(Value, TextNumbersReadTheirLeadingNumber) {
    EXPECT_EQ(Value("12abc").intValue(), 12);
    EXPECT_EQ(Value("  -7").intValue(), -7);
    EXPECT_EQ(Value("abc").intValue(), 0);
    // A number too large for 64 bits is held at the maximum instead of wrapping around.
    EXPECT_EQ(Value("99999999999999999999").intValue(), INT64_MAX);
    EXPECT_DOUBLE_EQ(Value("1.25mm").doubleValue(), 1.25);
    EXPECT_DOUBLE_EQ(Value("-.5").doubleValue(), -0.5);
    // The comma is not a decimal separator, so reading stops after the 1.
    EXPECT_DOUBLE_EQ(Value("1,5").doubleValue(), 1.0);
    EXPECT_DOUBLE_EQ(Value("nan").doubleValue(), 0.0);
    EXPECT_DOUBLE_EQ(Value("x").doubleValue(), 0.0);
    // Beyond a double's range: too small is zero (with its sign), too large infinite.
    struct Case { const char* text; double value; };
    // The exponent alone does not decide: 0.0001e-320 is 1e-324, which rounds to zero, and 0.5e310
    // is 5e309, which is too large. 1e-310 is below the normal range but can still be stored, so
    // it must not become zero.
    const Case outOfRange[] = {{"1e-400", 0.0},      {"-1e-400", -0.0},     {"0.0001e-320", 0.0},
                               {"123e-402", 0.0},    {"1e400", HUGE_VAL},   {"-1e400", -HUGE_VAL},
                               {"0.5e310", HUGE_VAL}, {"1e-310", 1e-310}};
    for (const auto& c : outOfRange) {
        const double d = Value(c.text).doubleValue();
        EXPECT_EQ(d, c.value) << c.text;
        // The sign needs its own check because -0.0 and 0.0 compare equal.
        EXPECT_EQ(std::signbit(d), std::signbit(c.value)) << c.text;
    }
    EXPECT_EQ(Value(1.5).description(), "1.5");
    EXPECT_EQ(Value(3.0).description(), "3");
    EXPECT_EQ(Value(0.1).description(), "0.1");
}

// The texts "yes" and "1" are false here although boolValue() takes them as true; the number 1 is
// still true.
TEST(BoolValueIfString, OnlyTrueIgnoringCaseForTexts) {
    EXPECT_TRUE(ppde::boolValueIfString(Value("TRUE")));
    EXPECT_TRUE(ppde::boolValueIfString(Value("true")));
    EXPECT_FALSE(ppde::boolValueIfString(Value("yes")));
    EXPECT_FALSE(ppde::boolValueIfString(Value("1")));
    EXPECT_TRUE(ppde::boolValueIfString(Value(1)));
    EXPECT_FALSE(ppde::boolValueIfString(Value(0)));
    EXPECT_TRUE(ppde::boolValueIfString(Value(true)));
}
