#pragma once
// String tables (<lang>.lproj/<Table>.strings, each an XML property list of
// key -> text) and the formatter for the %@, %d, %s and %% directives.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "foundation/Bundle.h"
#include "foundation/Export.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

// The text of the key in the bundle's table for the chosen language; the key
// itself when the table or the key is missing.
PPDE_EXPORT std::string localized(const Bundle& bundle, const std::string& key,
                                  const std::string& table = "Localizable");
// The same, but none when the table lacks the key.
PPDE_EXPORT std::optional<std::string> localizedIfPresent(const Bundle& bundle, const std::string& key,
                                                          const std::string& table = "Localizable");
// The whole table of the chosen language (empty when missing). Tables are
// read once and kept; a table whose file has changed (size or modification
// time) is read again when it is asked for more than the recheck interval
// (one second) after its file was last looked at. Files with the same bytes
// share one parse. A reference handed out stays valid until the cache is cleared.
PPDE_EXPORT const Dictionary& stringTable(const Bundle& bundle, const std::string& table);
// The table in one .lproj folder.
PPDE_EXPORT const Dictionary& stringTableAt(const std::string& lprojFolder, const std::string& table);
// Forgets every table read; references handed out before are no longer valid.
PPDE_EXPORT void clearStringTableCache();
// How long a table is taken as read before its file is looked at again
// (tools and tests that rewrite tables while they run may set 0).
PPDE_EXPORT void setStringTableRecheckInterval(std::chrono::milliseconds interval);

using FormatArg = std::variant<std::string, int64_t, double>;

// Fills %@, %s, %d/%i/%u/%ld, %x/%X, %f (with flags, width and precision),
// positional %1$@ and %%. A missing argument leaves the directive empty.
PPDE_EXPORT std::string formatText(std::string_view format, const std::vector<FormatArg>& args);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
