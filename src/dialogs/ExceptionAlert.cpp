/*
 * Shows an exception as an application-modal alert. The std::exception overload only fills an
 * ExceptionInfo and hands it to the pointer overload, which builds and runs the alert.
 */
#include "dialogs/ExceptionAlert.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "foundation/Bundle.h"
#include "foundation/Localized.h"
#include "toolkit/Presenter.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

std::string mainBundleText(const std::string& key) {
    auto main = foundation::Bundle::mainBundle();
    return main ? foundation::localized(*main, key) : key;
}

std::string demangled(const char* name) {
    int status = 0;
    // The array comes from malloc, hence std::free as the deleter; the returned string copies the
    // text before out is destroyed.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && out ? out.get() : name;
}

}  // namespace

void ExceptionAlert(const ExceptionInfo* exception) {
    if (!exception) return;
    toolkit::Alert alert;
    alert.windowTitle = exception->name;
    alert.messageText = exception->name;
    alert.informativeText =
        foundation::formatText(mainBundleText("Exception: %@"), {mainBundleText(exception->reason)});
    toolkit::presenter().runAlert(alert, nullptr);
}

void ExceptionAlert(const std::exception& exception) {
    // typeid on the reference gives the dynamic type, so a std::runtime_error passed as
    // std::exception is still named std::runtime_error.
    ExceptionInfo info{demangled(typeid(exception).name()), exception.what()};
    ExceptionAlert(&info);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
