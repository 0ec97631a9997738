#pragma once
// A quick reading of XML documents with expat, for checks that would
// otherwise need a whole pass of Qt's streaming reader. It says yes only to
// documents expat reads as well-formed and that Qt's reader reads alike; for
// every other document it gives no answer and the caller asks Qt's reader,
// so the verdicts and messages stay the ones Qt's reader gives.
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

class PPDE_EXPORT XmlOutlineReader {
public:
    // The outline of `bytes` when expat reads them as a well-formed UTF-8
    // document with namespaces. std::nullopt when it does not, for forms
    // where the two readers may differ (a document type, an XML version
    // other than 1.0, an encoding other than UTF-8, processing instructions
    // named like "xml"), and as soon as the nesting passes `depthLimit` or
    // the elements pass `elementLimit`.
    static std::optional<XmlOutline> outline(std::string_view bytes, int depthLimit, int elementLimit);
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
