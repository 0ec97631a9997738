#pragma once
#include <string>
#include <utility>
#include <variant>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

// The reason an operation failed: one line naming what was read and why it failed.
struct Error {
    std::string message;
};

// A value or the reason there is none; callers must look before they take.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::move(value)) {}
    Result(Error error) : state_(std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    const std::string& error() const { return std::get<1>(state_).message; }

private:
    std::variant<T, Error> state_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
