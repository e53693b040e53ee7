#include "OVAutoContinuedsProcessor.h"
#include "OVMoreContinued.h"
#include "OVPrintContext.h"
#include "OVPrintScript.h"
#include "OVSPToPDFExportObject.h"
#include "OVScript.h"
#include "PrintScriptTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A script made with the automatic CONT'D processor installed as the
// program installs it, printed through the recording drawer.
class ScriptUpkeepPrintTest : public PrintScriptTest
{
protected:
    ScriptUpkeepPrintTest()
    {
        OVAutoContinuedsProcessor::Install();
        OVQuirePrinterFactory::SetInstance(new RecordingPagePrinterFactory(mRecord));
    }
    ~ScriptUpkeepPrintTest() override
    {
        OVQuirePrinterFactory::DeleteInstance();
        OVAutoContinuedsProcessor::Remove();
    }

    PrintPageRecord mRecord;
};

namespace {

// Print and Save as PDF leave the script as it was, though automatic
// CONT'D is on and some cues lack it or carry it wrongly: its text, its
// cues and its undo steps (the changed flag of a document in a window is
// proved in the running program, ctest -R pages_as_printed).
TEST_F(ScriptUpkeepPrintTest, PrintingLeavesTheScriptAsItWas)
{
    for (const bool pdf : {false, true}) {
        SCOPED_TRACE(pdf ? "Save as PDF" : "Print");
        std::unique_ptr<OVSPDocument> document = NewScript();
        OVScript& script = *document->GetScript();
        if (script.GetElementList().GetElements().empty())
            AddStandardElements(script);
        script.GetMoreContinued().SetDialogueTop("(CONT'D)");
        script.GetMoreContinued().mAutoCharacterContinued = true;
        ASSERT_NE(script.GetAutoContinuedsProcessor(), nullptr);

        std::vector<std::pair<int, std::string>> paragraphs{
            {OVElement::kSceneHeadingType, "INT. HALL"},
            {OVElement::kCharacterType, "JOHN"},
            {OVElement::kDialogueType, "One."},
            {OVElement::kCharacterType, "JOHN"},
            {OVElement::kDialogueType, "Two."}};
        for (int i = 0; i < 150; ++i)
            paragraphs.emplace_back(OVElement::kActionType, "Line " + std::to_string(i));
        paragraphs.insert(paragraphs.end(), {{OVElement::kSceneHeadingType, "EXT. YARD"},
                                             {OVElement::kCharacterType, "MARY (CONT'D)"},
                                             {OVElement::kDialogueType, "Three."},
                                             {OVElement::kCharacterType, "WILL (V.O.) (CONT'D)"},
                                             {OVElement::kDialogueType, "Four."}});
        SetParagraphs(script, paragraphs);
        script.RebuildScenes();
        OVSPText& text = *document->GetSPText();
        ASSERT_GT(text.GetPageCount(true), 2);
        text.SetSelection(OVRangeSpec(0, 0), false);

        const std::string before = text.GetText(OVDocumentRangeSpec(), false, false);
        const int undoSteps = document->GetUndoMgr()->GetUndoCount();

        std::vector<std::string> log;
        OVPrintContext context(new ImagePrintContext(log, pdf));
        if (pdf) {
            OVSPToPDFExportObject(false).ExportPDF(document.get(), context);
        } else {
            OVPrintScript job(context, &text, "Two Scenes", document->GetTitlePage(), "", false);
            EXPECT_TRUE(job.Run());
        }
        EXPECT_FALSE(mRecord.mPages.empty());
        EXPECT_EQ(text.GetText(OVDocumentRangeSpec(), false, false), before);
        EXPECT_EQ(document->GetUndoMgr()->GetUndoCount(), undoSteps);
        mRecord.mPages.clear();
    }
}

} // namespace
