// What a writer sees of revisions, scene numbers and notes on a script's
// page: pixels of the page drawn by the real view at 100 % (and by the real
// print road), read at known places.

#include "BoolPreferenceTestSupport.h"
#include "OMGraphicsImp.h"
#include "OMPreferencesFactory.h"
#include "OMQuirePrinterFactory.h"
#include "OVDeletionMgr.h"
#include "OVEmbeddedDualDialogue.h"
#include "OVFontDesc.h"
#include "OVPageRangeSpec.h"
#include "OVPrintContext.h"
#include "OVPrintContextImp.h"
#include "OVPrintingPrefs.h"
#include "OVQuirePrinter.h"
#include "OVQuirePrinterFactory.h"
#include "OVSPParagraphRun.h"
#include "OVScriptNoteMgr.h"
#include "ScriptDrawingSupport.h"

#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Draws short scripts through a real window view, or into an image that stands for a printed
// sheet, and reads the result back as pixels. A test first sets text, revision marks and display
// options and then draws, because an image shows only what was set before it. Colours are counted
// between two character offsets, while margin marks and numbers are found as the first and last
// inked column in a line's rows. RevisionDisplayTest holds the common script and two revision
// sets, Red and Blue, which the tests change and draw again. Factories and the image source are
// installed through static calls, so the tests that use them also replace or remove them.
constexpr int kRevisionHeading = OVElement::kSceneHeadingType;
constexpr int kRevisionAction = OVElement::kActionType;

// A print job that draws its page into an image of the paper at 72 dots an
// inch.
class RevisionPrintContext : public OVPrintContextImp
{
public:
    // Starting and ending the document do nothing but report success, because the image is made
    // per page in BeginPage.
    bool BeginDocument(const std::string&) override { return true; }
    bool EndDocument() override { return true; }
    void BeginPage() override
    {
        // 612 by 792 dots is 8.5 by 11 inches at 72 dots an inch. A new QImage holds undefined
        // pixels, so it is filled with white before anything reads it. The painter of an earlier
        // page must be gone by now, since this replaces the image it would be drawing on.
        mImage = QImage(612, 792, QImage::Format_RGB32);
        mImage.fill(Qt::white);
        mPainter = std::make_unique<QPainter>(&mImage);
    }
    // Destroying the painter ends the drawing on mImage, so pixels are read after this call.
    void EndPage() override { mPainter.reset(); }
    OVGraphics GetGraphics() override
    {
        // The graphics object gets the bare painter pointer, which is null before BeginPage and
        // after EndPage, so drawing belongs between the two.
        return OVGraphics(new OMGraphicsImp(mPainter.get(), QRectF(0, 0, 612, 792)));
    }
    OVGenericRect<int> GetPaperSize() override { return {0, 0, 612, 792}; }
    OVGenericRect<int> GetPaperRectangle() override { return {0, 0, 612, 792}; }
    OVGenericPoint<int> GetPageOrigin() override { return {}; }
    void SetPaperRect(const OVGenericRect<int>&) override {}
    bool IsPreviewOrFile() override { return mToFile; }

    // Answers IsPreviewOrFile. The page colour test sets it to true before drawing; the test of
    // the printing preferences leaves it false.
    bool mToFile = false;
    QImage mImage;
    // Declared after mImage so that it is destroyed first: a QPainter must not outlive the image
    // it paints on.
    std::unique_ptr<QPainter> mPainter;
};

// The ID is what a run of revised text refers to, and it is separate from the set's place in the
// list. In this fixture Red has ID 1 at index 0 and Blue has ID 2 at index 1.
OVRevisionObject MakeRevisionSet(const std::string& name, std::int32_t id, const OVColor& color,
                                 const std::string& mark, std::int32_t style = 0)
{
    OVRevisionObject set;
    set.SetName(name);
    set.SetID(id);
    set.SetColor(color);
    set.SetMark(mark);
    set.SetStyle(style);
    return set;
}

// The printing preferences of one case, in a store of their own.
class RevisionPrintingPreferences
{
public:
    RevisionPrintingPreferences()
    {
        // The factory gets the store while it is still empty; a test writes its entries into
        // mStore afterwards and before it prints.
        OVPreferencesFactory::SetInstance(new BoolPreferencesFactory(mStore));
    }
    // Installs a new OMPreferencesFactory in place of the one that uses mStore, which is about to
    // be destroyed with this object.
    ~RevisionPrintingPreferences() { OVPreferencesFactory::SetInstance(new OMPreferencesFactory); }
    // A copy would run the destructor a second time and swap the factory while the first object
    // still needs its own.
    RevisionPrintingPreferences(const RevisionPrintingPreferences&) = delete;
    RevisionPrintingPreferences& operator=(const RevisionPrintingPreferences&) = delete;

    BoolStore mStore;
};

// OVColor channels run to 0xFFFF, unlike the 8-bit channels of the QColor pixels read back from an
// image.
const OVColor kBlueRevision(0, 0, 0xFFFF);
const OVColor kRedRevision(0xFFFF, 0, 0);

} // namespace

class RevisionDisplayTest : public ScriptDrawingTest
{
protected:
    // "INT. HOUSE - DAY", "John waits. Now" with "Now" at kWord.
    static constexpr std::int32_t kWord = 29;
    // The heading takes offsets 0 to 15 and its paragraph break 16, so the action starts at 17.
    // "John waits. " is 12 characters long, which puts "Now" at 17 + 12 = 29. Offsets in the tests
    // depend on this exact wording.
    static constexpr std::int32_t kActionStart = 17;

    RevisionDisplayTest()
    {
        Set({{kRevisionHeading, "INT. HOUSE - DAY"}, {kRevisionAction, "John waits. Now"}});
        Revisions().GetRevisions() = {MakeRevisionSet("Red", 1, kRedRevision, "*"),
                                      MakeRevisionSet("Blue", 2, kBlueRevision, "#")};
        // This is an index into the list, so 0 makes Red the active set. Text typed in revision
        // mode therefore comes out red.
        Revisions().SetActiveRevision(0);
    }

    // The margin right of the text, where the marks stand.
    std::optional<std::pair<int, int>> MarkColumns(const QImage& page, std::int32_t offset)
    {
        // The range also covers the place of a right-hand scene number, which ends between 524 and
        // 531 from the text's left. On a numbered heading this would report the number as a mark.
        return InkColumns(page, LineBand(offset), TextLeft() + 470, TextLeft() + 600);
    }

    void NumberScenes()
    {
        OVElement* heading = mScript->GetElementList().FindByType(kRevisionHeading);
        // Numbers the headings from "1". The numbers are kept beside the text and not in its
        // characters, so offsets such as kWord still hold afterwards.
        Text().GetTextData().mSceneNumberMgr.Renumber(*heading, false, "1", OVTextPosition(0));
    }
};

TEST_F(RevisionDisplayTest, AWordTypedInRevisionModeIsRedAndMarkedAndTheSceneNumberInBothMargins)
{
    // Headings stand an inch and a half in, clear of the left number.
    OVElement* heading = mScript->GetElementList().FindByType(kRevisionHeading);
    heading->GetParagraphSpec().SetLeftIndent(108);
    mScript->ApplyElementStyles(true);
    // The fixture's text already has "Now", so the script is set again without it and the word can
    // be typed with real keys.
    Set({{kRevisionHeading, "INT. HOUSE - DAY"}, {kRevisionAction, "John waits."}});
    ShowScript();
    mShown = true;
    Revisions().SetRevisionMode(true);
    // 17 + 11 = 28 is the end of "John waits.". The typed space lands at 28 and "Now" at 29, which
    // is kWord again.
    const std::int32_t end = kActionStart + 11;
    Text().SetSelection(OVRangeSpec(end, end), true);
    QTest::keyClicks(&mWindow.View(), " Now");
    NumberScenes();
    const QImage page = Render();

    ASSERT_EQ(Text().GetText(OVRangeSpec(kWord, kWord + 3), false, false), "Now");
    EXPECT_GT(CountIn(page, kWord, kWord + 3, IsRed), 20) << "the typed word is red";
    // Ten characters from the action's start cover "John waits" and stop before the full stop and
    // the typed text.
    EXPECT_EQ(CountIn(page, kActionStart, kActionStart + 10, IsRed), 0) << "the rest is not";
    EXPECT_GT(CountIn(page, kActionStart, kActionStart + 10, IsBlack), 20);

    const auto mark = MarkColumns(page, kWord);
    ASSERT_TRUE(mark) << "the line has its mark";
    // Together with the next check this holds the mark's right edge between 553 and 558 from the
    // text's left.
    EXPECT_LE(mark->second - TextLeft(), 558) << "the mark ends at the mark position";
    EXPECT_GE(mark->second - TextLeft(), 553);
    // The search starts at 540 and not through MarkColumns, because the heading's own number ends
    // as far right as 531 and would be taken for a mark.
    EXPECT_FALSE(InkColumns(page, LineBand(0), TextLeft() + 540, TextLeft() + 600))
        << "the heading's line has no mark";

    // The search ends at 60 from the text's left, well before the heading's indent of 108, so the
    // heading's letters cannot be mistaken for the number.
    const auto left = InkColumns(page, LineBand(0), 0, TextLeft() + 60);
    ASSERT_TRUE(left) << "the number stands in the left margin";
    EXPECT_GE(left->first - TextLeft(), 54);
    const auto right = InkColumns(page, LineBand(0), TextLeft() + 480, TextLeft() + 545);
    ASSERT_TRUE(right) << "and in the right margin";
    EXPECT_LE(right->second - TextLeft(), 531);
    EXPECT_GE(right->second - TextLeft(), 524);
    EXPECT_FALSE(InkColumns(page, LineBand(kActionStart), TextLeft() + 480, TextLeft() + 545))
        << "only beside the heading";
}

// One combination of display options and the look expected of "Now". mShown is an index into the
// list of sets, while mRunID is a set's ID: mShown 1 and mRunID 2 both mean Blue. mBlue and mMark
// are apart because a mark can show without its colour, and the colour without its mark.
struct ShownSetCase
{
    const char* mWhat;
    std::int32_t mShown;
    bool mAllRevisions;
    bool mAllMarks;
    std::int32_t mRunID;
    std::string mBlueMark;
    bool mBlue;
    bool mMark;
};

TEST_F(RevisionDisplayTest, WhichSetsShowTheirColourAndTheirMark)
{
    const std::vector<ShownSetCase> cases{
        {"another set than the active one", 0, false, false, 2, "#", false, false},
        {"all marks shown", 0, false, true, 2, "#", false, true},
        {"all revisions and marks shown", 0, true, true, 2, "#", true, true},
        {"all revisions without their marks", 0, true, false, 2, "#", true, false},
        {"the page's set shown", 1, false, false, 2, "#", true, true},
        {"a set with no mark", 0, true, false, 2, "", true, false},
        {"a run of a set that is gone", 0, true, true, 9, "#", false, false},
    };
    for (const ShownSetCase& c : cases) {
        SCOPED_TRACE(c.mWhat);
        // Every option is set in each round, so no case inherits a value from the one before it.
        Revisions().SetRevisionShown(c.mShown);
        Revisions().SetShowAllRevisions(c.mAllRevisions);
        Revisions().SetShowAllRevisionMarks(c.mAllMarks);
        // Index 1 is Blue. Setting the mark each time also brings "#" back after the case that
        // empties it.
        Revisions().GetRevisions()[1].SetMark(c.mBlueMark);
        // In the last case ID 9 matches neither set, so the word must keep its black look and get
        // no mark even with everything shown.
        Text().MarkRevision(c.mRunID, OVRangeSpec(kWord, kWord + 3));
        const QImage page = Render();
        // More than 20 blue pixels count as the colour being shown; the comparison turns the count
        // into the yes or no of the case.
        EXPECT_EQ(CountIn(page, kWord, kWord + 3, IsBlue) > 20, c.mBlue);
        if (!c.mBlue) {
            EXPECT_GT(CountIn(page, kWord, kWord + 3, IsBlack), 20) << "its stored look";
        }
        EXPECT_EQ(MarkColumns(page, kWord).has_value(), c.mMark);
        // ID 0 belongs to no set and takes the revision off the word again.
        Text().MarkRevision(0, OVRangeSpec(kWord, kWord + 3));
    }
}

// One way for a deletion to be recorded. When mPastTheEnd is true, mDeleted is ignored and a run
// is added directly behind the text.
struct DeletionMarkCase
{
    const char* mWhat;
    OVGenericRange<int> mDeleted;
    bool mPastTheEnd;
};

TEST_F(RevisionDisplayTest, TextDeletedInRevisionModeMarksItsLine)
{
    // The first range is 21 to 27, which is " waits" with the space before it, so the line becomes
    // "John. Now".
    const std::vector<DeletionMarkCase> cases{
        {"a word inside the line", {kActionStart + 4, kActionStart + 10}, false},
        {"the text's end", {kWord + 1, kWord + 4}, false},
        {"a place past the end", {0, 0}, true},
    };
    for (const DeletionMarkCase& c : cases) {
        SCOPED_TRACE(c.mWhat);
        Set({{kRevisionHeading, "INT. HOUSE - DAY"}, {kRevisionAction, "John waits. Now"}});
        OVDeletionMgr& deletions = *Text().GetDeletionMgr();
        // Drops the deletion runs left from the case before, which could otherwise mark the line
        // in place of the deletion under test.
        deletions.SetDeletionRuns({});
        if (c.mPastTheEnd) {
            // The offset lies five past the last character, and the mark is still expected on the
            // last line. ID 2 is Blue, which is not the active set, so the mark needs the option
            // to show all marks that is set below.
            deletions.AddDeletionRun(2, Text().GetTextLength() + 5);
        } else {
            // Revision mode is on only around the deletion, so that setting the text for the next
            // case is not itself recorded as a revision.
            Revisions().SetRevisionMode(true);
            Text().DeleteText(OVRangeSpec(c.mDeleted.mStart, c.mDeleted.mEnd));
            Revisions().SetRevisionMode(false);
        }
        Revisions().SetShowAllRevisionMarks(true);
        const QImage page = Render();
        EXPECT_TRUE(MarkColumns(page, kActionStart).has_value()) << "the action's line is marked";
        EXPECT_FALSE(MarkColumns(page, 0).has_value()) << "the heading's is not";
    }
}

TEST_F(RevisionDisplayTest, AHighlightedSpeakersCueAndSpeechTakeItsBackground)
{
    // With one break after each paragraph the pieces start at 0, 12, 16, 23, 28 and 37; for
    // example, "JOHN (O.S.)" has 11 characters and its break is at 11, so "Hi." starts at 12. The
    // counts below use these offsets.
    Set({{OVElement::kCharacterType, "JOHN (O.S.)"},
         {OVElement::kDialogueType, "Hi."},
         {OVElement::kParentheticalType, "(beat)"},
         {OVElement::kDialogueType, "Bye."},
         {kRevisionAction, "He goes."},
         {OVElement::kDialogueType, "Alone."}});
    OVCharacterHighlightList& highlights = Text().GetTextData().mCharacterHighlighting;
    // The entry is the bare name, while the cue reads "JOHN (O.S.)", so the highlight must be
    // found despite the extension.
    highlights.AddEntry("JOHN", true, OVColor(0xFFFF, 0xFFFF, 0));
    const auto yellow = [](QColor c) { return c.red() > 240 && c.green() > 240 && c.blue() < 60; };
    const QImage page = Render();
    EXPECT_GT(CountIn(page, 0, 4, yellow), 20) << "the cue";
    EXPECT_GT(CountIn(page, 12, 15, yellow), 20) << "the dialogue under it";
    EXPECT_GT(CountIn(page, 16, 22, yellow), 20) << "the parenthetical";
    EXPECT_GT(CountIn(page, 23, 27, yellow), 20) << "the dialogue across it";
    EXPECT_EQ(CountIn(page, 28, 36, yellow), 0) << "not the action";
    EXPECT_EQ(CountIn(page, 37, 43, yellow), 0) << "nor a dialogue under an action";
}

TEST_F(RevisionDisplayTest, AFlaggedWordGetsARedZigzagOnScreen)
{
    // Adornment style -1 is the spelling flag; here it is put on the four letters of "John".
    Text().ApplyFontDesc(OVFontDesc::MakeAdornmentStyle(-1),
                         OVRangeSpec(kActionStart, kActionStart + 4), 0);
    const QImage page = Render();
    const OVGenericRect<int> word = CharRectInView(Text(), kActionStart);
    // Only the lowest six rows of the character are searched. The x and width of the band do not
    // matter, since InkColumns takes its columns from the two arguments after it.
    const OVGenericRect<int> band{0, word.mY + word.mHeight - 6, 10000, 6};
    const auto zigzag = InkColumns(page, band, word.mX - 2, word.mX + 60, IsRed);
    ASSERT_TRUE(zigzag);
    EXPECT_LE(std::abs(zigzag->first - word.mX), 1);
    // The letters are 7.2 dots wide, so four take 28.8 and the zigzag may span about 27 to 31. The
    // search reaches 60 past the word's start, which leaves room to notice one that runs too far.
    EXPECT_NEAR(zigzag->second - zigzag->first, 4 * 7.2, 2.0) << "under the four letters";
    EXPECT_FALSE(InkColumns(page, LineBand(0), 0, 700, IsRed)) << "nothing else is red";
}

TEST_F(RevisionDisplayTest, ANoteIconShowsOnceAtItsParagraphsFirstLineAndLightsUnderTheMouse)
{
    // The stock note images are the application's; a green flag stands in.
    OMGraphicsImp::SetStockImageSource([](int) {
        QImage flag(13, 11, QImage::Format_RGB32);
        flag.fill(QColor(0, 200, 0));
        return flag;
    });
    const auto green = [](QColor c) { return c.green() > 150 && c.red() < 80 && c.blue() < 80; };
    std::string longLine;
    // Thirty times five characters gives 150, enough to wrap, so that a line without an icon can
    // be checked in the same paragraph.
    for (int i = 0; i < 30; ++i)
        longLine += "word ";
    Set({{kRevisionHeading, "INT. HOUSE - DAY"}, {kRevisionAction, longLine}});
    OVScriptNoteMgr& notes = *Text().GetScriptNoteMgr();
    OVScriptNoteMgr::NoteMap map = notes.GetNoteMap();
    // The key 7 must match the ID given to the paragraph run below, which is how the paragraph is
    // tied to its note.
    map[7] = std::make_shared<OVScriptNote>(7);
    notes.SetNoteMap(map);
    OVSPParagraphRun* run = Text().GetTextData().mParagraphDataMgr.InsertRunAt(kActionStart);
    run->SetRange(Text().GetParagraphRange(kActionStart));
    run->SetScriptNoteIDs({7});
    const QImage page = Render();
    const OVGenericRect<int> icon = run->GetNoteIconAreas(Text()).front().mRect;
    const auto shown = InkColumns(page, {0, icon.mY, 1, icon.mHeight}, 0, 612, green);
    ASSERT_TRUE(shown) << "the icon beside the first line";
    EXPECT_EQ(shown->first, icon.mX);
    // InkColumns returns the last inked column itself and not the one after it, hence the minus
    // one.
    EXPECT_EQ(shown->second, icon.mX + icon.mWidth - 1);
    const OVGenericRect<int> second = CharRectInView(Text(), kActionStart + 140);
    ASSERT_GT(second.mY, icon.mY) << "the paragraph takes two lines";
    EXPECT_FALSE(InkColumns(page, {0, second.mY, 1, second.mHeight}, 0, 612, green))
        << "none beside the second";
    EXPECT_FALSE(InkColumns(page, LineBand(0), 0, 612, green)) << "nor beside the heading";

    QTest::mouseMove(&mWindow.View(),
                     QPoint(icon.mX + icon.mWidth / 2, icon.mY + icon.mHeight / 2));
    // Waits while events are processed, because the highlight changes in answer to the mouse
    // event.
    EXPECT_TRUE(QTest::qWaitFor([run] { return run->IsNoteIconHighlighted(); }))
        << "the mouse over the icon lights it";
    const QImage lit = GrabAfresh(mWindow.View());
    // The band is two rows taller at the top and at the bottom, to take in the icon as it grows by
    // two dots on each side.
    const auto grown = InkColumns(lit, {0, icon.mY - 2, 1, icon.mHeight + 4}, 0, 612, green);
    ASSERT_TRUE(grown);
    EXPECT_EQ(grown->second - grown->first + 1, icon.mWidth + 4) << "drawn larger while lit";
    QTest::mouseMove(&mWindow.View(), QPoint(icon.mX - 200, icon.mY + 100));
    EXPECT_TRUE(QTest::qWaitFor([run] { return !run->IsNoteIconHighlighted(); }))
        << "leaving it takes the light off";

    notes.SetScriptNotesHidden(true);
    const QImage hidden = Render();
    EXPECT_FALSE(InkColumns(hidden, {0, icon.mY - 2, 1, icon.mHeight + 4}, 0, 612, green))
        << "hidden notes show no icon";
    // The image source is set through a static call and would outlast this test, so it is emptied
    // here.
    OMGraphicsImp::SetStockImageSource({});
}

TEST_F(RevisionDisplayTest, WithPageColoursShownAPagePrintedToAFileTakesItsSetsPageColour)
{
    OVQuirePrinterFactory::SetInstance(new OMQuirePrinterFactory());
    Revisions().GetRevisions()[1].SetPageColor(kRevisionGoldenrod);
    // Prints the first page afresh at each call and returns a pixel near the paper's corner, away
    // from the text, where only the page colour can show.
    const auto corner = [this] {
        // The job is handed to the context and not deleted here. Its image is read before the
        // context goes out of scope.
        auto* job = new RevisionPrintContext;
        job->mToFile = true;
        OVPrintContext context(job);
        job->BeginPage();
        OVQuirePrinter printer;
        printer.DrawPage(&Text(), context, 0);
        job->EndPage();
        return job->mImage.pixelColor(5, 5);
    };
    const QColor goldenrod(0xFA, 0xCD, 0x39);
    // Blue has ID 2 and is not the active set, so the page's colour has to come from the revised
    // text on it.
    Text().MarkRevision(2, OVRangeSpec(kWord, kWord + 3));
    EXPECT_NE(corner(), goldenrod) << "not while page colours are off";
    Revisions().SetShowRevisionPageColor(true);
    EXPECT_EQ(corner(), goldenrod) << "the page of the set's text";
    Text().MarkRevision(0, OVRangeSpec(kWord, kWord + 3));
    EXPECT_NE(corner(), goldenrod) << "a page without revisions";
    // No revised text is left at this point, so the recorded deletion alone must bring the colour
    // back.
    Text().GetDeletionMgr()->AddDeletionRun(2, kActionStart);
    EXPECT_EQ(corner(), goldenrod) << "a page where text of the set was deleted";
    OVQuirePrinterFactory::DeleteInstance();
}

TEST_F(RevisionDisplayTest, AScriptCompareTextMarksItsRedAndBlueLines)
{
    Text().SetCompareResult(true);
    EXPECT_TRUE(Text().IsCompareResult());
    // No revision is marked here: in a compare result the red background by itself has to bring
    // the bar into the margin.
    Text().ApplyFontDesc(OVFontDesc::MakeBackColor(kRedRevision), OVRangeSpec(kWord, kWord + 3), 0);
    const QImage page = Render();
    const auto mark = MarkColumns(page, kWord);
    ASSERT_TRUE(mark) << "\"|\" beside the line";
    EXPECT_LE(mark->second - mark->first, 3) << "a bar";
    EXPECT_FALSE(MarkColumns(page, 0));
}

// The two printing preferences and the colours they should let through. Each preference governs
// its own colour, so all four combinations are tried.
struct PrintedRevisionCase
{
    const char* mWhat;
    bool mColoredText;
    bool mColoredRevisions;
    bool mRedRevision;
    bool mBlueText;
};

TEST_F(RevisionDisplayTest, PrintedRevisionsFollowThePrintingPreferences)
{
    OVQuirePrinterFactory::SetInstance(new OMQuirePrinterFactory());
    Revisions().GetRevisions()[0].SetStyle(4);
    Text().MarkRevision(1, OVRangeSpec(kWord, kWord + 3));
    // The flagged word would add red pixels if its zigzag were printed, so the cases that expect
    // no red also show that it stays off paper.
    Text().ApplyFontDesc(OVFontDesc::MakeAdornmentStyle(-1),
                         OVRangeSpec(kActionStart, kActionStart + 4), 0);
    Text().SetTextColor(kBlueRevision);
    const std::vector<PrintedRevisionCase> cases{
        {"no colours", false, false, false, false},
        {"coloured revisions only", false, true, true, false},
        {"coloured text only", true, false, false, true},
        {"both", true, true, true, true},
    };
    for (const PrintedRevisionCase& c : cases) {
        SCOPED_TRACE(c.mWhat);
        // Lives for one round, so each case prints with its own store and the usual factory is
        // back before the next.
        RevisionPrintingPreferences prefs;
        prefs.mStore["Print Colored Text"] = c.mColoredText;
        prefs.mStore["Print Colored Revisions"] = c.mColoredRevisions;
        auto* job = new RevisionPrintContext;
        OVPrintContext context(job);
        job->BeginPage();
        OVQuirePrinter printer;
        printer.DrawPage(&Text(), context, 0);
        job->EndPage();
        const QImage& sheet = job->mImage;
        // When the variable is set, its value is put straight before "print.png", so a folder
        // needs its trailing slash. Each case writes the same name, and the last one remains.
        if (const char* shot = std::getenv("SCRIPT_DRAWING_SHOT"))
            sheet.save(QString::fromUtf8(shot) + "print.png");
        int red = 0;
        int blue = 0;
        for (int y = 0; y < 792; ++y)
            for (int x = 0; x < 612; ++x) {
                // Each test adds 0 or 1, so these are pixel counts over the whole sheet.
                red += IsRed(sheet.pixelColor(x, y));
                blue += IsBlue(sheet.pixelColor(x, y));
            }
        EXPECT_EQ(red > 20, c.mRedRevision) << "the revision's colour";
        EXPECT_EQ(blue > 20, c.mBlueText) << "the text's own colour";
        // The mark stays whatever the colours: nothing else stands that far
        // right.
        EXPECT_TRUE(InkColumns(sheet, {0, 0, 612, 792}, 540, 612).has_value());
    }
    OVQuirePrinterFactory::DeleteInstance();
}

// Text revised inside a dual dialogue marks the block's rows, as it marks
// any revised line; a block of unrevised text has no mark.
TEST_F(RevisionDisplayTest, RevisedTextInADualDialogueMarksTheBlock)
{
    OVElementList& elements = mScript->GetElementList();
    elements.FindByType(OVElement::kGeneralType)->GetParagraphSpec().SetLeftIndent(108);
    // The right indent of 540 stays left of 545, where the search for the mark begins.
    elements.FindByType(OVElement::kGeneralType)->GetParagraphSpec().SetRightIndent(540);
    mScript->ApplyElementStyles(true);
    // The unrevised round shows that the searched margin is empty without a revision, so ink found
    // in the second round is the mark.
    for (const bool revised : {false, true}) {
        SCOPED_TRACE(revised);
        Set({{kRevisionHeading, "INT. ROOF - DAY"},
             {OVElement::kCharacterType, "BOB"},
             {OVElement::kDialogueType, "We stay up here until the sun goes down."},
             {OVElement::kCharacterType, "ANN"},
             {OVElement::kDialogueType, "Then we never go down. I like it up here."},
             {kRevisionAction, "They stay."}});
        // The heading's paragraph ends where BOB's cue begins. The two cues and speeches from here
        // on become one embedded block at this offset.
        const std::int32_t item = Text().GetParagraphRange(0).mEnd;
        ASSERT_EQ(Text().InsertDualDialogue(OVTextPosition(item)), item);
        if (revised) {
            OVEmbeddedDualDialogue block(Text().GetEmbeddedRefAt(item).GetHandle(), &Text());
            OVQuireText& left = *block.GetLeftText();
            OVQuireText& right = *block.GetRightText();
            // Custom style 1 carries the ID of the Red set. Only some characters of the right-hand
            // speech are revised, which has to be enough to mark the block.
            right.SetFontDesc(OVFontDesc::MakeCustomStyle(1), OVRangeSpec(9, 14), false, false);
            OVEmbeddedDualDialogue changed(
                &Text(), left.CopyRange(OVRangeSpec(0, left.GetTextLength())).release(),
                right.CopyRange(OVRangeSpec(0, right.GetTextLength())).release());
            // The changed block is a new reference built from copies of both texts, so the old one
            // is selected and the new one inserted at the same offset.
            Text().Select(OVRangeSpec(item, item + 2), false);
            Text().InsertEmbeddedRef(changed, OVTextPosition(item), true);
        }
        ASSERT_EQ(Text().GetEmbeddedRefAt(item).GetType(), OVEmbeddedRef::kDualDialogue);
        const QImage page = Render();
        // Right of the block's right column, where only the mark stands.
        const auto mark = InkColumns(page, LineBand(item), TextLeft() + 545, TextLeft() + 600);
        EXPECT_EQ(mark.has_value(), revised);
    }
}
