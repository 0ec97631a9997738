// Copies of values share their arrays and dictionaries until one changes:
// whatever way a copy is changed, the other copies must not see it.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "foundation/Value.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using namespace foundation;

namespace {

// Texts, an array holding a dictionary, a dictionary holding an array.
Value sample() {
    // A new value is built on every call, so the tests can compare against sample() itself: a
    // write that leaked into shared storage could not change the expected value along with it.
    return Dictionary{{"text", "t"},
                      {"list", Array{1, Dictionary{{"deep", "d"}}}},
                      {"dict", Dictionary{{"k", "v"}, {"inner", Array{"x"}}}}};
}

// The value must hold a dictionary, as the pointer is dereferenced without a check.
Dictionary& top(Value& v) { return *v.dictionary(); }

// A change must also work on its own result, since the test applies it twice: erasing "text" a
// second time finds nothing, and clearing an empty dictionary changes nothing more.
struct Change {
    const char* name;
    std::function<void(Value&)> apply;
};

// Each entry must leave the value different from sample(), or the test's inequality check fails.
// Even "at adds", which assigns nothing, qualifies because at() inserts the missing key "new".
const Change kChanges[] = {
    {"set replaces", [](Value& v) { top(v).set("text", "changed"); }},
    {"set adds", [](Value& v) { top(v).set("new", 1); }},
    {"at replaces", [](Value& v) { top(v).at("text") = "changed"; }},
    {"at adds", [](Value& v) { top(v).at("new"); }},
    {"find", [](Value& v) { *top(v).find("text") = "changed"; }},
    {"erase", [](Value& v) { top(v).erase("text"); }},
    {"clear", [](Value& v) { top(v).clear(); }},
    {"iterator", [](Value& v) { top(v).begin()->second = "changed"; }},
    {"text in place", [](Value& v) { *top(v).at("text").string() += "x"; }},
    {"array push", [](Value& v) { top(v).at("list").array()->push_back(3); }},
    {"array element", [](Value& v) { (*top(v).at("list").array())[0] = 7; }},
    {"dictionary in an array", [](Value& v) { (*top(v).at("list").array())[1].dictionary()->set("deep", "x"); }},
    {"array in a dictionary", [](Value& v) { top(v).at("dict").dictionary()->at("inner").array()->clear(); }},
    {"nested find", [](Value& v) { *top(v).find("dict")->dictionary()->find("k") = "changed"; }},
    {"array taken out, changed, put back",
     [](Value& v) {
         Array items = v.dictionaryOr()["list"].arrayOr();
         // Two levels have to separate here: items from the array still inside v, and the
         // dictionary at index 1 from the one that array holds. If either stayed shared, the new
         // "deep" would show up in the kept copy.
         items[1].dictionary()->set("deep", "x");
         top(v).set("list", std::move(items));
     }},
    {"dictionary taken out, changed, put back",
     [](Value& v) {
         Dictionary d = v.dictionaryOr()["dict"].dictionaryOr();
         d.erase("k");
         // d is copied in rather than moved, so the dictionary is stored while another handle to
         // it is still alive.
         top(v).set("dict", d);
     }},
    {"replaced by a value it holds", [](Value& v) { v = v.dictionaryOr()["dict"]; }},
    {"entry replaced by its sibling", [](Value& v) { top(v).at("dict") = v.dictionaryOr()["list"]; }},
    {"replaced whole", [](Value& v) { v = 5; }},
};

}  // namespace

TEST(SharedValue, ChangingEitherCopyLeavesTheOtherAsItWas) {
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.name);
        // The copy changed, then the original changed.
        for (bool changeCopy : {true, false}) {
            Value original = sample();
            Value copy = original;
            // Binding references to the two values lets one body cover both directions.
            Value& changed = changeCopy ? copy : original;
            const Value& kept = changeCopy ? original : copy;
            change.apply(changed);
            EXPECT_EQ(kept, sample());
            // Without this, a change that did nothing would pass the check above.
            EXPECT_NE(changed, sample());
            // A second copy of the changed value shares nothing with the kept one either.
            Value again = changed;
            // Only the effect on kept is checked: a repeated erase or set leaves again equal to
            // changed, so those two are not compared.
            change.apply(again);
            EXPECT_EQ(kept, sample());
        }
    }
}

// The order is the point: lend takes the reference first, the copies are made next, and the write
// comes last. A value that went on sharing its storage after lending it out would let the late
// write show in the copies.
TEST(SharedValue, AReferenceTakenBeforeACopyWritesOnlyIntoItsOwnValue) {
    // lend returns a closure that holds a raw pointer, reference or iterator into the value, so
    // the value must outlive the closure and must not be restructured before the write.
    struct Case {
        const char* name;
        // Takes a way to write into the value, and returns the write.
        std::function<std::function<void()>(Value&)> lend;
    };
    const Case cases[] = {
        {"at", [](Value& v) { Value& r = top(v).at("text"); return std::function<void()>([&r] { r = "w"; }); }},
        {"find", [](Value& v) { Value* p = top(v).find("text"); return std::function<void()>([p] { *p = "w"; }); }},
        {"iterator",
         [](Value& v) { auto it = top(v).begin(); return std::function<void()>([it] { it->second = "w"; }); }},
        {"array",
         [](Value& v) {
             Array* a = top(v).at("list").array();
             return std::function<void()>([a] { a->push_back("w"); });
         }},
        {"array of the value itself",
         [](Value& v) {
             v = Array{1, 2};
             Array* own = v.array();
             return std::function<void()>([own] { (*own)[0] = "w"; });
         }},
        {"dictionary of the value itself",
         [](Value& v) { Dictionary* d = v.dictionary(); return std::function<void()>([d] { d->set("text", "w"); }); }},
        {"nested dictionary",
         [](Value& v) {
             Dictionary* d = top(v).at("dict").dictionary();
             return std::function<void()>([d] { d->at("k") = "w"; });
         }},
        {"element of a nested array",
         [](Value& v) {
             // Only the element is reached before the copies are made; its dictionary is asked for
             // when the write runs. The copies must stay unaffected by non-const access that
             // starts from an older reference.
             Value& e = (*top(v).at("list").array())[1];
             return std::function<void()>([&e] { e.dictionary()->set("deep", "w"); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Value v = sample();
        std::function<void()> write = c.lend(v);
        // Taken after lend because a case may replace the value: one of them turns it into the
        // array {1, 2}.
        const Value before = v;
        Value copy = v;
        Dictionary copiedDictionary = v.dictionaryOr();  // a copy of the handle alone
        write();
        EXPECT_EQ(copy, before);
        EXPECT_EQ(copiedDictionary, before.dictionaryOr());
        // If the write leaked, v, copy and before could all change together and the comparison of
        // copy with before would still hold. This check is the one that would then fail.
        EXPECT_NE(v, before);
    }
}

TEST(SharedValue, ReadingKeepsTheStorageSharedAndChangingEndsIt) {
    const Value original = sample();
    Value copy = original;
    // Reads through const access, as the rest of the system does.
    const Dictionary& read = copy.dictionaryOr();
    EXPECT_EQ(read["text"], Value("t"));
    EXPECT_NE(read.find("dict"), nullptr);
    for (const auto& entry : read) EXPECT_FALSE(entry.first.empty());
    // as_const selects the const iteration. A non-const begin() hands out writable entries, which
    // would end the sharing checked below, while calling dictionary() alone does not.
    for (const auto& entry : std::as_const(*copy.dictionary())) EXPECT_FALSE(entry.second.isNull());
    // A find or an erase that misses lends nothing and changes nothing, so the storage must stay
    // shared even though both go through the non-const dictionary.
    EXPECT_EQ(copy.dictionary()->find("missing"), nullptr);
    EXPECT_FALSE(copy.dictionary()->erase("missing"));
    EXPECT_TRUE(read.sharesStorageWith(original.dictionaryOr()));

    copy.dictionary()->set("text", "changed");
    EXPECT_FALSE(copy.dictionaryOr().sharesStorageWith(original.dictionaryOr()));
    // Entries not changed are still shared one level down.
    EXPECT_TRUE(copy.dictionaryOr()["dict"].dictionaryOr().sharesStorageWith(original.dictionaryOr()["dict"].dictionaryOr()));

    // Once lent for writing, a storage is copied rather than shared.
    Value lent = sample();
    // The returned reference is dropped at once, but the dictionary cannot know that, so one call
    // to the non-const at() is enough to make the next copy a separate one.
    lent.dictionary()->at("text");
    Value copyOfLent = lent;
    EXPECT_FALSE(copyOfLent.dictionaryOr().sharesStorageWith(lent.dictionaryOr()));
    EXPECT_EQ(copyOfLent, lent);
}
