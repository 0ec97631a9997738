#include "foundation/Base64.h"

#include <QByteArray>

namespace foundation {

std::string base64Encode(std::string_view bytes) {
    QByteArray b = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())).toBase64();
    return std::string(b.constData(), size_t(b.size()));
}

std::string base64Decode(std::string_view text) {
    QByteArray b = QByteArray::fromBase64(QByteArray::fromRawData(text.data(), qsizetype(text.size())));
    return std::string(b.constData(), size_t(b.size()));
}

}  // namespace foundation
