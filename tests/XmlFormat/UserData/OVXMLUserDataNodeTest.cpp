/*
 * Checks that elements owned by others pass through a document unchanged: they are collected as
 * items, written out again and compared as text. Reading a parent collects its children of one
 * exact name, while a single reader takes just the element under the cursor. Both leave the cursor
 * where it was, and the tests rely on this when they go on navigating. Items are copies, so the
 * collection does not depend on later edits to the document.
 */
#include "OVXMLUserDataNodeReader.h"

#include "OVXML.h"
#include "OVXMLUserDataCollection.h"
#include "OVXMLUserDataNodeWriter.h"
#include "UserDataItems.h"
#include "XMLTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Holds what a careless reader would lose or wrongly take: nested elements, a CDATA section, an
// unrelated element between the two wanted ones, and a name that merely starts like theirs.
const std::string kForeign = "<Orvane>"
                             "<UserDocumentData Owner=\"a\"><Note Offset=\"3\">first</Note>"
                             "<Deep><Deeper Kind=\"x\"/></Deep></UserDocumentData>"
                             "<Content/>"
                             "<UserDocumentDataExtra Owner=\"not mine\"/>"
                             "<UserDocumentData Owner=\"b\"><![CDATA[<raw>]]></UserDocumentData>"
                             "</Orvane>";

// The elements of the document without the XML declaration and layout.
std::string Compact(OVXML& xml)
{
    // Spaces are dropped only outside tags, so those between attributes survive. Text between tags
    // loses its spaces too, which is why the expected strings here have none there. The input must
    // start with an XML declaration, as copying begins right after "?>".
    std::string text = Serialized(xml);
    std::string compact;
    bool inTag = false;
    for (std::size_t i = text.find("?>") + 2; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<')
            inTag = true;
        if (c == '>')
            inTag = false;
        if (!inTag && (c == '\n' || c == ' '))
            continue;
        compact += c;
    }
    return compact;
}

TEST(OVXMLUserDataNodeTest, DocumentDataAreReadWholeInOrderAndWrittenBackUnchanged)
{
    auto xml = Parsed(kForeign);
    ASSERT_TRUE(xml);
    OVXMLUserDataCollection data;
    ReadUserDataElements(*xml, nullptr, data, kUserDocumentDataElement);
    EXPECT_EQ(xml->GetNodeName(), "Orvane");
    // The element whose name only begins the same is not taken.
    ASSERT_EQ(data.GetCount(), 2u);

    auto out = NewXML();
    out->CreateDocument("Orvane");
    OVXMLUserDataNodeWriter().Write(*out, data);
    EXPECT_EQ(out->GetNodeName(), "Orvane");
    EXPECT_EQ(Compact(*out), "<Orvane><UserDocumentData Owner=\"a\"><Note Offset=\"3\">first"
                             "</Note><Deep><Deeper Kind=\"x\"/></Deep></UserDocumentData>"
                             "<UserDocumentData Owner=\"b\"><![CDATA[<raw>]]></UserDocumentData>"
                             "</Orvane>");

    // Written twice, read again: the same elements again.
    auto again = Parsed(Serialized(*out));
    ASSERT_TRUE(again);
    OVXMLUserDataCollection reread;
    ReadUserDataElements(*again, nullptr, reread, kUserDocumentDataElement);
    auto second = NewXML();
    second->CreateDocument("Orvane");
    OVXMLUserDataNodeWriter().Write(*second, reread);
    // Compares the layout as well, unlike the check through Compact. A second pass that picked up
    // whitespace from the first output would show here.
    EXPECT_EQ(Serialized(*second), Serialized(*out));
}

TEST(OVXMLUserDataNodeTest, AReaderTakesOnlyAnElementOfItsOwnName)
{
    auto xml = Parsed(kForeign);
    OVXMLUserDataCollection data;
    ASSERT_TRUE(xml->GoToChild("UserDocumentDataExtra"));
    OVXMLUserDataNodeReader(nullptr, xml.get(), &data, kUserDocumentDataElement).Read();
    EXPECT_TRUE(data.IsEmpty());
    // Children are looked up from the current element, so the cursor has to be back on the root
    // before the next search.
    xml->GoToParent();
    ASSERT_TRUE(xml->GoToChild(kUserDocumentDataElement));
    OVXMLUserDataNodeReader(nullptr, xml.get(), &data, kUserDocumentDataElement).Read();
    // The document has two elements of this name, but the reader takes the one it stands on and
    // does not go on to its siblings.
    EXPECT_EQ(data.GetCount(), 1u);
    // The reader leaves the cursor where it found it.
    EXPECT_EQ(xml->GetNodeName(), kUserDocumentDataElement);
}

TEST(OVXMLUserDataNodeTest, AnItemIsACopyThatLaterChangesToTheDocumentDoNotReach)
{
    auto xml = Parsed("<Paragraph><UserParagraphData Offset=\"2\"/></Paragraph>");
    OVXMLUserDataCollection data;
    ReadUserDataElements(*xml, nullptr, data, kUserParagraphDataElement);
    ASSERT_EQ(data.GetCount(), 1u);
    ASSERT_TRUE(xml->GoToChild(kUserParagraphDataElement));
    // Changes the source element after it was collected. If the item still referred to the
    // document, the 9 would appear in the output below.
    xml->SetAttribute("Offset", "9");

    auto out = NewXML();
    out->CreateDocument("Paragraph");
    WriteUserDataItem(data.GetItem(0), *out);
    ASSERT_TRUE(out->GoToChild(kUserParagraphDataElement));
    EXPECT_EQ(out->GetAttribute("Offset"), "2");

    // Nothing to write, nothing written.
    auto empty = NewXML();
    // An existing root makes the check meaningful: the writer had a place to put an element and
    // added none.
    empty->CreateDocument("Paragraph");
    OVXMLUserDataNodeWriter().Write(*empty, OVXMLUserDataCollection());
    EXPECT_FALSE(empty->GoToFirstChild());
}

} // namespace
