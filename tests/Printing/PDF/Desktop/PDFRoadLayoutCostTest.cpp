#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVFileSpec.h"
#include "OVPageRangeSpec.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSPToPDFExportObject.h"
#include "OVSaveAsFormat.h"
#include "OVScene.h"
#include "OVScript.h"
#include "OVScriptNoteMgr.h"
#include "OVTextPosition.h"
#include "PrintDocumentTestSupport.h"
#include "QuireDocuments.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// What Save as PDF costs in layout: a script the view has laid out prints
// from the lines it holds, and the view finds them where they were.
class PDFRoadLayoutCostTest : public PrintDocumentTest
{
protected:
    OVSPDocument& ScriptOfScenes(int scenes)
    {
        return PrintDocumentTest::ScriptOfScenes(scenes, 10);
    }

    // Every page's range and the place of every paragraph's first line.
    static std::vector<std::pair<OVGenericRange<int>, OVGenericRect<int>>> Layout(OVSPText& text)
    {
        std::vector<std::pair<OVGenericRange<int>, OVGenericRect<int>>> found;
        const int pages = text.GetPageCount(true);
        for (int page = 0; page < pages; ++page)
            found.emplace_back(text.GetRange(OVPageRangeSpec(page)), OVGenericRect<int>());
        for (std::int32_t at = 0; at < text.GetTextLength();) {
            found.emplace_back(OVGenericRange<int>(at, at),
                               text.GetLineRect(false, false, OVTextPosition(at)));
            at = std::max(text.GetParagraphRange(at).mEnd, at + 1);
        }
        return found;
    }

    static std::int64_t BlocksLaidOut(OVSPText& text)
    {
        return quire_get_blocks_laid_out(text.GetQuireRef());
    }

    void SaveAsPDF(OVSPDocument& document, const std::string& name)
    {
        const std::string path = mFolder / name;
        OVSaveAsFormat(new OVSPToPDFExportObject(true)).Save(&document, OVFileSpec(path), false);
        ASSERT_TRUE(PathExists(path));
    }
};

// Notes shown or hidden in the view, a laid-out script is printed without a
// line laid out again, and the view's next look at its pages lays none out
// either.
TEST_F(PDFRoadLayoutCostTest, SaveAsPDFOfALaidOutScriptLaysNoLineOutAgain)
{
    for (const bool notesHidden : {false, true}) {
        SCOPED_TRACE(notesHidden);
        OVSPDocument& document = ScriptOfScenes(30);
        OVSPText& text = *document.GetSPText();
        OVScriptNoteMgr& notes = *text.GetScriptNoteMgr();
        text.Select(OVRangeSpec(40, 40), false);
        notes.NewScriptNote(true, -1);
        notes.SetScriptNotesHidden(notesHidden);
        text.InvalidateRange(OVDocumentRangeSpec());
        const auto laidOut = Layout(text);
        ASSERT_GT(text.GetPageCount(true), 10);
        const std::int64_t before = BlocksLaidOut(text);
        SaveAsPDF(document, "laid-out-" + std::to_string(notesHidden) + ".pdf");
        EXPECT_EQ(BlocksLaidOut(text) - before, 0);
        EXPECT_EQ(notes.GetScriptNotesHidden(), notesHidden);
        EXPECT_EQ(Layout(text), laidOut);
        EXPECT_EQ(BlocksLaidOut(text) - before, 0);
    }
}

// An omitted scene's marker takes room while shown: the job lays out its
// lines again, hidden, and after the job shown again; every page and line
// then stands as a fresh layout puts it.
TEST_F(PDFRoadLayoutCostTest, AnOmittedScenesMarkerShownInTheViewIsLaidOutAgainAloneAndAsFresh)
{
    OVSPDocument& document = ScriptOfScenes(30);
    OVSPText& text = *document.GetSPText();
    OVScript& script = *document.GetScript();
    script.RebuildScenes();
    // Near the end, so that the blocks after it are few.
    script.GetScene(26).Omit();
    script.RebuildScenes();
    OVScriptNoteMgr& notes = *text.GetScriptNoteMgr();
    ASSERT_FALSE(notes.GetOmittedScenesHidden());
    const auto shown = Layout(text);
    const std::int64_t before = BlocksLaidOut(text);
    SaveAsPDF(document, "omitted.pdf");
    EXPECT_FALSE(notes.GetOmittedScenesHidden());
    const auto after = Layout(text);
    const std::int64_t relaid = BlocksLaidOut(text) - before;
    EXPECT_EQ(after, shown);
    text.InvalidateRange(OVDocumentRangeSpec());
    EXPECT_EQ(Layout(text), after);
    // The marker's block twice and the few after it, far fewer than a whole
    // layout.
    EXPECT_GT(relaid, 0);
    EXPECT_LT(relaid, BlocksLaidOut(text) - before - relaid);
}
