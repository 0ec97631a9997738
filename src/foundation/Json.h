#pragma once
// Values as JSON for the tools: dictionaries become objects in dictionary
// order; data becomes {"data": "<base64>"}, dates {"date": "<ISO 8601 UTC>"}.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/Export.h"
#include "foundation/Result.h"
#include "foundation/Value.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation {

using Json = nlohmann::ordered_json;

PPDE_EXPORT Json toJson(const Value& v);
PPDE_EXPORT std::string toJsonText(const Value& v, int indent = -1);
PPDE_EXPORT Result<Value> fromJsonText(std::string_view text, const std::string& source = "<input>");
// JSON, or an XML or binary property list, told apart by the bytes.
PPDE_EXPORT Result<Value> readValue(std::string_view bytes, const std::string& source = "<input>");
PPDE_EXPORT std::string isoDate(const Date& d);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation
