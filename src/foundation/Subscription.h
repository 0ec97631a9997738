#pragma once
// One observation of a notification name, owned by whoever observes: the
// observation ends when the subscription is cancelled, replaced by another
// or destroyed, so an observer that goes can never be called again. Move-only.
#include <memory>

#include "foundation/Export.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

class PPDE_EXPORT Subscription {
public:
    // What the centre and the subscription share: delivery skips a
    // registration whose subscription has ended.
    struct State {
        bool active = true;
    };

    Subscription() = default;
    explicit Subscription(std::weak_ptr<State> state) : state_(std::move(state)) {}
    ~Subscription() { cancel(); }
    Subscription(Subscription&& other) noexcept = default;
    // Ends the observation held so far, then takes the other one over.
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Ends the observation now; also safe while it is being delivered, and
    // after the centre itself is gone.
    void cancel();
    bool isActive() const;

private:
    std::weak_ptr<State> state_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
