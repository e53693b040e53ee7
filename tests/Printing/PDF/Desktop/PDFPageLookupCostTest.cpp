#include "OVElement.h"
#include "OVFileSpec.h"
#include "OVHeaderMgr.h"
#include "OVPageRangeSpec.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSPToPDFExportObject.h"
#include "OVSaveAsFormat.h"
#include "OVScript.h"
#include "PrintDocumentTestSupport.h"
#include "QuireDesktopDrawing.h"
#include "StPageLayoutHeld.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// Scripts of scenes with speeches, laid out on real pages, written to PDF:
// what finding each page costs while the pages print.
class PDFPageLookupCostTest : public PrintDocumentTest
{
protected:
    OVSPDocument& ScriptOfScenes(int scenes)
    {
        return PrintDocumentTest::ScriptOfScenes(scenes, 12);
    }
};

// Each page printed looks at about as many lines, however long the script:
// before, every page walked every line before it again (twice for its
// decorations, once more for its header).
TEST_F(PDFPageLookupCostTest, LinesLookedAtPerPagePrintedStayFlatAsTheScriptGrows)
{
    std::vector<double> perPage;
    for (const int scenes : {10, 40}) {
        SCOPED_TRACE(scenes);
        OVSPDocument& document = ScriptOfScenes(scenes);
        OVSPText& text = *document.GetSPText();
        const int pages = text.GetPageCount(true);
        const std::string path = mFolder / ("scenes-" + std::to_string(scenes) + ".pdf");
        const std::int64_t before = text.GetPageLinesExamined();
        OVSaveAsFormat(new OVSPToPDFExportObject(true)).Save(&document, OVFileSpec(path), false);
        ASSERT_TRUE(PathExists(path));
        perPage.push_back(static_cast<double>(text.GetPageLinesExamined() - before) / pages);
    }
    ASSERT_GT(perPage[0], 0);
    EXPECT_LT(perPage[1], perPage[0] * 1.5) << perPage[0] << " then " << perPage[1];
}

// Held, every page's range and whether it exists are the same as found by
// walking from the first line; an edit made meanwhile is seen.
TEST_F(PDFPageLookupCostTest, HeldPagesAnswerAsTheWalkFromTheStartDoes)
{
    OVSPDocument& document = ScriptOfScenes(16);
    OVSPText& text = *document.GetSPText();
    const int pages = text.GetPageCount(true);
    ASSERT_GT(pages, 4);
    const auto answers = [&] {
        std::vector<std::pair<OVGenericRange<int>, bool>> found;
        // Out of order, as a print backwards or a page range asks.
        for (int page = pages + 1; page >= -1; --page)
            found.emplace_back(text.GetRange(OVPageRangeSpec(page)), text.LayOutThroughPage(page));
        for (int page = 0; page <= pages + 1; ++page)
            found.emplace_back(text.GetRange(OVPageRangeSpec(page)), text.LayOutThroughPage(page));
        return found;
    };
    const auto walked = answers();
    EXPECT_FALSE(walked.front().second);
    std::vector<std::pair<OVGenericRange<int>, bool>> heldAfterEdit;
    {
        StPageLayoutHeld held(text);
        {
            // Holds nest: the inner one's end leaves the layout held.
            StPageLayoutHeld nested(text);
            EXPECT_EQ(answers(), walked);
        }
        EXPECT_EQ(answers(), walked);
        // A long paragraph put in at the top pushes every page's text down.
        text.ReplaceText(std::string(600, 'x') + "\r", OVRangeSpec(0, 0), false, false);
        heldAfterEdit = answers();
    }
    EXPECT_EQ(heldAfterEdit, answers());
    EXPECT_NE(heldAfterEdit, walked);
}

// What a print job sets up once for all its pages stays once as the script
// grows: the image the header copies are read from and the fonts glyphs are
// drawn in; each page still shows its own number in its header, the first
// none.
TEST_F(PDFPageLookupCostTest, WhatAPrintJobSetsUpOnceStaysOnceAsTheScriptGrows)
{
    if (!HasTool("pdftotext"))
        GTEST_SKIP() << "pdftotext is not installed";
    std::vector<std::int64_t> fontsMade;
    for (const int scenes : {10, 40}) {
        SCOPED_TRACE(scenes);
        OVSPDocument& document = ScriptOfScenes(scenes);
        OVSPText& text = *document.GetSPText();
        const int pages = text.GetPageCount(true);
        ASSERT_GT(pages, 3);
        const std::string path = mFolder / ("job-" + std::to_string(scenes) + ".pdf");
        const OVHeaderMgr& headers = text.GetHeaderMgr();
        const std::int64_t imagesBefore = headers.GetCopyImagesWritten();
        quire_forget_sized_raw_fonts();
        const std::int64_t fontsBefore = quire_sized_raw_fonts_made();
        OVSaveAsFormat(new OVSPToPDFExportObject(false)).Save(&document, OVFileSpec(path), false);
        ASSERT_TRUE(PathExists(path));
        EXPECT_EQ(headers.GetCopyImagesWritten() - imagesBefore, 1);
        fontsMade.push_back(quire_sized_raw_fonts_made() - fontsBefore);
        const auto pageText = [&](int page) {
            const std::string n = std::to_string(page);
            return RunTool("pdftotext -layout -f " + n + " -l " + n + " '" + path + "' -");
        };
        EXPECT_EQ(pageText(1).find("1."), std::string::npos);
        for (const int page : {2, 3, pages}) {
            const std::string shown = pageText(page);
            EXPECT_NE(shown.find(std::to_string(page) + "."), std::string::npos) << shown;
        }
    }
    ASSERT_GT(fontsMade[0], 0);
    EXPECT_LE(fontsMade[1], fontsMade[0]);
}

// "Print Colored Text" is read once by each print job, however many pages
// ask; the next job reads it again.
TEST_F(PDFPageLookupCostTest, APrintJobReadsTheColourPreferenceOnceAndTheNextReadsItAgain)
{
    OVSPText& text = *ScriptOfScenes(2).GetSPText();
    const auto setColoured = [](bool coloured) {
        OVPrintingPrefs prefs;
        prefs.Load();
        prefs.SetColoredText(coloured);
        prefs.Save();
    };
    setColoured(true);
    {
        StPageLayoutHeld job(text);
        EXPECT_TRUE(text.PrintsColoredText());
        setColoured(false);
        EXPECT_TRUE(text.PrintsColoredText());
    }
    EXPECT_FALSE(text.PrintsColoredText());
    {
        StPageLayoutHeld job(text);
        EXPECT_FALSE(text.PrintsColoredText());
        setColoured(true);
        EXPECT_FALSE(text.PrintsColoredText());
    }
    EXPECT_TRUE(text.PrintsColoredText());
    setColoured(false);
}
