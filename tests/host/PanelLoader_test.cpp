// Loading the panel's bundle as a print dialog does: the module's interface
// version is checked before anything of it is created, and every outcome
// leaves a record with its state and reason.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/PanelLoader.h"

namespace {

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;
using State = ppde::PlugInRecord::State;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::string testPlugIn(const std::string& name) {
    return std::string(PPDE_TEST_PANE_HOST) + "/Contents/PlugIns/" + name + ".bundle";
}

TEST(PanelLoader, ChecksTheModulesInterfaceVersionBeforeItCreatesThePlugIn) {
    const std::string ours = std::to_string(ppde::kPDEPlugInContract.version);
    struct Case {
        std::string bundle;
        State state;
        std::string reason;  // a part of it; empty: none
    };
    // The modules of another or no version abort when their factory runs.
    const std::vector<Case> cases = {
        {PPDE_BUNDLE_DIR, State::Initialised, ""},
        {testPlugIn("OtherVersion"), State::Failed,
         "libOtherVersion.so: built for print-dialog extension interface version " +
             std::to_string(ppde::kPDEPlugInContract.version + 1) + "; this loader takes version " + ours},
        {testPlugIn("NoVersion"), State::Failed,
         "libNoVersion.so: declares no print-dialog extension interface version (PPDEPDEPlugInInterfaceVersion)"},
        // A pane plug-in declares the pane interface only: it is no panel module.
        {testPlugIn("TestPane"), State::Failed, "libTestPane.so: declares no print-dialog extension interface version"},
        {testPlugIn("Missing"), State::Failed, "Missing.bundle: no such bundle"},
    };
    ppde::PanelLoader loader;
    EXPECT_FALSE(loader.record());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bundle);
        auto loaded = loader.load(c.bundle);
        ASSERT_TRUE(loader.record());
        EXPECT_EQ(loader.record()->state(), c.state);
        EXPECT_EQ(loader.record()->path(), c.bundle);
        EXPECT_EQ(loaded.ok(), c.reason.empty());
        EXPECT_EQ(loader.bundle() != nullptr, c.reason.empty());
        if (c.reason.empty()) {
            EXPECT_THAT(loader.record()->reason(), IsEmpty());
        } else {
            EXPECT_THAT(loader.record()->reason(), HasSubstr(c.reason));
            EXPECT_EQ(loaded.error(), loader.record()->reason());
            EXPECT_TRUE(loader.panels(nullptr).empty());
        }
    }
}

}  // namespace
