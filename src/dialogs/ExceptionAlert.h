#pragma once
// The alert that tells the user an operation failed with an exception: titled
// with the exception's name, its message the localized "Exception: %@" filled
// with the localized reason (both from the host application's own bundle).
#include <exception>
#include <string>

#include "foundation/Prefix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

struct ExceptionInfo {
    std::string name;
    std::string reason;
};

// Nothing for none; otherwise an application-modal alert with one default button.
void ExceptionAlert(const ExceptionInfo* exception);
// The name is the exception's type name.
void ExceptionAlert(const std::exception& exception);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
