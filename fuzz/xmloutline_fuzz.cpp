// Differential check of the quick XML reading against Qt's streaming reader:
// whenever the quick reading answers, Qt must read the same bytes without an
// error and count the same deepest nesting and number of elements. The quick
// reading decides whether an interface file is checked by Qt at all, so a
// disagreement would let a file past the checks that Qt's reader refuses.
#include <QByteArray>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "toolkit/XmlOutlineReader.h"

namespace tk = ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto quick = tk::XmlOutlineReader::outline(bytes, 64, 100000);
    if (!quick) return 0;
    QXmlStreamReader xml(QByteArray(bytes.data(), qsizetype(bytes.size())));
    int depth = 0, deepest = 0, elements = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
            case QXmlStreamReader::StartElement:
                ++elements;
                deepest = std::max(deepest, ++depth);
                break;
            case QXmlStreamReader::EndElement: --depth; break;
            default: break;
        }
    }
    if (xml.hasError() || deepest != quick->deepest || elements != quick->elements) {
        std::fprintf(stderr, "quick reading %d/%d, Qt %d/%d, error: %s\n", quick->deepest, quick->elements, deepest,
                     elements, qPrintable(xml.errorString()));
        std::abort();
    }
    return 0;
}
