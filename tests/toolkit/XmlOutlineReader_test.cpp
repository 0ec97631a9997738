/*
 * Checks the quick XmlOutlineReader against QXmlStreamReader, which serves as the reference. A
 * document goes through both readers; where the quick one answers, Qt must accept the document too
 * and give the same depth and element count. Declining is a legal answer to that comparison, so
 * the tests state separately where an answer is required. The inputs are a table of small
 * documents, two pairs at the edge of the limits, and the .ui files under the product directory.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QXmlStreamReader>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "toolkit/XmlOutlineReader.h"

using namespace ppde::toolkit;

namespace {

// What Qt's streaming reader makes of the whole document.
struct QtReading {
    bool wellFormed = false;
    XmlOutline outline;
};

QtReading readWithQt(const std::string& doc) {
    // Qt gets raw bytes, not a decoded string, so it applies the encoding declaration itself. The
    // conversion keeps the full length, including an embedded NUL.
    QXmlStreamReader xml(QByteArray::fromStdString(doc));
    QtReading r;
    int depth = 0;
    // atEnd() also turns true on an error, so malformed input ends the loop with partial counts.
    // They mean something only when wellFormed is true.
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
            case QXmlStreamReader::StartElement:
                ++r.outline.elements;
                // Qt reports an empty element as a start and an end, so it counts as a level. In
                // <a><b><c/></b><d/></a> depth runs 1, 2, 3, 2 for the starts, giving deepest 3
                // and elements 4.
                r.outline.deepest = std::max(r.outline.deepest, ++depth);
                break;
            case QXmlStreamReader::EndElement: --depth; break;
            default: break;
        }
    }
    r.wellFormed = !xml.hasError();
    return r;
}

// Still a real bound: a document with more than 1000 levels or elements is declined.
constexpr int kNoLimit = 1000;

// The quick reading may only answer for documents Qt reads, and must then
// count as Qt counts.
void expectAgreesWithQt(const std::string& doc) {
    auto quick = XmlOutlineReader::outline(doc, kNoLimit, kNoLimit);
    // Passes silently on a decline, so callers that need an answer must check has_value()
    // themselves.
    if (!quick) return;
    QtReading qt = readWithQt(doc);
    // Stops before the counts are compared, but leaves only this helper; the calling test goes on.
    ASSERT_TRUE(qt.wellFormed) << "taken as well-formed, Qt refuses it";
    EXPECT_EQ(quick->deepest, qt.outline.deepest);
    EXPECT_EQ(quick->elements, qt.outline.elements);
}

}  // namespace

TEST(XmlOutlineReader, AnswersOnlyForDocumentsQtReadsAndCountsAsQtDoes) {
    enum Quick { Answers, Declines };
    struct Case {
        const char* what;
        std::string doc;
        // Independent of qtReads: the document type cases are declined although Qt reads them.
        // Answers paired with false would contradict the rule under test.
        Quick quick;
        bool qtReads;
    };
    const Case cases[] = {
        {"one empty root", "<ui/>", Answers, true},
        {"declaration, comments, CR LF",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- a - b -->\r\n<ui a='1' b = \"2\">\r\n<w/><!---->\r\n</ui >\r\n<!-- end -->\n",
         Answers, true},
        {"empty elements are one level deeper", "<a><b><c/></b><d/></a>", Answers, true},
        {"entities, '>' in text and values", "<a t=\"x&amp;y>z\">&lt;&gt;&amp;&quot;&apos; a > b ]]</a>", Answers, true},
        {"names with digits, '-', '.', '_'", "<_a-1.b c.d-e_f=\"\"></_a-1.b>", Answers, true},

        {"end tag of another element", "<a><b></a></b>", Declines, false},
        {"root left open", "<a><b/>", Declines, false},
        {"two roots", "<a/><b/>", Declines, false},
        {"text after the root", "<a/>x", Declines, false},
        {"no root", "<!-- only -->", Declines, false},
        {"empty", "", Declines, false},
        {"attribute twice", "<a b=\"1\" b=\"2\"/>", Declines, false},
        {"attributes not set apart", "<a b=\"1\"c=\"2\"/>", Declines, false},
        {"unquoted value", "<a b=c/>", Declines, false},
        {"'<' in a value", "<a b=\"<\"/>", Declines, false},
        {"unknown entity", "<a>&nbsp;</a>", Declines, false},
        {"bare '&'", "<a>x & y</a>", Declines, false},
        {"]]> in text", "<a>]]></a>", Declines, false},
        {"-- in a comment", "<a><!-- a -- b --></a>", Declines, false},
        {"comment ending in '-'", "<a><!-- a ---></a>", Declines, false},
        {"comment never ends", "<a><!-- a </a>", Declines, false},
        {"space after '<'", "< a/>", Declines, false},
        {"declaration not first", " <?xml version=\"1.0\"?><a/>", Declines, false},
        {"control character", std::string("<a>\x01</a>"), Declines, false},
        {"NUL", std::string("<a>\0</a>", 8), Declines, false},

        {"undeclared namespace prefix", "<x:a/>", Declines, false},
        {"declaration not at the start", "<a><?xml version=\"1.0\"?></a>", Declines, false},

        {"character references", "<a>&#65;&#x42;</a>", Answers, true},
        {"CDATA", "<a><![CDATA[<x>]]></a>", Answers, true},
        {"processing instruction", "<a><?p x?></a>", Answers, true},
        {"namespaces", "<x:a xmlns:x=\"urn:x\"><x:b/></x:a>", Answers, true},
        {"UTF-8 text and names", "<caf\xC3\xA9>caf\xC3\xA9</caf\xC3\xA9>", Answers, true},

        {"document type", "<!DOCTYPE a><a/>", Declines, true},
        {"document type with an entity", "<!DOCTYPE a [<!ENTITY e \"<b/><b/>\">]><a>&e;</a>", Declines, true},
        {"other encoding declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>", Declines, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(XmlOutlineReader::outline(c.doc, kNoLimit, kNoLimit).has_value(), c.quick == Answers);
        // Tests the table rather than the quick reader, so a mistyped document cannot pass for the
        // wrong reason.
        EXPECT_EQ(readWithQt(c.doc).wellFormed, c.qtReads) << "the case is not what it says";
        expectAgreesWithQt(c.doc);
    }
}

TEST(XmlOutlineReader, DeclinesOncePastALimit) {
    // The depth limit comes first and is inclusive: three levels pass at 3 and are declined at 2.
    EXPECT_EQ(XmlOutlineReader::outline("<a><b><c/></b></a>", 3, kNoLimit)->deepest, 3);
    EXPECT_FALSE(XmlOutlineReader::outline("<a><b><c/></b></a>", 2, kNoLimit));
    // The same edge for the element count: a, b and c make 3.
    EXPECT_EQ(XmlOutlineReader::outline("<a><b/><c/></a>", kNoLimit, 3)->elements, 3);
    EXPECT_FALSE(XmlOutlineReader::outline("<a><b/><c/></a>", kNoLimit, 2));
}

// Every interface file of the product is read quickly, as Qt reads it.
TEST(XmlOutlineReader, ReadsEveryInterfaceFileOfTheProduct) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(PPDE_SOURCE_DIR) + "/product")) {
        if (entry.path().extension() != ".ui") continue;
        SCOPED_TRACE(entry.path().string());
        // Binary mode keeps CR LF as stored, so both readers see the file's exact bytes.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        EXPECT_TRUE(XmlOutlineReader::outline(bytes.str(), kNoLimit, kNoLimit).has_value());
        expectAgreesWithQt(bytes.str());
        ++files;
    }
    // Without this, a directory holding no .ui files would let the test pass having checked
    // nothing.
    EXPECT_GT(files, 0);
}
