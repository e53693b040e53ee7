#include "LaunchedProgramTestSupport.h"
#include "OVAbstractParagraphDataMgr.h"
#include "OVElement.h"
#include "OVException.h"
#include "OVFileSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSPToPDFExportObject.h"
#include "OVSaveAsFormat.h"
#include "OVScript.h"
#include "OVTextProcessor.h"
#include "OVTextProcessorRegistry.h"
#include "OVXMLDocumentRoad.h"
#include "PlainTextImport.h"
#include "ProgramPartsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The work an open, a save and Save as PDF ask of the program's own parts
// (the text processors, the page colours of the revisions), counted, at two
// sizes of a script: it grows with the script, never with its square.
class ProgramSpeedTest : private StProgramPartsInstalled, public LaunchedProgramTest
{
protected:
    static constexpr int kSmall = 12;
    static constexpr int kLarge = 48;

    // Scenes of a heading, lines of action and a speech: about a page each.
    static std::unique_ptr<OVSPDocument> ScriptOfScenes(int scenes)
    {
        std::unique_ptr<OVSPDocument> document = NewScript();
        std::vector<std::pair<int, std::string>> paragraphs;
        for (int scene = 1; scene <= scenes; ++scene) {
            const std::string n = std::to_string(scene);
            paragraphs.emplace_back(OVElement::kSceneHeadingType, "INT. HALL " + n + " - NIGHT");
            for (int line = 0; line < 8; ++line)
                paragraphs.emplace_back(OVElement::kActionType,
                                        "In scene " + n + " the action runs on, line " +
                                            std::to_string(line) + " of it, and on.");
            paragraphs.emplace_back(OVElement::kCharacterType, "MARA");
            paragraphs.emplace_back(OVElement::kDialogueType,
                                    "Scene " + n + " has words long enough for a few lines.");
        }
        SetParagraphs(*document->GetScript(), paragraphs);
        document->GetScript()->RebuildScenes();
        return document;
    }

    // The script opened from its XML file as the writer opens one, in its
    // window.
    OVSPDocument* OpenScriptOfScenes(int scenes)
    {
        const std::string name = "script-" + std::to_string(scenes) + ".ovx";
        OMNSDocument* opened =
            OpenFile(name, OVXMLDocumentRoad::Get()->WriteToString(*ScriptOfScenes(scenes)));
        return opened ? dynamic_cast<OVSPDocument*>(opened->GetOMDocument()->GetDocument())
                      : nullptr;
    }

    static std::uint64_t NoticesPassed()
    {
        return OVTextProcessor::GetRegistry().GetNoticesPassed();
    }

    // The work of one step on a script: its text's run steps, the scene
    // ranges read for parts of it and the edit notices its processors got.
    struct Work
    {
        double mRunSteps = 0;
        double mSceneWalks = 0;
        double mNotices = 0;
    };
    template <typename Step> static Work Count(OVSPDocument& document, Step&& step)
    {
        const OVSPText& text = *document.GetSPText();
        const OVScript& script = *document.GetScript();
        const std::uint64_t steps = text.GetRunSteps();
        const std::size_t walks = script.GetSceneRangeWalks();
        const std::uint64_t notices = NoticesPassed();
        step();
        return {static_cast<double>(text.GetRunSteps() - steps),
                static_cast<double>(script.GetSceneRangeWalks() - walks),
                static_cast<double>(NoticesPassed() - notices)};
    }
};

// A binary save puts every scene's summary into the text and takes it out
// again: the text's processors hear nothing of it, and no summary costs a
// walk of the script.
TEST_F(ProgramSpeedTest, ABinarySaveTellsTheProcessorsNothingOfItsSummaries)
{
    std::vector<double> stepsPerSummary;
    for (const int scenes : {kSmall, kLarge}) {
        SCOPED_TRACE(scenes);
        std::unique_ptr<OVSPDocument> document = ScriptOfScenes(scenes);
        ASSERT_GE(document->GetScript()->GetSceneCount(), scenes);
        const std::string before =
            document->GetSPText()->GetText(OVRangeSpec(0, INT32_MAX), false, false);
        const OVFile file = FileWith("saved-" + std::to_string(scenes) + ".ovr", std::string());
        const Work work = Count(*document, [&] { document->WriteToFile(file); });
        EXPECT_EQ(work.mNotices, 0);
        EXPECT_EQ(work.mSceneWalks, 0);
        stepsPerSummary.push_back(work.mRunSteps / scenes);
        EXPECT_EQ(document->GetSPText()->GetText(OVRangeSpec(0, INT32_MAX), false, false), before);
        // The script's own edits still reach them.
        const Work typed = Count(*document, [&] {
            document->GetSPText()->ReplaceText("x", OVRangeSpec(5, 5), false, false);
        });
        EXPECT_GT(typed.mNotices, 0);
    }
    EXPECT_LE(stepsPerSummary[1], stepsPerSummary[0] + 2);
}

// The summaries a binary save puts in go into the text at once: the
// paragraph runs after them move once for the lot, not once for each
// summary before them, so the runs moved per summary stay the same as the
// script grows.
TEST_F(ProgramSpeedTest, ABinarySaveMovesTheParagraphRunsOnceForAllItsSummaries)
{
    std::vector<double> movedPerSummary;
    for (const int scenes : {kSmall, kLarge}) {
        SCOPED_TRACE(scenes);
        std::unique_ptr<OVSPDocument> document = ScriptOfScenes(scenes);
        const OVAbstractParagraphDataMgr* runs = document->GetSPText()->GetParagraphDataMgr();
        ASSERT_NE(runs, nullptr);
        const OVFile file = FileWith("moved-" + std::to_string(scenes) + ".ovr", std::string());
        const std::uint64_t before = runs->GetRunsMoved();
        document->WriteToFile(file);
        movedPerSummary.push_back(static_cast<double>(runs->GetRunsMoved() - before) / scenes);
    }
    EXPECT_GT(movedPerSummary[0], 0);
    EXPECT_LE(movedPerSummary[1], movedPerSummary[0] * 1.1 + 1) << movedPerSummary[0];
}

// Each page's colour asks for the revisions on that page: in a script
// without revisions the search stops at the page's end, so the runs it
// steps over per page stay the same as the script grows.
TEST_F(ProgramSpeedTest, SaveAsPDFStepsOverEachPagesRunsOnly)
{
    std::vector<double> stepsPerPage;
    for (const int scenes : {kSmall, kLarge}) {
        SCOPED_TRACE(scenes);
        OVSPDocument* document = OpenScriptOfScenes(scenes);
        ASSERT_NE(document, nullptr);
        const int pages = document->GetSPText()->GetPageCount(true);
        ASSERT_GE(pages, scenes / 3);
        const std::string path = mFolder / ("script-" + std::to_string(scenes) + ".pdf");
        const Work work = Count(*document, [&] {
            try {
                OVSaveAsFormat(new OVSPToPDFExportObject(true))
                    .Save(document, OVFileSpec(path), false);
            } catch (const OVException& error) {
                FAIL() << error.GetMessage();
            }
        });
        ASSERT_GT(ReadWholeFile(path).size(), 0U);
        stepsPerPage.push_back(work.mRunSteps / pages);
    }
    EXPECT_LE(stepsPerPage[1], stepsPerPage[0] * 1.25 + 2) << stepsPerPage[0];
}

// Opening reads the script in paragraph by paragraph: the processors queue
// each edit without finding its scene or searching the script, so their
// work per paragraph stays small and the same at every size.
TEST_F(ProgramSpeedTest, AnOpenAsksTheProcessorsForLittleWorkPerParagraph)
{
    std::vector<double> stepsPerParagraph;
    for (const int scenes : {kSmall, kLarge}) {
        SCOPED_TRACE(scenes);
        const std::uint64_t notices = NoticesPassed();
        OVSPDocument* opened = OpenScriptOfScenes(scenes);
        ASSERT_NE(opened, nullptr);
        const double paragraphs = scenes * 11.0;
        ASSERT_GE(opened->GetScript()->GetSceneCount(), scenes);
        // The text and its scene list are new: their counts are the open's.
        const double steps = static_cast<double>(opened->GetSPText()->GetRunSteps());
        const std::size_t walks = opened->GetScript()->GetSceneRangeWalks();
        EXPECT_LE(walks, 2U) << walks / paragraphs << " a paragraph";
        EXPECT_LE((NoticesPassed() - notices) / paragraphs, 0.1);
        stepsPerParagraph.push_back(steps / paragraphs);
        std::printf("open of %d scenes: %.2f run steps and %.2f notices a paragraph\n", scenes,
                    steps / paragraphs, (NoticesPassed() - notices) / paragraphs);
    }
    EXPECT_LE(stepsPerParagraph[1], stepsPerParagraph[0] + 1) << stepsPerParagraph[0];
    EXPECT_LE(stepsPerParagraph[1], 4);
}

// An import writes the script line by line: the processors are given the
// whole text once when it ends, as after a file's read, so the work they are
// asked per paragraph stays small and the same at every size.
TEST_F(ProgramSpeedTest, AnImportAsksTheProcessorsForLittleWorkPerParagraph)
{
    for (const int scenes : {kSmall, kLarge}) {
        SCOPED_TRACE(scenes);
        std::string file;
        for (int scene = 1; scene <= scenes; ++scene) {
            const std::string n = std::to_string(scene);
            file += "INT. HALL " + n + " - NIGHT\n\n";
            for (int line = 0; line < 4; ++line)
                file +=
                    "In scene " + n + " the action runs on, line " + std::to_string(line) + ".\n\n";
            file += std::string(25, ' ') + "MARA\n" + std::string(10, ' ') + "Scene " + n +
                    " has words.\n\n";
        }
        const double paragraphs = scenes * 7.0;
        std::unique_ptr<OVSPDocument> document = NewScript();
        const Work work = Count(*document, [&] {
            EXPECT_TRUE(ImportPlainTextIntoScript(*document, file, "Hall.txt"));
        });
        ASSERT_NE(document->GetSPText()
                      ->GetText(OVRangeSpec(0, INT32_MAX), false, false)
                      .find("INT. HALL " + std::to_string(scenes) + " - NIGHT"),
                  std::string::npos);
        EXPECT_LE(work.mNotices / paragraphs, 0.1);
        EXPECT_LE(work.mSceneWalks, 2) << work.mSceneWalks / paragraphs << " a paragraph";
    }
}
