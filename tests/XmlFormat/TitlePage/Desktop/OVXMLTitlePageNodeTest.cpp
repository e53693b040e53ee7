/*
 * Writes title pages under a root element, reads them back and compares text, header, footer,
 * selection and formatting. The helpers wrap one write or one read each and check that the node
 * returns the cursor to the root, so a script can read its next section from there. Handwritten
 * documents then cover what a round trip cannot: absent sections, text already on the page and
 * misplaced elements. A present "TitlePage" replaces header and footer but appends its paragraphs,
 * while an absent one changes nothing.
 */
#include "OVXMLTitlePageNode.h"

#include "OVDocumentRangeSpec.h"
#include "OVFontDesc.h"
#include "OVHeaderMgr.h"
#include "OVParagraphDesc.h"
#include "OVRTText.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSelectionRangeSpec.h"
#include "OVXML.h"
#include "ScriptTestSupport.h"
#include "XMLTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class OVXMLTitlePageNodeTest : public ScriptTest
{
protected:
    static std::string Written(OVRTText& titlePage)
    {
        auto xml = NewXML();
        xml->CreateDocument("Orvane");
        OVXMLTitlePageNode(xml.get(), &titlePage).Write();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
        return Serialized(*xml);
    }

    static void ReadInto(const std::string& bytes, OVRTText& titlePage)
    {
        // The document owns what the node's raw pointer refers to, so it has to outlive the read
        // below. A failed parse returns from this helper only, and the caller's own checks still
        // run on the unchanged page.
        const std::unique_ptr<OVXML> xml = Parsed(bytes);
        ASSERT_TRUE(xml) << bytes;
        OVXMLTitlePageNode(xml.get(), &titlePage).Read();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
    }

    // The element names under "TitlePage", and the count of "Paragraph"
    // elements in its "Content".
    static std::vector<std::string> Children(const std::string& bytes, int& paragraphs)
    {
        std::vector<std::string> names;
        paragraphs = 0;
        const auto xml = Parsed(bytes);
        // Returns an empty list when the section is missing or has no children, so the caller's
        // comparison fails with a readable difference.
        if (!xml || !xml->GoToChild("TitlePage") || !xml->GoToFirstChild())
            return names;
        do {
            // In a do-while loop "continue" jumps to the condition, so text between elements is
            // skipped and the cursor still moves on.
            if (xml->GetNodeType() != OVXML::kElementNode)
                continue;
            names.push_back(xml->GetNodeName());
            if (xml->GetNodeName() == "Content" && xml->GoToChild("Paragraph")) {
                do
                    ++paragraphs;
                while (xml->GoToNextNamedSibling("Paragraph"));
                // The count left the cursor on the last "Paragraph". Without this step up, the
                // outer loop would look for siblings inside "Content" and miss "TextState".
                xml->GoToParent();
            }
        } while (xml->GoToNextSibling());
        return names;
    }

    OVRTText mTitlePage{nullptr, nullptr, nullptr};
};

TEST_F(OVXMLTitlePageNodeTest, AStandardTitlePageComesBackWithItsHeaderFooterAndSelection)
{
    OVSPDocument::SetUpTitlePage(mTitlePage, "THE LONG NIGHT", "Ann Writer", "");
    SetText(mTitlePage.GetHeaderMgr().GetHeader(), "draft");
    SetText(mTitlePage.GetHeaderMgr().GetFooter(), "page foot");
    mTitlePage.SetSelection(OVRangeSpec(2, 6), false);

    const std::string bytes = Written(mTitlePage);
    int paragraphs = 0;
    EXPECT_EQ(Children(bytes, paragraphs),
              (std::vector<std::string>{"HeaderAndFooter", "Content", "TextState"}));
    const std::string text = Text(mTitlePage);
    // A '\r' separates paragraphs and does not end them, so a text with two of them has three
    // paragraphs.
    EXPECT_EQ(paragraphs, 1 + std::count(text.begin(), text.end(), '\r')) << bytes;

    // Starts empty, since reading appends paragraphs to the text it is given.
    OVRTText back(nullptr, nullptr, nullptr);
    ReadInto(bytes, back);
    EXPECT_EQ(Text(back), Text(mTitlePage));
    EXPECT_NE(Text(back).find("THE LONG NIGHT"), std::string::npos);
    EXPECT_EQ(Text(back.GetHeaderMgr().GetHeader()), "draft");
    EXPECT_EQ(Text(back.GetHeaderMgr().GetFooter()), "page foot");
    EXPECT_EQ(back.GetRange(OVSelectionRangeSpec()), OVGenericRange<int>(2, 6));
    // The rows keep their alignment and size: the title is centred and
    // larger than the contact block at the end.
    const int title = static_cast<int>(Text(back).find("THE LONG NIGHT"));
    // The range taken from this is the last character but one, which lies in the contact block;
    // the title is probed at its first character.
    const int last = back.GetTextLength() - 1;
    EXPECT_EQ(back.GetParagraphDesc(OVRangeSpec(title, title)).GetAlignment(),
              mTitlePage.GetParagraphDesc(OVRangeSpec(title, title)).GetAlignment());
    EXPECT_EQ(back.GetFontDesc(OVRangeSpec(title, title + 1)).GetSize(),
              mTitlePage.GetFontDesc(OVRangeSpec(title, title + 1)).GetSize());
    EXPECT_EQ(back.GetFontDesc(OVRangeSpec(last - 1, last)).GetSize(),
              mTitlePage.GetFontDesc(OVRangeSpec(last - 1, last)).GetSize());
    // What was read writes the same again.
    EXPECT_EQ(Written(back), bytes);
}

// The two directions have to agree here: a length of 0 is written as one paragraph, and reading
// that paragraph into an empty text adds no '\r'. Otherwise each save and load would make the page
// longer.
TEST_F(OVXMLTitlePageNodeTest, AnEmptyTitlePageIsOneEmptyParagraphAndReadsBackEmpty)
{
    const std::string bytes = Written(mTitlePage);
    int paragraphs = 0;
    EXPECT_EQ(Children(bytes, paragraphs),
              (std::vector<std::string>{"HeaderAndFooter", "Content", "TextState"}));
    EXPECT_EQ(paragraphs, 1);

    OVRTText back(nullptr, nullptr, nullptr);
    ReadInto(bytes, back);
    EXPECT_EQ(back.GetTextLength(), 0);
}

TEST_F(OVXMLTitlePageNodeTest, ATitlePageWithoutHeaderAndFooterHasNeither)
{
    // Old contents are put in first, so that a reader which merely skips the absent section is
    // caught.
    SetText(mTitlePage.GetHeaderMgr().GetHeader(), "old header");
    SetText(mTitlePage.GetHeaderMgr().GetFooter(), "old footer");
    ReadInto("<Orvane><TitlePage><Content><Paragraph><Text>FADE IN</Text></Paragraph>"
             "</Content></TitlePage></Orvane>",
             mTitlePage);
    EXPECT_EQ(Text(mTitlePage), "FADE IN");
    EXPECT_EQ(mTitlePage.GetHeaderMgr().GetHeader().GetTextLength(), 0);
    EXPECT_EQ(mTitlePage.GetHeaderMgr().GetFooter().GetTextLength(), 0);
}

// The second document has "Content" and "HeaderAndFooter" directly under the root, where they
// belong to the script and not to the title page. A reader that searched for them without entering
// "TitlePage" first would change the page here.
TEST_F(OVXMLTitlePageNodeTest, WithoutTitlePageTheTextHeaderAndFooterStay)
{
    SetText(mTitlePage, "kept");
    SetText(mTitlePage.GetHeaderMgr().GetHeader(), "old header");
    SetText(mTitlePage.GetHeaderMgr().GetFooter(), "old footer");
    for (const std::string document :
         {"<Orvane/>", "<Orvane><Content><Paragraph><Text>body</Text></Paragraph></Content>"
                       "<HeaderAndFooter/></Orvane>"}) {
        // Both documents are read into the same page, so the second pass also relies on the first
        // having changed nothing.
        ReadInto(document, mTitlePage);
        EXPECT_EQ(Text(mTitlePage), "kept") << document;
        EXPECT_EQ(Text(mTitlePage.GetHeaderMgr().GetHeader()), "old header") << document;
        EXPECT_EQ(Text(mTitlePage.GetHeaderMgr().GetFooter()), "old footer") << document;
    }
}

TEST_F(OVXMLTitlePageNodeTest, ParagraphsAreAppendedToWhatTheTextHolds)
{
    // The script document empties the page before this section; the node
    // itself only appends.
    SetText(mTitlePage, "first");
    ReadInto("<Orvane><TitlePage><Content><Paragraph><Text>second</Text></Paragraph>"
             "</Content></TitlePage></Orvane>",
             mTitlePage);
    // The appended paragraph brings its own separator only because the page already had text; read
    // into an empty page, a single paragraph arrives without a leading '\r'.
    EXPECT_EQ(Text(mTitlePage), "first\rsecond");
}

TEST_F(OVXMLTitlePageNodeTest, OddSectionsReadWithoutThrowing)
{
    // The documents combine loose text, two "Content" sections, a reversed selection past the end,
    // a page nested in a page, a starting page that is no number, and an empty page before a
    // filled one.
    const std::string documents[] = {
        "<Orvane><TitlePage>loose text<Content/><Content><Paragraph><Text>two</Text>"
        "</Paragraph></Content><TextState Scaling=\"-9\" Selection=\"99,1\"/></TitlePage></Orvane>",
        "<Orvane><TitlePage><TitlePage><Content><Paragraph/></Content></TitlePage>"
        "<HeaderAndFooter StartingPage=\"x\"><Header/></HeaderAndFooter></TitlePage></Orvane>",
        "<Orvane><TitlePage/><TitlePage><Content><Paragraph><Text>second</Text></Paragraph>"
        "</Content></TitlePage></Orvane>",
    };
    for (const std::string& document : documents) {
        // A new page for each document keeps one odd input from hiding the effect of the next.
        // What was read is not compared; it only has to be in a state that can be written again.
        OVRTText titlePage(nullptr, nullptr, nullptr);
        EXPECT_NO_THROW(ReadInto(document, titlePage)) << document;
        EXPECT_NO_THROW(Written(titlePage)) << document;
    }
}

} // namespace
