/*
 * Runs script reports through the report factory and checks what comes out: the new document, its
 * window and text, its header and footer, and the step and progress counts of the engine. The
 * tests open the fixture script as the source, choose a preferences object and either let the
 * factory run the report or create it directly. They then read the result back through the
 * document's text, the document controller and the recorded notifications. A small stand-alone
 * report drives the stepping loop with known numbers, so the engine's counting is tested apart
 * from the content of real reports.
 */
#include "OMDocumentWindow.h"
#include "OVCastReport.h"
#include "OVCastReportPrefs.h"
#include "OVCharacterReport.h"
#include "OVCharacterReportPrefs.h"
#include "OVLocationCountReport.h"
#include "OVLocationReportPrefs.h"
#include "OVReportFactory.h"
#include "OVReportImp.h"
#include "OVSceneReport.h"
#include "OVSceneReportPrefs.h"
#include "OVScriptNoteReport.h"
#include "OVScriptNoteReportPrefs.h"
#include "OVScriptReport.h"
#include "OVScriptReportPrefs.h"
#include "OVStatisticsReport.h"
#include "OVStatisticsReportPrefs.h"
#include "OVTextDisplay.h"
#include "OVWindow.h"
#include "QuireDocumentNotifications.h"
#include "ReportTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

// A report of a given amount of work done three units a step.
class CountingReport : public OVReportImp
{
public:
    CountingReport(int work, OVSPText* source)
        : OVReportImp(source, nullptr, nullptr, ""), mWork(work)
    {}
    bool DoIncrementalAction(int& position) override
    {
        // Recorded before the position moves, so the list holds where each step began.
        mSteps.push_back(position);
        // The clamp keeps the last step from passing the end: with 7 units, a step from 6 ends at
        // 7, not 9.
        position = std::min(mWork, position + 3);
        // True asks for another step. With 0 units the first call already returns false, after its
        // start has been recorded.
        return position < mWork;
    }
    int GetWorkCount() override { return mWork; }

    int mWork;
    std::vector<int> mSteps;
};

} // namespace

// GoogleTest builds a new fixture for each test, and the base class installs the preferences store
// and report factory in its constructor and removes them in its destructor, so neither carries
// over between tests.
class ReportEngineTest : public ReportTest
{
protected:
    static OVTextDisplay& DisplayOf(OMNSDocument& host)
    {
        // The host's window must be an OMDocumentWindow, since the text display is reached through
        // that type.
        return *dynamic_cast<OMDocumentWindow*>(host.GetOMDocument()->GetMacWindow())
                    ->GetTextDisplay();
    }
};

TEST_F(ReportEngineTest, TheReportGoesIntoANewWindowNamedAfterTheScript)
{
    struct Case
    {
        const char* mTitle;
        const char* mName;
    };
    // Just the last extension is dropped: "Pilot.draft.ovx" keeps its inner dot and gives
    // "Pilot.draft", and a title without an extension stays whole.
    for (const Case& c : {Case{"Pilot.draft.ovx", "Pilot.draft"}, Case{"Pilot", "Pilot"}}) {
        SCOPED_TRACE(c.mTitle);
        OMNSDocument& host = OpenFixture(false, c.mTitle);
        OVSPDocument& source = SourceOf(host);
        OVSPText& sourceText = *source.GetSPText();
        // A selection away from 0 tells the two texts apart later: the report must have 0 to 0
        // while the source still has 30 to 34.
        DisplayOf(host).SetSelection(OVRangeSpec(30, 34), false);
        const OVGenericPoint<int> scroll = sourceText.GetScrollPosition();
        // An explicit frame, set before the run, gives the report window's position and height
        // known values to match.
        source.GetWindow()->SetFrame(OVGenericRect<int>(140, 120, 900, 700));
        // Taken after the source is open, so the comparison below leaves out the source and the
        // documents of the earlier case.
        const std::vector<OMNSDocument*> before = OMDocumentController::Instance()->GetDocuments();
        OVSceneReportPrefs prefs;
        // Created once the source is open, so the posts of its own opening are not in the list.
        ReportPostRecorder posts(
            {kDocumentIsBeingOpenedNotification, kDocumentHasFinishedOpeningNotification});

        OVQuireDocument* made =
            OVReportFactory::Instance()->RunReport(&source, OVReportFactory::kSceneReport, &prefs);

        ASSERT_NE(made, nullptr);
        const std::vector<OMNSDocument*> opened = NewDocuments(before);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened.front()->GetOMDocument()->GetDocument(), made);
        EXPECT_EQ(made->GetTitle(), std::string(c.mName) + " - Scene Report");
        EXPECT_EQ(opened.front()->GetDisplayName(), std::string(c.mName) + " - Scene Report");
        OVMultiPageText& report = *made->GetMultiPageText();
        const std::string all = AllText(report);
        // The cut runs one character past the first return, which shows that an empty paragraph
        // follows the title. The text has "--" where the window title has a single hyphen.
        EXPECT_EQ(all.substr(0, all.find('\r') + 2), std::string(c.mName) + " -- Scene Report\r\r");
        // Comparing whole lists checks the order and also that neither post came twice.
        EXPECT_EQ(posts.mNames,
                  (std::vector<std::string>{kDocumentIsBeingOpenedNotification,
                                            kDocumentHasFinishedOpeningNotification}));
        EXPECT_EQ(report.GetRange(kSelectionRangeSpec), OVGenericRange<int>(0, 0));
        ASSERT_NE(made->GetWindow(), nullptr);
        // A text window keeps to its own greatest width.
        const OVGenericRect<int> frame = made->GetWindow()->GetFrame();
        const OVGenericRect<int> sourceFrame = source.GetWindow()->GetFrame();
        EXPECT_EQ(frame.GetPosition(), sourceFrame.GetPosition());
        EXPECT_EQ(frame.mHeight, sourceFrame.mHeight);
        EXPECT_EQ(sourceText.GetRange(kSelectionRangeSpec), OVGenericRange<int>(30, 34));
        EXPECT_EQ(sourceText.GetScrollPosition(), scroll);
    }
}

TEST_F(ReportEngineTest, TheTitleLineHeaderAndFooterFollowTheirElements)
{
    OMNSDocument& host = OpenFixture(false);
    OVSceneReportPrefs prefs;
    OVQuireDocument* made = OVReportFactory::Instance()->RunReport(
        &SourceOf(host), OVReportFactory::kSceneReport, &prefs);
    ASSERT_NE(made, nullptr);
    OVMultiPageText& report = *made->GetMultiPageText();
    // Element 1: 18 points, bold, underline and capitals, centred.
    const OVFontDesc title = report.GetFontDesc(OVRangeSpec(0, 1));
    EXPECT_EQ(title.GetSize(), 18);
    // The value is 0x8000, 0x4 and 0x1 together; equality also fails on an extra style bit.
    EXPECT_EQ(title.GetStyle(), 0x8005);
    EXPECT_EQ(report.GetParagraphSpec(OVRangeSpec(0, 0)).GetAlignment(), 1);
    OVHeaderMgr& headers = report.GetHeaderMgr();
    EXPECT_TRUE(headers.DrawsHeader());
    // The header stays off page 1, where the title line already stands in the text, but the footer
    // is drawn there too.
    EXPECT_FALSE(headers.DrawsHeaderOnFirstPage());
    EXPECT_TRUE(headers.DrawsFooter());
    EXPECT_TRUE(headers.DrawsFooterOnFirstPage());
    // The title, a right tab at the header's right indent less one, the page
    // number field; the date field in the footer.
    OVQuireText& header = headers.GetHeader();
    const std::string headerText = AllText(header);
    EXPECT_EQ(headerText.substr(0, headerText.find('\t')), "Pilot.draft -- Scene Report");
    const std::vector<OVTabstop> tabs = header.GetTabstops(OVRangeSpec(0, 0));
    ASSERT_FALSE(tabs.empty());
    EXPECT_EQ(tabs.front().GetType(), 3);
    EXPECT_EQ(tabs.front().GetPosition(), 540 - 1);
    int offset = 0;
    EXPECT_EQ(header.FindNextEmbed(offset, OVEmbeddedRef::kHeaderField, 0).GetValue1(), 1);
    // Set back so that the footer search starts at its beginning, wherever the header search
    // ended.
    offset = 0;
    EXPECT_EQ(headers.GetFooter().FindNextEmbed(offset, OVEmbeddedRef::kHeaderField, 0).GetValue1(),
              2);
}

TEST_F(ReportEngineTest, EveryStepIsCountedAndAReportWithoutWorkStillStepsOnce)
{
    OMNSDocument& host = OpenFixture(false);
    struct Case
    {
        int mWork;
        std::vector<int> mSteps;
        std::vector<int> mIncrements;
    };
    // With 7 units the steps begin at 0, 3 and 6 and post 3, 3 and 1. With none there is still one
    // step, and it posts an increment of 0.
    for (const Case& c : {Case{0, {0}, {0}}, Case{7, {0, 3, 6}, {3, 3, 1}}}) {
        SCOPED_TRACE(c.mWork);
        CountingReport report(c.mWork, SourceOf(host).GetSPText());
        ReportPostRecorder posts({OVProgressMessages::kIncrementProgress});
        report.Run();
        EXPECT_EQ(report.mSteps, c.mSteps);
        EXPECT_EQ(posts.mIncrements, c.mIncrements);
        // Increments are the distance covered by each step, not the position reached, so they add
        // up to the work count.
        EXPECT_EQ(std::accumulate(posts.mIncrements.begin(), posts.mIncrements.end(), 0), c.mWork);
    }
}

TEST_F(ReportEngineTest, OnlyTheBuiltReportsAreMadeAndOffered)
{
    OMNSDocument& host = OpenFixture(false);
    OVSPText* source = SourceOf(host).GetSPText();
    OVSceneReportPrefs scenePrefS;
    OVScriptReportPrefs scriptPrefs;
    // The cast gives null both when no report was made and when it is of another class, so one
    // check covers the two failures.
    EXPECT_NE(dynamic_cast<OVSceneReport*>(
                  OVReportFactory::CreateReport(2600, source, nullptr, &scenePrefS, "A").get()),
              nullptr);
    EXPECT_NE(dynamic_cast<OVScriptReport*>(
                  OVReportFactory::CreateReport(2602, source, nullptr, &scriptPrefs, "A").get()),
              nullptr);
    OVCastReportPrefs castPrefs;
    EXPECT_NE(dynamic_cast<OVCastReport*>(
                  OVReportFactory::CreateReport(2605, source, nullptr, &castPrefs, "A").get()),
              nullptr);
    OVCharacterReportPrefs characterPrefs;
    EXPECT_NE(dynamic_cast<OVCharacterReport*>(
                  OVReportFactory::CreateReport(2603, source, nullptr, &characterPrefs, "A").get()),
              nullptr);
    OVStatisticsReportPrefs statisticsPrefs;
    EXPECT_NE(
        dynamic_cast<OVStatisticsReport*>(
            OVReportFactory::CreateReport(2607, source, nullptr, &statisticsPrefs, "A").get()),
        nullptr);
    OVLocationReportPrefs locationPrefs;
    EXPECT_NE(dynamic_cast<OVLocationCountReport*>(
                  OVReportFactory::CreateReport(2604, source, nullptr, &locationPrefs, "A").get()),
              nullptr);
    OVScriptNoteReportPrefs notePrefs;
    EXPECT_NE(dynamic_cast<OVScriptNoteReport*>(
                  OVReportFactory::CreateReport(2601, source, nullptr, &notePrefs, "A").get()),
              nullptr);
    for (int id : {2600, 2601, 2602, 2603, 2604, 2605, 2607})
        EXPECT_TRUE(OVSPDocumentHandoffs::HasReport(id)) << id;
    for (int id : {9999}) {
        SCOPED_TRACE(id);
        // The preferences are the ones that worked for 2600, so the null result comes from the id.
        EXPECT_EQ(OVReportFactory::CreateReport(id, source, nullptr, &scenePrefS, "A"), nullptr);
        EXPECT_FALSE(OVSPDocumentHandoffs::HasReport(id));
        OVReportFactory::Instance()->ShowReportDialog(id, SourceOf(host).GetWindow(),
                                                      &SourceOf(host));
        // SheetOn processes pending events before it looks, so a sheet shown with a delay would be
        // found as well.
        EXPECT_EQ(SheetOn<OMReportDialogController>(host), nullptr);
    }
}

TEST_F(ReportEngineTest, TheScriptReportInScriptFormatGoesIntoAScript)
{
    OMNSDocument& host = OpenFixture(false);
    struct Case
    {
        int mFormat;
        bool mScript;
    };
    for (const Case& c : {Case{OVScriptReportPrefs::kScriptFormat, true},
                          Case{OVScriptReportPrefs::kTextFormat, false}}) {
        SCOPED_TRACE(c.mFormat);
        OVScriptReportPrefs prefs;
        prefs.SetFormat(c.mFormat);
        OVQuireDocument* made = OVReportFactory::Instance()->RunReport(
            &SourceOf(host), OVReportFactory::kScriptReport, &prefs);
        ASSERT_NE(made, nullptr);
        // The cast tells a script document from a plain text one, and both formats are run on the
        // same source.
        EXPECT_EQ(dynamic_cast<OVSPDocument*>(made) != nullptr, c.mScript);
    }
}
