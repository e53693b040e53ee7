#include "NavigatorPaletteTestSupport.h"
#include "OMDocumentController.h"
#include "OMNavScriptNoteController.h"
#include "OMNavScriptNoteNavigatorController.h"
#include "OMPreference.h"
#include "OMSceneSummaryEditView.h"
#include "OMScriptNotePaletteShower.h"
#include "OVDialogFactory.h"
#include "OVNavBottomPaneController.h"
#include "OVNavScriptNoteNavigatorController.h"
#include "OVNavigateScriptNoteMessage.h"
#include "OVPreference.h"
#include "OVQuireText.h"
#include "OVScriptNote.h"
#include "OVScriptNoteColorUndoObject.h"
#include "OVScriptNoteEditUndoObject.h"
#include "OVScriptNoteMgr.h"
#include "OVScriptNoteNameUndoObject.h"
#include "OVScriptNoteTypeUndoObject.h"
#include "OVSelectScriptNoteMessage.h"
#include "OVUndoMgr.h"
#include "OVUsageEvent.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSplitter>
#include <QTabBar>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <typeinfo>

namespace {

// The fixed creation time of the first note: Mar 7, 2025, 2:05 PM.
std::int64_t NoteTestTime()
{
    return OVScriptNote::TimeToTicks(
        boost::posix_time::ptime(boost::gregorian::date(2025, 3, 7),
                                 boost::posix_time::hours(14) + boost::posix_time::minutes(5)));
}

} // namespace

// The barn script in front with three notes, made in this order: "Mud"
// anchored in the barn scene's action, "Later" not anchored, "Rain" anchored
// in the first scene's action; the palette shows the Script Notes tab.
class NavigatorNotes : public NavigatorPaletteTest
{
protected:
    void SetUp() override
    {
        NavigatorPaletteTest::SetUp();
        if (HasFatalFailure())
            return;
        mMud = AddNote(3, "Mud", "Props", "Boots in the mud.", 4);
        mLater = AddNote(-1, "Later", "", "Call the vet.", 0);
        mRain = AddNote(1, "Rain", "Weather", "Heavier rain.", 1);
        Notes().FindScriptNote(mMud)->SetDateTime(NoteTestTime());
        FrontScript()->GetUndoMgr()->Clear();
        mWindow->SelectTab("ScriptNotes");
    }

    OVScriptNoteMgr& Notes() const { return *FrontScript()->GetText()->GetScriptNoteMgr(); }
    std::int32_t ParagraphStart(int index) const
    {
        std::int32_t start = 0;
        for (int each = 0; each < index; ++each)
            start = FrontScript()->GetText()->GetParagraphRange(start).mEnd;
        return start;
    }
    std::int32_t AddNote(int paragraph, const std::string& name, const std::string& type,
                         const std::string& body, int color)
    {
        if (paragraph >= 0)
            PutCaret(ParagraphStart(paragraph) + 1);
        const std::int32_t id = Notes().NewScriptNote(paragraph >= 0, -1);
        const std::shared_ptr<OVScriptNote> note = Notes().FindScriptNote(id);
        note->GetText()->ReplaceText(body, OVRangeSpec(0, 0), false, false);
        note->SetName(name);
        note->SetType(type);
        if (!type.empty())
            Notes().AddNoteType(type);
        note->SetColor(OVScriptNoteMgr::GetNoteColorForIndex(color));
        return id;
    }
    // Note ids as the table's "UniqueId" cells hold them.
    static std::vector<std::string> Ids(const std::vector<std::int32_t>& ids)
    {
        std::vector<std::string> texts;
        for (const std::int32_t id : ids)
            texts.push_back(std::to_string(id));
        return texts;
    }

    OMNavScriptNoteNavigatorController& List() const
    {
        auto* list = dynamic_cast<OMNavScriptNoteNavigatorController*>(mWindow->GetTopPanel());
        EXPECT_NE(list, nullptr);
        return *list;
    }
    OMNavScriptNoteController& Pane() const
    {
        auto* pane = dynamic_cast<OMNavScriptNoteController*>(mWindow->GetBottomPanel());
        EXPECT_NE(pane, nullptr);
        return *pane;
    }
    OMDynamicTable& NoteTable() const { return *List().GetTable(); }
    std::vector<std::string> NoteColumn(const std::string& name) const
    {
        std::vector<std::string> values;
        for (int row = 0; row < NoteTable().GetController()->rowCount(); ++row)
            values.push_back(NoteTable().GetCell(row, name).mValue);
        return values;
    }
    std::vector<float> NoteNumbers(const std::string& name) const
    {
        std::vector<float> values;
        for (int row = 0; row < NoteTable().GetController()->rowCount(); ++row)
            values.push_back(NoteTable().GetCell(row, name).mNumber);
        return values;
    }
    std::vector<std::string> ShownColumns() const
    {
        std::vector<std::string> names;
        for (const OVDynamicColumnSpec& spec : NoteTable().GetColumns())
            names.push_back(spec.mName);
        return names;
    }
    void ClickNoteRow(int row, bool twice = false)
    {
        OMDynamicTableView& view = *List().GetTableView();
        const QRect cell = view.visualRect(view.model()->index(row, 0));
        if (twice)
            QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        else
            QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
    int RowOfNote(int id) const { return NoteTable().FindRowByUniqueId(id); }
    int CurrentNoteId() const { return mWindow->GetBottomPane()->GetSelectedIndex(nullptr); }
    std::int32_t Caret() const { return FrontScript()->GetText()->GetSelection().mStart; }

    // Note ids run on across scripts: the three notes' own.
    std::int32_t mMud = -1;
    std::int32_t mLater = -1;
    std::int32_t mRain = -1;
    static constexpr std::int32_t kUnknownNote = 1 << 30;
};

// The probe's road: sorted by "Order" the unanchored note comes first; the
// cells show what the notes hold.
TEST_F(NavigatorNotes, TheTableListsUnanchoredNotesFirstWithTheirCells)
{
    EXPECT_EQ(mWindow->GetTabName(), "ScriptNotes");
    EXPECT_EQ(mWindow->GetTabBar()->currentIndex(), 1);
    EXPECT_EQ(ShownColumns(),
              (std::vector<std::string>{"Order", "Name", "Type", "Color", "Date Created", "Page"}));
    EXPECT_EQ(NoteColumn("UniqueId"), (Ids({mLater, mRain, mMud})));
    EXPECT_EQ(NoteColumn("Order"), (std::vector<std::string>{"", "1", "2"}));
    EXPECT_EQ(NoteColumn("Name"), (std::vector<std::string>{"Later", "Rain", "Mud"}));
    EXPECT_EQ(NoteColumn("Type"), (std::vector<std::string>{"", "Weather", "Props"}));
    EXPECT_EQ(NoteColumn("Page"), (std::vector<std::string>{"", "1", "1"}));
    EXPECT_EQ(NoteNumbers("Color"), (std::vector<float>{0, 1, 4}));
    EXPECT_EQ(NoteNumbers("In Script"), (std::vector<float>{0, 8, 8}));
    EXPECT_EQ(NoteTable().GetCell(RowOfNote(mMud), "Date Created").mValue, "Mar 07, 2025 02:05 PM");
    EXPECT_EQ(NoteTable().GetCell(RowOfNote(mMud), "Date Data").mValue, "20250307T140500");
    // Descending: the anchored notes from the last, the unanchored last.
    NoteTable().SetSortIndicator("Order", false);
    NoteTable().Resort();
    EXPECT_EQ(NoteColumn("UniqueId"), (Ids({mMud, mRain, mLater})));
    // By name, ignoring case.
    NoteTable().SetSortIndicator("Name", true);
    NoteTable().Resort();
    EXPECT_EQ(NoteColumn("Name"), (std::vector<std::string>{"Later", "Mud", "Rain"}));
}

// The filter looks in the row number, body, name, type, dates, page and
// scene number of each note, in any case.
TEST_F(NavigatorNotes, TheFilterMatchesEveryFieldOfANoteInAnyCase)
{
    QLineEdit* filter = mWindow->GetFilterField();
    const std::pair<const char*, std::vector<std::int32_t>> cases[] = {
        {"VET", {mLater}},           {"weather", {mRain}}, {"mud", {mMud}},
        {"mar 07, 2025", {mMud}},    {"rain", {mRain}},    {"attic", {}},
        {"", {mLater, mRain, mMud}},
    };
    for (const auto& [text, ids] : cases) {
        filter->setText(text);
        EXPECT_EQ(NoteColumn("UniqueId"), Ids(ids)) << text;
    }
}

// Choosing blue for the unanchored note is one step of kind 1020 and one "Script Note
// Data Updated" from the script text; new notes take blue; the colour is in
// the saved file.
TEST_F(NavigatorNotes, AColourChosenIsOneStepSavedAndTakenByNewNotes)
{
    NavigatorPostRecorder updates("Script Note Data Updated");
    NavigatorPostRecorder usage(kUsageEventNotification);
    NavigatorPostRecorder selects(OVSelectScriptNoteMessage::kName);
    ClickNoteRow(RowOfNote(mLater));
    ASSERT_EQ(selects.mPosts.size(), 1U);
    ASSERT_EQ(CurrentNoteId(), mLater);
    EXPECT_EQ(Pane().GetNameField()->text().toStdString(), "Later");
    EXPECT_EQ(Pane().GetTypeMenu()->currentText().toStdString(), "None");
    EXPECT_EQ(Pane().GetColorMenu()->currentIndex(), 0);

    OVUndoMgr& undo = *FrontScript()->GetUndoMgr();
    QComboBox* colours = Pane().GetColorMenu();
    // The same colour again changes nothing.
    emit colours->activated(0);
    EXPECT_EQ(undo.GetUndoCount(), 0);
    EXPECT_TRUE(updates.mPosts.empty());
    colours->setCurrentIndex(5);
    emit colours->activated(5);
    ASSERT_EQ(undo.GetUndoCount(), 1);
    EXPECT_NE(dynamic_cast<OVScriptNoteColorUndoObject*>(undo.GetUndoTop()), nullptr);
    ASSERT_EQ(updates.mPosts.size(), 1U);
    EXPECT_EQ(updates.mPosts[0].first, std::to_string(mLater));
    EXPECT_EQ(updates.mPosts[0].second,
              static_cast<const void*>(static_cast<OVTextInterface*>(FrontScript()->GetText())));
    EXPECT_EQ(usage.mPosts.back().first, "ScriptNote Color");
    EXPECT_EQ(OVScriptNoteMgr::GetNoteColorIndex(Notes().FindScriptNote(mLater)->GetColor()), 5);
    // Only its row changed; it stays selected.
    EXPECT_EQ(NoteTable().GetCell(RowOfNote(mLater), "Color").mNumber, 5.0f);
    EXPECT_EQ(NoteTable().GetSelectedRow(), RowOfNote(mLater));

    const std::string path = mFolder / "Notes.ovx";
    ASSERT_TRUE(mHost->SaveToURL(path, kNativeDocumentType, OMNSDocument::SaveOperation::kSaveAs));
    const std::int32_t fresh = Notes().NewScriptNote(false, -1);
    EXPECT_EQ(OVScriptNoteMgr::GetNoteColorIndex(Notes().FindScriptNote(fresh)->GetColor()), 5);
    OMNSDocument* reopened = OMDocumentController::Instance()->OpenDocument(path);
    ASSERT_NE(reopened, nullptr);
    OVScriptNoteMgr& again = *ScriptOf(*reopened)->GetText()->GetScriptNoteMgr();
    ASSERT_NE(again.FindScriptNote(mLater), nullptr);
    EXPECT_EQ(OVScriptNoteMgr::GetNoteColorIndex(again.FindScriptNote(mLater)->GetColor()), 5);
    EXPECT_EQ(again.FindScriptNote(mLater)->GetName(), "Later");
}

// Name, type and text: each change one step of its kind with its usage
// event; what is typed outside Mac OS Roman arrives as "?".
TEST_F(NavigatorNotes, NameTypeAndTextEditsAreOneStepEach)
{
    ClickNoteRow(RowOfNote(mRain));
    ASSERT_EQ(CurrentNoteId(), mRain);
    OVUndoMgr& undo = *FrontScript()->GetUndoMgr();
    NavigatorPostRecorder updates("Script Note Data Updated");
    NavigatorPostRecorder usage(kUsageEventNotification);
    const std::shared_ptr<OVScriptNote> note = Notes().FindScriptNote(mRain);

    QLineEdit* name = Pane().GetNameField();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(undo.GetUndoCount(), 0);
    name->setText(QString::fromUtf8("Storm \u2603"));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(note->GetName(), "Storm ?");
    ASSERT_EQ(undo.GetUndoCount(), 1);
    EXPECT_NE(dynamic_cast<OVScriptNoteNameUndoObject*>(undo.GetUndoTop()), nullptr);
    EXPECT_EQ(usage.mPosts.back().first, "ScriptNote Title");
    EXPECT_EQ(NoteTable().GetCell(RowOfNote(mRain), "Name").mValue, "Storm ?");
    // Filtered by "rain", the renamed note keeps its row until the next
    // rebuild.
    mWindow->GetFilterField()->setText("heavier");
    name->setText("Hail");
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(NoteColumn("Name"), std::vector<std::string>{"Hail"});
    mWindow->GetFilterField()->clear();

    QComboBox* types = Pane().GetTypeMenu();
    types->setCurrentText("Props");
    emit types->activated(types->currentIndex());
    EXPECT_EQ(note->GetType(), "Props");
    EXPECT_EQ(Notes().GetNewNoteType(), "Props");
    ASSERT_EQ(undo.GetUndoCount(), 3);
    EXPECT_NE(dynamic_cast<OVScriptNoteTypeUndoObject*>(undo.GetUndoTop()), nullptr);
    EXPECT_EQ(usage.mPosts.back().first, "ScriptNote Type");
    types->setCurrentText("None");
    emit types->activated(types->currentIndex());
    EXPECT_EQ(note->GetType(), "");
    EXPECT_EQ(types->currentText().toStdString(), "None");
    ASSERT_EQ(undo.GetUndoCount(), 4);

    OMSceneSummaryEditView& text = *Pane().GetNoteTextField();
    text.SetText("Heavier rain, then hail.");
    mWindow->GetBottomPane()->EditLostFocus();
    EXPECT_EQ(
        note->GetText()->GetText(OVRangeSpec(0, note->GetText()->GetTextLength()), false, false),
        "Heavier rain, then hail.");
    ASSERT_EQ(undo.GetUndoCount(), 5);
    EXPECT_NE(dynamic_cast<OVScriptNoteEditUndoObject*>(undo.GetUndoTop()), nullptr);
    EXPECT_EQ(usage.mPosts.back().first, "ScriptNote Text");
    EXPECT_EQ(updates.mPosts.size(), 5U);
    // Nothing changed since: saving the pane makes no step.
    mWindow->GetBottomPane()->CommitEdits();
    EXPECT_EQ(undo.GetUndoCount(), 5);
    // One undo takes the text back.
    undo.Undo();
    EXPECT_EQ(
        note->GetText()->GetText(OVRangeSpec(0, note->GetText()->GetTextLength()), false, false),
        "Heavier rain.");
}

// "New Type...": the dialog's texts; cancelled or empty changes nothing; an
// existing type is chosen, not added twice; "None" typed is no type.
TEST_F(NavigatorNotes, NewTypeAsksForATypeAndNeverAddsNoneOrATwin)
{
    OVFakeDialogFactory& dialogs = mDialogs.Factory();
    ClickNoteRow(RowOfNote(mRain));
    const std::shared_ptr<OVScriptNote> note = Notes().FindScriptNote(mRain);
    QComboBox* types = Pane().GetTypeMenu();
    auto chooseNewType = [types] {
        types->setCurrentText("New Type...");
        emit types->activated(types->currentIndex());
    };
    auto answer = [&dialogs](int status, const std::string& text) {
        OVInputDialogResult result;
        result.mStatus = status;
        result.mText = text;
        dialogs.mInputAnswers.push_back(result);
    };
    const std::vector<std::string> before = Notes().GetNoteTypes();
    answer(OVInputDialogResult::kCancelled, "Lost");
    chooseNewType();
    answer(OVInputDialogResult::kConfirmed, "");
    chooseNewType();
    EXPECT_EQ(note->GetType(), "Weather");
    EXPECT_EQ(types->currentText().toStdString(), "Weather");
    EXPECT_EQ(Notes().GetNoteTypes(), before);
    ASSERT_EQ(dialogs.mInputDialogs.size(), 2U);
    const OVFakeInputDialog& asked = dialogs.mInputDialogs[0];
    EXPECT_EQ(asked.mPrompt, "Enter Type:");
    EXPECT_EQ(asked.mTitle, "New ScriptNote Type");
    EXPECT_EQ(asked.mInitialText, "");
    EXPECT_EQ(asked.mOKTitle, "OK");

    answer(OVInputDialogResult::kConfirmed, "Idea");
    chooseNewType();
    EXPECT_EQ(note->GetType(), "Idea");
    EXPECT_EQ(types->currentText().toStdString(), "Idea");
    answer(OVInputDialogResult::kConfirmed, "Props");
    chooseNewType();
    EXPECT_EQ(note->GetType(), "Props");
    std::vector<std::string> grown = before;
    grown.push_back("Idea");
    EXPECT_EQ(Notes().GetNoteTypes(), grown);
    // The menu lists the types, "None" first, then "New Type...".
    ASSERT_EQ(types->count(), static_cast<int>(grown.size()) + 1);
    EXPECT_EQ(types->itemText(0).toStdString(), "None");
    EXPECT_EQ(types->itemText(types->count() - 1).toStdString(), "New Type...");
    answer(OVInputDialogResult::kConfirmed, "None");
    chooseNewType();
    EXPECT_EQ(note->GetType(), "");
    EXPECT_EQ(types->currentText().toStdString(), "None");
    EXPECT_EQ(Notes().GetNoteTypes(), grown);
}

// No script in front: an empty, disabled pane and disabled buttons; with
// notes and no note chosen the first note in id order shows.
TEST_F(NavigatorNotes, ThePaneShowsTheFirstNoteOrNothingAndTheButtonsFollowTheOperations)
{
    EXPECT_EQ(CurrentNoteId(), mMud);
    EXPECT_EQ(Pane().GetNameField()->text().toStdString(), "Mud");
    EXPECT_EQ(Pane().GetNoteTextField()->GetText(), "Boots in the mud.");
    EXPECT_EQ(Pane().GetColorMenu()->currentIndex(), 4);
    const char* images[] = {"",          "red.png",  "orange.png", "yellow.png",
                            "green.png", "blue.png", "violet.png", "granite.png"};
    ASSERT_EQ(Pane().GetColorMenu()->count(), 8);
    for (int item = 0; item < 8; ++item) {
        EXPECT_EQ(Pane().GetColorMenu()->itemData(item).toString().toStdString(), images[item]);
        // A swatch for each colour, none for "None".
        EXPECT_EQ(Pane().GetColorMenu()->itemIcon(item).isNull(), item == 0) << item;
    }
    // Without operations every button is off.
    for (QAbstractButton* button :
         {List().GetAddGeneralNoteButton(), List().GetAddNoteInScriptButton(),
          List().GetRemoveNoteButton(), List().GetAnchorNoteButton()})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    std::vector<std::string> ran;
    OVNavScriptNoteNavigatorController::Operations operations;
    operations.mUpdate = [](OVNavScriptNoteNavigatorController& tab) {
        tab.EnableAddGeneralNote(true);
        tab.EnableRemoveNote(true);
        tab.EnableAnchorNote(true);
        tab.SetNoteAnchored(true);
        tab.EnableAddNoteInScript(false);
    };
    operations.mAddNote = [&ran](bool inScript) { ran.push_back(inScript ? "in" : "general"); };
    operations.mRemoveNote = [&ran] { ran.push_back("remove"); };
    operations.mChangeAnchoredState = [&ran] { ran.push_back("anchor"); };
    OVNavScriptNoteNavigatorController::Install(operations);
    mWindow->UpdateTopPanel();
    EXPECT_TRUE(List().GetAddGeneralNoteButton()->isEnabled());
    EXPECT_FALSE(List().GetAddNoteInScriptButton()->isEnabled());
    EXPECT_TRUE(List().GetAnchorNoteButton()->isChecked());
    QTest::mouseClick(List().GetAddGeneralNoteButton(), Qt::LeftButton);
    QTest::mouseClick(List().GetRemoveNoteButton(), Qt::LeftButton);
    QTest::mouseClick(List().GetAnchorNoteButton(), Qt::LeftButton);
    OVNavScriptNoteNavigatorController::Install({});
    EXPECT_EQ(ran, (std::vector<std::string>{"general", "remove", "anchor"}));

    // The other script has no notes: an empty, disabled pane.
    ASSERT_TRUE(ShowActive(*Window(*mOtherHost).GetNSWindow()));
    OVNotificationCenter::Instance()->Post("Active Document Changed");
    EXPECT_EQ(CurrentNoteId(), -1);
    EXPECT_FALSE(Pane().GetNameField()->isEnabled());
    EXPECT_FALSE(Pane().GetNoteTextField()->isEnabled());
    EXPECT_EQ(Pane().GetNameField()->text().toStdString(), "");
    EXPECT_EQ(Pane().GetTypeMenu()->currentText().toStdString(), "None");
    EXPECT_EQ(Pane().GetColorMenu()->currentIndex(), 0);
    EXPECT_TRUE(NoteColumn("UniqueId").empty());
}

// A pane keeps the note it showed: coming back to the barn script brings
// "Rain" back, not its first note.
TEST_F(NavigatorNotes, ComingBackToAScriptRestoresItsNote)
{
    ClickNoteRow(RowOfNote(mRain));
    ASSERT_EQ(CurrentNoteId(), mRain);
    ASSERT_TRUE(ShowActive(*Window(*mOtherHost).GetNSWindow()));
    OVNotificationCenter::Instance()->Post("Active Document Changed");
    EXPECT_EQ(CurrentNoteId(), -1);
    ASSERT_TRUE(ShowActive(*Window(*mHost).GetNSWindow()));
    OVNotificationCenter::Instance()->Post("Active Document Changed");
    EXPECT_EQ(CurrentNoteId(), mRain);
    EXPECT_EQ(Pane().GetNameField()->text().toStdString(), "Rain");
    // The table selects the pane's note and never deselects for it.
    EXPECT_EQ(NoteTable().GetSelectedRow(), RowOfNote(mRain));
    const OVSelectScriptNoteMessage unknown(kUnknownNote);
    OVNotificationCenter::Instance()->Post(OVNotification(&unknown, nullptr));
    EXPECT_EQ(NoteTable().GetSelectedRow(), RowOfNote(mRain));
    // A deleted note's update rebuilds the table.
    Notes().DeleteScriptNote(Notes().FindScriptNote(mMud));
    OVNotificationCenter::Instance()->Post("Script Note Data Updated", std::to_string(mMud),
                                           FrontScript()->GetText());
    EXPECT_EQ(NoteColumn("UniqueId"), (Ids({mLater, mRain})));
}

// A double click goes to the note's anchor; the note asked for decides, not
// the one the pane shows; an unanchored or unknown note moves nothing.
TEST_F(NavigatorNotes, NavigationGoesToTheRequestedNotesAnchor)
{
    ClickNoteRow(RowOfNote(mMud), true);
    EXPECT_EQ(FrontScript()->GetText()->GetParagraphRange(Caret()).mStart, ParagraphStart(3));

    // The pane shows the unanchored note; navigating to "Rain" still moves.
    ClickNoteRow(RowOfNote(mLater));
    ASSERT_EQ(CurrentNoteId(), mLater);
    const OVNavigateScriptNoteMessage toThree(mRain);
    OVNotificationCenter::Instance()->Post(OVNotification(&toThree, nullptr));
    EXPECT_EQ(FrontScript()->GetText()->GetParagraphRange(Caret()).mStart, ParagraphStart(1));
    // And the reverse: the pane shows an anchored note, "Later" has no place.
    ClickNoteRow(RowOfNote(mMud));
    PutCaret(ParagraphStart(4));
    for (const std::int32_t id : {mLater, kUnknownNote}) {
        const OVNavigateScriptNoteMessage message(id);
        OVNotificationCenter::Instance()->Post(OVNotification(&message, nullptr));
        EXPECT_EQ(Caret(), ParagraphStart(4)) << id;
    }
    EXPECT_TRUE(Pane().IsFollowingCaret());
}

// The caret in a paragraph with two notes picks the first id listed there.
TEST_F(NavigatorNotes, TheCaretPicksTheFirstNoteOfItsParagraph)
{
    PutCaret(ParagraphStart(3) + 1);
    Notes().NewScriptNote(true, -1);
    mWindow->SelectTab("ScriptNotes");
    ClickNoteRow(RowOfNote(mLater));
    ASSERT_EQ(CurrentNoteId(), mLater);
    PutCaret(ParagraphStart(3) + 2);
    mWindow->GetBottomPane()->SelectSceneFromPane();
    EXPECT_EQ(CurrentNoteId(), mMud);
    EXPECT_EQ(NoteTable().GetSelectedRow(), RowOfNote(mMud));
    // A paragraph without notes leaves the note.
    PutCaret(ParagraphStart(4));
    mWindow->GetBottomPane()->SelectSceneFromPane();
    EXPECT_EQ(CurrentNoteId(), mMud);
}

// Switching tabs keeps the divider and stores it, carries the filter and
// first stores the old table's sort; "Notes" puts the scenes over the note.
TEST_F(NavigatorNotes, SwitchingTabsKeepsTheDividerTheFilterAndTheOldSort)
{
    NoteTable().SetSortIndicator("Name", false);
    NoteTable().Resort();
    mWindow->SetSplitterPosition(200);
    const int position = mWindow->GetSplitterPosition();
    mWindow->GetFilterField()->setText("rain");
    mWindow->GetTabBar()->setCurrentIndex(0);
    EXPECT_EQ(mWindow->GetTabName(), "Scenes");
    EXPECT_EQ(mWindow->GetSplitterPosition(), position);
    int stored = -1;
    OVPreference().GetInt("Navigator Splitter Position", stored);
    EXPECT_EQ(stored, position);
    std::string sortedBy;
    OVPreference().GetString("ScriptNoteDynamic.Sort.by", sortedBy);
    EXPECT_EQ(sortedBy, "Name");
    EXPECT_EQ(mWindow->GetDynamic()->GetTable()->GetFilter(), "rain");
    // No scene holds it.
    EXPECT_TRUE(Column("Order").empty());
    EXPECT_NE(mWindow->GetTitleField(), nullptr);
    EXPECT_TRUE(mWindow->GetTitleField()->isVisible());

    mWindow->GetTabBar()->setCurrentIndex(1);
    EXPECT_EQ(mWindow->GetSplitterPosition(), position);
    EXPECT_EQ(NoteColumn("UniqueId"), Ids({mRain}));
    EXPECT_EQ(NoteTable().GetSortColumn(), "Name");
    EXPECT_FALSE(NoteTable().IsSortAscending());

    mWindow->SelectTab("Notes");
    EXPECT_EQ(mWindow->GetTabName(), "Notes");
    EXPECT_EQ(mWindow->GetTabBar()->currentIndex(), 1);
    EXPECT_NE(mWindow->GetTopController(), nullptr);
    EXPECT_NE(dynamic_cast<OMNavScriptNoteController*>(mWindow->GetBottomPanel()), nullptr);
    EXPECT_FALSE(mWindow->GetTitleField()->isVisible());
}

// A stored sort column or column position that names no column gives the
// defaults.
TEST_F(NavigatorNotes, StoredSettingsThatNameNoColumnGiveTheDefaults)
{
    OVPreference().SetString("ScriptNoteDynamic.Sort.by", "Weight");
    OVPreference().SetInt("ScriptNoteDynamic.Weight.position", 1);
    mWindow->SelectTab("Scenes");
    OVPreference().SetString("ScriptNoteDynamic.Sort.by", "Weight");
    mWindow->SelectTab("ScriptNotes");
    EXPECT_EQ(NoteColumn("UniqueId"), (Ids({mLater, mRain, mMud})));
    for (const std::string& name : ShownColumns())
        EXPECT_NE(name, "Weight");
}

// The hand-offs the program installs: a note icon's click brings the tab
// forward from another tab; the note finder selects a note's row, which
// shows the note; the note list reads the table's rows.
TEST_F(NavigatorNotes, TheInstalledShowerAndRowSelectorReachTheTab)
{
    OMScriptNotePaletteShower::Install();
    OVScriptNotePaletteShower* shower = OVScriptNotePaletteShower::GetInstalled();
    ASSERT_NE(shower, nullptr);
    mWindow->SelectTab("Scenes");
    EXPECT_FALSE(shower->IsScriptNotePaneShown());
    shower->ShowScriptNotes();
    EXPECT_EQ(mWindow->GetTabName(), "ScriptNotes");
    EXPECT_TRUE(shower->IsScriptNotePaneShown());
    EXPECT_EQ(shower->GetNoteRowCount(), 3);
    EXPECT_EQ(shower->GetNoteCell(0, "UniqueId"), std::to_string(mLater));
    EXPECT_EQ(shower->GetNoteCell(0, "Weight"), std::nullopt);
    EXPECT_EQ(shower->GetNoteCell(3, "UniqueId"), std::nullopt);
    OMScriptNotePaletteShower::SelectNoteRow(mRain);
    EXPECT_EQ(CurrentNoteId(), mRain);
    EXPECT_EQ(shower->GetSelectedNoteRow(), RowOfNote(mRain));
    OMScriptNotePaletteShower::Remove();
    EXPECT_EQ(OVScriptNotePaletteShower::GetInstalled(), nullptr);
}
