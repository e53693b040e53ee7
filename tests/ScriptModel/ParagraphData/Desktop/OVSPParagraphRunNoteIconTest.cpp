/*
 * Checks where a paragraph run's note icon sits, which stock image it draws and what a click on it
 * does. The fixture builds a three-paragraph script, and RunAt puts runs with note ids straight
 * into the text's paragraph data. Drawing goes through a fake graphics object that keeps the image
 * numbers and rectangles, while clicks are followed through the notifications they post and the
 * palette calls they cause. The observer and the palette shower are registered globally, so a test
 * has to withdraw them before its locals go.
 */
#include "OVSPParagraphRun.h"

#include "OVGraphics.h"
#include "OVNavigateScriptNoteMessage.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVPaintSurface.h"
#include "OVSPText.h"
#include "OVScriptNoteMgr.h"
#include "OVScriptNotePaletteShower.h"
#include "OVSelectScriptNoteMessage.h"
#include "OVTextPosition.h"
#include "QuireImageSurface.h"
#include "ScriptTestSupport.h"
#include "StFakeGraphicsFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The stock images drawn, with their rectangles.
class ImageRecordingGraphicsImp : public OVFakeGraphicsImp
{
public:
    ImageRecordingGraphicsImp(OVFakeGraphicsLog& log,
                              std::vector<std::pair<int, OVGenericRect<int>>>& images)
        : OVFakeGraphicsImp(log), mImages(images)
    {}
    // Keeps the call without passing it to the base, so stock images show up in this list alone.
    void DrawStockImage(int index, const OVGenericRect<int>& rect) override
    {
        mImages.emplace_back(index, rect);
    }

private:
    // Refers to the caller's vector, which has to outlive the graphics object.
    std::vector<std::pair<int, OVGenericRect<int>>>& mImages;
};

// The note messages posted, as name and note number.
class NoteMessageRecorder : public OVObserver
{
public:
    NoteMessageRecorder()
    {
        OVNotificationCenter::Instance()->AddObserver(this, OVSelectScriptNoteMessage::kName,
                                                      nullptr);
        OVNotificationCenter::Instance()->AddObserver(this, OVNavigateScriptNoteMessage::kName,
                                                      nullptr);
    }
    // The recorder is a test's local while the centre is shared, so it has to sign off before it
    // is destroyed.
    ~NoteMessageRecorder() override { OVNotificationCenter::Instance()->RemoveObserver(this, ""); }
    void Notify(const OVNotification& notification) override
    {
        // The pointer form of the cast gives null for another message type, so such a message adds
        // nothing. Both kinds go into one list, which keeps the order of posting.
        if (const auto* select =
                dynamic_cast<const OVSelectScriptNoteMessage*>(notification.mMessage))
            mMessages.emplace_back(select->GetName(), select->GetNoteNumber());
        if (const auto* go =
                dynamic_cast<const OVNavigateScriptNoteMessage*>(notification.mMessage))
            mMessages.emplace_back(go->GetName(), go->GetNoteNumber());
    }
    std::vector<std::pair<std::string, std::int32_t>> mMessages;
};

// Stands in for the note palette and counts how often a click asks for it.
class CountingShower : public OVScriptNotePaletteShower
{
public:
    void ShowScriptNotes() override { ++mShown; }
    int mShown = 0;
};

class OVSPParagraphRunNoteIconTest : public ScriptTest
{
protected:
    // mText is bound to the text inside mScript, so mScript has to stay declared before it.
    OVSPParagraphRunNoteIconTest() : mText(*mScript.GetText())
    {
        AddStandardElements(mScript);
        // Each paragraph takes its letters and one break, so they start at 0, 6 (5 + 1) and 13 (6
        // + 6 + 1), the offsets the tests pass to RunAt.
        SetParagraphs(mScript, {{OVElement::kActionType, "First"},
                                {OVElement::kActionType, "Second"},
                                {OVElement::kActionType, "Third"}});
    }

    // A note of the colour with the id, known to the note manager.
    void AddNote(std::int32_t id, const OVColor& color)
    {
        auto note = std::make_shared<OVScriptNote>(id);
        note->SetColor(color);
        // Works on a copy of the map and hands the whole map back. An id already present gets the
        // new note in place of the old one, which lets the colour test recolour note 1 on every
        // round.
        OVScriptNoteMgr::NoteMap notes = mText.GetScriptNoteMgr()->GetNoteMap();
        notes[id] = note;
        mText.GetScriptNoteMgr()->SetNoteMap(notes);
    }

    // The run of the paragraph at the offset, carrying the note ids.
    OVSPParagraphRun& RunAt(std::int32_t offset, const std::vector<int>& ids)
    {
        OVSPParagraphDataMgr& runs = mText.GetTextData().mParagraphDataMgr;
        // A new run has no usable range yet, so it is given the paragraph's before anything asks
        // for its position. The reference returned points into the manager's runs; the tests stop
        // using one once a later run has been inserted.
        OVSPParagraphRun* run = runs.InsertRunAt(offset);
        run->SetRange(mText.GetParagraphRange(offset));
        run->SetScriptNoteIDs(ids);
        return *run;
    }

    // An empty result means that the run drew no icon at all.
    std::vector<std::pair<int, OVGenericRect<int>>> DrawIcon(const OVSPParagraphRun& run)
    {
        std::vector<std::pair<int, OVGenericRect<int>>> images;
        OVGraphics graphics(new ImageRecordingGraphicsImp(mLog, images));
        run.DrawNoteIcon(graphics, mText, false);
        return images;
    }

    static OVGenericPoint<int> Inside(const OVGenericRect<int>& rect)
    {
        // For the 13 by 11 icon this is 6 to the right of and 5 below its corner, well away from
        // the edges.
        return {rect.mX + rect.mWidth / 2, rect.mY + rect.mHeight / 2};
    }

    OVFakeGraphicsLog mLog;
    OVScript mScript;
    OVSPText& mText;
};

TEST_F(OVSPParagraphRunNoteIconTest, TheIconSitsAtTheRightOfTheTextAreaAtTheFootOfTheFirstLine)
{
    const OVSPParagraphRun& run = RunAt(6, {1});
    const OVGenericRect<int> wrap = mText.GetWrapRect();
    const OVGenericRect<int> line = mText.GetLineRect(false, false, OVTextPosition(6));
    // Starting 26 from the right edge with a width of 13 leaves 13 free beside the icon. Starting
    // 12 above the foot of the line with a height of 11 leaves 1 below it.
    EXPECT_EQ(run.GetNoteIconRect(mText),
              OVGenericRect<int>(wrap.mX + wrap.mWidth - 26, line.mY + line.mHeight - 12, 13, 11));
    const std::vector<OVParagraphHotArea> areas = run.GetNoteIconAreas(mText);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].mKind, OVParagraphHotArea::kNoteIcon);
    EXPECT_EQ(areas[0].mRect, run.GetNoteIconRect(mText)) << "unscrolled at actual size";
    // A run without note ids offers no area to click.
    EXPECT_TRUE(RunAt(13, {}).GetNoteIconAreas(mText).empty());
}

TEST_F(OVSPParagraphRunNoteIconTest, TheFirstNotesColourPicksTheImageAndAHighlightTheLargerOne)
{
    // Seven colours have images 1 to 7. Black and pink stand for the colours without one, which
    // fall back to image 0.
    const std::vector<std::pair<OVColor, int>> cases{
        {kColorRed, 1},     {kColorBlue, 2},   {kColorGreen, 3},
        {kColorOrange, 4},  {kColorPurple, 5}, {kColorYellow, 6},
        {kColorGranite, 7}, {kColorBlack, 0},  {kColorPink, 0},
    };
    OVSPParagraphRun& run = RunAt(0, {1, 2});
    // The second note stays red throughout, so a run that looked at it instead of the first would
    // draw image 1 in every case.
    AddNote(2, kColorRed);
    const OVGenericRect<int> rect = run.GetNoteIconRect(mText);
    // The highlighted icon grows by 2 on each side, from 13 by 11 to 17 by 15, around the same
    // centre.
    const OVGenericRect<int> grown(rect.mX - 2, rect.mY - 2, rect.mWidth + 4, rect.mHeight + 4);
    for (const auto& [color, image] : cases) {
        AddNote(1, color);
        run.SetNoteIconHighlighted(false);
        EXPECT_EQ(DrawIcon(run), (std::vector<std::pair<int, OVGenericRect<int>>>{{image, rect}}))
            << image;
        run.SetNoteIconHighlighted(true);
        // Highlighting adds 8 to a coloured image, so red goes from 1 to 9 and granite from 7 to
        // 15. Image 0 keeps its number and only its rectangle grows.
        EXPECT_EQ(DrawIcon(run), (std::vector<std::pair<int, OVGenericRect<int>>>{
                                     {image == 0 ? 0 : image + 8, grown}}))
            << image;
    }
    // A note the manager does not know draws the flag of no colour.
    run.SetNoteIconHighlighted(false);
    EXPECT_EQ(DrawIcon(RunAt(13, {99})).front().first, 0);
    EXPECT_TRUE(DrawIcon(RunAt(6, {})).empty());
}

TEST_F(OVSPParagraphRunNoteIconTest, OneClickSelectsTheNoteAndMoreGoToItBothUnhighlighting)
{
    NoteMessageRecorder recorder;
    CountingShower shower;
    OVScriptNotePaletteShower::Install(&shower);
    // Note 42 comes first and is the one both messages must name; 7 must not appear.
    OVSPParagraphRun& run = RunAt(6, {42, 7});
    AddNote(42, kColorRed);
    const OVGenericRect<int> icon = run.GetNoteIconAreas(mText).front().mRect;

    run.SetNoteIconHighlighted(true);
    EXPECT_TRUE(run.HandleNoteIconClick(mText, Inside(icon), 1));
    EXPECT_FALSE(run.IsNoteIconHighlighted());
    run.SetNoteIconHighlighted(true);
    // The left and top edges belong to the icon, so its very corner counts as a hit.
    EXPECT_TRUE(run.HandleNoteIconClick(mText, {icon.mX, icon.mY}, 2));
    EXPECT_FALSE(run.IsNoteIconHighlighted());
    // The right and bottom edges lie outside.
    EXPECT_FALSE(run.HandleNoteIconClick(mText, {icon.mX + icon.mWidth, icon.mY}, 1));
    EXPECT_FALSE(run.HandleNoteIconClick(mText, {icon.mX, icon.mY + icon.mHeight}, 1));

    // Two entries for four clicks show that the two misses posted nothing, and the palette count
    // below shows the same for the shower.
    EXPECT_EQ(recorder.mMessages, (std::vector<std::pair<std::string, std::int32_t>>{
                                      {"Select ScriptNote", 42}, {"Navigate ScriptNote", 42}}));
    EXPECT_EQ(shower.mShown, 2);
    // The shower is a local, so the installed pointer is cleared before it can dangle.
    OVScriptNotePaletteShower::Install(nullptr);

    // Without a shower installed the click still selects.
    EXPECT_TRUE(run.HandleNoteIconClick(mText, Inside(icon), 1));
    EXPECT_EQ(recorder.mMessages.size(), 3u);
}

TEST_F(OVSPParagraphRunNoteIconTest, AClickGoesToTheVisibleIconsInOrderUntilOneTakesIt)
{
    QuireImageSurface* imp = nullptr;
    const OVPaintSurface surface = QuireImageSurface::Make({0, 0, 612, 300}, &imp);
    // The text has its surface before the first hit test and gives it up again at the end of the
    // test, while the surface still exists.
    mText.SetPaintSurface(surface, 0);
    NoteMessageRecorder recorder;
    // Two runs share the first paragraph, so their icons overlap; the one
    // made last stands first.
    RunAt(0, {1});
    // The run already there ends at 6, after offset 0, so this one is placed in front of it.
    RunAt(0, {2});
    const OVSPParagraphRun& third = RunAt(13, {3});
    // Fetched after the last insertion, since inserting moves runs to other positions.
    const OVSPParagraphRun& first = *mText.GetTextData().mParagraphDataMgr.GetRun(0);
    ASSERT_EQ(first.GetScriptNoteIDs(), std::vector<int>{2});
    const OVGenericRect<int> shared = first.GetNoteIconAreas(mText).front().mRect;

    // The point lies in both overlapping icons, yet one message is posted: the first run takes the
    // click and the run with note 1 never hears of it.
    EXPECT_TRUE(mText.HitTestParagraphMarks(Inside(shared), 1));
    EXPECT_EQ(recorder.mMessages,
              (std::vector<std::pair<std::string, std::int32_t>>{{"Select ScriptNote", 2}}));
    EXPECT_TRUE(
        mText.HitTestParagraphMarks(Inside(third.GetNoteIconAreas(mText).front().mRect), 2));
    EXPECT_EQ(recorder.mMessages.back(),
              (std::pair<std::string, std::int32_t>{"Navigate ScriptNote", 3}));
    // A point away from the icons is reported as not handled, and the count below stays at 2.
    EXPECT_FALSE(mText.HitTestParagraphMarks({5, 5}, 1));
    EXPECT_EQ(recorder.mMessages.size(), 2u);
    mText.DetachPaintSurface();
}

} // namespace
