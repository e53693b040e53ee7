/*
 * Checks that data kept with a paragraph, the "UserParagraphData" elements, are stored on that
 * paragraph's run, written back in order and not mistaken for text. An embedded object takes up
 * positions in the text that the file does not count, so the "Offset" values are converted in both
 * directions, and the later tests follow them through each conversion. FieldFactory adds a reader
 * for a "Field" element, so that an object can appear in the middle of a paragraph being read.
 * OffsetsAt looks at the values held in memory and WrittenOffsets at those in the XML, which lets
 * the two be compared.
 */
#include "OVAbstractParagraphRun.h"
#include "OVDocumentRangeSpec.h"
#include "OVEmbeddedHeaderObject.h"
#include "OVNullXMLNodeReader.h"
#include "OVTextParagraphRun.h"
#include "OVTextPosition.h"
#include "OVXMLTextParagraphNodeReader.h"
#include "OVXMLUserDataCollection.h"
#include "UserDataItems.h"
#include "XMLParagraphTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Stands in for the elements that put an embedded object into a paragraph
// when read (header fields, dual dialogue): "Field" inserts a header field at
// the end of the text.
class FieldReader : public OVNullXMLNodeReader
{
public:
    FieldReader(OVXMLText* factory, OVXML* xml, OVQuireText* text)
        : OVNullXMLNodeReader(factory, xml), mText(text)
    {}

protected:
    // Inserts at the current end of the text, so the object lands after the runs already read and
    // before those that follow, in the order of the file.
    void Apply() override
    {
        OVEmbeddedHeaderObject field("Page #", 1);
        mText->InsertEmbeddedRef(field, OVTextPosition(mText->GetTextLength()), false);
    }

private:
    // Not owned; the text must outlive the reader.
    OVQuireText* mText;
};

class FieldFactory : public OVXMLText
{
public:
    using OVXMLText::OVXMLText;
    // Called with the XML cursor on the element to be read, whose name decides the reader. Names
    // other than "Field" go to the base class, so paragraphs and runs are read as usual.
    std::unique_ptr<OVXMLNodeReader> CreateReader() override
    {
        if (GetXML().GetNodeName() == "Field")
            return std::make_unique<FieldReader>(this, &GetXML(), GetText());
        return OVXMLText::CreateReader();
    }
};

class ParagraphUserDataTest : public XMLParagraphTest
{
protected:
    // The "Offset" of each user data item of the run at the offset.
    static std::vector<std::string> OffsetsAt(OVRTText& text, int start)
    {
        std::vector<std::string> offsets;
        const OVAbstractParagraphRun* run = text.GetRunMgr()->FindRunAt(start);
        if (!run)
            return offsets;
        for (const OVXMLUserDataCollection::Item& item : *run->GetUserData()) {
            // An item is a small XML document with a cursor of its own. It is put on the root
            // before the step down to the data, and back there afterwards, so that looking at the
            // offsets does not affect a later write.
            item->SetCurrentNode(item->GetRootElement());
            item->GoToChild(kUserParagraphDataElement);
            offsets.push_back(item->GetAttribute("Offset"));
            item->SetCurrentNode(item->GetRootElement());
        }
        return offsets;
    }

    // The "Offset" of each "UserParagraphData" of the written paragraphs.
    static std::vector<std::string> WrittenOffsets(const std::string& bytes)
    {
        std::vector<std::string> offsets;
        const auto xml = Parsed(bytes);
        if (!xml || !xml->GoToChild("Content") || !xml->GoToChild("Paragraph"))
            return offsets;
        do {
            // A paragraph without data is passed over: continue goes to the loop condition, which
            // moves on to the next paragraph.
            if (!xml->GoToChild(kUserParagraphDataElement))
                continue;
            do
                offsets.push_back(xml->GetAttribute("Offset"));
            while (xml->GoToNextNamedSibling(kUserParagraphDataElement));
            xml->GoToParent();
        } while (xml->GoToNextNamedSibling("Paragraph"));
        return offsets;
    }

    // Data with these offsets on the run of the paragraph at the start.
    static void AddData(OVRTText& text, int start, const std::vector<int>& offsets)
    {
        // The run is only a carrier for the items; SetRunData places them on the paragraph at the
        // start offset. Each item repeats its offset on a nested "Mark", which shows whether a
        // conversion reaches below the outer element.
        OVTextParagraphRun run;
        for (const int offset : offsets) {
            const auto element =
                Parsed("<UserParagraphData Offset=\"" + std::to_string(offset) +
                       "\"><Mark Offset=\"" + std::to_string(offset) + "\"/></UserParagraphData>");
            run.GetUserData()->Add(MakeUserDataItem(*element));
        }
        text.GetRunMgr()->SetRunData(run, start);
    }
};

TEST_F(ParagraphUserDataTest, ParagraphDataComeBackUnchangedInOrderOnTheirParagraph)
{
    // The middle paragraph has two data elements and one whose name merely begins the same way,
    // which must not count as data. The second data element has no "Offset", and that must not
    // keep it from being stored.
    const std::string content =
        "<Paragraph><Text>first</Text></Paragraph>"
        "<Paragraph><Text>second</Text>"
        "<UserParagraphData Owner=\"a\" Offset=\"2\"><Keep>this</Keep></UserParagraphData>"
        "<UserParagraphDataOther Owner=\"not data\"/>"
        "<UserParagraphData Owner=\"b\"/>"
        "</Paragraph>"
        "<Paragraph><Text>third</Text></Paragraph>";
    const auto text = Reread(Document(content));
    ASSERT_EQ(Text(*text), "first\rsecond\rthird");
    // Just the paragraph with data gets a run; the ones before and after it have none.
    ASSERT_EQ(text->GetRunMgr()->GetRunCount(), 1u);
    const OVAbstractParagraphRun* run = text->GetRunMgr()->GetRun(0);
    // The run covers the paragraph and its mark: "second" starts at 6, its mark is at 12, and the
    // range ends at 13.
    EXPECT_EQ(run->GetRange(), OVGenericRange<int>(6, 13));
    EXPECT_EQ(run->GetUserData()->GetCount(), 2u);

    const std::string written = Written(*text);
    const auto xml = Parsed(written);
    ASSERT_TRUE(xml->GoToChild("Content") && xml->GoToChild("Paragraph") &&
                xml->GoToNextNamedSibling("Paragraph"));
    ASSERT_TRUE(xml->GoToChild(kUserParagraphDataElement));
    EXPECT_EQ(xml->GetAttribute("Owner"), "a");
    EXPECT_EQ(xml->GetAttribute("Offset"), "2");
    ASSERT_TRUE(xml->GoToChild("Keep"));
    EXPECT_EQ(xml->GetText(), "this");
    // Back from "Keep" to the data element, whose next sibling is the second item.
    xml->GoToParent();
    ASSERT_TRUE(xml->GoToNextNamedSibling(kUserParagraphDataElement));
    EXPECT_EQ(xml->GetAttribute("Owner"), "b");
    EXPECT_FALSE(xml->GoToNextNamedSibling(kUserParagraphDataElement));
    // And once more, the same file.
    EXPECT_EQ(Written(*Reread(written)), written);
}

TEST_F(ParagraphUserDataTest, WhatParagraphDataHoldIsKeptButNeverReadAsText)
{
    // Paragraphs inside other unknown elements are read as text, so the reader has to stop at the
    // data element and not look inside it for "Text" or "Paragraph".
    const std::string content = "<Paragraph><Text>line</Text>"
                                "<UserParagraphData><Note><Text>foreign</Text></Note>"
                                "<Paragraph><Text>more</Text></Paragraph></UserParagraphData>"
                                "</Paragraph>";
    for (const bool plain : {false, true}) {
        OVQuireText quire(nullptr, nullptr);
        const auto rich = NewText();
        // The same content goes into a text that keeps paragraph data and into one that does not;
        // neither may take the nested words as its own.
        OVQuireText& text = plain ? quire : *rich;
        ASSERT_TRUE(ReadInto(Document(content), text));
        EXPECT_EQ(Text(text), "line") << plain;
    }
    const std::string written = Written(*Reread(Document(content)));
    EXPECT_NE(written.find("<Text>foreign</Text>"), std::string::npos) << written;
    EXPECT_NE(written.find("<Text>more</Text>"), std::string::npos) << written;
}

TEST_F(ParagraphUserDataTest, ATextThatKeepsNoParagraphDataDropsThem)
{
    // A plain OVQuireText instead of the one from NewText: it reads the paragraph normally but has
    // nowhere to keep the data, so writing it gives none.
    OVQuireText text(nullptr, nullptr);
    ASSERT_TRUE(ReadInto(Document("<Paragraph><Text>kept</Text>"
                                  "<UserParagraphData Offset=\"1\"/></Paragraph>"),
                         text));
    EXPECT_EQ(Text(text), "kept");
    EXPECT_EQ(Written(text).find(kUserParagraphDataElement), std::string::npos);
}

TEST_F(ParagraphUserDataTest, OffsetsAreWrittenWithoutTheObjectsAndTheSaveChangesNothing)
{
    // a b [ ] c d: the field stands at 2 and 3.
    auto text = NewText();
    SetText(*text, "abcd");
    OVEmbeddedHeaderObject field("Page #", 1);
    text->InsertEmbeddedRef(field, OVTextPosition(2), false);
    ASSERT_EQ(text->GetTextLength(), 6);
    // Deliberately unsorted, as the order of the items has to be kept. With c at 4 and d at 5, the
    // values cover the end of the text, both edges of the object and a place before it.
    AddData(*text, 0, {5, 4, 2, 1, 6});

    const std::string bytes = Written(*text);
    // After the object: two less. On the object's start or end: its place.
    EXPECT_EQ(WrittenOffsets(bytes), (std::vector<std::string>{"3", "2", "2", "1", "4"}));
    EXPECT_NE(bytes.find("<Mark Offset=\"3\"/>"), std::string::npos) << "nested too";
    // The items in memory must keep the offsets of the text. If writing changed them in place, the
    // second save would subtract again, taking 6 to 4 and then to 2.
    EXPECT_EQ(OffsetsAt(*text, 0), (std::vector<std::string>{"5", "4", "2", "1", "6"}));
    EXPECT_EQ(Written(*text), bytes);
}

TEST_F(ParagraphUserDataTest, ReadingCountsTheObjectsOfTheParagraphAgain)
{
    const std::string bytes = Document("<Paragraph><Text>ab</Text><Field/><Text>cd</Text>"
                                       "<UserParagraphData Offset=\"3\"/>"
                                       "<UserParagraphData Offset=\"2\"/>"
                                       "<UserParagraphData Offset=\"0\"/>"
                                       "<UserParagraphData Offset=\"later\"/>"
                                       "</Paragraph>");
    auto text = NewText();
    const auto xml = Parsed(bytes);
    // Goes through FieldFactory rather than ReadInto, so that "Field" is known and puts its object
    // between "ab" and "cd".
    FieldFactory(xml.get(), text.get()).ReadSection("Content");
    ASSERT_EQ(text->GetTextLength(), 6);
    // "d" is at 5; an offset at the object's place stays before it; what is
    // no number is left alone.
    EXPECT_EQ(OffsetsAt(*text, 0), (std::vector<std::string>{"5", "2", "0", "later"}));

    // Written again, the file's offsets are those read.
    EXPECT_EQ(WrittenOffsets(Written(*text)), (std::vector<std::string>{"3", "2", "0", "later"}));
}

} // namespace
