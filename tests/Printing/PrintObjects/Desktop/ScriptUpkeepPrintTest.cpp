#include "OVAutoContinuedsProcessor.h"
#include "OVMoreContinued.h"
#include "OVPrintContext.h"
#include "OVPrintScript.h"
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

TEST_F(ScriptUpkeepPrintTest, PrintingBringsEveryCueOfTheWholeScriptUpToDateFirst)
{
    std::unique_ptr<OVSPDocument> document = NewScript();
    OVScript& script = *document->GetScript();
    if (script.GetElementList().GetElements().empty())
        AddStandardElements(script);
    script.GetMoreContinued().SetDialogueTop("(CONT'D)");
    script.GetMoreContinued().mAutoCharacterContinued = true;
    ASSERT_NE(script.GetAutoContinuedsProcessor(), nullptr);

    std::vector<std::pair<int, std::string>> paragraphs{{OVElement::kSceneHeadingType, "INT. HALL"},
                                                        {OVElement::kCharacterType, "JOHN"},
                                                        {OVElement::kDialogueType, "One."},
                                                        {OVElement::kCharacterType, "JOHN"},
                                                        {OVElement::kDialogueType, "Two."}};
    for (int i = 0; i < 150; ++i)
        paragraphs.emplace_back(OVElement::kActionType, "Line " + std::to_string(i));
    paragraphs.insert(paragraphs.end(), {{OVElement::kSceneHeadingType, "EXT. YARD"},
                                         {OVElement::kCharacterType, "MARY (CONT'D)"},
                                         {OVElement::kDialogueType, "Three."},
                                         {OVElement::kCharacterType, "MARY"},
                                         {OVElement::kDialogueType, "Four."}});
    SetParagraphs(script, paragraphs);
    script.RebuildScenes();
    OVSPText& text = *document->GetSPText();
    ASSERT_GT(text.GetPageCount(true), 2);
    text.SetSelection(OVRangeSpec(0, 0), false);

    std::vector<std::string> log;
    OVPrintScript job(OVPrintContext(new ImagePrintContext(log)), &text, "Two Scenes",
                      document->GetTitlePage(), "", false);
    job.Run();
    EXPECT_FALSE(mRecord.mPages.empty());

    std::vector<std::string> cues;
    const std::string all = text.GetText(OVDocumentRangeSpec(), false, false);
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = all.find('\r', start);
        if (end == std::string::npos)
            end = all.size();
        if (text.GetElementTypeAt(static_cast<std::int32_t>(start)) == OVElement::kCharacterType)
            cues.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    EXPECT_EQ(cues, (std::vector<std::string>{"JOHN", "JOHN (CONT'D)", "MARY", "MARY (CONT'D)"}));
}

} // namespace
