/*
 * Writes a small rich text to a real file, opens that file in a second document and saves it once
 * more, expecting both files to hold the same bytes. The first document stays alive throughout,
 * because its text, alignments and user data are what the second is measured against. Single
 * properties are checked before the bytes, so a failure shows what was lost and not only that the
 * files differ.
 */
#include "OVDocumentRangeSpec.h"
#include "OVFontDesc.h"
#include "OVParagraphDesc.h"
#include "OVRangeSpec.h"
#include "OVSelectionRangeSpec.h"
#include "OVXMLUserDataCollection.h"
#include "TextDocumentTestSupport.h"
#include "UserDataItems.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A rich text saved, reopened and saved again: the second file is the first
// byte for byte, and the reopened document is the saved one.
class XmlTextDocumentRoundTripTest : public TextDocumentTest
{
protected:
    // The kept element of the document's user data, as a document of its
    // own.
    static std::string UserData(const OVRTDocument& document, std::size_t index)
    {
        // The two documents hold separate item objects, so items are compared by their written
        // form.
        return Serialized(*document.GetUserData()->GetItem(index));
    }
};

TEST_F(XmlTextDocumentRoundTripTest, ASavedRichTextReopensAsItWasAndSavesTheSameBytes)
{
    TextDocumentPair original(mLog, "Letter.ovx");
    OVRTText& text = original.Text();
    SetText(text, "Dear reader, hello.\rA centred line\rThe end");
    // "reader" bold; the second paragraph centred.
    text.ApplyFontDesc(OVFontDesc::MakeStyle(0x1), OVRangeSpec(5, 11), 0);
    // The first paragraph is 19 characters and a return, so offset 20 is the first character of
    // the second; an empty range there picks that paragraph.
    text.SetParagraphSpec(OVParagraphDesc::MakeAlignment(1), OVRangeSpec(20, 20));
    text.SetScale(1571);
    text.SetSelection(OVRangeSpec(3, 7), false);
    original.mDocument->GetUserData()->Add(MakeUserDataItem(
        *Parsed("<UserDocumentData Source=\"Elsewhere\"><Setting Name=\"a\">1</Setting>"
                "</UserDocumentData>")));

    const OVFile first = FileAt("First.ovx");
    original.mDocument->SaveToFile(first);
    const std::string firstBytes = ReadWholeFile(first.GetPath());
    ASSERT_TRUE(Parsed(firstBytes)) << firstBytes;

    TextDocumentPair reopened(mLog, "First.ovx");
    ASSERT_TRUE(reopened.mDocument->OpenXMLFile(first));
    OVRTText& back = reopened.Text();
    EXPECT_EQ(Text(reopened), Text(original));
    // Bold must come back on 5 to 11 and must not have spread to either side. Offset 19 is the
    // return, so the last range ends with the first paragraph's words.
    EXPECT_EQ(back.GetFontDesc(OVRangeSpec(5, 11)).GetStyle(), 0x1);
    EXPECT_EQ(back.GetFontDesc(OVRangeSpec(0, 5)).GetStyle(), 0);
    EXPECT_EQ(back.GetFontDesc(OVRangeSpec(11, 19)).GetStyle(), 0);
    EXPECT_EQ(back.GetParagraphDesc(OVRangeSpec(20, 20)).GetAlignment(), 1);
    // The neighbours of the centred paragraph are held to the original's alignment, not to a fixed
    // number. The third paragraph starts at 35, so 36 lies inside it.
    EXPECT_EQ(back.GetParagraphDesc(OVRangeSpec(0, 0)).GetAlignment(),
              text.GetParagraphDesc(OVRangeSpec(0, 0)).GetAlignment());
    EXPECT_EQ(back.GetParagraphDesc(OVRangeSpec(36, 36)).GetAlignment(),
              text.GetParagraphDesc(OVRangeSpec(36, 36)).GetAlignment());
    EXPECT_EQ(back.GetScale(), 1571);
    EXPECT_EQ(back.GetRange(OVSelectionRangeSpec()), OVGenericRange<int>(3, 7));
    EXPECT_FALSE(back.GetShowInvisibles());
    ASSERT_EQ(reopened.mDocument->GetUserData()->GetCount(), 1u);
    EXPECT_EQ(UserData(*reopened.mDocument, 0), UserData(*original.mDocument, 0));

    const OVFile second = FileAt("Second.ovx");
    reopened.mDocument->SaveToFile(second);
    EXPECT_EQ(ReadWholeFile(second.GetPath()), firstBytes);
}

} // namespace
