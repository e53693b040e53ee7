/*
 * Exercises the pane under the Characters tab's table: its heading, cast list, Add and Remove
 * buttons and arc beat editor, and the character picker. A test picks a scene by posted messages
 * or by a selection in the script, lets the event loop run, and then reads the pane and the
 * script's own cast data. Tests that type or click for focus first make the window active. Scene 3
 * begins with JOHN alone, not speaking, so the tests that add, rename and remove characters work
 * there.
 */
#include "NavigatorCharactersTestSupport.h"
#include "OMSceneSummaryEditView.h"
#include "OVArcBeatUndoObject.h"
#include "OVCastListHelper.h"
#include "OVSelectCharacterArcMessage.h"
#include "OVSelectSceneMessage.h"
#include "OVUndoMgr.h"
#include "OVUsageEvent.h"
#include "StFakeDialogFactory.h"

#include <QLabel>
#include <QTableView>

namespace {

using Names = std::vector<std::string>;

// Names come in row order, so comparing the result also checks how the pane sorts the cast.
Names CastNames(const OMNavCastListController& pane)
{
    Names names;
    for (int row = 0; row < pane.GetCastModel()->rowCount(); ++row)
        names.push_back(pane.GetCastModel()->NameAtRow(row));
    return names;
}

class NavigatorCharactersPane : public NavigatorCharactersTest
{
protected:
    // As a click on the list above does.
    void PickScene(int index, const std::string& character = std::string())
    {
        // The scene is posted before the character to choose in it. Without a character the second
        // message still goes out with an empty name, as it does for a click on the table's Title
        // column.
        const OVSelectSceneMessage scene(index);
        OVNotificationCenter::Instance()->Post(OVNotification(&scene, nullptr));
        const OVSelectCharacterArcMessage arc(character);
        OVNotificationCenter::Instance()->Post(OVNotification(&arc, nullptr));
        QApplication::processEvents();
    }
    // The selection of the script window, as the palette hears of it.
    void SelectInCastScript(std::int32_t start, std::int32_t end)
    {
        // Setting the selection in the text is only the first step: the script pane then takes it
        // over, and the palette refreshes from that.
        CastScript().GetText()->SetSelection(OVRangeSpec(start, end), false);
        PaneOf(*mCast).SyncSelection();
        mWindow->RefreshContents();
        QApplication::processEvents();
    }
    void ClickRow(int row)
    {
        // Column 1 holds the name. visualRect answers in viewport coordinates, so the click has to
        // go to the viewport and not to the table.
        QTableView& table = *Pane().GetCastTable();
        const QRect cell = table.visualRect(table.model()->index(row, 1));
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QApplication::processEvents();
    }
    void TypeInEditedCell(const std::string& text)
    {
        // The cell's editor is reached through the keyboard focus, so the window must be active
        // and the cell already open. A failed assertion here leaves only this helper; the test
        // goes on.
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        // Selecting everything first makes the typed text replace the old name. No Return is sent,
        // so committing the name is left to what the caller does next.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QString::fromStdString(text));
    }
};

TEST_F(NavigatorCharactersPane, WithoutAScriptInFrontEverythingIsDisabledAndEmpty)
{
    // All three documents are closed, since one left open could be the script in front.
    mCast->Close();
    mHost->Close();
    mOtherHost->Close();
    QApplication::processEvents();
    ShowCharacters();
    OMNavCastListController& pane = Pane();
    EXPECT_FALSE(pane.GetCastTable()->isEnabled());
    EXPECT_FALSE(pane.GetAddButton()->isEnabled());
    EXPECT_FALSE(pane.GetRemoveButton()->isEnabled());
    EXPECT_FALSE(pane.GetArcBeatView()->isEnabled());
    EXPECT_EQ(pane.GetArcBeatText(), "");
    EXPECT_EQ(pane.GetHeadingText(), "");
}

TEST_F(NavigatorCharactersPane, HeadingFollowsOneOrSeveralSelectedScenes)
{
    SelectInCastScript(0, 0);
    EXPECT_EQ(Pane().GetHeadingText(), "INT. HOUSE - DAY");
    EXPECT_EQ(Pane().GetHeadingLabel()->toolTip(), "INT. HOUSE - DAY");
    EXPECT_TRUE(Pane().GetHeadingLabel()->isEnabled());

    // The end lies three characters inside the second heading, so the selection covers text of
    // both scenes and does not merely touch the second.
    SelectInCastScript(0, CastScript().GetScene(1).GetOffset() + 3);
    EXPECT_EQ(Pane().GetHeadingText(), "Multiple Scenes Selected");
    EXPECT_FALSE(Pane().GetHeadingLabel()->isEnabled());
}

// Speaking characters are neither renamed nor removed; the others are.
TEST_F(NavigatorCharactersPane, OnlyNonSpeakingCharactersCanBeEditedOrRemoved)
{
    // JOHN has no cue in scene 3; the fixture added him there as non-speaking, which makes his row
    // editable.
    PickScene(3, "JOHN");
    EXPECT_EQ(CastNames(Pane()), (Names{"JOHN"}));
    EXPECT_TRUE(Pane().GetRemoveButton()->isEnabled());
    EXPECT_TRUE(Pane().GetCastModel()->flags(Pane().GetCastModel()->index(0, 1)) &
                Qt::ItemIsEditable);
    PickScene(0, "MARY");
    EXPECT_EQ(CastNames(Pane()), (Names{"JOHN", "MARY"}));
    EXPECT_EQ(Pane().GetSelectedRow(), 1);
    EXPECT_FALSE(Pane().GetRemoveButton()->isEnabled());
    EXPECT_FALSE(Pane().GetCastModel()->flags(Pane().GetCastModel()->index(1, 1)) &
                 Qt::ItemIsEditable);
    // The arc beat of the chosen character, ready for typing.
    EXPECT_EQ(Pane().GetArcBeatText(), "Doubts him");
    EXPECT_TRUE(Pane().GetArcBeatView()->isEnabled());
}

// Add names the new character past the scene's numbered ones and opens it
// for editing; the typed name and one Undo remove it completely.
TEST_F(NavigatorCharactersPane, AddOpensTheNewCharacterAndOneUndoRemovesIt)
{
    // With these two the scene holds three characters, and the first free numbered name is NEW
    // CHARACTER 3.
    OVScene field = CastScript().GetScene(3);
    field.AddCharacter("NEW CHARACTER", "", false);
    field.AddCharacter("NEW CHARACTER 2", "", false);
    PickScene(3);
    OVUndoMgr& undo = *CastScript().GetUndoMgr();
    // Emptied here so that the two Undos below can reach nothing but the two Adds.
    undo.Clear();
    ASSERT_TRUE(ShowActive(*mWindow->GetWindow()));
    QTest::mouseClick(Pane().GetAddButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(OVCastListHelper(&CastScript())
                    .IsNonSpeakingInScene("NEW CHARACTER 3", CastScript().GetScene(3)));
    TypeInEditedCell("Ghost");
    // Add while the cell is edited commits the name first.
    QTest::mouseClick(Pane().GetAddButton(), Qt::LeftButton);
    QApplication::processEvents();
    // The typed Ghost is stored in capitals. That frees the name NEW CHARACTER 3, which is why the
    // second Add can use it again.
    const OVCastList cast = CastScript().GetScene(3).GetCastList();
    EXPECT_TRUE(cast.Contains("GHOST"));
    // The second Add's own new character, named again past the others.
    EXPECT_TRUE(cast.Contains("NEW CHARACTER 3"));

    // Two Adds, two steps.
    undo.Undo();
    undo.Undo();
    QApplication::processEvents();
    const OVCastList after = CastScript().GetScene(3).GetCastList();
    // The cast grew from 3 to 5 and is back at 3. Were the renaming a step of its own, two Undos
    // would take back the second Add and the name, and leave 4.
    EXPECT_EQ(after.Size(), 3U);
    EXPECT_FALSE(after.Contains("GHOST"));
}

TEST_F(NavigatorCharactersPane, ARefusedNameShowsWhyAndReopensTheOldName)
{
    // Collects the messages instead of showing them, and has to stay in scope for as long as names
    // may be refused.
    StFakeDialogFactory dialogs;
    OVScene field = CastScript().GetScene(3);
    field.AddCharacter("EVE", "", false);
    PickScene(3, "EVE");
    const std::pair<const char*, const char*> cases[] = {
        {"", "Non-speaking characters cannot have blank names"},
        {"john", "JOHN is already in the scene"},
    };
    for (const auto& [typed, message] : cases) {
        // Cleared for each case so that the count of 1 below belongs to this refusal alone.
        dialogs.Factory().mMessages.clear();
        Pane().RenameCharacter("EVE", typed);
        QApplication::processEvents();
        ASSERT_EQ(dialogs.Factory().mMessages.size(), 1U) << typed;
        EXPECT_EQ(dialogs.Factory().mMessages[0], message);
        EXPECT_TRUE(CastScript().GetScene(3).GetCastList().Contains("EVE"));
        // The refused character is still the selected row, under its old name.
        EXPECT_EQ(Pane().GetCastModel()->NameAtRow(Pane().GetSelectedRow()), "EVE");
    }
    // A valid name is still accepted after two refusals, and is stored in capitals.
    Pane().RenameCharacter("EVE", "Adam");
    EXPECT_TRUE(CastScript().GetScene(3).GetCastList().Contains("ADAM"));
}

TEST_F(NavigatorCharactersPane, RemovingTheLastRowSelectsTheOneAboveTheOnlyOneNone)
{
    OVScene field = CastScript().GetScene(3);
    field.AddCharacter("ZOE", "", false);
    PickScene(3, "ZOE");
    // ZOE is row 1, the last, so her removal has no row below to move to.
    ASSERT_EQ(CastNames(Pane()), (Names{"JOHN", "ZOE"}));
    QTest::mouseClick(Pane().GetRemoveButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(CastNames(Pane()), (Names{"JOHN"}));
    EXPECT_EQ(Pane().GetSelectedRow(), 0);
    // The editor follows the selection to JOHN and shows both lines of his arc beat, where the
    // table above shows only the first.
    EXPECT_EQ(Pane().GetArcBeatText(), "Asleep\rand dreaming");
    QTest::mouseClick(Pane().GetRemoveButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(CastNames(Pane()).empty());
    // With no row left the selection is -1, and the editor is emptied and disabled along with it.
    EXPECT_EQ(Pane().GetSelectedRow(), -1);
    EXPECT_EQ(Pane().GetArcBeatText(), "");
    EXPECT_FALSE(Pane().GetArcBeatView()->isEnabled());
}

// Leaving the editor with a new text: one step 1024, the usage event and the
// scene's change posted; the same text: nothing.
TEST_F(NavigatorCharactersPane, AnEditedArcBeatIsOneUndoStepAndAnUnchangedOneNothing)
{
    // Both recorders exist before the scene is picked, so posts caused by the picking would be
    // counted too: the single usage event below shows that picking sends none.
    NavigatorPostRecorder usage(kUsageEventNotification);
    NavigatorPostRecorder changed("scene properties changed");
    PickScene(0, "MARY");
    ASSERT_TRUE(ShowActive(*mWindow->GetWindow()));
    // Row 1 is MARY. The click also moves the focus into the arc beat editor, which the typing
    // below relies on.
    ClickRow(1);
    ASSERT_TRUE(Pane().GetArcBeatView()->IsFocused());
    OVUndoMgr& undo = *CastScript().GetUndoMgr();
    undo.Clear();
    // The keys land after the existing text, so Doubts him becomes Doubts him at first.
    QTest::keyClicks(Pane().GetArcBeatView(), " at first");
    // Taking the focus away is what ends the editing; the results are read only after that.
    Pane().GetCastTable()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(CastScript().GetScene(0).GetCharacterArc("MARY"), "Doubts him at first");
    EXPECT_EQ(usage.mPosts.size(), 1U);
    EXPECT_EQ(usage.mPosts[0].first, "Arc Beat Edited");
    ASSERT_FALSE(changed.mPosts.empty());
    // The change may be posted more than once, so the last post is the one checked. Its argument
    // is the scene's text offset written as a decimal number.
    EXPECT_EQ(changed.mPosts.back().first, std::to_string(CastScript().GetScene(0).GetOffset()));
    EXPECT_EQ(undo.GetUndoCount(), 1);
    EXPECT_NE(dynamic_cast<OVArcBeatUndoObject*>(undo.GetUndoTop()), nullptr);

    usage.mPosts.clear();
    // The focus enters and leaves the editor with nothing typed.
    Pane().GetArcBeatView()->setFocus();
    Pane().GetCastTable()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(usage.mPosts.empty());
    // One Undo is enough to bring the old text back, which also shows that the unchanged visit
    // added no step.
    undo.Undo();
    EXPECT_EQ(CastScript().GetScene(0).GetCharacterArc("MARY"), "Doubts him");
}

// Another script window coming forward before the editor ends editing: the
// typed text still lands in the scene and character it was loaded for.
TEST_F(NavigatorCharactersPane, AnArcBeatTypedBeforeAnotherWindowComesForwardStaysWithItsScene)
{
    // The other script gets a scene with the same index and a MARY of its own. A write by name
    // into the wrong script would reach her; one by row number 1 would reach OWL.
    OVScript& other = *ScriptOf(*mHost);
    other.GetScene(0).AddCharacter("MARY", "", false);
    other.GetScene(0).AddCharacter("OWL", "", false);
    PickScene(0, "MARY");
    ASSERT_TRUE(ShowActive(*mWindow->GetWindow()));
    ClickRow(1);
    ASSERT_TRUE(Pane().GetArcBeatView()->IsFocused());
    QTest::keyClicks(Pane().GetArcBeatView(), " at first");
    // The other window comes forward while the typed text is still in the editor and the focus has
    // not been moved by hand.
    ASSERT_TRUE(ShowActive(*Window(*mHost).GetNSWindow()));
    QApplication::processEvents();
    EXPECT_EQ(CastScript().GetScene(0).GetCharacterArc("MARY"), "Doubts him at first");
    for (const char* name : {"MARY", "OWL"})
        EXPECT_EQ(other.GetScene(0).GetCharacterArc(name), "") << name;
}

// Each script pane keeps its own scene and character; a name the cast
// holds only in another case chooses no row.
TEST_F(NavigatorCharactersPane, EachScriptPaneRemembersItsChoice)
{
    // The first script is left at scene 0 with MARY and the second at scene 2 with OWL, so both
    // the index and the name can tell a mixed-up choice.
    PickScene(0, "MARY");
    OVScript& other = *ScriptOf(*mHost);
    other.GetScene(2).AddCharacter("OWL", "", false);
    ASSERT_TRUE(ShowActive(*Window(*mHost).GetNSWindow()));
    QApplication::processEvents();
    PickScene(2, "OWL");
    EXPECT_EQ(Pane().GetCharacterName(), "OWL");

    ASSERT_TRUE(ShowActive(*Window(*mCast).GetNSWindow()));
    QApplication::processEvents();
    EXPECT_EQ(Pane().GetSceneIndex(), 0);
    EXPECT_EQ(Pane().GetCharacterName(), "MARY");
    EXPECT_EQ(Pane().GetHeadingText(), "INT. HOUSE - DAY");

    PickScene(0, "mary");
    EXPECT_EQ(Pane().GetSelectedRow(), -1);
    // A scene past the last one shows nothing.
    PickScene(42);
    // The script has four scenes, so index 42 names none: there is no cast to list and nothing for
    // Add to add to.
    EXPECT_TRUE(CastNames(Pane()).empty());
    EXPECT_FALSE(Pane().GetAddButton()->isEnabled());
}

TEST_F(NavigatorCharactersPane, ThePickerOffersTheCastInByteOrder)
{
    // ANN is added last, and to the last scene, under a custom sort order. The picker still lists
    // her first, so its order does not come from the script's setting.
    CastScript().SetCastListSortOrder(OVCastList::kSortCustom);
    CastScript().GetScene(3).AddCharacter("ANN", "", false);
    OVCharacterPickerDlgFactory* factory = OVCharacterPickerDlgFactory::Instance();
    ASSERT_NE(factory, nullptr);
    // OK untouched: the first name.
    AnswerPicker(kOKUntouched);
    EXPECT_EQ(factory->PickCharacter("Show Character"), "ANN");
    EXPECT_EQ(mOffered, (Names{"ANN", "JOHN", "MARY"}));
    // Cancel after a choice: nothing.
    QTimer::singleShot(0, [] {
        // AnswerPicker either chooses and presses OK or cancels without choosing, so choosing
        // first and then cancelling needs its own answer. Index 2 is MARY.
        auto* picker = dynamic_cast<OMCharacterPicker*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        picker->GetCastListPopUp()->setCurrentIndex(2);
        QTest::mouseClick(picker->GetCancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(factory->PickCharacter("Show Character"), "");

    // An empty cast: only Cancel.
    ASSERT_TRUE(ShowActive(*Window(*mHost).GetNSWindow()));
    QApplication::processEvents();
    AnswerPicker(kCancel);
    EXPECT_EQ(factory->PickCharacter("Show Character"), "");
    // The picker still opens on an empty cast, but OK was disabled when the answer read it.
    EXPECT_FALSE(mPickerOKEnabled);

    // No script in front: no window.
    mCast->Close();
    mHost->Close();
    mOtherHost->Close();
    QApplication::processEvents();
    // No answer is queued for this call: a picker that did open would wait for input, so the call
    // has to return by itself.
    EXPECT_EQ(factory->PickCharacter("Show Character"), "");
}

} // namespace
