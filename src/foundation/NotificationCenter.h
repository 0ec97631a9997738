#pragma once
// One process-wide, synchronous notification centre, by name. A post made
// inside a handler is delivered completely before the outer post goes on.
// Every observation is a Subscription owned by the observer: it ends when the
// subscription goes, also during a delivery (even the one being called).
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/Export.h"
#include "foundation/Subscription.h"
#include "foundation/Value.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

struct Notification {
    std::string name;
    const void* object = nullptr;  // the sender, or none
    Dictionary userInfo;
};

using NotificationHandler = std::function<void(const Notification&)>;

// Which senders an observation hears, for observers that share a name with
// others in the process (two panels side by side post the same option names):
// the filter is asked with each post's sender, none included.
struct SenderFilter {
    std::function<bool(const void* sender)> accepts;
};

class PPDE_EXPORT NotificationCenter {
public:
    static NotificationCenter& defaultCenter();

    // Observes the name from any sender, or with `sender` from that sender only.
    [[nodiscard]] Subscription observe(const std::string& name, NotificationHandler handler,
                                       const void* sender = nullptr);
    // Observes the name from the senders the filter accepts.
    [[nodiscard]] Subscription observe(const std::string& name, NotificationHandler handler, SenderFilter filter);

    void post(const std::string& name, const void* object = nullptr, const Dictionary& userInfo = {});

    // Called with every name posted (tools trace with it); an empty function turns it off.
    void setPostHook(std::function<void(const Notification&)> hook);
    bool hasObservers(const std::string& name) const;

private:
    struct Registration {
        const void* object;  // the one sender heard, or none
        SenderFilter filter;  // else the senders heard, when set
        NotificationHandler handler;
        std::shared_ptr<Subscription::State> state = std::make_shared<Subscription::State>();
        bool hears(const void* sender) const;
    };
    Subscription add(const std::string& name, Registration registration);
    // Drops the registrations whose subscriptions have ended.
    void purge(const std::string& name);

    std::unordered_map<std::string, std::vector<std::shared_ptr<Registration>>> byName_;
    std::function<void(const Notification&)> hook_;
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
