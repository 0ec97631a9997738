// Every test of this program runs with a scripted presenter in place, so an
// alert that a test did not expect is answered (and counted) instead of
// waiting for a person.
#include <gtest/gtest.h>

#include "toolkit/Presenter.h"
#include "toolkit/ScriptedPresenter.h"

namespace {

class ScriptedEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ppde::toolkit::setPresenter(std::make_shared<ppde::toolkit::ScriptedPresenter>());
    }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new ScriptedEnvironment);

}  // namespace
