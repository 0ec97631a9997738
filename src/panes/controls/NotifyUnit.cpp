#include "panes/controls/NotifyUnit.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Dictionary;

void NotifyUnit::postNotificationName(const std::string& name) {
    notyfyInstance().post(keyNameWithName(name), notyfyObject());
}
void NotifyUnit::postNotificationName(const std::string& name, const void* object) {
    notyfyInstance().post(keyNameWithName(name), object);
}
void NotifyUnit::postNotificationName(const std::string& name, const Dictionary& userInfo) {
    notyfyInstance().post(keyNameWithName(name), notyfyObject(), userInfo);
}
void NotifyUnit::postNotificationName(const std::string& name, const void* object, const Dictionary& userInfo) {
    notyfyInstance().post(keyNameWithName(name), object, userInfo);
}

foundation::Subscription NotifyUnit::addObserver(foundation::NotificationHandler handler, const std::string& name) {
    return notyfyInstance().observe(keyNameWithName(name), std::move(handler));
}
foundation::Subscription NotifyUnit::addObserver(foundation::NotificationHandler handler, const std::string& name,
                                                 const void* object) {
    return notyfyInstance().observe(keyNameWithName(name), std::move(handler), object);
}
foundation::Subscription NotifyUnit::addObserver(foundation::NotificationHandler handler, const std::string& name,
                                                 foundation::SenderFilter filter) {
    return notyfyInstance().observe(keyNameWithName(name), std::move(handler), std::move(filter));
}

foundation::NotificationCenter& NotifyUnit::notyfyInstance() { return foundation::NotificationCenter::defaultCenter(); }

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
