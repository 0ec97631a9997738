/*
 * Drives IOTOptionUpdater with in-memory pop-ups and hand-built device lists, then checks which
 * items each pop-up holds, which one is selected and whether it is hidden. Lists go in as arrays
 * of text entries, and the helpers reduce the resulting items to their keywords so that
 * expectations stay plain strings. Some tests call the static list builders directly; the others
 * go through updateDeviceControls, which takes the controls followed by the optional capability,
 * output-tray and feeder lists. There the updater changes the items first and settles the
 * selection afterwards, and the fake pop-up records both effects.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "options/IOTOptionUpdater.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using foundation::Array;
using foundation::Dictionary;
using foundation::Value;

namespace {

// A pop-up with items, a selection and the value the print options hold for it.
class FakePopup : public ppde::IOTPopup {
public:
    // The selection is stored as given, without a check against the keywords, so a test can start
    // from any combination of the two.
    explicit FakePopup(std::vector<std::string> keywords = {}, std::optional<std::string> selected = std::nullopt)
        : keywords(std::move(keywords)), selected(std::move(selected)) {}

    std::optional<std::string> currentOptionKeyword() const override { return selected; }
    void replaceItems(const Array& items) override {
        keywords.clear();
        // An item is a pair of title and keyword, and only the keyword at index 1 is kept. The
        // selection is not touched here, so after a replacement it may name an item that is gone
        // until one of the select methods runs.
        for (const Value& item : items) keywords.push_back(item.arrayOr()[1].stringOr());
        replaced = true;
    }
    // Like replaceItems, this leaves the selection alone even when the selected keyword is among
    // those removed.
    void removeItems(const std::vector<std::string>& remove) override {
        std::erase_if(keywords, [&](auto& k) { return std::find(remove.begin(), remove.end(), k) != remove.end(); });
    }
    void setHidden(bool h) override { hidden = h; }
    void selectOptionKeyword(const std::string& k) override {
        // Asking for a keyword that is not in the list clears the selection instead of keeping the
        // previous one.
        selected = std::find(keywords.begin(), keywords.end(), k) != keywords.end() ? std::optional(k) : std::nullopt;
    }
    // The default is the first item, or no selection when the list is empty.
    void selectDefault() override { selected = keywords.empty() ? std::nullopt : std::optional(keywords[0]); }
    // Succeeds only if a print option value is set and is among the current items. Otherwise it
    // returns false with the selection unchanged, which leaves the caller free to choose another
    // value.
    bool reapplyPrintOptionValue() override {
        if (!printOptionValue || std::find(keywords.begin(), keywords.end(), *printOptionValue) == keywords.end())
            return false;
        selected = printOptionValue;
        return true;
    }

    std::vector<std::string> keywords;
    std::optional<std::string> selected;
    std::optional<std::string> printOptionValue;
    // Stays empty until setHidden is called. Comparing it with false therefore fails for a control
    // that was never touched, not just for a hidden one.
    std::optional<bool> hidden;
    // Set by replaceItems and never reset, so false at the end of a test proves that the items
    // were never replaced.
    bool replaced = false;
};

// Builds the nested shape of a device list: {{"9"}, {"10"}} becomes an array of two arrays with
// one text each, and {} becomes an empty entry.
Value entries(std::initializer_list<std::vector<std::string>> list) {
    Array out;
    for (auto& e : list) {
        Array entry;
        for (auto& s : e) entry.emplace_back(s);
        out.emplace_back(entry);
    }
    return out;
}

std::vector<std::string> keywordsOf(const Array& items) {
    std::vector<std::string> out;
    for (const Value& item : items) out.push_back(item.arrayOr()[1].stringOr());
    return out;
}

// Flattens the updater's own option groups, so the staple pop-up starts with every keyword the
// updater could remove. The device names filled in alongside are not needed here.
std::vector<std::string> allStapleKeywords() {
    IOTOptionUpdater::Groups devices, options;
    IOTOptionUpdater::getStapleOptionsWithKeyDevices(devices, options);
    std::vector<std::string> all;
    for (auto& g : options) all.insert(all.end(), g.begin(), g.end());
    all.push_back("None");  // belongs to no group
    return all;
}

}  // namespace

TEST(IOTOptionUpdater, CapabilityPairsBecomeADictionary) {
    // Each pair is a flag followed by a name, and the dictionary maps name to flag. zFold comes
    // twice and the later "false" wins; the entries with one and three texts are dropped because
    // only exact pairs count.
    Array list = entries({{"true", "zFold"}, {"false", "zFold"}, {"true"}, {"true", "offset", "extra"}}).arrayOr();
    list.push_back(Value(Array{Value(true), Value(int64_t(3))}));  // a non-text name matches nothing
    list.push_back(Value("not a pair"));
    Dictionary dict = IOTOptionUpdater::convertArrayToDict(list);
    EXPECT_EQ(dict, (Dictionary{{"zFold", "false"}}));
    EXPECT_FALSE(IOTOptionUpdater::isEnableWithDict(dict, {"zFold"}));
    // One enabled name among those asked for is enough, so "b" outweighs the disabled "a".
    EXPECT_TRUE(IOTOptionUpdater::isEnableWithDict(Dictionary{{"a", "false"}, {"b", "true"}}, {"a", "b"}));
    // The flag must be exactly "true": neither other capitals nor "yes" enable anything.
    EXPECT_FALSE(IOTOptionUpdater::isEnableWithDict(Dictionary{{"a", "TRUE"}, {"b", "yes"}}, {"a", "b"}));
}

TEST(IOTOptionUpdater, FinishingControlsFollowTheCapabilities) {
    FakePopup staple(allStapleKeywords(), "TopEdge"), punch({"None", "LeftHoles2"}), fold({"None", "Bifold", ""}),
        offset;
    IOTOptionUpdater::DeviceControls controls{&staple, &punch, &fold, &offset};
    // Only doubleStitch and zFold are enabled. Staple and fold must therefore show with a reduced
    // list, while punch and offset, which no entry mentions, must hide.
    IOTOptionUpdater::updateDeviceControls(controls, entries({{"true", "doubleStitch"}, {"true", "zFold"}}), std::nullopt,
                                           std::nullopt);
    EXPECT_EQ(staple.hidden, false);
    EXPECT_EQ(staple.keywords, (std::vector<std::string>{"TopEdge", "BottomEdge", "LeftEdge", "RightEdge",
                                                         "MixSizeEdge", "None"}));
    // TopEdge survived the removal, so the earlier selection is kept and the default is not
    // applied.
    EXPECT_EQ(staple.selected, "TopEdge");
    EXPECT_EQ(punch.hidden, true);
    EXPECT_EQ(punch.keywords.size(), 2u);  // a hidden control keeps its items
    EXPECT_EQ(fold.hidden, false);
    EXPECT_EQ(fold.keywords, (std::vector<std::string>{"None", ""}));
    EXPECT_EQ(fold.selected, "None");  // nothing was selected: the default
    EXPECT_EQ(offset.hidden, true);
}

TEST(IOTOptionUpdater, WithoutCapabilitiesEveryFinishingControlHides) {
    // Three inputs: no list, an empty list, and a list that enables offset alone. Staple, punch
    // and fold hide for all of them.
    for (const std::optional<Value>& list : {std::optional<Value>(), std::optional<Value>(Value(Array{})),
                                             std::optional<Value>(entries({{"true", "offset"}}))}) {
        FakePopup staple({"TopEdge"}), punch({"LeftHoles2"}), fold({"Bifold"}), offset;
        IOTOptionUpdater::updateDeviceControls({&staple, &punch, &fold, &offset}, list, std::nullopt, std::nullopt);
        EXPECT_EQ(staple.hidden, true);
        EXPECT_EQ(punch.hidden, true);
        EXPECT_EQ(fold.hidden, true);
        // Offset hides for the missing and the empty list. For the third, the list is present and
        // not empty, so the expected value is false and the control shows.
        EXPECT_EQ(offset.hidden, !(list && !list->arrayOr().empty()));
    }
    FakePopup popup;
    Dictionary dict;
    IOTOptionUpdater::Groups groups;
    EXPECT_FALSE(IOTOptionUpdater::updatePopupButtonComponent(nullptr, &dict, &groups, &groups));
    // A missing group list makes the call fail, yet the pop-up still ends up hidden, as the last
    // check shows.
    EXPECT_FALSE(IOTOptionUpdater::updatePopupButtonComponent(&popup, &dict, nullptr, &groups));
    EXPECT_EQ(popup.hidden, true);
}

// Auto comes first and the trays follow in the order of the device's list. Types 9 then 10 also
// bring Autochange at the end, whereas 10 then 9 do not. The unknown type 99 and the empty entry
// add nothing, and a second text such as "finisher" is ignored.
TEST(IOTOptionUpdater, OutputTrayItemsInTheDevicesOrder) {
    struct Case {
        Value types;
        std::vector<std::string> expected;
    } cases[] = {
        {entries({{"9"}, {"10"}}), {"Auto", "Stackertray", "Stackertray2", "Autochange"}},
        {entries({{"10"}, {"9"}}), {"Auto", "Stackertray2", "Stackertray"}},
        {entries({{"3", "finisher"}, {"99"}, {"17"}, {}}), {"Auto", "D3finishertoptray", "BypassTransport"}},
        {Value(Array{Value(Array{Value(int64_t(9))})}), {"Auto"}},  // numbers instead of texts
    };
    for (const Case& c : cases) {
        // The leftover item must vanish, which shows that the builder starts the array afresh and
        // does not append to it.
        Array items{Value("stale")};
        IOTOptionUpdater::getOutputTrayArray(items, c.types.arrayOr());
        EXPECT_EQ(keywordsOf(items), c.expected);
    }
    Array items;
    IOTOptionUpdater::getOutputTrayArray(items, entries({{"9"}}).arrayOr());
    EXPECT_EQ(items[1], Value(Array{Value("スタッカートレイ"), Value("Stackertray")}));
}

// Tray1 is put in after AutoSelect when the feeders lack it, so 2, 3 gives Tray1, Tray2, Tray3. If
// the device lists it, it keeps its place: 2, 1 gives Tray2, Tray1. TrayStk closes the list in
// each row.
TEST(IOTOptionUpdater, InputTrayItemsAlwaysOfferTrayOne) {
    struct Case {
        Value trays;
        std::vector<std::string> expected;
    } cases[] = {
        {entries({{"2"}, {"1"}}), {"AutoSelect", "Tray2", "Tray1", "TrayStk"}},
        {entries({{"2"}, {"3"}}), {"AutoSelect", "Tray1", "Tray2", "Tray3", "TrayStk"}},
        {entries({{"7"}, {"8"}, {"11"}, {"12"}, {"6"}, {"26"}}), {"AutoSelect", "Tray1", "Tray6", "Tray7", "Tray8", "Tray9", "TrayStk"}},
    };
    for (const Case& c : cases) {
        Array items;
        IOTOptionUpdater::getInputSlotArray(items, c.trays.arrayOr(), {"0"}, {"25"}, true, false);
        EXPECT_EQ(keywordsOf(items), c.expected);
    }
}

TEST(IOTOptionUpdater, ReplacedItemsKeepTheSettledValue) {
    Value feeders = entries({{"2"}, {"1"}});
    // No value in the print options: the previous selection stays.
    FakePopup kept({"AutoSelect", "Tray1", "Tray2"}, "Tray2");
    // Only the input slot is given, so the updater also has to cope with controls that are left
    // out.
    IOTOptionUpdater::updateDeviceControls({.inputSlot = &kept}, std::nullopt, std::nullopt, feeders);
    EXPECT_EQ(kept.keywords, (std::vector<std::string>{"AutoSelect", "Tray2", "Tray1", "TrayStk"}));
    EXPECT_EQ(kept.selected, "Tray2");
    // The print options' value wins.
    FakePopup reapplied({"AutoSelect", "Tray2"}, "Tray2");
    // Tray1 is absent from the old items and present only in the new ones, so the value can be
    // applied only after the items have been replaced.
    reapplied.printOptionValue = "Tray1";
    IOTOptionUpdater::updateDeviceControls({.inputSlot = &reapplied}, std::nullopt, std::nullopt, feeders);
    EXPECT_EQ(reapplied.selected, "Tray1");
    // Nothing selected before: the default.
    FakePopup fresh;
    IOTOptionUpdater::updateDeviceControls({.outputTray = &fresh}, std::nullopt, entries({{"9"}}), std::nullopt);
    EXPECT_EQ(fresh.selected, "Auto");
    // Empty or missing lists leave the controls as their descriptions built them.
    FakePopup untouched({"Auto"}, "Auto");
    // One pop-up serves as both controls, with an empty output-tray list and a missing feeder
    // list, so its single flag covers both cases.
    IOTOptionUpdater::updateDeviceControls({.outputTray = &untouched, .inputSlot = &untouched}, std::nullopt,
                                           Value(Array{}), std::nullopt);
    EXPECT_FALSE(untouched.replaced);
}
