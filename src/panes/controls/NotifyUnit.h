#pragma once
// The single gateway of the option controls, the value store and the panes
// to the process's notification centre.
#include <string>

#include "foundation/Export.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Prefix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PPDE_EXPORT NotifyUnit {
public:
    // Names pass through unchanged; kept as the one place names are formed.
    static std::string keyNameWithName(const std::string& name) { return name; }

    static void postNotificationName(const std::string& name);
    static void postNotificationName(const std::string& name, const void* object);
    static void postNotificationName(const std::string& name, const foundation::Dictionary& userInfo);
    static void postNotificationName(const std::string& name, const void* object, const foundation::Dictionary& userInfo);

    // Observations last as long as the subscription they answer: keep it as
    // a member, and the observation ends with its owner.
    [[nodiscard]] static foundation::Subscription addObserver(foundation::NotificationHandler handler,
                                                              const std::string& name);
    // From that sender only.
    [[nodiscard]] static foundation::Subscription addObserver(foundation::NotificationHandler handler,
                                                              const std::string& name, const void* object);
    // From the senders the filter accepts (for example those of one panel).
    [[nodiscard]] static foundation::Subscription addObserver(foundation::NotificationHandler handler,
                                                              const std::string& name,
                                                              foundation::SenderFilter filter);

    static foundation::NotificationCenter& notyfyInstance();
    static const void* notyfyObject() { return nullptr; }
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
