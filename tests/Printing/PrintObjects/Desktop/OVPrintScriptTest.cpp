/*
 * Runs print jobs over a five-page script and checks which pages come out, in what order, and what
 * is reported. OVPrintScript hands its pages to a recording drawer that notes page indexes instead
 * of drawing, while the print context logs the document and page calls. The choice of pages comes
 * partly from the range text and partly from the shared OVPrintingPrefs, so a preference set in a
 * test stays in force for its later jobs. Recorded page indexes count from 0, range texts from 1.
 */
#include "OVPrintScript.h"
#include "OVPageRevisionIndexer.h"
#include "OVPrintContext.h"
#include "OVRevisionMgr.h"
#include "PrintScriptTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Answers a set index per page; -1 for the pages it was not told about.
class PrintRoadRevisionIndexer : public OVPageRevisionIndexer
{
public:
    // The indexer is installed for just this object's lifetime, so jobs run before it is declared
    // do not consult it.
    PrintRoadRevisionIndexer() { Install(this); }
    ~PrintRoadRevisionIndexer() override { Install(nullptr); }
    std::int32_t GetPageRevisionIndex(OVSPText&, std::int32_t page) override
    {
        const auto found = mIndexes.find(page);
        return found == mIndexes.end() ? -1 : found->second;
    }
    std::map<std::int32_t, std::int32_t> mIndexes;
};

} // namespace

// A five-page script printed through the recording drawer.
class PrintScriptRoadTest : public PrintScriptTest
{
protected:
    PrintScriptRoadTest()
    {
        // The factory and its printers keep a reference to mRecord, so the destructor deletes the
        // instance in its body, before the members go.
        OVQuirePrinterFactory::SetInstance(new RecordingPagePrinterFactory(mRecord));
        // This also fills mLines, which a test can edit and set again to change the script without
        // rebuilding it.
        mDocument = ScriptOfPages(5);
        mText = mDocument->GetSPText();
        mRecord.mNotes = mText->GetScriptNoteMgr();
        SetText(*mDocument->GetTitlePage(), "MY SCRIPT\r");
    }
    ~PrintScriptRoadTest() override { OVQuirePrinterFactory::DeleteInstance(); }

    // Runs a job with the range; answers Run's answer.
    bool Print(const std::string& range, bool titlePage = false)
    {
        // The drawer compares mThrowAt with the number of pages recorded, so clearing them also
        // restarts that count for each job.
        mRecord.mPages.clear();
        mLog.clear();
        OVPrintScript job(OVPrintContext(new ImagePrintContext(mLog)), mText, "Five Pages",
                          mDocument->GetTitlePage(), range, titlePage);
        return job.Run();
    }

    // The script pages printed, in order; the title page as -1.
    std::vector<int> Printed() const
    {
        std::vector<int> pages;
        // The title page is a text of its own, so a page whose text is not mText is taken for it.
        for (const RecordedPrintPage& page : mRecord.mPages)
            pages.push_back(page.mText == mText ? page.mPage : -1);
        return pages;
    }

    const std::vector<std::string>& Messages() const { return mDialogs.Factory().mMessages; }

    PrintPageRecord mRecord;
    std::unique_ptr<OVSPDocument> mDocument;
    OVSPText* mText = nullptr;
    std::vector<std::string> mLog;
};

TEST_F(PrintScriptRoadTest, OddEvenAndRangeSelectThePagesByTheirPosition)
{
    ASSERT_EQ(mText->GetPageCount(true), 5);
    struct Case
    {
        int mWhichPages;
        const char* mRange;
        std::vector<int> mPages;
    };
    // Odd and even go by the place in the script, not in the range: "2-4" selects indexes 1, 2 and
    // 3, of which odd (1) keeps only index 2, the third page. The unlisted value 7 selects like 0.
    for (const Case& c : std::vector<Case>{{0, "", {0, 1, 2, 3, 4}},
                                           {1, "", {0, 2, 4}},
                                           {2, "", {1, 3}},
                                           {1, "2-4", {2}},
                                           {2, "2-4", {1, 3}},
                                           {7, "", {0, 1, 2, 3, 4}}}) {
        SCOPED_TRACE(std::to_string(c.mWhichPages) + " " + c.mRange);
        OVPrintingPrefs::Instance().SetWhichPages(c.mWhichPages);
        EXPECT_TRUE(Print(c.mRange));
        EXPECT_EQ(Printed(), c.mPages);
        // One page of the job per page drawn, the document begun and ended.
        EXPECT_EQ(std::count(mLog.begin(), mLog.end(), "BeginPage"),
                  static_cast<long>(c.mPages.size()));
        EXPECT_EQ(mLog.front(), "BeginDocument Five Pages");
        EXPECT_EQ(mLog.back(), "EndDocument");
    }
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(PrintScriptRoadTest, TheRevisionChoiceKeepsTheRevisedOrUnrevisedPages)
{
    OVPrintingPrefs& prefs = OVPrintingPrefs::Instance();
    // No text is revised.
    prefs.SetRevisionSet(3);
    EXPECT_TRUE(Print(""));
    EXPECT_EQ(Printed(), (std::vector<int>{0, 1, 2, 3, 4}));
    prefs.SetRevisionSet(2);
    EXPECT_FALSE(Print(""));
    EXPECT_THAT(Printed(), IsEmpty());
    // An empty log shows that the job stopped before BeginDocument, not merely before its first
    // page.
    EXPECT_THAT(mLog, IsEmpty());

    // Two sets; text of the second lies on page 3.
    OVRevisionMgr& revisions = mText->GetTextData().mRevisionMgr;
    OVRevisionObject blue;
    blue.SetName("Blue");
    blue.SetID(1);
    OVRevisionObject pink;
    pink.SetName("Pink");
    pink.SetID(2);
    revisions.GetRevisions() = {blue, pink};
    revisions.SetActiveRevision(0);
    // Page index 2 is the third page. The mark starts two characters into its first line and stays
    // within that line, so no neighbouring page counts as revised.
    const std::int32_t third = mText->GetRange(OVPageRangeSpec(2)).mStart;
    mText->MarkRevision(2, OVRangeSpec(third + 2, third + 6));
    prefs.SetRevisionSet(2);
    EXPECT_TRUE(Print(""));
    EXPECT_EQ(Printed(), std::vector<int>{2});
    prefs.SetRevisionSet(3);
    EXPECT_TRUE(Print(""));
    EXPECT_EQ(Printed(), (std::vector<int>{0, 1, 3, 4}));

    // The selected set by name, else the active one, as the page shows it.
    PrintRoadRevisionIndexer indexer;
    // Index 0 is Blue and 1 is Pink, by place in the list and not by ID. "Pink" therefore keeps
    // pages 2 and 4, while an unknown name falls back to active set 0 and keeps page 0. Pages 1
    // and 3 answer -1 and match neither.
    indexer.mIndexes = {{0, 0}, {2, 1}, {4, 1}};
    prefs.SetRevisionSet(1);
    prefs.SetDialogText("Pink");
    EXPECT_TRUE(Print(""));
    EXPECT_EQ(Printed(), (std::vector<int>{2, 4}));
    prefs.SetDialogText("Nowhere");
    EXPECT_TRUE(Print(""));
    EXPECT_EQ(Printed(), std::vector<int>{0});
}

TEST_F(PrintScriptRoadTest, ACharactersSidesAreThePagesWhereHeSpeaks)
{
    // Page 2 has a speech of JOHN (V.O.); page 4 names him in action only.
    const int second = FirstLineOfPage(*mText, 1) + 3;
    // Both line indexes are taken before mLines is edited, because FirstLineOfPage adds up the
    // lengths in mLines and they must still match the text laid out.
    const int fourth = FirstLineOfPage(*mText, 3) + 3;
    mLines[static_cast<std::size_t>(second)] = {OVElement::kCharacterType, "JOHN (V.O.)"};
    mLines[static_cast<std::size_t>(second + 1)] = {OVElement::kDialogueType, "Not a word."};
    mLines[static_cast<std::size_t>(second + 3)] = {OVElement::kCharacterType, "MARY"};
    mLines[static_cast<std::size_t>(second + 4)] = {OVElement::kDialogueType, "John?"};
    mLines[static_cast<std::size_t>(fourth)] = {OVElement::kActionType, "John walks in."};
    SetParagraphs(*mDocument->GetScript(), mLines);
    // Cues and dialogue replace action lines and may be laid out differently, so the page count
    // and the place of each edited line are checked again before the expectations rely on them.
    ASSERT_EQ(mText->GetPageCount(true), 5);
    const std::string all = mText->GetText(OVRangeSpec(0, mText->GetTextLength()), false, true);
    auto pageOf = [&](const char* text) {
        return mText->GetPageOfOffset(OVTextPosition(static_cast<std::int32_t>(all.find(text))),
                                      true);
    };
    ASSERT_EQ(pageOf("JOHN (V.O.)"), 1);
    ASSERT_EQ(pageOf("John?"), 1);
    ASSERT_EQ(pageOf("John walks in."), 3);

    // The lower-case name still finds the cue "JOHN (V.O.)", so neither case nor the extension
    // matters. Page index 3 stays out because an action line is not a speech.
    OVPrintingPrefs::Instance().SetCharacterSides("john");
    EXPECT_TRUE(Print(""));
    EXPECT_EQ(Printed(), std::vector<int>{1});
    OVPrintingPrefs::Instance().SetCharacterSides("Mary");
    EXPECT_TRUE(Print(""));
    EXPECT_EQ(Printed(), std::vector<int>{1});
    OVPrintingPrefs::Instance().SetCharacterSides("PETER");
    EXPECT_FALSE(Print(""));
    EXPECT_THAT(Printed(), IsEmpty());
}

TEST_F(PrintScriptRoadTest, NothingSelectedPrintsNothingNotEvenTheTitlePage)
{
    // A page past the end, a label no page has, separators alone, and a number too large for 32
    // bits.
    for (const char* range : {"9", "A3", ",,", "999999999999"}) {
        SCOPED_TRACE(range);
        EXPECT_FALSE(Print(range, true));
        EXPECT_THAT(mRecord.mPages, IsEmpty());
        EXPECT_THAT(mLog, IsEmpty());
    }
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(PrintScriptRoadTest, TheTitlePageComesFirstOrAfterTheLastPageBackwards)
{
    EXPECT_TRUE(Print("2-3", true));
    EXPECT_EQ(Printed(), (std::vector<int>{-1, 1, 2}));
    // The progress counts the title page as one step.
    const std::vector<std::string>& progress = mDialogs.mLog.mCalls;
    ASSERT_FALSE(progress.empty());
    // Two script pages and the title page make three steps.
    EXPECT_EQ(progress.front(), "Show Printing Script 1 3 0");
    EXPECT_THAT(std::vector<std::string>(progress.begin() + 1, progress.end()),
                ElementsAre("SetValue 1", "SetValue 2", "SetValue 3", "Hide"));

    // Print clears the page record and the job log but not the dialog calls, which would otherwise
    // still begin with the first job's Show.
    mDialogs.mLog.mCalls.clear();
    OVPrintingPrefs::Instance().SetPrintBackwards(true);
    EXPECT_TRUE(Print("", true));
    EXPECT_EQ(Printed(), (std::vector<int>{4, 3, 2, 1, 0, -1}));
    EXPECT_EQ(mDialogs.mLog.mCalls.front(), "Show Printing Script 1 6 0");
    // Without the switch no title page.
    EXPECT_TRUE(Print("", false));
    EXPECT_EQ(Printed(), (std::vector<int>{4, 3, 2, 1, 0}));
}

TEST_F(PrintScriptRoadTest, AFailedPageEndsTheJobWithOneMessageAndMarkersHiddenMeanwhile)
{
    OVScriptNoteMgr& notes = *mText->GetScriptNoteMgr();
    // Markers start out shown, so the last check proves that the job put them back after hiding
    // them.
    notes.SetScriptNotesHidden(false);
    // The third call throws, when two pages are recorded. The drawer then resets mThrowAt, so a
    // job that carried on would record further pages; finding only 0 and 1 proves that it stopped.
    mRecord.mThrowAt = 2;
    EXPECT_FALSE(Print(""));
    EXPECT_EQ(Printed(), (std::vector<int>{0, 1}));
    for (const RecordedPrintPage& page : mRecord.mPages) {
        EXPECT_TRUE(page.mNotesHidden);
    }
    EXPECT_THAT(Messages(), ElementsAre("An unknown printing error has occurred."));
    // The job was not ended, so a file job leaves no file; the markers are
    // back.
    EXPECT_EQ(std::count(mLog.begin(), mLog.end(), "EndDocument"), 0);
    EXPECT_FALSE(notes.GetScriptNotesHidden());
}

TEST_F(PrintScriptRoadTest, AJobThatCannotBeginPrintsNothingAndSaysSo)
{
    mLog.clear();
    // The job is built here rather than through Print because the context must be told to refuse
    // before Run, and the job is asked for GetPageFailed afterwards.
    auto* context = new ImagePrintContext(mLog);
    context->mBeginAnswer = false;
    OVPrintScript job(OVPrintContext(context), mText, "Five Pages", nullptr, "", false);
    EXPECT_FALSE(job.Run());
    // A refused beginning is kept apart from a failed page: Run answers false, but no page is
    // marked as failed and no message is shown.
    EXPECT_FALSE(job.GetPageFailed());
    EXPECT_THAT(mRecord.mPages, IsEmpty());
    EXPECT_THAT(Messages(), IsEmpty());
}
