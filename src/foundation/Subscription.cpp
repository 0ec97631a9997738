/*
 * Ends an observation by clearing the shared flag through a weak pointer, which does nothing once
 * the state is gone.
 */
#include "foundation/Subscription.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Otherwise the earlier registration would stay active with nobody left to end it.
        cancel();
        state_ = std::move(other.state_);
    }
    return *this;
}

void Subscription::cancel() {
    if (auto state = state_.lock()) state->active = false;
    state_.reset();
}

bool Subscription::isActive() const {
    auto state = state_.lock();
    return state && state->active;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
