#pragma once
// A quick reading of XML documents written in the plain form our interface
// files use, for checks that would otherwise need a whole pass of a full XML
// reader. It says yes only to documents it can prove well-formed; for every
// other document, well-formed or not, it gives no answer and the caller asks
// the full reader, so the verdicts and messages stay the full reader's.
#include <optional>
#include <string_view>

#include "foundation/Export.h"
#include "foundation/Prefix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

// Counted as a streaming reader counts them: an empty element (<a/>) is an
// element and, while it is read, one level deeper than its parent.
struct XmlOutline {
    int deepest = 0;
    int elements = 0;
};

class PPDE_EXPORT PlainXml {
public:
    // The outline of `bytes` when they are a well-formed document made only of:
    // printable ASCII, tab, line feed and carriage return; an optional
    // declaration `<?xml version="1.0"?>` or `<?xml version="1.0"
    // encoding="UTF-8"?>` at the very start; comments; one root element;
    // element and attribute names of ASCII letters, digits, '_', '-' and '.'
    // not starting with "xml"; distinct attribute names per element; the five
    // predefined entities. std::nullopt for anything else (character
    // references, CDATA, processing instructions, document types, namespaces,
    // other encodings, malformed input), and once the nesting passes
    // `depthLimit`.
    static std::optional<XmlOutline> outline(std::string_view bytes, int depthLimit);
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
