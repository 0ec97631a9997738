#include "foundation/Localized.h"

#include <charconv>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <locale.h>
#include <map>
#include <memory>

#include "foundation/FileStamp.h"
#include "foundation/Log.h"
#include "foundation/PropertyList.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

namespace {

using Clock = std::chrono::steady_clock;

struct CachedTable {
    std::shared_ptr<const Dictionary> table;
    FileStamp stamp;
    Clock::time_point checked;
};

struct TableCache {
    std::map<std::string, CachedTable> byPath;
    // Files with the same bytes share one parse: every pane bundle carries a
    // copy of the panel's "UI" tables.
    std::map<std::string, std::shared_ptr<const Dictionary>, std::less<>> byContent;
    // Tables whose file changed after they were read. Callers hold references
    // into them, so they are kept until the cache is cleared.
    std::vector<std::shared_ptr<const Dictionary>> replaced;
    // A stat costs as much as thousands of lookups, and a pane looks up
    // thousands of texts: a file is looked at again only after this long.
    std::chrono::milliseconds recheckInterval{1000};
};

// Never destroyed: freeing every parsed table as the process exits is work
// nobody needs, and the tables outlive any caller that looks one up late.
TableCache& tableCache() {
    static TableCache& cache = *new TableCache;
    return cache;
}

std::shared_ptr<const Dictionary> parseTable(const std::string& path) {
    auto& cache = tableCache();
    // Most tables are copies of one already parsed, whose bytes are only
    // compared: they are read into the reused buffer, and only a new table's
    // bytes are kept (as the key of its parse).
    ReadBuffer buffer;
    const std::string& bytes = buffer.bytes();
    if (!readFileBytesInto(path, buffer.bytes())) return std::make_shared<const Dictionary>();
    if (auto same = cache.byContent.find(std::string_view(bytes)); same != cache.byContent.end()) return same->second;
    auto v = PropertyList::read(bytes, path);
    if (!v) {
        log("### " + v.error());
        return std::make_shared<const Dictionary>();
    }
    if (!v->isDictionary()) return std::make_shared<const Dictionary>();
    auto table = std::make_shared<const Dictionary>(std::move(*v->dictionary()));
    cache.byContent.emplace(bytes, table);
    return table;
}

const Dictionary& readTable(const std::string& path) {
    auto& cache = tableCache();
    const auto now = Clock::now();
    auto it = cache.byPath.find(path);
    if (it != cache.byPath.end()) {
        CachedTable& cached = it->second;
        if (now - cached.checked < cache.recheckInterval) return *cached.table;
        cached.checked = now;
        const FileStamp stamp = fileStamp(path);
        if (stamp == cached.stamp) return *cached.table;
        cache.replaced.push_back(cached.table);
        // Stamped before reading: a change made while it is read shows at the next look.
        cached = {parseTable(path), stamp, now};
        return *cached.table;
    }
    const FileStamp stamp = fileStamp(path);
    return *cache.byPath.emplace(path, CachedTable{parseTable(path), stamp, now}).first->second.table;
}

}  // namespace

const Dictionary& stringTableAt(const std::string& lprojFolder, const std::string& table) {
    return readTable(lprojFolder + "/" + table + ".strings");
}

const Dictionary& stringTable(const Bundle& bundle, const std::string& table) {
    static const Dictionary empty;
    const std::string& path = bundle.stringTablePath(table);
    return path.empty() ? empty : readTable(path);
}

void clearStringTableCache() {
    auto& cache = tableCache();
    const auto interval = cache.recheckInterval;
    cache = TableCache{};
    cache.recheckInterval = interval;
}

void setStringTableRecheckInterval(std::chrono::milliseconds interval) { tableCache().recheckInterval = interval; }

std::optional<std::string> localizedIfPresent(const Bundle& bundle, const std::string& key, const std::string& table) {
    const Value* v = stringTable(bundle, table).find(key);
    if (!v || !v->isString()) return std::nullopt;
    return *v->string();
}

std::string localized(const Bundle& bundle, const std::string& key, const std::string& table) {
    return localizedIfPresent(bundle, key, table).value_or(key);
}

namespace {

std::string argText(const FormatArg& a) {
    if (auto s = std::get_if<std::string>(&a)) return *s;
    if (auto i = std::get_if<int64_t>(&a)) return std::to_string(*i);
    return numberText(std::get<double>(a));
}

int64_t argInt(const FormatArg& a) {
    if (auto i = std::get_if<int64_t>(&a)) return *i;
    if (auto d = std::get_if<double>(&a)) return int64_t(*d);
    return textIntValue(std::get<std::string>(a));
}

double argDouble(const FormatArg& a) {
    if (auto d = std::get_if<double>(&a)) return *d;
    if (auto i = std::get_if<int64_t>(&a)) return double(*i);
    return textDoubleValue(std::get<std::string>(a));
}

}  // namespace

std::string formatText(std::string_view f, const std::vector<FormatArg>& args) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%') {
            out += f[i];
            continue;
        }
        size_t start = i++;
        if (i >= f.size()) break;
        if (f[i] == '%') {
            out += '%';
            continue;
        }
        // Positional argument "%N$".
        size_t argIndex = next;
        size_t j = i;
        while (j < f.size() && f[j] >= '0' && f[j] <= '9') ++j;
        bool positional = j < f.size() && j > i && f[j] == '$';
        if (positional) {
            // An index past every argument (however many digits it has) names none.
            size_t number = 0;
            auto [end, ec] = std::from_chars(f.data() + i, f.data() + j, number);
            argIndex = ec == std::errc() && number > 0 ? number - 1 : args.size();
            i = j + 1;
        }
        std::string directive = "%";
        while (i < f.size() && std::string_view("-+ #0123456789.").find(f[i]) != std::string_view::npos) directive += f[i++];
        while (i < f.size() && (f[i] == 'l' || f[i] == 'h' || f[i] == 'q' || f[i] == 'z')) ++i;
        if (i >= f.size()) {
            out.append(f.substr(start));
            break;
        }
        char conv = f[i];
        const FormatArg* arg = argIndex < args.size() ? &args[argIndex] : nullptr;
        if (!positional) ++next;
        char buf[128];
        switch (conv) {
        case '@':
        case 's':
            if (arg) out += argText(*arg);
            break;
        case 'd':
        case 'i':
        case 'u':
            if (arg) {
                std::snprintf(buf, sizeof buf, (directive + "lld").c_str(), (long long)argInt(*arg));
                out += buf;
            }
            break;
        case 'x':
        case 'X':
            if (arg) {
                std::snprintf(buf, sizeof buf, (directive + "ll" + conv).c_str(), (unsigned long long)argInt(*arg));
                out += buf;
            }
            break;
        case 'f':
        case 'g':
        case 'e':
            if (arg) {
                // Texts keep "." whatever numeric locale the host set (Qt takes it from the environment).
                static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
                locale_t old = cLocale ? uselocale(cLocale) : nullptr;
                std::snprintf(buf, sizeof buf, (directive + conv).c_str(), argDouble(*arg));
                if (old) uselocale(old);
                out += buf;
            }
            break;
        case 'c':
            if (arg) out += char(argInt(*arg));
            break;
        default:
            out.append(f.substr(start, i - start + 1));
            if (!positional) --next;
        }
    }
    return out;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
