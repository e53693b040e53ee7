// A script read from its file with the script text's style hook installed,
// as the program runs: the caret's style the hook sets for each new
// paragraph follows the paragraph's own element, so the text read there
// keeps that element's character sheet, and an element's later change
// reaches exactly its own paragraphs.

#include "OVElement.h"
#include "OVElementList.h"
#include "OVFontDesc.h"
#include "OVFontSpec.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVStyleSheetID.h"
#include "OVTextPosition.h"
#include "ScriptXMLTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

class ElementSheetsRead : public ScriptXMLTest
{
protected:
    // The element's style set through the script's element list, as the
    // Elements dialog's OK does.
    static void SetStyle(OVSPDocument& document, int type, std::int32_t style)
    {
        OVElementList elements = document.GetScript()->GetElementList();
        OVElement* element = elements.FindByType(type);
        ASSERT_NE(element, nullptr);
        element->GetFontSpec().SetStyle(style);
        document.SetElements(elements);
        document.GetScript()->ApplyElementStyles(true);
    }

    // Each paragraph's element name, the character sheet of its text against
    // its element's, and its text's bold, italic and underline.
    static std::vector<std::string> Listing(OVSPDocument& document)
    {
        OVSPText& text = *document.GetSPText();
        std::vector<std::string> listing;
        for (const auto& range : ParagraphRanges(text)) {
            if (range.mEnd == range.mStart)
                continue;
            const OVElement* element = text.GetElementAt(OVTextPosition(range.mStart));
            const OVRangeSpec span(range.mStart, range.mEnd);
            const bool ownSheet =
                element && text.GetStyleSheetID(span).GetStyleID() ==
                               element->GetParagraphSpec().GetStyleSheetID().GetStyleID();
            const std::int32_t style = text.GetFontDesc(span).GetStyle();
            listing.push_back(
                (element ? element->GetName() : std::string("?")) +
                (ownSheet ? "" : " (other sheet)") + ((style & kBoldStyle) ? " B" : "") +
                ((style & kItalicStyle) ? " I" : "") + ((style & kUnderlineStyle) ? " U" : ""));
        }
        return listing;
    }
};

TEST_F(ElementSheetsRead, EachParagraphReadKeepsItsElementsSheetAndAChangeReachesOnlyIt)
{
    const std::vector<std::pair<int, std::string>> paragraphs = {
        {OVElement::kTransitionType, "FADE IN:"},
        {OVElement::kSceneHeadingType, "INT. KITCHEN - DAY"},
        {OVElement::kActionType, "Steam rises from the kettle."},
        {OVElement::kActionType, "The kettle whistles."},
        {OVElement::kSceneHeadingType, "EXT. GARDEN - NIGHT"},
        {OVElement::kActionType, "An owl calls."},
    };
    const std::unique_ptr<OVSPDocument> first = NewScript();
    SetParagraphs(*first->GetScript(), paragraphs);
    SetStyle(*first, OVElement::kSceneHeadingType, kBoldStyle | kAllCapsStyle);
    const std::vector<std::string> bold = {"Transition", "Scene Heading B", "Action",
                                           "Action",     "Scene Heading B", "Action"};
    ASSERT_EQ(Listing(*first), bold);
    // Every run looks like its element: the file writes them bare.
    const std::string bytes = Save(*first, "kitchen.ovx");
    const std::size_t content = bytes.find("<Content>");
    const std::string script = bytes.substr(content, bytes.find("</Content>") - content);
    EXPECT_EQ(script.find("<Text "), std::string::npos) << script;

    const std::unique_ptr<OVSPDocument> reopened = Reopen("kitchen.ovx");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(Listing(*reopened), bold);
    SetStyle(*reopened, OVElement::kSceneHeadingType, kBoldStyle | kItalicStyle | kAllCapsStyle);
    const std::vector<std::string> both = {"Transition", "Scene Heading B I", "Action",
                                           "Action",     "Scene Heading B I", "Action"};
    EXPECT_EQ(Listing(*reopened), both);
    SetStyle(*reopened, OVElement::kActionType, kUnderlineStyle);
    const std::vector<std::string> underlined = {"Transition", "Scene Heading B I", "Action U",
                                                 "Action U",   "Scene Heading B I", "Action U"};
    EXPECT_EQ(Listing(*reopened), underlined);
}

// A paragraph's element set on an empty paragraph at the text's end: what
// goes in there next takes that element's sheet, not the one before.
TEST_F(ElementSheetsRead, TextAfterASheetSetOnAnEmptyLastParagraphTakesThatSheet)
{
    const std::unique_ptr<OVSPDocument> document = NewScript();
    SetParagraphs(*document->GetScript(), {{OVElement::kSceneHeadingType, "INT. HALL - DAY"}});
    OVSPText& text = *document->GetSPText();
    const OVElement* action = document->GetScript()->GetElementList().GetAction();
    ASSERT_NE(action, nullptr);
    const OVStyleSheetID sheet = action->GetParagraphSpec().GetStyleSheetID();
    text.InsertTextAt("\r", OVTextPosition(text.GetTextLength()));
    const std::int32_t start = text.GetTextLength();
    text.Select(OVRangeSpec(start, start), false);
    text.OVQuireText::ApplyStyleSheet(sheet, OVRangeSpec(start, start));
    text.InsertTextAt("Rain.", OVTextPosition(start));
    const OVRangeSpec typed(start, text.GetTextLength());
    EXPECT_EQ(text.GetStyleSheetID(typed).GetStyleID(), sheet.GetStyleID());
    EXPECT_EQ(text.GetStyleSheetID(typed).GetParStyleID(), sheet.GetParStyleID());
}

} // namespace
