#pragma once
// The bundle of the control tests' fixtures (tests/data/controls): its
// string tables and images, shared by every test of a process.
#include <memory>
#include <string>

#include "foundation/Bundle.h"

namespace ppdetest {

inline std::shared_ptr<ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation::Bundle> controlsFixtureBundle() {
    static auto bundle = std::make_shared<ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation::Bundle>(
        std::string(PPDE_TEST_DATA) + "/controls/Controls.plugin");
    return bundle;
}

}  // namespace ppdetest
