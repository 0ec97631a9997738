// ppde plist cat, ppde strings
#include <iostream>

#include "Command.h"
#include "foundation/Bundle.h"
#include "foundation/Localized.h"
#include "foundation/PropertyList.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using namespace ppdetool;

PPDE_COMMAND(plist_cat, "plist cat", "FILE [--xml|--binary]") {
    Args args(words, {});
    // --xml and --binary are flags without a value, so they do not count as positional words.
    if (!args.ok() || args.positional().size() != 1) return usage("plist cat", args.error());
    auto value = readValueFile(args.positional(0));
    if (!value) return fail(value.error());
    // If both flags are given, XML wins; with neither, the value is printed as JSON.
    if (args.has("--xml")) {
        std::cout << foundation::PropertyList::writeXml(*value);
    } else if (args.has("--binary")) {
        auto bytes = foundation::PropertyList::writeBinary(*value);
        // Written by length because binary data may contain zero bytes, and without a line break,
        // which would become part of the file.
        std::cout.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    } else {
        printJson(*value);
    }
    return 0;
}

PPDE_COMMAND(strings, "strings", "BUNDLE KEY [--table NAME] [--languages LIST]") {
    Args args(words, {"--table", "--languages"});
    if (!args.ok() || args.positional().size() != 2) return usage("strings", args.error());
    // Has to come before the lookup, which picks the text by the preferred languages.
    applyLanguagesOption(args);
    auto bundle = openBundle(args.positional(0));
    if (!bundle) return fail(bundle.error());
    std::cout << foundation::localized(**bundle, args.positional(1), args.value("--table", "Localizable")) << "\n";
    return 0;
}
