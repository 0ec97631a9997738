/*
 * Checks values on their way into the print settings and turns the settings into a property list
 * and back. The setters refuse a bad value with a status code and keep the old one;
 * fromPropertyList runs the duplex mode, copies, orientation and page ranges through those same
 * setters and turns a refusal into an error text.
 */
#include "host/PrintSettings.h"

#include "foundation/PropertyList.h"
#include "host/PageSetup.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Dictionary;
using foundation::Error;
using foundation::Result;
using foundation::Value;

namespace {

// Shared by setValue and fromPropertyList, so a file cannot bring in a kind of entry that setValue
// would refuse.
bool isEntryValue(const Value& v) { return v.isString() || v.isInteger() || v.isReal() || v.isBool(); }

}  // namespace

// Writes to out only when the key is found; otherwise the caller's value stays as it was.
int PrintSettings::getValue(const std::string& key, Value& out) const {
    const Value* v = entries_.find(key);
    if (!v) return kPMKeyNotFound;
    out = *v;
    return kPMNoError;
}

int PrintSettings::setValue(const std::string& key, const Value& value) {
    if (key.empty()) return kPMInvalidParameter;
    // Null has to be taken before the kind check, which does not let it through. Removing a key
    // that has no entry also reports kPMNoError.
    if (value.isNull()) {
        entries_.erase(key);
        return kPMNoError;
    }
    if (!isEntryValue(value)) return kPMInvalidParameter;
    entries_.set(key, value);
    return kPMNoError;
}

int PrintSettings::setDuplex(int mode) {
    if (mode < kPMDuplexNone || mode > kPMSimplexTumble) return kPMInvalidParameter;
    duplex_ = mode;
    return kPMNoError;
}

int PrintSettings::setCopies(int copies) {
    if (copies < 1) return kPMInvalidParameter;
    copies_ = copies;
    return kPMNoError;
}

int PrintSettings::setOrientation(int orientation) {
    if (orientation < kOrientationPortrait || orientation > kOrientationReversePortrait) return kPMInvalidParameter;
    orientation_ = orientation;
    return kPMNoError;
}

int PrintSettings::setPageRanges(const std::string& ranges) {
    auto checked = PageSetup::checkPageRanges(ranges);
    if (!checked) return kPMInvalidParameter;
    // Keeps the text checkPageRanges hands back, not the caller's own.
    pageRanges_ = *checked;
    return kPMNoError;
}

Value PrintSettings::toPropertyList() const {
    Dictionary root;
    root.set("entries", entries_);
    root.set("ppd", ppdChoices_);
    root.set("duplex", duplex_);
    root.set("collate", collate_);
    root.set("copies", copies_);
    root.set("orientation", orientation_);
    root.set("pageRanges", pageRanges_);
    return root;
}

Result<PrintSettings> PrintSettings::fromPropertyList(const Value& root) {
    const Dictionary* d = root.dictionary();
    if (!d) return Error{"the root is not a dictionary"};
    // Starts from the defaults, so a key missing from the list keeps its default, such as one copy
    // with collation on. Each error returns before s is handed out, so the caller gets no
    // half-read settings.
    PrintSettings s;
    if (const Value* e = d->find("entries")) {
        const Dictionary* entries = e->dictionary();
        if (!entries) return Error{"\"entries\" is not a dictionary"};
        for (const auto& [key, value] : *entries) {
            if (!isEntryValue(value)) return Error{"entry \"" + key + "\" is neither a text nor a number"};
            s.entries_.set(key, value);
        }
    }
    if (const Value* p = d->find("ppd")) {
        const Dictionary* choices = p->dictionary();
        if (!choices) return Error{"\"ppd\" is not a dictionary"};
        for (const auto& [key, value] : *choices) {
            // Stricter than for the entries: a number such as 2 is a valid entry but is refused as
            // a PPD choice.
            if (!value.isString()) return Error{"PPD choice \"" + key + "\" is not a text"};
            s.ppdChoices_.set(key, value);
        }
    }
    if (const Value* v = d->find("duplex")) {
        if (!v->isInteger() || s.setDuplex(int(v->intValue())) != kPMNoError)
            return Error{"\"duplex\" is not a duplex mode from 1 to 4"};
    }
    if (const Value* v = d->find("collate")) {
        if (!v->isBool()) return Error{"\"collate\" is not a boolean"};
        s.collate_ = v->boolValue();
    }
    if (const Value* v = d->find("copies")) {
        // setCopies has no upper limit of its own, so 9999 binds only settings read here: a stored
        // 10000 is refused, while setCopies(10000) succeeds.
        if (!v->isInteger() || v->intValue() > 9999 || s.setCopies(int(v->intValue())) != kPMNoError)
            return Error{"\"copies\" is not a number of copies from 1 to 9999"};
    }
    if (const Value* v = d->find("orientation")) {
        if (!v->isInteger() || s.setOrientation(int(v->intValue())) != kPMNoError)
            return Error{"\"orientation\" is not an orientation from 3 to 6"};
    }
    if (const Value* v = d->find("pageRanges")) {
        if (!v->isString() || s.setPageRanges(*v->string()) != kPMNoError)
            return Error{"\"pageRanges\" is not a list of pages such as 1-3,5"};
    }
    return s;
}

Result<bool> PrintSettings::writeFile(const std::string& path) const {
    return foundation::PropertyList::writeXmlFile(toPropertyList(), path);
}

Result<PrintSettings> PrintSettings::readFile(const std::string& path) {
    auto root = foundation::PropertyList::readFile(path);
    if (!root) return Error{root.error()};
    auto s = fromPropertyList(*root);
    // Adds the path, since fromPropertyList does not know which file its list came from.
    if (!s) return Error{path + ": " + s.error()};
    return s;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
