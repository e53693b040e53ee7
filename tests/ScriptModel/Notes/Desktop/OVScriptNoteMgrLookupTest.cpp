#include "OMUserLiason.h"
#include "OVDateText.h"
#include "OVFontDesc.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVQuireText.h"
#include "OVSPParagraphDataMgr.h"
#include "OVScriptNote.h"
#include "OVScriptNoteMgr.h"
#include "OVScriptNotePaletteShower.h"
#include "OVSelectScriptNoteMessage.h"
#include "OVTextPosition.h"
#include "OVUserLiason.h"
#include "ScriptTestSupport.h"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Each "Select ScriptNote" heard, as its note id, and each note data
// update, as "update".
class NoteLookupPostLog : public OVObserver
{
public:
    NoteLookupPostLog()
    {
        OVNotificationCenter::Instance()->AddObserver(this, OVSelectScriptNoteMessage::kName);
        OVNotificationCenter::Instance()->AddObserver(
            this, OVScriptNoteMgr::kAllNoteDataUpdatedNotification);
    }
    ~NoteLookupPostLog() override { OVNotificationCenter::Instance()->RemoveObserver(this, ""); }

    // The log registers for two notification names only, so the message type is enough to tell
    // them apart: a failed pointer cast gives null and the entry becomes "update".
    void Notify(const OVNotification& notification) override
    {
        if (const auto* select =
                dynamic_cast<const OVSelectScriptNoteMessage*>(notification.mMessage))
            mPosts.push_back(std::to_string(select->GetNoteNumber()));
        else
            mPosts.push_back("update");
    }

    // Entries keep their order of arrival, so a test can check that a selection came before or
    // after an update.
    std::vector<std::string> mPosts;
};

// A stand-in navigator with a note table of ids; it logs what it is asked
// to do.
class NoteLookupNavigator : public OVScriptNotePaletteShower
{
public:
    void ShowScriptNotes() override { mCalls.push_back("show notes"); }
    bool IsNavigatorVisible() const override { return mVisible; }
    // Showing the navigator and selecting a tab change what the queries answer afterwards, so a
    // second request finds it visible and on the chosen tab.
    void ShowNavigator() override
    {
        mVisible = true;
        mCalls.push_back("show navigator");
    }
    std::string GetCurrentTab() const override { return mTab; }
    void SelectTab(const std::string& tab) override
    {
        mTab = tab;
        mCalls.push_back("tab " + tab);
    }
    bool IsScriptNotePaneShown() const override { return mNotePane; }
    void ReloadScriptNotes() override { mCalls.push_back("reload"); }
    int GetSelectedNoteRow() const override { return mSelectedRow; }
    int GetNoteRowCount() const override { return static_cast<int>(mRows.size()); }
    std::optional<std::string> GetNoteCell(int row, const std::string& column) const override
    {
        // The row is checked on both sides before the cast below, because a row of -1 would turn
        // into a huge index.
        if (column != kUniqueIdColumn || row < 0 || row >= GetNoteRowCount())
            return std::nullopt;
        return mRows[static_cast<std::size_t>(row)];
    }

    bool mVisible = false;
    std::string mTab = "Scenes";
    // Set by the tests alone; selecting a tab does not change it.
    bool mNotePane = false;
    int mSelectedRow = -1;
    std::vector<std::string> mRows;
    std::vector<std::string> mCalls;
};

// Paragraphs at 0, 10 and 18; notes 7, 3 and 9 in the map, 9 anchored in
// the second paragraph and 3 in the third.
class OVScriptNoteMgrLookupTest : public ScriptTest
{
protected:
    OVScriptNoteMgrLookupTest() : mText(*mScript.GetText()), mNotes(*mText.GetScriptNoteMgr())
    {
        AddStandardElements(mScript);
        SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "INT. HALL"},
                                {OVElement::kActionType, "A door."},
                                {OVElement::kActionType, "Rain."}});
        OVScriptNoteMgr::NoteMap map;
        for (const int id : {7, 3, 9}) {
            auto note = std::make_shared<OVScriptNote>(id);
            note->GetText()->InsertTextAt("Body " + std::to_string(id), OVTextPosition(0));
            map[id] = note;
        }
        mNotes.SetNoteMap(map);
        // Offsets 12 and 19 fall in the paragraphs at 10 and 18. The first paragraph gets no note
        // and so no run, which a later test depends on.
        AnchorAt(9, 12);
        AnchorAt(3, 19);
    }
    // Tests install navigators that are their own locals, so the global pointer is cleared here to
    // keep the next test from reaching a destroyed one.
    ~OVScriptNoteMgrLookupTest() override { OVScriptNotePaletteShower::Install(nullptr); }

    void AnchorAt(int id, std::int32_t offset)
    {
        // The note is anchored where the selection is, so the selection moves as a side effect; a
        // test that depends on it must set it again afterwards.
        mText.SetSelectionRange(OVRangeSpec(offset, offset), false);
        mNotes.AnchorScriptNote(mNotes.FindScriptNote(id));
    }

    std::vector<int> IdsAt(std::int32_t offset)
    {
        const OVSPParagraphRun* run = mText.GetTextData().mParagraphDataMgr.FindRunAt(offset);
        return run ? run->GetScriptNoteIDs() : std::vector<int>();
    }

    static std::string BodyOf(const OVScriptNote& note)
    {
        const OVQuireText& body = *note.GetText();
        return body.GetText(OVRangeSpec(0, body.GetTextLength()), false, false);
    }

    OVScript mScript;
    OVSPText& mText;
    OVScriptNoteMgr& mNotes;
};

TEST_F(OVScriptNoteMgrLookupTest, NotesAreFoundByIdByPlaceAndByAnchorParagraph)
{
    ASSERT_TRUE(mNotes.GetFirstScriptNote());
    EXPECT_EQ(mNotes.GetFirstScriptNote()->GetId(), 3);
    ASSERT_TRUE(mNotes.GetNoteText(7));
    EXPECT_EQ(BodyOf(*mNotes.FindScriptNote(7)), "Body 7");
    EXPECT_EQ(mNotes.GetNoteText(7), mNotes.FindScriptNote(7)->GetText());
    EXPECT_EQ(mNotes.GetNoteText(4), nullptr);

    // Place in id order, anchor paragraph in paragraph order.
    const std::map<int, std::pair<int, int>> expected{{3, {1, 18}}, {7, {2, -1}}, {9, {3, 10}}};
    // Place and paragraph are independent: note 3 has the lowest id and place 1 but sits in the
    // last paragraph, at 18. Places count from 1 here, whereas note 7, anchored nowhere, still has
    // place 2 and only its paragraph is -1.
    for (const auto& [id, where] : expected) {
        const std::shared_ptr<OVScriptNote> note = mNotes.FindScriptNote(id);
        EXPECT_EQ(mNotes.GetIndexFromScriptNote(note), where.first) << id;
        EXPECT_EQ(mNotes.GoToScriptNote(note), where.second) << id;
        EXPECT_EQ(mNotes.FindAnchorParagraph(id), where.second) << id;
    }
    // This note was never put in the map, so it has no place.
    EXPECT_EQ(mNotes.GetIndexFromScriptNote(std::make_shared<OVScriptNote>(5)), -1);
    // Going to a note in no paragraph beeps once and keeps the selection.
    int beeps = 0;
    // Installed only now because the loop above already went to the unanchored note 7; counting
    // starts with the calls below.
    OVUserLiason::SetInstance(new OMUserLiason([&beeps] { ++beeps; }));
    mText.SetSelectionRange(OVRangeSpec(3, 5), false);
    EXPECT_EQ(mNotes.GoToScriptNote(mNotes.FindScriptNote(7)), -1);
    EXPECT_EQ(mNotes.GoToScriptNote(mNotes.FindScriptNote(9)), 10);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(mText.GetSelection(), OVGenericRange<int>(3, 5));
    // The replaced liaison holds a reference to the local counter, so it must not stay installed
    // beyond this test.
    OVUserLiason::SetInstance(new OMUserLiason());
    // An id in two runs: the first run in paragraph order answers.
    mNotes.AnchorNoteIdAt(3, 12);
    EXPECT_EQ(mNotes.FindAnchorParagraph(3), 10);

    mNotes.SetNoteMap({});
    EXPECT_EQ(mNotes.GetFirstScriptNote(), nullptr);
}

TEST_F(OVScriptNoteMgrLookupTest, AnIdIsAnchoredAtAnOffsetOnlyInAParagraphWithARun)
{
    // Offset 14 lies in the paragraph at 10, whose run already lists 9, so 7 is appended behind
    // it. Offset 2 lies in the first paragraph, which has no run; the id is not anchored there and
    // no run is made for it.
    mNotes.AnchorNoteIdAt(7, 14);
    EXPECT_EQ(IdsAt(10), (std::vector<int>{9, 7}));
    mNotes.AnchorNoteIdAt(7, 2);
    EXPECT_EQ(mText.GetTextData().mParagraphDataMgr.FindRunAt(0), nullptr);
}

TEST_F(OVScriptNoteMgrLookupTest, InsertNoteAtAnchorsOnlyAnAnchoredNoteInTheParagraphAtTheOffset)
{
    auto loose = std::make_shared<OVScriptNote>(20);
    loose->SetType("Props");
    // This note's index was never set, so it is not anchored and offset 19 adds nothing to the
    // run; the note still enters the map and its type is listed.
    mNotes.InsertNoteAt(20, loose, 19);
    EXPECT_EQ(mNotes.FindScriptNote(20), loose);
    EXPECT_EQ(IdsAt(18), (std::vector<int>{3}));
    EXPECT_EQ(mNotes.GetNoteTypes(), (std::vector<std::string>{"None", "Props"}));

    auto anchored = std::make_shared<OVScriptNote>(21);
    // Having an index is what marks the note as anchored here. The 4 itself does not last, as the
    // insertion renumbers the notes.
    anchored->SetIndex(4);
    mNotes.InsertNoteAt(21, anchored, 19);
    EXPECT_EQ(IdsAt(18), (std::vector<int>{3, 21}));
    // Numbered again in paragraph order: 9, then 3 and 21.
    EXPECT_EQ(anchored->GetIndex(), 3);
}

TEST_F(OVScriptNoteMgrLookupTest, ANewNoteTakesTheNewNoteColourAndTypeNoTitleAndTimesNow)
{
    const OVColor blue(0, 0, 0xFFFF);
    mNotes.SetNewNoteColor(blue);
    mNotes.SetNewNoteType("Camera");
    OVScriptNote note(30);
    note.SetName("Old title");
    note.GetText()->InsertTextAt("Pan left.", OVTextPosition(0));
    // Taken before the call, so the note's creation time can be checked against a lower bound
    // without knowing the exact time.
    const std::int64_t before = OVScriptNote::GetCurrentTime();
    mText.SetSelectionRange(OVRangeSpec(2, 2), false);

    // The body and the id 30 come from the template, while its old title is dropped. The selection
    // at 2 puts the note in the first paragraph, which gets a run in the process.
    const std::int32_t id = mNotes.AddNewScriptNote(note, true);

    ASSERT_EQ(id, 30);
    const std::shared_ptr<OVScriptNote> added = mNotes.FindScriptNote(30);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->GetColor(), blue);
    EXPECT_EQ(added->GetType(), "Camera");
    EXPECT_EQ(added->GetName(), "");
    EXPECT_EQ(BodyOf(*added), "Pan left.");
    EXPECT_GE(added->GetDateTime(), before);
    EXPECT_EQ(added->GetDateModified(), added->GetDateTime());
    EXPECT_EQ(IdsAt(0), (std::vector<int>{30}));
}

TEST_F(OVScriptNoteMgrLookupTest, ReplacingInNotesChangesOnlyTheFieldsThatHoldTheWord)
{
    const std::shared_ptr<OVScriptNote> boat = mNotes.FindScriptNote(7);
    boat->SetName("The boat");
    boat->SetType("boat");
    // The literal is split after the hex escape because the b of "boat" is itself a hex digit and
    // would otherwise be read as part of the escape.
    boat->GetText()->ReplaceText("The BOAT sails. Boats \xD2"
                                 "boat\xD3 and a boathouse.",
                                 OVRangeSpec(0, boat->GetText()->GetTextLength()), false, false);
    // "sails" in bold, to see the other styles kept.
    OVFontDesc bold;
    bold.SetStyle(1);
    boat->GetText()->SetFontDesc(bold, OVRangeSpec(9, 14), false, false);
    // Set after the other changes, since setting the name or type moves the modification time by
    // itself; only the replacement can then account for a value other than 100.
    boat->SetDateModified(100);
    mNotes.AddNoteType("boat");

    const std::shared_ptr<OVScriptNote> other = mNotes.FindScriptNote(9);
    other->SetName("Dock \xD2rope\xD3");
    // Set after the name for the same reason, so that 200 surviving shows the note was left alone.
    other->SetDateModified(200);
    const std::string otherBody = BodyOf(*other);

    mNotes.ReplaceInNotes("boat", "car");

    EXPECT_EQ(boat->GetName(), "The car");
    EXPECT_EQ(boat->GetType(), "car");
    // Whole words only, a word in capitals takes capitals; curly quotes
    // stay curly.
    EXPECT_EQ(BodyOf(*boat), "The CAR sails. Boats \xD2"
                             "car\xD3 and a boathouse.");
    // The bold word began at 9 and ended at 14; "CAR" is one character shorter than "BOAT", so it
    // now runs from 8 to 13.
    EXPECT_EQ(boat->GetText()->GetFontDesc(OVRangeSpec(8, 13)).GetStyle() & 1, 1);
    EXPECT_NE(boat->GetDateModified(), 100);
    // The manager's type list follows the replacement: the "boat" entry gives way to "car" instead
    // of both being listed.
    EXPECT_EQ(mNotes.GetNoteTypes(), (std::vector<std::string>{"None", "car"}));
    // The note without the word keeps its text and its time.
    EXPECT_EQ(other->GetName(), "Dock \xD2rope\xD3");
    EXPECT_EQ(BodyOf(*other), otherBody);
    EXPECT_EQ(other->GetDateModified(), 200);

    // An empty search text changes nothing.
    mNotes.ReplaceInNotes("", "x");
    EXPECT_EQ(boat->GetName(), "The car");
}

TEST_F(OVScriptNoteMgrLookupTest, ANewNoteShowsTheNavigatorOnItsNotesTabThenSelectsTheNote)
{
    NoteLookupNavigator navigator;
    navigator.mNotePane = true;
    OVScriptNotePaletteShower::Install(&navigator);
    NoteLookupPostLog posts;

    const std::int32_t id = mNotes.NewScriptNote(false, -1);

    EXPECT_EQ(navigator.mCalls,
              (std::vector<std::string>{"show navigator", "tab ScriptNotes", "reload"}));
    // Only the last two entries are checked, so earlier posts do not matter. With fewer than two
    // entries the subtraction wraps and at() throws instead of reading outside the vector.
    EXPECT_EQ(posts.mPosts.at(posts.mPosts.size() - 2), std::to_string(id));
    EXPECT_EQ(posts.mPosts.back(), "update");

    // Already showing its notes tab: nothing is shown again.
    navigator.mCalls.clear();
    mNotes.NewScriptNote(false, -1);
    EXPECT_EQ(navigator.mCalls, (std::vector<std::string>{"reload"}));
}

// After a note goes, the navigator's table keeps a selection: the note of
// the row it had selected, the row before when that was the last one.
TEST_F(OVScriptNoteMgrLookupTest, DeletingANoteKeepsTheNavigatorTablesSelection)
{
    struct Case
    {
        bool notePane;
        int selectedRow;
        std::vector<std::string> rows;
        std::vector<std::string> posts;
    };
    // With the pane hidden only the update is posted. With it shown, the selection is first
    // cleared with -1 and then set from the table: row 0 gives "3", while row 2 is past the end of
    // two rows and falls back to row 1, "9". A cell that is not a number, or an empty table, ends
    // with -1.
    const std::vector<Case> cases{
        {false, 0, {"3", "9"}, {"update"}},
        {true, 0, {"3", "9"}, {"update", "-1", "update", "3"}},
        {true, 2, {"3", "9"}, {"update", "-1", "update", "9"}},
        {true, 0, {"x"}, {"update", "-1", "update", "-1"}},
        {true, -1, {}, {"update", "-1", "update", "-1"}},
    };
    for (const Case& test : cases) {
        NoteLookupNavigator navigator;
        navigator.mNotePane = test.notePane;
        navigator.mSelectedRow = test.selectedRow;
        navigator.mRows = test.rows;
        OVScriptNotePaletteShower::Install(&navigator);
        // The selected rows give ids from 49 to 52, clear of the fixture's 3, 7 and 9.
        auto doomed = std::make_shared<OVScriptNote>(50 + test.selectedRow);
        mNotes.InsertNote(doomed->GetId(), doomed, false);
        // Created after the insertion, so the log holds only what is posted from here on.
        NoteLookupPostLog posts;
        // A renumbering after a change announces itself once.
        OVNotificationCenter::Instance()->Post(OVScriptNoteMgr::kActiveDocumentChangedNotification,
                                               nullptr);

        mNotes.DeleteScriptNote(doomed);

        EXPECT_EQ(posts.mPosts, test.posts) << test.selectedRow;
        EXPECT_EQ(mNotes.FindScriptNote(doomed->GetId()), nullptr);
        // Each navigator lives for one round of the loop and must be uninstalled before it is
        // destroyed.
        OVScriptNotePaletteShower::Install(nullptr);
    }
}

TEST_F(OVScriptNoteMgrLookupTest, ANoteShowsItsTimesAsTheProgramShowsDates)
{
    const std::shared_ptr<OVScriptNote> note = mNotes.FindScriptNote(7);
    EXPECT_EQ(note->GetDateTimeString(), "");
    note->SetDateTime(OVScriptNote::TimeToTicks(
        boost::posix_time::ptime(boost::gregorian::date(2025, 3, 7),
                                 boost::posix_time::hours(14) + boost::posix_time::minutes(5))));
    note->SetDateModified(OVScriptNote::kNotADateTime);
    // Both sides use the same formatter, so the test does not depend on a particular date format;
    // the next check rules out that both are merely empty.
    EXPECT_EQ(note->GetDateTimeString(),
              FormatDisplayDateTime(OVScriptNote::TicksToTime(note->GetDateTime()), false));
    EXPECT_NE(note->GetDateTimeString(), "");
    EXPECT_EQ(note->GetDateModifiedString(), "");

    // Text put into the body touches the note.
    note->SetDateModified(5);
    // The text goes in through the note and not through its body object, which is what lets the
    // note update its own time.
    note->InsertText("New ", OVRangeSpec(0, 0), false, false);
    EXPECT_EQ(BodyOf(*note), "New Body 7");
    EXPECT_NE(note->GetDateModified(), 5);
}
