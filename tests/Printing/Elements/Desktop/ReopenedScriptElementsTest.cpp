#include "ElementsDialogTestSupport.h"
#include "OMDocumentController.h"
#include "OMNSDocument.h"
#include "OVFontDesc.h"
#include "OVFontSpec.h"
#include "OVRangeSpec.h"
#include "OVTextPosition.h"
#include "OVUndoMgr.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// A script saved and read again, in windows as the program shows them, must
// let the Elements dialog restyle the element's own paragraphs and no
// others.
class ReopenedScriptElements : public ElementsWindowTest
{
protected:
    OVSPDocument& Open(const std::string& name)
    {
        OMNSDocument* host = OMDocumentController::Instance()->OpenDocument(FileAt(name).GetPath());
        EXPECT_NE(host, nullptr);
        return ScriptOf(*host);
    }

    // The Elements dialog's OK: the list with the element's style changed
    // handed to the script.
    static void SetStyleThroughDialog(OVSPDocument& document, const std::string& element,
                                      std::int32_t style)
    {
        RecordingElementsDialog dialog(document.GetScript()->GetElementList());
        dialog.WindowDidLoad();
        for (int index = 0; index < dialog.Count(); ++index)
            if (dialog.At(index).GetName() == element)
                dialog.At(index).GetFontSpec().SetStyle(style);
        dialog.ApplyTo(document);
    }

    // The style bits of each paragraph's text, the empty one after the last
    // return left out.
    static std::vector<std::int32_t> Styles(OVSPDocument& document)
    {
        OVSPText& text = *document.GetSPText();
        std::vector<std::int32_t> styles;
        for (const auto& range : ParagraphRanges(text))
            if (range.mEnd > range.mStart)
                styles.push_back(
                    text.GetFontDesc(OVRangeSpec(range.mStart, range.mEnd)).GetStyle() &
                    (kBoldStyle | kItalicStyle | kUnderlineStyle));
        return styles;
    }
};

TEST_F(ReopenedScriptElements, AnElementsChangeReachesExactlyItsParagraphsAndIsOneUndoStep)
{
    const std::vector<std::pair<int, std::string>> paragraphs = {
        {OVElement::kTransitionType, "FADE IN:"},
        {OVElement::kSceneHeadingType, "INT. KITCHEN - DAY"},
        {OVElement::kActionType, "Steam rises from the kettle."},
        {OVElement::kSceneHeadingType, "EXT. GARDEN - NIGHT"},
        {OVElement::kActionType, "An owl calls."},
    };
    OVSPDocument& first = ScriptOf(NewScript());
    ScriptTest::SetParagraphs(*first.GetScript(), paragraphs);
    // Runs whose size is not their element's, which the file describes run
    // by run.
    OVFontDesc size;
    size.SetSize(13);
    OVSPText& firstText = *first.GetSPText();
    firstText.ApplyFontDesc(size, OVRangeSpec(0, firstText.GetTextLength()), 0);
    SetStyleThroughDialog(first, "Scene Heading", kBoldStyle);
    const std::vector<std::int32_t> bold = {0, kBoldStyle, 0, kBoldStyle, 0};
    ASSERT_EQ(Styles(first), bold);
    Save(first, "kitchen.ovx");

    OVSPDocument* reopened = &Open("kitchen.ovx");
    ASSERT_EQ(Styles(*reopened), bold);
    // Every paragraph carries the style sheet of its own element.
    OVSPText& text = *reopened->GetSPText();
    for (const auto& range : ParagraphRanges(text)) {
        if (range.mEnd == range.mStart)
            continue;
        SCOPED_TRACE(range.mStart);
        const OVElement* element = text.GetElementAt(OVTextPosition(range.mStart));
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(text.GetStyleSheetID(OVRangeSpec(range.mStart, range.mEnd)).GetStyleID(),
                  element->GetParagraphSpec().GetStyleSheetID().GetStyleID());
    }

    OVUndoMgr* undo = reopened->GetSPText()->GetUndoMgr();
    ASSERT_NE(undo, nullptr);
    const int steps = undo->GetUndoCount();
    SetStyleThroughDialog(*reopened, "Scene Heading", kBoldStyle | kItalicStyle);
    EXPECT_EQ(undo->GetUndoCount(), steps + 1);
    const std::vector<std::int32_t> both = {0, kBoldStyle | kItalicStyle, 0,
                                            kBoldStyle | kItalicStyle, 0};
    EXPECT_EQ(Styles(*reopened), both);
    // The file says the same.
    Save(*reopened, "kitchen again.ovx");
    EXPECT_EQ(Styles(Open("kitchen again.ovx")), both);

    // One undo takes the whole change back.
    ASSERT_TRUE(undo->CanUndo());
    undo->Undo();
    EXPECT_EQ(Styles(*reopened), bold);
    const OVElement* heading =
        reopened->GetScript()->GetElementList().FindByType(OVElement::kSceneHeadingType);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->GetFontSpec().GetStyle() & (kBoldStyle | kItalicStyle), kBoldStyle);
}

} // namespace
