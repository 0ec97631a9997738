#include "foundation/NotificationCenter.h"

#include <algorithm>

namespace foundation {

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void* observer, const std::string& name, NotificationHandler handler,
                                     const void* object) {
    auto& list = byName_[name];
    for (auto& r : list) {
        if (r->observer == observer && r->object == object) {
            r->handler = std::move(handler);
            return;
        }
    }
    list.push_back(std::make_shared<Registration>(Registration{observer, object, std::move(handler)}));
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) return;
    auto& list = it->second;
    for (auto& r : list)
        if (r->observer == observer) r->active = false;
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r->active; }), list.end());
    if (list.empty()) byName_.erase(it);
}

void NotificationCenter::removeObserver(const void* observer) {
    for (auto it = byName_.begin(); it != byName_.end();) {
        auto& list = it->second;
        for (auto& r : list)
            if (r->observer == observer) r->active = false;
        list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r->active; }), list.end());
        it = list.empty() ? byName_.erase(it) : std::next(it);
    }
}

void NotificationCenter::post(const std::string& name, const void* object, const Dictionary& userInfo) {
    Notification n{name, object, userInfo};
    if (hook_) hook_(n);
    auto it = byName_.find(name);
    if (it == byName_.end()) return;
    // Deliver to the registrations present now; those removed meanwhile are skipped.
    std::vector<std::shared_ptr<Registration>> snapshot = it->second;
    for (const auto& r : snapshot) {
        if (!r->active) continue;
        if (r->object && r->object != object) continue;
        NotificationHandler handler = r->handler;  // the handler may remove itself
        handler(n);
    }
}

void NotificationCenter::setPostHook(std::function<void(const Notification&)> hook) { hook_ = std::move(hook); }

bool NotificationCenter::hasObservers(const std::string& name) const { return byName_.count(name) != 0; }

}  // namespace foundation
