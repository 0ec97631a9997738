/*
 * Checks what a print dialog may offer and accept for a queue: the papers, custom size range and
 * copy limit read from a PPD, and the texts a user can give for page size, orientation and page
 * ranges. An offer is built from an opened PPD and then judges page sizes against it, while
 * orientations, page ranges and unit conversions need no PPD. Refused input comes back as a result
 * that tests false, so the tables pair each text with whether it is taken.
 */
#include "host/PageSetup.h"

#include <gtest/gtest.h>

#include <cups/ppd.h>

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"  // the test opens its PPDs through libcups

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;

namespace {

// Keeps the PPD open for as long as the object lives. file is null when opening fails, which is
// why the destructor checks it.
struct Ppd {
    explicit Ppd(const char* path) : file(ppdOpenFile(path)) {}
    ~Ppd() {
        if (file) ppdClose(file);
    }
    ppd_file_t* file;
};

const char* productPpd() { return PPDE_BUNDLE_DIR "/Contents/Resources/ProductionPress.ppd"; }

}  // namespace

TEST(PageSetup, ThePpdGivesPapersTheCustomRangeAndCopies) {
    Ppd ppd(productPpd());
    ASSERT_TRUE(ppd.file);
    auto offer = ppde::PageSetup::fromPpd(ppd.file);
    // An ASSERT, because the lines below index the list up to 9.
    ASSERT_GE(offer.papers().size(), 10u);
    EXPECT_EQ(offer.papers()[0].keyword, "A3");
    // Lengths are whole points: 420 mm is 420 / 25.4 * 72 = 1190.55, rounded to 1191.
    EXPECT_EQ(offer.papers()[0].length, 1191);
    EXPECT_EQ(offer.papers()[9].text, "SRA3 (320 x 450 mm)");
    // The custom size is reported through hasCustomSize() and its range, not as a paper of its
    // own.
    for (const auto& paper : offer.papers()) EXPECT_NE(paper.keyword, "Custom");
    ASSERT_TRUE(offer.hasCustomSize());
    EXPECT_EQ(offer.customMinimum().width, 283);
    EXPECT_EQ(offer.customMaximum().length, 1382);
    EXPECT_EQ(offer.maxCopies(), 9999);

    Ppd small(PPDE_TEST_DATA "/host/Small.ppd");
    auto fixed = ppde::PageSetup::fromPpd(small.file);
    EXPECT_EQ(fixed.papers().size(), 2u);
    EXPECT_FALSE(fixed.hasCustomSize());
    EXPECT_FALSE(fixed.checkPageSize("Custom.100x150mm"));
    // A null PPD is accepted and gives an offer without papers.
    EXPECT_TRUE(ppde::PageSetup::fromPpd(nullptr).papers().empty());
}

TEST(PageSetup, PageSizesAreThePpdsOrACustomSizeInItsRange) {
    Ppd ppd(productPpd());
    auto offer = ppde::PageSetup::fromPpd(ppd.file);
    struct Case {
        const char* value;
        bool taken;
    } cases[] = {
        {"A3", true},
        {"a3", false},  // keywords are case-sensitive, as in the PPD
        {"Custom", false},
        {"Custom.210x297mm", true},
        {"Custom.8.5x11in", true},
        {"Custom.300x500", true},       // points without a unit
        {"Custom.283x420", true},       // the smallest
        {"Custom.936x1382pt", true},    // the largest
        {"Custom.282x420", false},
        {"Custom.330x490mm", false},    // 935.4 x 1389 pt: the length is beyond
        {"Custom.100x100mm", false},
        {"Custom.210x297furlong", false},
        {"Custom.210by297mm", false},
        {"Custom.-210x297mm", false},
        {"Custom.210,5x297mm", false},
        {"Custom.x297mm", false},
        {"Custom.1e9x297", false},
    };
    for (const auto& c : cases) EXPECT_EQ(bool(offer.checkPageSize(c.value)), c.taken) << c.value;
    // 100 mm is 283.5 points: enough for the smallest width of 283, but short of the smallest
    // length of 420. The text is well formed, so the reason must name the range.
    EXPECT_NE(offer.checkPageSize("Custom.100x100mm").error().find("outside the printer's range"), std::string::npos);
    auto size = ppde::PageSetup::customSizeOf("Custom.210x297mm");
    ASSERT_TRUE(size);
    EXPECT_NEAR(size->width, 595.3, 0.1);
    // The size in points must lead back to the same millimetres: 210 mm becomes about 595.28
    // points and returns as 210, with no stray decimals.
    EXPECT_EQ(ppde::PageSetup::customSizeInMillimetres(size->width, size->length), "Custom.210x297mm");
    // 612 points are 8.5 inches, or 215.9 mm, and 792 are 11 inches, or 279.4 mm.
    EXPECT_EQ(ppde::PageSetup::customSizeInMillimetres(612, 792), "Custom.215.9x279.4mm");
}

TEST(PageSetup, OrientationsAndPageRanges) {
    // An orientation can be given by name or as its number from 3 to 6.
    for (auto [text, value] : {std::pair{"portrait", 3}, {"4", 4}, {"reverse-landscape", 5}, {"reverse-portrait", 6}}) {
        auto o = ppde::PageSetup::orientationOf(text);
        ASSERT_TRUE(o) << text;
        EXPECT_EQ(*o, value);
    }
    // Names must match exactly, in case and without a trailing space, and numbers outside 3 to 6
    // are refused.
    for (const char* bad : {"", "7", "2", "Landscape", "landscape "}) EXPECT_FALSE(ppde::PageSetup::orientationOf(bad)) << bad;
    EXPECT_EQ(ppde::PageSetup::orientationName(4), "landscape");

    // An empty or blank text is accepted and gives empty ranges, which is not the same as a
    // refusal. Spaces are dropped. Ranges must rise without overlapping: "5,1-3" goes backwards,
    // and "1-3,3" names page 3 twice.
    struct Case {
        const char* text;
        const char* ranges;  // null: refused
    } cases[] = {
        {"", ""},           {" ", ""},         {"1-3,5", "1-3,5"}, {"2", "2"},       {" 1 - 3 , 5 ", "1-3,5"},
        {"4-4", "4-4"},     {"3-1", nullptr},  {"0", nullptr},     {"1,,2", nullptr}, {"1,", nullptr},
        {"5,1-3", nullptr}, {"1-3,3", nullptr}, {"1-", nullptr},   {"-2", nullptr},  {"a", nullptr},
        {"1;2", nullptr},   {"99999999999", nullptr},
    };
    for (const auto& c : cases) {
        auto r = ppde::PageSetup::checkPageRanges(c.text);
        EXPECT_EQ(bool(r), c.ranges != nullptr) << '"' << c.text << '"';
        // Dereferences only when the text was accepted and should have been; a mismatch has
        // already been reported above.
        if (r && c.ranges) {
            EXPECT_EQ(*r, c.ranges);
        }
    }
}
