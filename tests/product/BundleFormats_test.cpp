// The bundles' property lists are shipped in the binary format, which the
// panel reads faster; the build writes each one as XML as well. Every file
// must read back the same values, in the same order, as its XML form.
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "foundation/Json.h"
#include "foundation/PropertyList.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;
namespace fs = std::filesystem;

namespace {

struct Shipped {
    fs::path bundle;  // the file as the bundle holds it
    fs::path xml;     // the XML the same build step wrote
};

// Every property list and string table of the built bundles, paired with its XML form.
std::vector<Shipped> shippedPropertyLists() {
    std::vector<Shipped> files;
    const fs::path bundles = fs::path(PPDE_BINARY_DIR) / "bundles";
    const fs::path xml = fs::path(PPDE_BINARY_DIR) / "bundles-xml";
    for (const auto& entry : fs::recursive_directory_iterator(bundles)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".plist" && ext != ".strings")) continue;
        files.push_back({entry.path(), xml / fs::relative(entry.path(), bundles)});
    }
    return files;
}

TEST(BundleFormats, EveryShippedListIsBinaryAndReadsAsItsXmlForm) {
    const auto files = shippedPropertyLists();
    // The product bundle, its pane bundles and the dialog's bundle: dozens of files.
    ASSERT_GT(files.size(), 20u);
    bool sawUiDescription = false;
    for (const auto& f : files) {
        SCOPED_TRACE(f.bundle.string());
        auto bytes = foundation::readFileBytes(f.bundle.string());
        ASSERT_TRUE(bytes.ok()) << bytes.error();
        EXPECT_TRUE(foundation::PropertyList::looksBinary(*bytes));
        auto shipped = foundation::PropertyList::read(*bytes, f.bundle.string());
        auto asXml = foundation::PropertyList::readFile(f.xml.string());
        ASSERT_TRUE(shipped.ok()) << shipped.error();
        ASSERT_TRUE(asXml.ok()) << asXml.error();
        EXPECT_FALSE(foundation::PropertyList::looksBinary(*foundation::readFileBytes(f.xml.string())));
        EXPECT_EQ(*shipped, *asXml);
        // Equality of dictionaries ignores order; the order of entries is kept as well.
        EXPECT_EQ(foundation::toJsonText(*shipped), foundation::toJsonText(*asXml));
        sawUiDescription = sawUiDescription || f.bundle.filename() == "UI.plist";
    }
    EXPECT_TRUE(sawUiDescription);
}

}  // namespace
