/*
 * Builds a warning alert in which an absent text becomes an empty string; the informative text
 * comes first in the parameters, the message text second.
 */
#include "dialogs/SimpleAlertObject.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

toolkit::Alert SimpleAlertObject(const std::optional<std::string>& informativeText,
                                 const std::optional<std::string>& messageText) {
    toolkit::Alert alert;
    alert.style = toolkit::AlertStyle::Warning;
    alert.informativeText = informativeText.value_or("");
    alert.messageText = messageText.value_or("");
    return alert;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
