#include "toolkit/XmlOutlineReader.h"

#include <expat.h>

#include <climits>
#include <cstring>
#include <memory>
#include <type_traits>

#include "foundation/Ascii.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit {

namespace {

namespace ascii = foundation::ascii;

struct ParserFree {
    void operator()(XML_Parser p) const { XML_ParserFree(p); }
};
using Parser = std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserFree>;

// What the callbacks share while expat reads one document.
struct Reading {
    XML_Parser parser = nullptr;
    int depthLimit = 0;
    int elementLimit = 0;
    int depth = 0;
    XmlOutline outline;
    bool declined = false;

    // Stops the parse: the document is left to Qt's reader.
    void decline() {
        declined = true;
        XML_StopParser(parser, XML_FALSE);
    }
};

Reading& reading(void* data) { return *static_cast<Reading*>(data); }

void XMLCALL startElement(void* data, const XML_Char*, const XML_Char**) {
    Reading& r = reading(data);
    ++r.outline.elements;
    if (++r.depth > r.outline.deepest) r.outline.deepest = r.depth;
    if (r.depth > r.depthLimit || r.outline.elements > r.elementLimit) r.decline();
}

void XMLCALL endElement(void* data, const XML_Char*) { --reading(data).depth; }

// Qt's reader takes only version 1.0 and resolves encodings its own way; a
// document that declares anything else is left to it.
void XMLCALL declaration(void* data, const XML_Char* version, const XML_Char* encoding, int) {
    if (!version) return;  // a text declaration, which a document entity never has
    const bool utf8 = !encoding || ascii::equalsIgnoringCase(encoding, "UTF-8");
    if (std::strcmp(version, "1.0") != 0 || !utf8) reading(data).decline();
}

// A document type may declare entities and defaults that the two readers
// expand differently, so such documents are left to Qt's reader.
void XMLCALL documentType(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    reading(data).decline();
}

// Targets spelled like "xml" in any case are reserved; readers refuse them
// in different measure.
void XMLCALL processingInstruction(void* data, const XML_Char* target, const XML_Char*) {
    if (ascii::equalsIgnoringCase(target, "xml")) reading(data).decline();
}

}  // namespace

std::optional<XmlOutline> XmlOutlineReader::outline(std::string_view bytes, int depthLimit, int elementLimit) {
    if (bytes.size() > size_t(INT_MAX)) return std::nullopt;
    // Read as UTF-8 whatever the document says, with namespaces checked, as
    // Qt's reader checks them; the separator is one no name can hold.
    Parser parser(XML_ParserCreateNS("UTF-8", '\n'));
    if (!parser) return std::nullopt;
    Reading r;
    r.parser = parser.get();
    r.depthLimit = depthLimit;
    r.elementLimit = elementLimit;
    XML_SetUserData(r.parser, &r);
    XML_SetElementHandler(r.parser, startElement, endElement);
    XML_SetXmlDeclHandler(r.parser, declaration);
    XML_SetStartDoctypeDeclHandler(r.parser, documentType);
    XML_SetProcessingInstructionHandler(r.parser, processingInstruction);
    const bool read = XML_Parse(r.parser, bytes.data(), int(bytes.size()), XML_TRUE) == XML_STATUS_OK;
    if (!read || r.declined) return std::nullopt;
    return r.outline;
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin::toolkit
