/*
 * Delivers each post synchronously to the registrations kept under its name. A registration and
 * its subscription share a state object; once that is inactive, delivery passes the registration
 * over, and a later observe or post of the same name drops it. Nothing is locked, hence the
 * main-thread assertions.
 */
#include "foundation/NotificationCenter.h"

#include <algorithm>

#include "foundation/MainThread.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

bool NotificationCenter::Registration::hears(const void* sender) const {
    if (!state->active) return false;
    // A null object means no single sender was asked for, so the filter decides, and without a
    // filter every sender is heard.
    if (object) return object == sender;
    return !filter.accepts || filter.accepts(sender);
}

Subscription NotificationCenter::observe(const std::string& name, NotificationHandler handler, const void* sender) {
    return add(name, Registration{sender, {}, std::move(handler)});
}

Subscription NotificationCenter::observe(const std::string& name, NotificationHandler handler, SenderFilter filter) {
    return add(name, Registration{nullptr, std::move(filter), std::move(handler)});
}

Subscription NotificationCenter::add(const std::string& name, Registration registration) {
    PPDE_ASSERT_MAIN_THREAD();
    // Keeps ended registrations from piling up under a name that is observed repeatedly but not
    // posted.
    purge(name);
    auto shared = std::make_shared<Registration>(std::move(registration));
    Subscription subscription(shared->state);
    byName_[name].push_back(std::move(shared));
    return subscription;
}

void NotificationCenter::purge(const std::string& name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r->state->active; }), list.end());
    if (list.empty()) byName_.erase(it);
}

void NotificationCenter::post(const std::string& name, const void* object, const Dictionary& userInfo) {
    PPDE_ASSERT_MAIN_THREAD();
    Notification n{name, object, userInfo};
    // Runs before the lookup, so the hook also sees names nobody observes.
    if (hook_) hook_(n);
    auto it = byName_.find(name);
    if (it == byName_.end()) return;
    // Deliver to the registrations present now; those ended meanwhile are skipped.
    std::vector<std::shared_ptr<Registration>> snapshot = it->second;
    // A handler may observe or post this name again, which changes the list; the snapshot's shared
    // pointers keep each registration alive until the loop ends.
    for (const auto& r : snapshot) {
        if (!r->hears(object)) continue;
        NotificationHandler handler = r->handler;  // the handler may end its own subscription
        handler(n);
    }
    // Looks the name up afresh, since handlers may have invalidated the iterator.
    purge(name);
}

void NotificationCenter::setPostHook(std::function<void(const Notification&)> hook) { hook_ = std::move(hook); }

bool NotificationCenter::hasObservers(const std::string& name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return false;
    // Ended registrations can linger until the next purge, so a list that exists proves nothing.
    return std::any_of(it->second.begin(), it->second.end(), [](const auto& r) { return r->state->active; });
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
