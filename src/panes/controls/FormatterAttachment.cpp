#include "panes/controls/FormatterAttachment.h"

#include <QLineEdit>

#include "foundation/Localized.h"
#include "panes/controls/MaxBytesFormatter.h"
#include "panes/controls/MaxLengthFormatter.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

TextFormatter* finish(QLineEdit* field, TextFormatter* f, uint32_t maximum, const std::string& format, bool escape) {
    if (f && escape) attachEscapeRule(f->converter());
    setPlaceholderStringAndToolTip(field, format, maximum);
    return f;
}

}  // namespace

void setPlaceholderStringAndToolTip(QLineEdit* field, const std::string& format, uint32_t maximum) {
    if (!field || format.empty()) return;
    QString text = QString::fromStdString(foundation::formatText(format, {int64_t(maximum)}));
    field->setToolTip(text);
    field->setPlaceholderText(text);
}

TextFormatter* attachMaxBytesFormatter(QLineEdit* field, uint32_t maximum, const std::string& format,
                                       const CharacterSet* allowed) {
    if (!field) return nullptr;
    TextFormatter* f = allowed ? static_cast<TextFormatter*>(
                                     MaxBytesFormatterWithCharacterSet::setMaxBytesFormatter(field, maximum, *allowed))
                               : MaxBytesFormatter::setMaxBytesFormatter(field, maximum);
    return finish(field, f, maximum, format, false);
}

TextFormatter* attachMaxBytesFormatterWithEscape(QLineEdit* field, uint32_t maximum, const std::string& format,
                                                 const CharacterSet* allowed) {
    if (!field) return nullptr;
    TextFormatter* f =
        allowed ? static_cast<TextFormatter*>(
                      MaxBytesFormatterWithEscapeAndCharacterSet::setMaxBytesFormatter(field, maximum, *allowed))
                : MaxBytesFormatterWithEscape::setMaxBytesFormatter(field, maximum);
    return finish(field, f, maximum, format, true);
}

TextFormatter* attachMaxLengthFormatter(QLineEdit* field, uint32_t maximum, const std::string& format,
                                        const CharacterSet* allowed) {
    if (!field) return nullptr;
    TextFormatter* f = allowed ? static_cast<TextFormatter*>(
                                     MaxLengthFormatterWithCharacterSet::setMaxLengthFormatter(field, maximum, *allowed))
                               : MaxLengthFormatter::setMaxLengthFormatter(field, maximum);
    return finish(field, f, maximum, format, false);
}

TextFormatter* attachMaxLengthFormatterWithEscape(QLineEdit* field, uint32_t maximum, const std::string& format,
                                                  const CharacterSet* allowed) {
    if (!field) return nullptr;
    TextFormatter* f =
        allowed ? static_cast<TextFormatter*>(
                      MaxLengthFormatterWithEscapeAndCharacterSet::setMaxLengthFormatter(field, maximum, *allowed))
                : MaxLengthFormatterWithEscape::setMaxLengthFormatter(field, maximum);
    return finish(field, f, maximum, format, true);
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
