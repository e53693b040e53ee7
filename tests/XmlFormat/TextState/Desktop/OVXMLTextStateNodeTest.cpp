/*
 * Takes a text's zoom, selection and shown invisibles through a "TextState" element and back, and
 * checks what damaged or absent values turn into. The fixture parses a small document, hands its
 * cursor and the text to a node that lives for one statement, then asks the text for its state.
 * Limits are therefore checked by their result, whether the node or the text applies them. The
 * node has to leave the cursor on the root element, which the read helper checks after each read.
 */
#include "OVXMLTextStateNode.h"

#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSelectionRangeSpec.h"
#include "OVTextNotifications.h"
#include "OVXML.h"
#include "QuireTextTestSupport.h"
#include "XMLTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class OVXMLTextStateNodeTest : public QuireTextTest
{
protected:
    OVXMLTextStateNodeTest() { SetText(mText, "0123456789\rabc"); }

    // The text's state after reading a document whose root holds the
    // element (none for an empty string).
    void ReadFrom(const std::string& element)
    {
        // The document stays in the fixture because the node is given only a raw pointer to it. A
        // failed parse ends this helper alone; the calling test goes on with the text as it was.
        mXML = Parsed("<Orvane>" + element + "</Orvane>");
        ASSERT_TRUE(mXML);
        OVXMLTextStateNode(mXML.get(), &mText).Read();
        EXPECT_EQ(mXML->GetNodeName(), "Orvane");
    }

    OVGenericRange<int> Selection() const { return mText.GetRange(OVSelectionRangeSpec()); }

    // A state far from every default, so that a reader that skips a field
    // shows.
    void Disturb()
    {
        // No case expects a scale of 2000 or a selection of 2,5, so a value left over from here
        // fails the comparison. For invisibles only the cases that expect false can show a missed
        // reset.
        mText.SetScale(2000);
        mText.SetSelection(OVRangeSpec(2, 5), false);
        mText.SetShowInvisibles(true);
    }

    OVQuireText mText{nullptr, nullptr};
    std::unique_ptr<OVXML> mXML;
};

TEST_F(OVXMLTextStateNodeTest, WritingAndReadingBringsBackZoomSelectionAndInvisibles)
{
    mText.SetScale(1571);
    mText.SetSelection(OVRangeSpec(3, 7), false);
    mText.SetShowInvisibles(true);
    auto xml = NewXML();
    xml->CreateDocument("Orvane");
    OVXMLTextStateNode(xml.get(), &mText).Write();
    EXPECT_EQ(xml->GetNodeName(), "Orvane");

    const std::string written = Serialized(*xml);
    // Scale 1571 is the step written as 150, while 1000 is the step for 100: the two are matched
    // by step, not by a fixed factor. The string also pins the order of the attributes.
    EXPECT_NE(written.find("<TextState Scaling=\"150\" Selection=\"3,7\" ShowInvisibles=\"Yes\"/>"),
              std::string::npos)
        << written;

    // A second text with the same characters: its values can come only from the document, and 3,7
    // fits inside it.
    OVQuireText other(nullptr, nullptr);
    SetText(other, "0123456789\rabc");
    auto parsed = Parsed(written);
    ASSERT_TRUE(parsed);
    OVXMLTextStateNode(parsed.get(), &other).Read();
    EXPECT_EQ(other.GetScale(), 1571);
    EXPECT_EQ(other.GetRange(OVSelectionRangeSpec()), OVGenericRange<int>(3, 7));
    EXPECT_TRUE(other.GetShowInvisibles());
}

TEST_F(OVXMLTextStateNodeTest, AnUnlistedScaleIsWrittenAsItsStep)
{
    // 1200 is not the scale of a step, so the file holds 125 and an in-between zoom is not stored
    // exactly.
    mText.SetScale(1200);
    auto xml = NewXML();
    xml->CreateDocument("Orvane");
    OVXMLTextStateNode(xml.get(), &mText).Write();
    ASSERT_TRUE(xml->GoToChild("TextState"));
    EXPECT_EQ(xml->GetAttribute("Scaling"), "125");
    // Setting the text left the caret after it.
    EXPECT_EQ(xml->GetAttribute("Selection"), "14,14");
    EXPECT_EQ(xml->GetAttribute("ShowInvisibles"), "No");
}

TEST_F(OVXMLTextStateNodeTest, ScalingIsReadAsTheNearestZoomStep)
{
    struct Case
    {
        const char* mElement;
        int mScale;
    };
    // 110 falls between steps and goes to 100, scale 1000. 4000 is past the largest step and ends
    // on the same 2857 as 300. A word or a missing attribute gives 1000 instead of leaving the
    // disturbed 2000.
    const std::vector<Case> cases{
        {"<TextState Scaling=\"110\"/>", 1000},
        {"<TextState Scaling=\"75\"/>", 714},
        {"<TextState Scaling=\"150\"/>", 1571},
        {"<TextState Scaling=\"300\"/>", 2857},
        {"<TextState Scaling=\"4000\"/>", 2857},
        {"<TextState Scaling=\"big\"/>", 1000},
        {"<TextState/>", 1000},
    };
    for (const Case& c : cases) {
        Disturb();
        ReadFrom(c.mElement);
        EXPECT_EQ(mText.GetScale(), c.mScale) << c.mElement;
    }
}

// A malformed pair is dropped whole: "3,x" does not keep its 3, and "-3,7" becomes 0,0, not 0,7. A
// well-formed pair is fitted to the text: 12,900 ends at 14, 500,900 collapses to 14,14, and 7,3
// is put in order.
TEST_F(OVXMLTextStateNodeTest, ASelectionIsReadWithinTheText)
{
    struct Case
    {
        const char* mElement;
        OVGenericRange<int> mSelection;
    };
    // The text is 14 characters long.
    const std::vector<Case> cases{
        {"<TextState Selection=\"3,7\"/>", {3, 7}},
        {"<TextState Selection=\" 11 , 11 \"/>", {11, 11}},
        {"<TextState Selection=\"4\"/>", {0, 0}},
        {"<TextState Selection=\"3,x\"/>", {0, 0}},
        {"<TextState Selection=\"-3,7\"/>", {0, 0}},
        {"<TextState/>", {0, 0}},
        {"<TextState Selection=\"12,900\"/>", {12, 14}},
        {"<TextState Selection=\"500,900\"/>", {14, 14}},
        {"<TextState Selection=\"7,3\"/>", {3, 7}},
    };
    for (const Case& c : cases) {
        Disturb();
        ReadFrom(c.mElement);
        EXPECT_EQ(Selection(), c.mSelection) << c.mElement;
    }
}

TEST_F(OVXMLTextStateNodeTest, ReadingASelectionTellsTheTextsObservers)
{
    // This recorder counts notices sent by the text's OVTextInterface part, the next one those of
    // any sender. One in each means a single notice, and that it came from the text.
    NotificationRecorder fromText({kSelectionChangedNotification},
                                  static_cast<OVTextInterface*>(&mText));
    NotificationRecorder fromAnyone({kSelectionChangedNotification}, nullptr);
    ReadFrom("<TextState Scaling=\"100\" Selection=\"1,2\" ShowInvisibles=\"No\"/>");
    EXPECT_EQ(fromText.Count(kSelectionChangedNotification), 1u);
    EXPECT_EQ(fromAnyone.Count(kSelectionChangedNotification), 1u);
}

TEST_F(OVXMLTextStateNodeTest, ShowInvisiblesIsOnlyAnExactYes)
{
    struct Case
    {
        const char* mElement;
        bool mShown;
    };
    const std::vector<Case> cases{
        {"<TextState ShowInvisibles=\"Yes\"/>", true},
        {"<TextState ShowInvisibles=\"yes\"/>", false},
        {"<TextState ShowInvisibles=\"No\"/>", false},
        {"<TextState/>", false},
    };
    for (const Case& c : cases) {
        Disturb();
        ReadFrom(c.mElement);
        EXPECT_EQ(mText.GetShowInvisibles(), c.mShown) << c.mElement;
    }
}

TEST_F(OVXMLTextStateNodeTest, WithoutTheElementTheTextOpensPlainAndNobodyIsTold)
{
    Disturb();
    // Created after the disturbance, whose own selection change would otherwise be open to
    // counting.
    NotificationRecorder recorder({kSelectionChangedNotification}, nullptr);
    ReadFrom("<Other Scaling=\"200\"/>");
    // A missing element still resets all three values; only the notice is left out.
    EXPECT_EQ(mText.GetScale(), 1000);
    EXPECT_EQ(Selection(), OVGenericRange<int>(0, 0));
    EXPECT_FALSE(mText.GetShowInvisibles());
    EXPECT_TRUE(recorder.mNames.empty());
}

} // namespace
