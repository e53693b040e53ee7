#include "HeaderFields.h"
#include "OVElement.h"
#include "OVEmbeddedHeaderObject.h"
#include "OVFileSpec.h"
#include "OVHeaderJobCopy.h"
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

#include <cmath>
#include <functional>
#include <regex>
#include <sstream>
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

namespace {

// The words, one space between them.
std::string Collapsed(const std::string& text)
{
    std::istringstream words(text);
    std::string word;
    std::string out;
    while (words >> word)
        out += (out.empty() ? "" : " ") + word;
    return out;
}

} // namespace

// A print job draws every page's header from one copy, each page putting its
// values in place of the last page's: every page reads as a fresh copy
// filled for it does, right-aligned to the same edge however long the
// values grow, with a field after one that grew, and with fields whose
// value is empty.
TEST_F(PDFPageLookupCostTest, AJobsPagesShareOneHeaderCopyEachReadingAsAFreshCopy)
{
    if (!HasTool("pdftotext"))
        GTEST_SKIP() << "pdftotext is not installed";
    const auto insertField = [](OVQuireText& header, std::int32_t kind, std::int32_t at) {
        OVEmbeddedHeaderObject field(GetHeaderFieldLabel(kind), kind);
        header.InsertEmbeddedRef(field, OVTextPosition(at), false);
    };
    struct Case
    {
        const char* name;
        // Changes the default header ("<page>.", right-aligned).
        std::function<void(OVQuireText&)> make;
        bool oneCopy;
    };
    const std::vector<Case> cases = {
        {"page", [](OVQuireText&) {}, true},
        {"page - page",
         [&](OVQuireText& header) {
             header.ReplaceText(" - ", OVRangeSpec(0, 0), false, false);
             insertField(header, kHeaderFieldPage, 0);
         },
         true},
        // Unnumbered scenes: the scene field's value is empty.
        {"scene page",
         [&](OVQuireText& header) {
             header.ReplaceText("Sc ", OVRangeSpec(0, 0), false, false);
             insertField(header, kHeaderFieldScene, 3);
             header.ReplaceText(" ", OVRangeSpec(5, 5), false, false);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OVSPDocument& document = ScriptOfScenes(40);
        OVSPText& text = *document.GetSPText();
        OVHeaderMgr& headers = text.GetHeaderMgr();
        c.make(headers.GetHeader());
        headers.ForgetHeaderHeight();
        const int pages = text.GetPageCount(true);
        ASSERT_GE(pages, 11);
        const std::string path = mFolder / (std::string("header-") + c.name + ".pdf");
        const std::int64_t copiesBefore = headers.GetJobCopy(false).GetCopiesMade();
        OVSaveAsFormat(new OVSPToPDFExportObject(false)).Save(&document, OVFileSpec(path), false);
        ASSERT_TRUE(PathExists(path));
        if (c.oneCopy) {
            EXPECT_EQ(headers.GetJobCopy(false).GetCopiesMade() - copiesBefore, 1);
        }
        const std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                              "yMax=\"[0-9.]+\">([^<]*)</word>");
        double rightEdge = -1;
        for (int page = 2; page <= pages; ++page) {
            SCOPED_TRACE(page);
            const std::unique_ptr<OVQuireText> fresh = headers.CreateHeaderText({});
            text.FillHeaderFields(*fresh, page - 1);
            const std::string expected =
                Collapsed(fresh->GetText(OVRangeSpec(0, fresh->GetTextLength()), false, true));
            ASSERT_FALSE(expected.empty());
            const std::string n = std::to_string(page);
            const std::string bbox =
                RunTool("pdftotext -bbox -f " + n + " -l " + n + " '" + path + "' -");
            // The header is the page's top line.
            std::vector<std::smatch> words(std::sregex_iterator(bbox.begin(), bbox.end(), word),
                                           std::sregex_iterator());
            ASSERT_FALSE(words.empty());
            double top = 1e9;
            for (const std::smatch& found : words)
                top = std::min(top, std::stod(found[2]));
            std::string shown;
            double right = 0;
            for (const std::smatch& found : words)
                if (std::abs(std::stod(found[2]) - top) < 2) {
                    shown += (shown.empty() ? "" : " ") + found[4].str();
                    right = std::max(right, std::stod(found[3]));
                }
            EXPECT_EQ(shown, expected);
            if (rightEdge < 0)
                rightEdge = right;
            EXPECT_NEAR(right, rightEdge, 0.05);
        }
    }
}
