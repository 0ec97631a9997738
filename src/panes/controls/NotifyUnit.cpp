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

void NotifyUnit::addObserver(const void* observer, foundation::NotificationHandler handler, const std::string& name) {
    notyfyInstance().addObserver(observer, keyNameWithName(name), std::move(handler));
}
void NotifyUnit::addObserver(const void* observer, foundation::NotificationHandler handler, const std::string& name,
                             const void* object) {
    notyfyInstance().addObserver(observer, keyNameWithName(name), std::move(handler), object);
}
void NotifyUnit::removeObserver(const void* observer, const std::string& name) {
    notyfyInstance().removeObserver(observer, keyNameWithName(name));
}
void NotifyUnit::removeObserver(const void* observer) { notyfyInstance().removeObserver(observer); }

foundation::NotificationCenter& NotifyUnit::notyfyInstance() { return foundation::NotificationCenter::defaultCenter(); }

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
