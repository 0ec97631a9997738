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

    static void addObserver(const void* observer, foundation::NotificationHandler handler, const std::string& name);
    static void addObserver(const void* observer, foundation::NotificationHandler handler, const std::string& name,
                            const void* object);
    static void removeObserver(const void* observer, const std::string& name);
    static void removeObserver(const void* observer);

    static foundation::NotificationCenter& notyfyInstance();
    static const void* notyfyObject() { return nullptr; }
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
