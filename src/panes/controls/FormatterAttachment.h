#pragma once
// Attaching a length formatter to a free-text field with its placeholder and
// tool tip ("Placeholder Max chars" filled with the maximum).
#include <cstdint>
#include <string>

#include "foundation/Export.h"
#include "foundation/Prefix.h"
#include "panes/controls/CharacterSet.h"
#include "panes/controls/TextFormatter.h"

class QLineEdit;

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

// With a set, the member with a character set is created; without, the plain
// member. The escape forms get the standard escape rules. Without a field
// nothing happens and none is answered.
PPDE_EXPORT TextFormatter* attachMaxBytesFormatter(QLineEdit* field, uint32_t maximum,
                                                   const std::string& placeholderFormat,
                                                   const CharacterSet* allowed = nullptr);
PPDE_EXPORT TextFormatter* attachMaxBytesFormatterWithEscape(QLineEdit* field, uint32_t maximum,
                                                             const std::string& placeholderFormat,
                                                             const CharacterSet* allowed = nullptr);
PPDE_EXPORT TextFormatter* attachMaxLengthFormatter(QLineEdit* field, uint32_t maximum,
                                                    const std::string& placeholderFormat,
                                                    const CharacterSet* allowed = nullptr);
PPDE_EXPORT TextFormatter* attachMaxLengthFormatterWithEscape(QLineEdit* field, uint32_t maximum,
                                                              const std::string& placeholderFormat,
                                                              const CharacterSet* allowed = nullptr);

// The format filled with the maximum becomes the field's tool tip and placeholder.
PPDE_EXPORT void setPlaceholderStringAndToolTip(QLineEdit* field, const std::string& format, uint32_t maximum);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
