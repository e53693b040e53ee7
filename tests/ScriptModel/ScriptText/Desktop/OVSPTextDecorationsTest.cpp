/*
 * Builds small scripts in page view and checks what the script text draws and reports around its
 * pages. The fixture fills a script with paragraphs that break at known places, hands a recording
 * graphics object to DrawPageDecorations and compares the strings, boxes and fonts it catches. A
 * derived fixture attaches a half-page surface and runs the idle pass by hand to see which areas a
 * text event invalidates. The remaining tests cover page labels, copied settings and header
 * fields. They rest on fixed numbers: 612 by 792 pages, 72-point margins and fonts 12 high.
 */
#include "OVSPText.h"

#include "BoolPreferenceTestSupport.h"
#include "HeaderFields.h"
#include "OMGraphicsImp.h"
#include "OMPaintSurface.h"
#include "OMPreferencesFactory.h"
#include "OVFontDesc.h"
#include "OVGraphics.h"
#include "OVHeaderDisplayObject.h"
#include "OVLockedPageMgr.h"
#include "OVMoreContinued.h"
#include "OVPageRangeSpec.h"
#include "OVPageRevisionIndexer.h"
#include "OVPaintSurface.h"
#include "OVSceneNumberMgr.h"
#include "OVTextPosition.h"
#include "OVTimeHandler.h"
#include "OVUndoMgr.h"
#include "QuireDocuments.h"
#include "QuireImageSurface.h"
#include "ScriptTestSupport.h"
#include "StFakeGraphicsFactory.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// ORed into the text's quire attributes to make it count as printing. The colour test saves the
// attributes first and puts them back at its end.
constexpr std::uint32_t kDecorationsPrintingAttribute = 0x200000;
// US Letter in points: the page rectangle the engine hands over.
const OVGenericRect<int> kPage(0, 0, 612, 792);

// The fields stand in the argument order of DrawTextInRect, because the recorder fills them by
// position.
struct Drawn
{
    std::string mText;
    OVGenericRect<int> mRect;
    int mAlignment;
    OVFontSpec mFont;
};

// The fixture's fake graphics, with a clip that covers every page and a
// record of each string drawn with its box and font.
class RecordingGraphicsImp : public OVFakeGraphicsImp
{
public:
    // Both arguments are held by reference, so the log and the list must outlive the graphics
    // object that owns the recording.
    RecordingGraphicsImp(OVFakeGraphicsLog& log, std::vector<Drawn>& drawn)
        : OVFakeGraphicsImp(log), mDrawn(drawn)
    {}
    OVGenericRect<int> GetClipRect() override { return {-1000, -1000, 5000, 5000}; }
    void DrawTextInRect(const std::string& text, const OVGenericRect<int>& rect, int alignment,
                        const OVFontSpec& spec) override
    {
        mDrawn.push_back({text, rect, alignment, spec});
        // The base class still gets the call, so the shared log goes on recording alongside the
        // list.
        OVFakeGraphicsImp::DrawTextInRect(text, rect, alignment, spec);
    }

private:
    std::vector<Drawn>& mDrawn;
};

// The in-memory preference store for the scope, then the platform's again.
class StBoolPreferences
{
public:
    // Runs after mStore is built. The colour test changes mStore later and expects the next draw
    // to notice, so the factory has to read this store itself and not a copy taken here.
    StBoolPreferences() { OVPreferencesFactory::SetInstance(new BoolPreferencesFactory(mStore)); }
    // The platform's factory goes in before mStore is destroyed, since a destructor's body runs
    // ahead of its members' destruction.
    ~StBoolPreferences() { OVPreferencesFactory::SetInstance(new OMPreferencesFactory); }
    // A copy's destructor would put the platform's factory back while the first object was still
    // in scope.
    StBoolPreferences(const StBoolPreferences&) = delete;
    StBoolPreferences& operator=(const StBoolPreferences&) = delete;

    BoolStore mStore;
};

// Drops boxes and fonts, so that one comparison checks which strings were drawn, how many and in
// what order.
std::vector<std::string> Texts(const std::vector<Drawn>& drawn)
{
    std::vector<std::string> texts;
    for (const Drawn& d : drawn)
        texts.push_back(d.mText);
    return texts;
}

// Lines of action, each on a line of its own.
std::vector<std::pair<int, std::string>> Actions(int count)
{
    std::vector<std::pair<int, std::string>> lines;
    for (int i = 0; i < count; ++i)
        lines.emplace_back(OVElement::kActionType, "Line " + std::to_string(i));
    return lines;
}

// A speech of about ten lines.
std::string LongSpeech()
{
    std::string words;
    // 60 times 18 characters is 1080, far more than the few lines SplitSpeech leaves free at the
    // foot of page 1.
    for (int i = 0; i < 60; ++i)
        words += "talking on and on ";
    return words;
}

class OVSPTextDecorationsTest : public ScriptTest
{
protected:
    OVSPTextDecorationsTest() : mScript(&mUndo), mText(*mScript.GetText())
    {
        AddStandardElements(mScript);
        mText.SetPageView();
        // With the header and footer off, their heights stay out of the reserves and their fields
        // out of the recorded strings. The margins test switches the header on again to see it
        // counted.
        mText.GetHeaderMgr().SetDrawHeader(false);
        mText.GetHeaderMgr().SetDrawFooter(false);
        OVMoreContinued& settings = mScript.GetMoreContinued();
        // A marker with an empty text is not drawn, so the tests need all four texts set here.
        settings.SetDialogueBottom("(MORE)");
        settings.SetDialogueTop("(CONT'D)");
        settings.SetSceneBottom("(CONTINUED)");
        settings.SetSceneTop("CONTINUED:");
    }

    // The strings drawn on the page, with their boxes and fonts.
    std::vector<Drawn> Draw(std::int32_t page)
    {
        // Declared before the graphics, so it is destroyed after the object that writes to it.
        std::vector<Drawn> drawn;
        OVGraphics graphics(new RecordingGraphicsImp(mLog, drawn));
        mText.DrawPageDecorations(graphics, page, kPage);
        return drawn;
    }

    // A page of action whose last lines start JOHN's speech, which goes on
    // at the top of page 2.
    void SplitSpeech(const std::string& cue = "JOHN")
    {
        // A page of 792 points less 72 above and 72 below leaves 648, or 54 lines of 12. Fifty
        // action lines and the cue take 51, so the speech gets about three lines here and the rest
        // moves to page 2.
        auto paragraphs = Actions(50);
        paragraphs.emplace_back(OVElement::kCharacterType, cue);
        paragraphs.emplace_back(OVElement::kDialogueType, LongSpeech());
        paragraphs.emplace_back(OVElement::kActionType, "He stops.");
        SetParagraphs(mScript, paragraphs);
        // The ASSERT macros return from this helper, not from the test that called it, and need it
        // to return void.
        ASSERT_EQ(mText.GetPageCount(true), 2);
        const std::int32_t second = mText.GetRange(OVPageRangeSpec(1)).mStart;
        // The characters on both sides of the break must be dialogue. If the break fell between
        // two elements, no speech would be split and neither marker would be due.
        ASSERT_EQ(mText.GetElementTypeAt(second), OVElement::kDialogueType);
        ASSERT_EQ(mText.GetElementTypeAt(second - 1), OVElement::kDialogueType);
    }

    // Members are built in this order: the script takes the undo manager's address and mText
    // refers to text the script owns, so mUndo, mScript and mText must keep their sequence.
    OVFakeGraphicsLog mLog;
    OVUndoMgr mUndo;
    OVScript mScript;
    OVSPText& mText;
};

// ---- Margins ----

TEST_F(OVSPTextDecorationsTest, ReservesAreTheMarginsOrTheDecorationsWithTheirMarginsWhenMore)
{
    OVMoreContinued& settings = mScript.GetMoreContinued();
    // With every marker off, no decoration height enters the sum and the plain 72-point margins
    // show.
    for (int marker = 0; marker < OVMoreContinued::kMarkerCount; ++marker)
        settings.SetFlag(marker, false);
    EXPECT_EQ(mText.GetTopReserve(), 72);
    EXPECT_EQ(mText.GetBottomReserve(), 72);
    const std::int32_t height = mText.MeasureMoreContinuedHeight();
    ASSERT_GT(height, 0);
    EXPECT_EQ(mText.GetMoreContinuedHeight(), height) << "measured once and kept";

    struct Case
    {
        std::vector<int> mFlags;
        std::int32_t mHeaderMargin;
        std::int32_t mFooterMargin;
        std::int32_t mTop;
        std::int32_t mBottom;
    };
    // Each row expects the greater of 72 and the marker lines plus the header or footer margin.
    // Two top markers take two lines, so the first such row gives 2 * height + 60. A header margin
    // of 40 plus one line does not exceed 72, so the margin stands. At the bottom 70 plus a line
    // does exceed it.
    const std::vector<Case> cases{
        {{}, 36, 36, 72, 72},
        {{OVMoreContinued::kDialogueTop, OVMoreContinued::kSceneTop}, 60, 36, 2 * height + 60, 72},
        {{OVMoreContinued::kDialogueTop}, 60, 36, height + 60, 72},
        {{OVMoreContinued::kDialogueTop}, 40, 36, 72, 72},
        {{OVMoreContinued::kSceneBottom}, 36, 70, 72, height + 70},
        {{OVMoreContinued::kDialogueBottom}, 36, 70, 72, height + 70},
    };
    OVMultiPageData& data = mText.GetPageData();
    for (const Case& c : cases) {
        // The switches live in the script and outlast a row, so each row starts from all off.
        for (int marker = 0; marker < OVMoreContinued::kMarkerCount; ++marker)
            settings.SetFlag(marker, false);
        for (int flag : c.mFlags)
            settings.SetFlag(flag, true);
        data.mHeaderMargin = c.mHeaderMargin;
        data.mFooterMargin = c.mFooterMargin;
        const OVSPText::PageReserve reserve = mText.ComputePageReserve();
        EXPECT_EQ(reserve.mTopReserve, c.mTop) << c.mHeaderMargin << " " << c.mFlags.size();
        EXPECT_EQ(reserve.mBottomReserve, c.mBottom) << c.mFooterMargin << " " << c.mFlags.size();
    }
    // A shown header counts between the decorations and its margin.
    settings.SetFlag(OVMoreContinued::kDialogueTop, true);
    // The last row left just the dialogue-bottom marker on, so a single top line counts here, with
    // the header's own height added to it.
    data.mHeaderMargin = 60;
    mText.GetHeaderMgr().SetDrawHeader(true);
    const OVSPText::PageReserve withHeader = mText.ComputePageReserve();
    EXPECT_GT(withHeader.mHeaderHeight, 0);
    EXPECT_EQ(withHeader.mTopReserve, height + withHeader.mHeaderHeight + 60);
}

// ---- MORE and CONT'D ----

TEST_F(OVSPTextDecorationsTest, ASpeechBrokenByAPageBreakShowsMoreBelowAndTheContinuedCueAbove)
{
    SplitSpeech();

    // The fake graphics' fonts stand 10 above their baseline and 2 below.
    constexpr int kAscent = 10;
    constexpr int kFontHeight = 12;
    const std::vector<Drawn> first = Draw(0);
    ASSERT_EQ(Texts(first), std::vector<std::string>{"(MORE)"});
    // Between the Character element's indents (158 to 612), on the line
    // under the page's last line: its baseline a line under that line's.
    const std::int32_t second = mText.GetRange(OVPageRangeSpec(1)).mStart;
    const OVGenericRect<int> lastLine = mText.GetLineRect(false, false, second - 1);
    // The line's bottom less the distance up to its baseline gives the baseline in document
    // coordinates. Taking off the page's top makes it relative to the page, as the drawn boxes
    // are.
    const int lastBaseline = lastLine.mY + lastLine.mHeight -
                             mText.GetBaselineAboveLineBottom(OVTextPosition(second - 1)) -
                             mText.GetDocumentPageRect(0).mY;
    // For example, a last line ending at 720 with its baseline at 718 puts the marker's baseline
    // at 730 and its box from 720 to 732.
    EXPECT_EQ(first[0].mRect,
              OVGenericRect<int>(158, lastBaseline + lastLine.mHeight - kAscent, 454, kFontHeight));
    EXPECT_EQ(first[0].mAlignment, kAlignLeft);

    const std::vector<Drawn> next = Draw(1);
    ASSERT_EQ(Texts(next), std::vector<std::string>{"JOHN (CONT'D)"});
    // On the line over the page's first line.
    const OVGenericRect<int> firstLine = mText.GetLineRect(false, false, second);
    const int firstBaseline = firstLine.mY + firstLine.mHeight -
                              mText.GetBaselineAboveLineBottom(OVTextPosition(second)) -
                              mText.GetDocumentPageRect(1).mY;
    // The same sum upwards: a first line from 72 to 84 has its baseline at 82, so the cue's
    // baseline is at 70 and its box runs from 60 to 72.
    EXPECT_EQ(next[0].mRect, OVGenericRect<int>(158, firstBaseline - firstLine.mHeight - kAscent,
                                                454, kFontHeight));
    EXPECT_TRUE(Draw(2).empty()) << "no page 3";
}

TEST_F(OVSPTextDecorationsTest, ACueThatEndsInTheContinuedTextDoesNotGetItTwice)
{
    // The curled-quote literals are split after \xD5 because a hex escape swallows any hex digit
    // that follows, and the D of the cue is one. "(V.O.)" is an ending of another kind, so the
    // continued text is added after it.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"JOHN", "JOHN (CONT'D)"},
        {"JOHN (CONT'D)", "JOHN (CONT'D)"},
        // The cue's quote curled as smart quotes type it.
        {"JOHN (CONT\xD5"
         "D)",
         "JOHN (CONT\xD5"
         "D)"},
        {"JOHN (V.O.)", "JOHN (V.O.) (CONT'D)"},
    };
    for (const auto& [cue, shown] : cases) {
        // Replaces the whole script, so each cue is tried on the same page break.
        SplitSpeech(cue);
        EXPECT_EQ(Texts(Draw(1)), std::vector<std::string>{shown}) << cue;
    }
}

TEST_F(OVSPTextDecorationsTest, SwitchedOffOrEmptyDialogueTextsAreNotDrawn)
{
    SplitSpeech();
    OVMoreContinued& settings = mScript.GetMoreContinued();
    // The two markers are silenced in different ways: the lower by its switch, the upper by an
    // empty text with its switch left alone.
    settings.SetFlag(OVMoreContinued::kDialogueBottom, false);
    settings.SetDialogueTop("");
    EXPECT_TRUE(Draw(0).empty());
    EXPECT_TRUE(Draw(1).empty());
}

TEST_F(OVSPTextDecorationsTest, AScenePageShowsContinuedAboveAndBelowWithItsNumberAndCount)
{
    auto paragraphs = Actions(3);
    paragraphs.insert(paragraphs.begin(), {OVElement::kSceneHeadingType, "INT. HOUSE - DAY"});
    for (const auto& line : Actions(140))
        paragraphs.push_back(line);
    // One heading and 143 action lines make 144, so the single scene starts on page 1, fills page
    // 2 and ends on page 3.
    SetParagraphs(mScript, paragraphs);
    ASSERT_EQ(mText.GetPageCount(true), 3);
    mText.GetTextData().mSceneNumberMgr.SetNumberString(OVSceneNumberMgr::kSceneNumber, "12",
                                                        OVTextPosition(0));
    mScript.GetMoreContinued().SetDrawContinuedNums(true);

    // The scene begins on this page, so there is nothing to continue from above. Page 3 is the
    // reverse: the scene ends there and gets no marker below.
    EXPECT_EQ(Texts(Draw(0)), std::vector<std::string>{"(CONTINUED)"});
    // The first continued page has no count; the scene's number stands in
    // both margins, the right one ending 5 points before its indent.
    const std::vector<Drawn> second = Draw(1);
    ASSERT_EQ(Texts(second), (std::vector<std::string>{"CONTINUED:", "12", "12", "(CONTINUED)"}));
    EXPECT_EQ(second[1].mRect.mX, 54);
    EXPECT_EQ(second[1].mRect.mWidth, 25) << "20 measured and 5";
    EXPECT_EQ(second[2].mRect.mX + second[2].mRect.mWidth, 531 - 5);
    EXPECT_EQ(second[2].mAlignment, kAlignRight);
    EXPECT_EQ(second[3].mAlignment, kAlignRight);
    // The count starts with the second continued page, so page index 2 shows 2.
    EXPECT_EQ(Texts(Draw(2)), (std::vector<std::string>{"CONTINUED: (2)", "12", "12"}));

    mScript.GetMoreContinued().SetDrawContinuedNums(false);
    // Just the first string is compared, as the scene's numbers may follow it.
    EXPECT_EQ(Texts(Draw(2)).front(), "CONTINUED:");
}

TEST_F(OVSPTextDecorationsTest, APageThatStartsAtAHeadingOrBeforeAnyHeadingIsNotContinued)
{
    // Without a heading there is no scene to continue, although the text runs over two pages.
    SetParagraphs(mScript, Actions(80));
    ASSERT_EQ(mText.GetPageCount(true), 2);
    EXPECT_TRUE(Draw(0).empty());
    EXPECT_TRUE(Draw(1).empty());

    // Page 2 starts exactly at a heading.
    auto paragraphs = Actions(54);
    // The 54 action lines fill page 1 exactly, which pushes this heading to the top of page 2. The
    // asserts below confirm it before the empty pages are taken as proof.
    paragraphs.emplace_back(OVElement::kSceneHeadingType, "EXT. ROAD - NIGHT");
    for (const auto& line : Actions(10))
        paragraphs.push_back(line);
    SetParagraphs(mScript, paragraphs);
    ASSERT_EQ(mText.GetPageCount(true), 2);
    ASSERT_EQ(mText.GetElementTypeAt(mText.GetRange(OVPageRangeSpec(1)).mStart),
              OVElement::kSceneHeadingType);
    EXPECT_TRUE(Draw(0).empty());
    EXPECT_TRUE(Draw(1).empty());
}

// ---- Colours ----

TEST_F(OVSPTextDecorationsTest, PrintingWithoutColouredTextDrawsBlackAndAHighlightBacksTheCue)
{
    // The store starts without the coloured-text preference, which must then count as off.
    StBoolPreferences prefs;
    SplitSpeech();
    mText.SetTextColor(kColorBlue);
    mText.GetTextData().mCharacterHighlighting.AddEntry("JOHN", true, kColorYellow);

    // On screen black becomes the text's colour.
    for (std::int32_t page : {0, 1}) {
        const std::vector<Drawn> drawn = Draw(page);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].mFont.GetTextColor(), kColorBlue);
        EXPECT_EQ(drawn[0].mFont.GetBackColor(), kColorYellow);
    }

    const std::uint32_t attributes = quire_get_attributes(mText.GetQuireRef());
    quire_set_attributes(mText.GetQuireRef(), attributes | kDecorationsPrintingAttribute);
    for (std::int32_t page : {0, 1}) {
        const std::vector<Drawn> drawn = Draw(page);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].mFont.GetTextColor(), kColorBlack);
        EXPECT_EQ(drawn[0].mFont.GetBackColor(), kColorYellow);
    }
    // Printing fills nothing: the paper is the background.
    mLog.mCalls.clear();
    Draw(0);
    // A search backwards from position 0 can match at the start alone, so 0 means the call begins
    // with FillRect.
    for (const std::string& call : mLog.mCalls)
        EXPECT_NE(call.rfind("FillRect", 0), 0u) << call;

    // The printing attribute is still set, so the preference is the one thing that differs from
    // the black draws above.
    prefs.mStore["Print Colored Text"] = true;
    EXPECT_EQ(Draw(0)[0].mFont.GetTextColor(), kColorBlue);
    quire_set_attributes(mText.GetQuireRef(), attributes);
}

TEST_F(OVSPTextDecorationsTest, AnUnhighlightedSpeakerLendsTheColoursOfItsCue)
{
    SplitSpeech();
    // "JOHN\r" stands just before the speech.
    const std::int32_t speech =
        mText.GetParagraphRange(mText.GetRange(OVPageRangeSpec(1)).mStart).mStart;
    // The end is exclusive: from speech - 5 to speech - 1 covers the four letters and leaves the
    // return uncoloured.
    mText.SetFontDesc(OVFontDesc::MakeTextColor(kColorRed), OVRangeSpec(speech - 5, speech - 1),
                      false, false);
    const std::vector<Drawn> drawn = Draw(1);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].mFont.GetTextColor(), kColorRed);
    // The character is now known to the highlight list, not highlighted.
    EXPECT_TRUE(mText.GetTextData().mCharacterHighlighting.Contains("JOHN"));
}

TEST_F(OVSPTextDecorationsTest, APageDrawnIntoAnImageShowsMoreUnderItsLastLine)
{
    SplitSpeech();
    const std::int32_t second = mText.GetRange(OVPageRangeSpec(1)).mStart;
    const OVGenericRect<int> lastLine = mText.GetLineRect(false, false, second - 1);
    const int below = lastLine.mY + lastLine.mHeight;
    QImage image(612, 792, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The block ends the painting before the pixels are counted. The graphics object, declared
        // second, goes before the painter it draws with.
        QPainter painter(&image);
        OVGraphics graphics(new OMGraphicsImp(&painter, QRectF(0, 0, 612, 792)));
        mText.DrawPageDecorations(graphics, 0, kPage);
    }
    // "(MORE)" at the Character indent, nothing at the page's left.
    EXPECT_GT(QuireImageSurface::DarkPixels(image, {158, below, 60, 12}), 20);
    EXPECT_EQ(QuireImageSurface::DarkPixels(image, {0, below, 150, 12}), 0);
    // DrawPageDecorations paints no body text, so the area of the page's own lines must stay
    // white.
    EXPECT_EQ(QuireImageSurface::DarkPixels(image, {0, 0, 612, below}), 0);
}

// ---- Deferred redraw ----

class DecorationRedrawTest : public OVSPTextDecorationsTest
{
protected:
    DecorationRedrawTest()
    {
        // The lambda writes to this object's list, so the destructor has to replace it before the
        // list is gone.
        OVPaintSurface::SetViewInvalidator(
            [this](OVNativeView, const OVGenericRect<int>& rect) { mInvalidated.push_back(rect); });
        // Half a page high: the first page's foot is out of sight.
        mSurface = QuireImageSurface::Make({0, 0, 612, 400}, &mImp, {}, true);
        mText.SetPaintSurface(mSurface, 0);
        SetParagraphs(mScript, Actions(80));
        // Whatever the set-up scheduled runs now.
        OVTimeHandler::RunDue();
        // Must follow the idle pass above, or rectangles from building the script would be taken
        // for a test's own.
        mInvalidated.clear();
    }
    ~DecorationRedrawTest() override
    {
        // mSurface belongs to this derived class and is destroyed before the base's script, so the
        // text has to let go of it first.
        mText.DetachPaintSurface();
        OVPaintSurface::SetViewInvalidator(&OMPaintSurface::InvalidateView);
    }

    std::vector<OVGenericRect<int>> mInvalidated;
    QuireImageSurface* mImp = nullptr;
    OVPaintSurface mSurface;
};

TEST_F(DecorationRedrawTest, TextAndAppearanceEventsScheduleOneRedrawForTheNextIdlePass)
{
    mText.SetActive(true);
    // The offset says where a pending redraw of page tops starts, and -1 means none is pending. A
    // pass that does the work sets it back to -1, which is how the tests tell that it ran.
    mText.SetTopRedrawOffset(0);
    mText.PostTextEvent(OVQuireText::kEventSelectionChanged, 0);
    OVTimeHandler::RunDue();
    EXPECT_TRUE(mInvalidated.empty()) << "a selection change redraws nothing";
    EXPECT_EQ(mText.GetTopRedrawOffset(), 0);

    mText.PostTextEvent(OVQuireText::kEventTextChanged, 0);
    mText.PostTextEvent(OVQuireText::kEventAppearance, 0);
    EXPECT_TRUE(mInvalidated.empty()) << "not before the idle pass";
    OVTimeHandler::RunDue();
    ASSERT_FALSE(mInvalidated.empty());
    EXPECT_EQ(mText.GetTopRedrawOffset(), -1);
    // The top of the first page: its dialogue-top band ends at the text.
    const std::int32_t height = mText.MeasureMoreContinuedHeight();
    // Searched for among the rectangles, since the pass may invalidate other bands too. With a
    // height of 12 this one runs from 60 to 72.
    EXPECT_NE(std::find(mInvalidated.begin(), mInvalidated.end(),
                        OVGenericRect<int>(0, 72 - height, 612, height)),
              mInvalidated.end());

    // One pass for both events: nothing is left scheduled.
    mInvalidated.clear();
    // Makes work available without posting an event. Had the second event scheduled a pass of its
    // own, that pass would now find this offset and redraw.
    mText.SetTopRedrawOffset(0);
    OVTimeHandler::RunDue();
    EXPECT_TRUE(mInvalidated.empty());
}

TEST_F(DecorationRedrawTest, ARedrawDueWhileTheTextIsInactiveLeavesTheNextChangeToAskAgain)
{
    mText.SetActive(false);
    mText.SetBottomRedrawOffset(0);
    mText.PostTextEvent(OVQuireText::kEventTextChanged, 0);
    OVTimeHandler::RunDue();
    EXPECT_TRUE(mInvalidated.empty());
    EXPECT_EQ(mText.GetBottomRedrawOffset(), 0) << "kept for the active text";

    mText.SetActive(true);
    // The earlier pass was used up while the text was inactive, so a new event has to schedule
    // another. The offset kept from before tells it where to start.
    mText.PostTextEvent(OVQuireText::kEventTextChanged, 0);
    OVTimeHandler::RunDue();
    EXPECT_FALSE(mInvalidated.empty());
    EXPECT_EQ(mText.GetBottomRedrawOffset(), -1);
}

TEST_F(DecorationRedrawTest, AnOffsetAfterTheVisiblePagesRedrawsNothing)
{
    mText.SetActive(true);
    // The end of 80 lines lies on page 2, while the surface is 400 high and shows part of page 1.
    mText.SetTopRedrawOffset(mText.GetTextLength());
    ASSERT_GT(mText.GetPageOfOffset(mText.GetTextLength(), true), 0);
    mText.PostTextEvent(OVQuireText::kEventTextChanged, 0);
    OVTimeHandler::RunDue();
    EXPECT_TRUE(mInvalidated.empty());
}

TEST_F(OVSPTextDecorationsTest, EachScriptKeepsItsOwnTextChangedFlag)
{
    OVScript other;
    AddStandardElements(other);
    OVSPText& otherText = *other.GetText();
    otherText.SetPageView();
    SplitSpeech();
    auto paragraphs = Actions(50);
    paragraphs.emplace_back(OVElement::kCharacterType, "MARY");
    paragraphs.emplace_back(OVElement::kDialogueType, LongSpeech());
    SetParagraphs(other, paragraphs);
    // The fixture set the marker texts on its own script, not on this one.
    other.GetMoreContinued().SetDialogueBottom("(MORE)");

    // Drawing a page bottom records the next page's start once per change.
    const std::int32_t second = mText.GetRange(OVPageRangeSpec(1)).mStart;
    Draw(0);
    EXPECT_EQ(mText.GetPageBreakOffset(), second);
    // A value no page can start at, so a second recording would show.
    mText.SetPageBreakOffset(-1);
    Draw(0);
    EXPECT_EQ(mText.GetPageBreakOffset(), -1) << "no change since";

    // A change to the other script leaves this one's flag alone.
    std::vector<Drawn> drawn;
    OVGraphics graphics(new RecordingGraphicsImp(mLog, drawn));
    otherText.DrawPageDecorations(graphics, 0, kPage);
    otherText.SetPageBreakOffset(-1);
    // The draw above used up the other script's flag, and this insertion raises it again.
    otherText.InsertTextAt("x", OVTextPosition(0));
    Draw(0);
    EXPECT_EQ(mText.GetPageBreakOffset(), -1);
    otherText.DrawPageDecorations(graphics, 0, kPage);
    // The page's start is read afresh, because the inserted letter changed the text before it.
    EXPECT_EQ(otherText.GetPageBreakOffset(), otherText.GetRange(OVPageRangeSpec(1)).mStart);
}

// ---- Page labels ----

TEST_F(OVSPTextDecorationsTest, WithoutLockedPagesLabelsAreNumbersFromTheFirstPageNumber)
{
    SetParagraphs(mScript, Actions(150));
    ASSERT_EQ(mText.GetPageCount(true), 3);
    // Blanks around a number are ignored. A number past the last page, one too large for 32 bits,
    // or one with a suffix finds no page. Zero, an empty label and a label that starts with a
    // letter give the first page.
    const std::vector<std::pair<std::string, std::int32_t>> cases{
        {"3", 2},   {"1", 0},  {" 2 ", 1},
        {"3A", -1}, {"4", -1}, {"0", 0},
        {"", 0},    {"A3", 0}, {"99999999999999", -1},
    };
    for (const auto& [label, page] : cases)
        EXPECT_EQ(mText.GetPageFromLabel(label), page) << "'" << label << "'";
    EXPECT_EQ(mText.GetPageLabelForIndex(1, true), "2");
    EXPECT_FALSE(mText.HasLockedPageSuffix(1));

    // A label is the page's index plus this number plus 1, so 4 makes the pages 5, 6 and 7. That
    // is why "6" is index 1 and the last page reads "7".
    mText.GetHeaderMgr().SetFirstPageNumber(4);
    EXPECT_EQ(mText.GetPageFromLabel("6"), 1);
    EXPECT_EQ(mText.GetPageLabel(OVTextPosition(mText.GetTextLength()), true), "7");
}

TEST_F(OVSPTextDecorationsTest, WithLockedPagesLabelsAreTheLockedPagesAndAnUnknownOneFindsNone)
{
    SetParagraphs(mScript, Actions(150));
    ASSERT_EQ(mText.GetPageCount(true), 3);
    // Pages 12 and 13 were locked; the page between them came later.
    const std::int32_t third = mText.GetRange(OVPageRangeSpec(2)).mStart;
    // The second value is one less than the label: 11 shows as 12 and 12 as 13. Page index 1 has
    // no entry, so it takes the number before it with a letter, 12A.
    mText.GetTextData().mLockedPageMgr.SetLockedPagesList({{0, 11, 0, ""}, {third, 12, 0, ""}});

    EXPECT_EQ(mText.GetPageLabelForIndex(0, true), "12");
    EXPECT_EQ(mText.GetPageLabelForIndex(1, true), "12A");
    EXPECT_EQ(mText.GetPageLabel(OVTextPosition(third + 3), true), "13");
    // The suffix matches in either case.
    EXPECT_EQ(mText.GetPageFromLabel("12a"), 1);
    EXPECT_EQ(mText.GetPageFromLabel("13"), 2);
    EXPECT_TRUE(mText.HasLockedPageSuffix(1));
    EXPECT_FALSE(mText.HasLockedPageSuffix(2));
    // Past the last page, and before the first: no page, not the count.
    EXPECT_EQ(mText.GetPageFromLabel("40"), -1);
    EXPECT_EQ(mText.GetPageFromLabel("5"), -1);
}

// ---- Settings and header fields ----

TEST_F(OVSPTextDecorationsTest, SetMoreContinuedCopiesTheSwitchesTextsAndFont)
{
    const std::int32_t before = mText.MeasureMoreContinuedHeight();
    OVMoreContinued settings;
    settings.SetFlag(OVMoreContinued::kSceneTop, false);
    // The other texts stay as a new object has them. The empty dialogue-top text expected below
    // therefore shows that the copy overwrote the fixture's text.
    settings.SetString(OVMoreContinued::kDialogueBottom, "(MORE TO COME)");
    settings.mAutoCharacterContinued = false;
    settings.SetDrawContinuedNums(false);
    settings.GetFontSpec() =
        OVFontSpec("Courier Orvane", 24, kBoldStyle, kColorRed, kColorBlue, 7, 3);
    mText.SetMoreContinued(settings);

    const OVMoreContinued& stored = mScript.GetMoreContinued();
    EXPECT_FALSE(stored.GetFlag(OVMoreContinued::kSceneTop));
    EXPECT_TRUE(stored.GetFlag(OVMoreContinued::kDialogueTop));
    EXPECT_EQ(stored.GetString(OVMoreContinued::kDialogueBottom), "(MORE TO COME)");
    EXPECT_EQ(stored.GetString(OVMoreContinued::kDialogueTop), "");
    EXPECT_FALSE(stored.mAutoCharacterContinued);
    EXPECT_FALSE(stored.GetDrawContinuedNums());
    const OVFontSpec& font = stored.GetFontSpec();
    EXPECT_EQ(font.GetFont(), "Courier Orvane");
    EXPECT_EQ(font.GetSize(), 24);
    EXPECT_EQ(font.GetStyle(), kBoldStyle);
    EXPECT_EQ(font.GetTextColor(), kColorRed);
    EXPECT_EQ(font.GetBackColor(), kColorBlue);
    EXPECT_EQ(font.GetCustomStyle(), 0) << "not a setting";
    // -1 marks the kept height as out of date. The next measurement uses the 24-point font and
    // must exceed the one taken at the start.
    EXPECT_EQ(mText.GetMoreContinuedHeight(), -1) << "measured again for the new font";
    EXPECT_GT(mText.MeasureMoreContinuedHeight(), before);
}

// Answers a fixed index for every page.
class FixedIndexer : public OVPageRevisionIndexer
{
public:
    explicit FixedIndexer(std::int32_t index) : mIndex(index) {}
    std::int32_t GetPageRevisionIndex(OVSPText&, std::int32_t) override { return mIndex; }
    std::int32_t mIndex;
};

TEST_F(OVSPTextDecorationsTest, ScriptHeaderFieldsShowTheSceneLabelAndRevisionsOfThePage)
{
    auto paragraphs = Actions(80);
    // Ten action lines stand above the heading, so it is on page 1 but below its top. Page 2 then
    // starts inside the scene.
    paragraphs.insert(paragraphs.begin() + 10, {OVElement::kSceneHeadingType, "INT. HOUSE - DAY"});
    SetParagraphs(mScript, paragraphs);
    ASSERT_EQ(mText.GetPageCount(true), 2);
    OVSceneNumberMgr& numbers = mText.GetTextData().mSceneNumberMgr;
    // Searching back from the end of the text finds the one heading. Its offset is above 0 because
    // of the lines before it.
    const std::int32_t heading = numbers.FindSceneHeading(mText.GetTextLength());
    ASSERT_GT(heading, 0);
    numbers.SetNumberString(OVSceneNumberMgr::kSceneNumber, "7", heading);
    numbers.SetNumberString(OVSceneNumberMgr::kLabel, "Act One", heading);
    const auto field = [&](std::int32_t kind, std::int32_t page) {
        return mText.CreateHeaderDisplayObject(kind)->GetText(page);
    };

    EXPECT_EQ(field(kHeaderFieldScene, 0), "") << "no heading above the page's top";
    EXPECT_EQ(field(kHeaderFieldScene, 1), "7");
    EXPECT_EQ(field(kHeaderFieldLabel, 0), "");
    EXPECT_EQ(field(kHeaderFieldLabel, 1), "Act One");
    EXPECT_EQ(field(kHeaderFieldPage, 1), "2");

    OVRevisionMgr& revisions = mText.GetTextData().mRevisionMgr;
    EXPECT_EQ(field(kHeaderFieldActiveRevision, 0), "");
    EXPECT_TRUE(revisions.GetRevisions().empty()) << "asking makes no set";
    revisions.CreateDefaultRevision();
    OVRevisionObject blue;
    blue.SetName("Blue");
    blue.SetID(2);
    revisions.GetRevisions().push_back(blue);
    // This is an index into the list, not an ID: 0 is the default set, 1 is Blue, whose ID is 2.
    revisions.SetActiveRevision(1);
    EXPECT_EQ(field(kHeaderFieldActiveRevision, 0), "Blue");

    EXPECT_EQ(field(kHeaderFieldCollatedRevisions, 0), "") << "no indexer installed";
    FixedIndexer indexer(0);
    OVPageRevisionIndexer::Install(&indexer);
    EXPECT_EQ(field(kHeaderFieldCollatedRevisions, 1), "Red");
    // Past the end of the two revisions, which must give an empty text.
    indexer.mIndex = 5;
    EXPECT_EQ(field(kHeaderFieldCollatedRevisions, 1), "");
    // The indexer is a local that the installed pointer refers to, so it is taken out before it
    // goes out of scope.
    OVPageRevisionIndexer::Install(nullptr);
}

} // namespace
