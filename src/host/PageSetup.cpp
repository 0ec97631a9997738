/*
 * Reads from a PPD which papers, custom sizes and copy count a printer takes, and turns page size,
 * orientation and page range texts into checked values. fromPpd gathers the printer's limits once;
 * checkPageSize later holds a keyword or a parsed custom size against them. The orientation and
 * page range functions need no PPD and follow fixed rules. Sizes are kept in points, and refused
 * input comes back as an Error quoting the text.
 */
#include "host/PageSetup.h"

#include <cups/ppd.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Error;
using foundation::Result;

namespace {

// Points per unit of the custom sizes libcups understands.
struct Unit {
    const char* name;
    double points;
};
// Units are matched as endings, first hit wins, so "m" must stay behind "mm" and "cm": tried
// earlier, it would turn "210x297mm" into "210x297m", which no longer reads as numbers.
constexpr Unit kUnits[] = {{"mm", 72.0 / 25.4}, {"cm", 72.0 / 2.54}, {"in", 72.0}, {"ft", 864.0},
                           {"pt", 1.0},         {"m", 72.0 / 0.0254}};

// A positive decimal number, read without the C library's locale.
bool readNumber(const std::string& text, double& out) {
    if (text.empty() || text[0] == '+' || text[0] == '-') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up, so "12a" fails. from_chars also reads "inf", which isfinite
    // refuses.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out > 0;
}

// A whole number from 1 to the largest int, so callers may narrow it to int. `out` may be changed
// even when the answer is false.
bool readPage(const std::string& text, long& out) {
    if (text.empty() || text[0] == '+' || text[0] == '-') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 1 &&
           out <= std::numeric_limits<int>::max();
}

// Rounds to one decimal and drops a trailing ".0": 595.28 gives "595.3", 612 gives "612".
std::string shortNumber(double value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::round(value * 10) / 10, std::chars_format::fixed, 1);
    std::string text(buffer, end);
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
    return text;
}

std::string pointsText(PageSetup::Size s) { return shortNumber(s.width) + " x " + shortNumber(s.length) + " pt"; }

constexpr struct {
    int value;
    const char* name;
} kOrientations[] = {{kOrientationPortrait, "portrait"},
                     {kOrientationLandscape, "landscape"},
                     {kOrientationReverseLandscape, "reverse-landscape"},
                     {kOrientationReversePortrait, "reverse-portrait"}};

}  // namespace

PageSetup PageSetup::fromPpd(ppd_file_t* ppd) {
    PageSetup setup;
    if (!ppd) return setup;
    if (ppd_option_t* option = ppdFindOption(ppd, "PageSize")) {
        for (int i = 0; i < option->num_choices; ++i) {
            const ppd_choice_t& choice = option->choices[i];
            // Custom is no paper with a fixed size; it is recorded in customSize_ instead.
            if (!std::strcmp(choice.choice, "Custom")) continue;
            Paper paper{choice.choice, choice.text[0] ? choice.text : choice.choice};
            if (ppd_size_t* size = ppdPageSize(ppd, choice.choice)) {
                paper.width = size->width;
                paper.length = size->length;
            }
            setup.papers_.push_back(std::move(paper));
        }
        // Both are needed: the PPD's flag for variable sizes and a Custom choice under PageSize.
        setup.customSize_ = ppd->variable_sizes && ppdFindChoice(option, "Custom");
    }
    if (setup.customSize_) {
        setup.customMinimum_ = {ppd->custom_min[0], ppd->custom_min[1]};
        setup.customMaximum_ = {ppd->custom_max[0], ppd->custom_max[1]};
    }
    if (ppd_attr_t* attr = ppdFindAttr(ppd, "cupsMaxCopies", nullptr); attr && attr->value) {
        long n = 0;
        const std::string text = attr->value;
        // A value that is not a plain positive number leaves maxCopies_ at its default.
        if (readPage(text, n)) setup.maxCopies_ = int(n);
    }
    return setup;
}

// The unit ending applies to both numbers, and without one they are points. "Custom.210x297mm" is
// cut to "210x297" and multiplied by 72/25.4, giving about 595.3 by 841.9 points.
Result<PageSetup::Size> PageSetup::customSizeOf(const std::string& value) {
    const std::string prefix = "Custom.";
    if (value.rfind(prefix, 0) != 0) return Error{"\"" + value + "\" is no custom size (Custom.WIDTHxLENGTH)"};
    std::string rest = value.substr(prefix.size());
    double factor = 1.0;
    for (const Unit& unit : kUnits) {
        const size_t n = std::strlen(unit.name);
        if (rest.size() > n && rest.compare(rest.size() - n, n, unit.name) == 0) {
            factor = unit.points;
            rest.resize(rest.size() - n);
            break;
        }
    }
    // Splits at the first "x"; a second one stays in the length and makes readNumber refuse it.
    const size_t x = rest.find('x');
    Size size;
    if (x == std::string::npos || !readNumber(rest.substr(0, x), size.width) || !readNumber(rest.substr(x + 1), size.length))
        return Error{"\"" + value + "\" is no custom size: give Custom.WIDTHxLENGTH with a unit of pt, in, ft, cm, mm or m"};
    size.width *= factor;
    size.length *= factor;
    return size;
}

// Takes points: 612 by 792 gives "Custom.215.9x279.4mm", which customSizeOf reads back.
std::string PageSetup::customSizeInMillimetres(double width, double length) {
    return "Custom." + shortNumber(width * 25.4 / 72.0) + "x" + shortNumber(length * 25.4 / 72.0) + "mm";
}

// Listed keywords are matched first and exactly, so the custom limits apply only to values the PPD
// does not list. The accepted value is returned unchanged.
Result<std::string> PageSetup::checkPageSize(const std::string& value) const {
    for (const Paper& paper : papers_)
        if (paper.keyword == value) return value;
    if (value.rfind("Custom.", 0) != 0) return Error{"the printer offers no paper size \"" + value + "\""};
    if (!customSize_) return Error{"the printer takes no custom paper size"};
    auto size = customSizeOf(value);
    if (!size) return Error{size.error()};
    // Half a point of slack: sizes given in millimetres are rounded to a tenth.
    constexpr double slack = 0.5;
    // Width and length are each held to their own limits; a sheet is not turned to make it fit.
    if (size->width + slack < customMinimum_.width || size->length + slack < customMinimum_.length ||
        size->width - slack > customMaximum_.width || size->length - slack > customMaximum_.length)
        return Error{"the custom size " + value + " (" + pointsText(*size) + ") is outside the printer's range from " +
                     pointsText(customMinimum_) + " to " + pointsText(customMaximum_)};
    return value;
}

Result<int> PageSetup::orientationOf(const std::string& value) {
    // The number is compared as text, so only its plain decimal form matches, without leading
    // zeros.
    for (const auto& o : kOrientations)
        if (value == o.name || value == std::to_string(o.value)) return o.value;
    return Error{"\"" + value + "\" is no orientation: give portrait, landscape, reverse-landscape or reverse-portrait (3 to 6)"};
}

std::string PageSetup::orientationName(int orientation) {
    for (const auto& o : kOrientations)
        if (o.value == orientation) return o.name;
    // An unknown number gives an empty name, not an error.
    return {};
}

// Returns the list without blanks, so "1-3, 5" becomes "1-3,5"; a blank text succeeds as an empty
// one.
Result<std::string> PageSetup::checkPageRanges(const std::string& text) {
    std::string compact;
    for (char c : text)
        if (c != ' ' && c != '\t') compact += c;
    if (compact.empty()) return compact;
    long previous = 0;
    size_t start = 0;
    // "<=" allows one more round after a trailing comma: "1," then yields an empty item, which
    // readPage refuses.
    while (start <= compact.size()) {
        size_t comma = compact.find(',', start);
        if (comma == std::string::npos) comma = compact.size();
        const std::string item = compact.substr(start, comma - start);
        const size_t dash = item.find('-');
        long first = 0, last = 0;
        bool read = false;
        if (dash == std::string::npos) {
            read = readPage(item, first);
            last = first;
        } else {
            // An open range such as "1-" or "-3" has an empty half and fails; so does "1-2-3",
            // whose second half is "2-3".
            read = readPage(item.substr(0, dash), first) && readPage(item.substr(dash + 1), last);
        }
        if (!read) return Error{"\"" + text + "\" is no list of pages: give pages and ranges such as 1-3,5"};
        if (last < first) return Error{"the range " + item + " of \"" + text + "\" ends before it begins"};
        // `previous` is the last page of the item before, 0 at the start, so overlaps and repeats
        // are refused too: in "1-3,3" the second item begins at 3, not after it.
        if (first <= previous)
            return Error{"the pages of \"" + text + "\" must be given in order, each range after the one before"};
        previous = last;
        start = comma + 1;
    }
    return compact;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
