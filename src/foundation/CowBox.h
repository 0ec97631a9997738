#pragma once
// Shared storage with copy on write, for the containers of the value model.
#include <cstdint>
#include <utility>

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

// Holds one T on the heap, shared by every copy of the box until one of them
// changes it. A copy only counts one more owner; a change first gives the
// changing box storage of its own ("detaching"), so value semantics hold.
// An empty box (default, or moved from) allocates nothing and reads as T().
//
// The pitfall of shared storage is a reference handed out for writing and
// kept while the box is copied: had the copy shared the storage, writing
// through the old reference would change the copy too. So there are two ways
// to change the value:
//   change()  detaches and returns the value for a change made at once by the
//             owner itself (set, erase, push): no reference outlives the call;
//   lend()    detaches and also marks the storage as lent. A lent storage is
//             never shared again: every later copy of the box copies the value.
//             Use it for every accessor that returns a non-const reference,
//             pointer or iterator into the value.
// A lent storage stays lent until the box lets go of it (assignment, reset or
// destruction), since the box cannot know when the reference it lent is gone.
//
// The owner count is not atomic: values are made, copied and changed on one
// thread (the panel and the tools run on the main thread). A value must not be
// used from two threads at once, not even for reading, because copying it
// changes the count of storage that other copies share.
template <class T>
class CowBox {
public:
    CowBox() = default;
    explicit CowBox(T value) : n_(new Node{std::move(value)}) {}
    // Not noexcept: copying a lent storage allocates. std::variant relies on
    // this to copy into a temporary before it destroys the value it replaces,
    // which keeps "v = a value held inside v" safe.
    CowBox(const CowBox& o) : n_(o.share()) {}
    CowBox(CowBox&& o) noexcept : n_(std::exchange(o.n_, nullptr)) {}
    ~CowBox() { release(); }
    CowBox& operator=(const CowBox& o) {
        Node* n = o.share();  // before letting go: o may live inside our own value
        release();
        n_ = n;
        return *this;
    }
    CowBox& operator=(CowBox&& o) noexcept {
        Node* n = std::exchange(o.n_, nullptr);
        release();
        n_ = n;
        return *this;
    }

    // The value, or nullptr for an empty box.
    const T* get() const { return n_ ? &n_->value : nullptr; }
    const T& read() const { return n_ ? n_->value : none(); }
    T& change() {
        detach();
        return n_->value;
    }
    T& lend() {
        detach();
        n_->lent = true;
        return n_->value;
    }
    // Empties the box; a lent storage is let go of with it.
    void reset() {
        release();
        n_ = nullptr;
    }

    // Whether both boxes read the same storage (then their values are equal).
    bool sharesWith(const CowBox& o) const { return n_ == o.n_; }
    bool operator==(const CowBox& o) const { return n_ == o.n_ || read() == o.read(); }

private:
    struct Node {
        T value;
        uint32_t owners = 1;
        bool lent = false;
    };

    static const T& none() {
        static const T empty{};
        return empty;
    }
    Node* share() const {
        if (!n_) return nullptr;
        if (n_->lent) return new Node{n_->value};
        ++n_->owners;
        return n_;
    }
    void detach() {
        if (!n_) {
            n_ = new Node{T()};
        } else if (n_->owners > 1) {
            Node* own = new Node{n_->value};
            --n_->owners;
            n_ = own;
        }
    }
    void release() {
        if (n_ && --n_->owners == 0) delete n_;
    }

    Node* n_ = nullptr;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
