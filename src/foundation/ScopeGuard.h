#pragma once
// Undoes something when a scope ends, however it ends: a flag set around a
// call, a delegate lent for one call, a mark on a running pipeline. The undo
// also runs when the call throws, so no flag stays set behind an exception.
#include <functional>
#include <utility>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

class ScopeGuard {
public:
    explicit ScopeGuard(std::function<void()> undo) : undo_(std::move(undo)) {}
    ~ScopeGuard() {
        if (undo_) undo_();
    }
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

    // Gives the variable the value until the scope ends, then the value it had.
    template <class T, class U>
    [[nodiscard]] static ScopeGuard change(T& variable, U&& value) {
        T earlier = std::exchange(variable, std::forward<U>(value));
        return ScopeGuard([&variable, earlier = std::move(earlier)]() mutable { variable = std::move(earlier); });
    }

private:
    std::function<void()> undo_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
