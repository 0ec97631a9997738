#pragma once
// One process-wide, synchronous notification centre, by name. A post made
// inside a handler is delivered completely before the outer post goes on;
// removing any observer during delivery (even the one being called) is safe;
// registering the same observer for the same name and sender twice keeps one
// registration (the later handler).
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/Export.h"
#include "foundation/Value.h"

namespace foundation {

struct Notification {
    std::string name;
    const void* object = nullptr;  // the sender, or none
    Dictionary userInfo;
};

using NotificationHandler = std::function<void(const Notification&)>;

class PPDE_EXPORT NotificationCenter {
public:
    static NotificationCenter& defaultCenter();

    // `object` limits the registration to one sender; none means any sender.
    void addObserver(const void* observer, const std::string& name, NotificationHandler handler,
                     const void* object = nullptr);
    // Removes the observer's registrations for the name.
    void removeObserver(const void* observer, const std::string& name);
    // Removes every registration of the observer.
    void removeObserver(const void* observer);

    void post(const std::string& name, const void* object = nullptr, const Dictionary& userInfo = {});

    // Called with every name posted (tools trace with it); an empty function turns it off.
    void setPostHook(std::function<void(const Notification&)> hook);
    bool hasObservers(const std::string& name) const;

private:
    struct Registration {
        const void* observer;
        const void* object;
        NotificationHandler handler;
        bool active = true;
    };
    std::unordered_map<std::string, std::vector<std::shared_ptr<Registration>>> byName_;
    std::function<void(const Notification&)> hook_;
};

}  // namespace foundation
