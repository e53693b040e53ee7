#include "OMAssignVoicesDialog.h"
#include "OMAssignVoicesDialogController.h"
#include "OMDocumentTypes.h"
#include "OMTextToSpeechEngineImp.h"
#include "OVElementList.h"
#include "OVUsageEvent.h"
#include "OVUserLiason.h"
#include "SenderRecorder.h"
#include "SpeechTestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTextToSpeech>

#include <algorithm>

namespace {

// Counts beeps into an int owned by the fixture, so the tally can be read and reset without
// reaching this object. The int must outlive it.
class VoicesDialogBeeps : public OVUserLiason
{
public:
    explicit VoicesDialogBeeps(int& count) : mCount(count) {}
    void Beep(int) override { ++mCount; }

private:
    int& mCount;
};

std::vector<std::string> Rows(const QListWidget& list)
{
    std::vector<std::string> rows;
    for (int row = 0; row < list.count(); ++row)
        rows.push_back(list.item(row)->text().toStdString());
    return rows;
}

std::vector<std::string> Items(const QComboBox& popUp)
{
    std::vector<std::string> items;
    for (int index = 0; index < popUp.count(); ++index)
        items.push_back(popUp.itemText(index).toStdString());
    return items;
}

// Reads the first selected item and gives -1 when nothing is selected, the value tests use for "no
// actor chosen".
int SelectedRowOf(const QListWidget& list)
{
    const QList<QListWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.row(selected.front());
}

// The rectangle from visualItemRect is in viewport coordinates, so the click goes to the viewport
// and not to the list itself. The row must exist, and its tab should be showing first.
void ClickRow(QListWidget& list, int row)
{
    const QRect place = list.visualItemRect(list.item(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
}

// Copies the names out, so a list taken before an edit can be compared with the one after it.
std::vector<std::string> ActorNames(const std::vector<OVActor>& actors)
{
    std::vector<std::string> names;
    for (const OVActor& actor : actors)
        names.push_back(actor.GetName());
    return names;
}

// What a voice spec holds, for comparing.
std::vector<std::string> VoiceOf(const OVActor& actor)
{
    // Turned into strings in the order voice, rate, pitch, gender, age, so that one failed
    // comparison prints the whole spec.
    const OVVoiceSpec voice = actor.GetVoiceSpec();
    return {voice.GetMacVoice(), std::to_string(voice.GetRate()), std::to_string(voice.GetPitch()),
            std::to_string(voice.GetGender()), std::to_string(voice.GetAge())};
}

} // namespace

// The Assign Voices sheet through its widgets, on a real script window with
// the recording synthesizer behind the real speech engine.
class AssignVoicesTest : public SpeechScriptWindowTest
{
protected:
    void SetUp() override
    {
        // The base prepares its own environment first; the beep counter goes in after it and comes
        // out before it in TearDown.
        SpeechScriptWindowTest::SetUp();
        OVUserLiason::SetInstance(new VoicesDialogBeeps(mBeeps));
    }
    void TearDown() override
    {
        // A test may end with the sheet still open. Rejecting it and running the event loop closes
        // it before the beep counter and the window under it are taken down.
        if (mSheet)
            mSheet->reject();
        QApplication::processEvents();
        OVUserLiason::DeleteInstance();
        SpeechScriptWindowTest::TearDown();
    }

    // A script whose JOHN is read by "John's Actor" (rate 3, pitch 1) and
    // MARY by an actor that no longer exists; the sheet open on it.
    OMAssignVoicesDialogController& OpenSheet()
    {
        OpenScript({{OVElement::kCharacterType, "JOHN"}, {OVElement::kDialogueType, "Hi."}});
        OVSPTextData& data = mText->GetTextData();
        // Written straight into the text data before the sheet opens, so the sheet finds them
        // there. The numbers are rate 3, pitch 1, gender 0 and age 2, and index 1 is the second
        // row of the actors table.
        data.mActors[1].SetVoiceSpec(OVVoiceSpec(kJohnVoice, 3, 1, 0, 2));
        OVCharacter mary("Mary");
        mary.SetActor("Gone");
        data.mCharacters.push_back(mary);
        return Open();
    }
    // Waits until the sheet is on screen, since the simulated clicks rely on laid out widgets. The
    // reference returned is good only until the sheet closes; afterwards test mSheet for null
    // instead.
    OMAssignVoicesDialogController& Open()
    {
        mSheet = OMAssignVoicesDialog::EditActors(mWindow->GetNSWindow(), *mText);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(mSheet));
        return *mSheet;
    }
    // A name that matches no tab leaves the current tab showing.
    void ShowTab(const char* name)
    {
        QTabWidget& tabs = *mSheet->GetTabs();
        for (int index = 0; index < tabs.count(); ++index)
            if (tabs.tabText(index) == QLatin1String(name))
                tabs.setCurrentIndex(index);
    }
    // Works key by key, as a user would, so the field changes once when it is emptied and again
    // with every letter. Emptying it costs one beep, which tests that count beeps must allow for.
    void TypeActorName(const QString& name)
    {
        QLineEdit& field = *mSheet->GetActorName();
        field.selectAll();
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClicks(&field, name);
    }
    OVSPTextData& Data() const { return mText->GetTextData(); }

    // Turns null by itself when the sheet is destroyed, which is how tests see that OK or Cancel
    // closed it and how TearDown knows whether one is left.
    QPointer<OMAssignVoicesDialogController> mSheet;
    int mBeeps = 0;
};

TEST_F(AssignVoicesTest, OpeningShowsTheThreeTabsOnTheScriptWindowAndStopsReadingAloud)
{
    OpenScript({{OVElement::kActionType, "A long walk."}, {OVElement::kActionType, "Home."}});
    std::shared_ptr<OVTextToSpeechPlayer> player = MakePlayer();
    // Reading must really be under way, or finding the player stopped later would prove nothing.
    ASSERT_TRUE(player->Start(OVRangeSpec(0, 0)));
    // Created after the player has started, so what it holds comes from opening the sheet.
    SenderRecorder posts({kUsageEventNotification, "Editing Voices"});

    OMAssignVoicesDialogController& sheet = Open();
    EXPECT_EQ(posts.Names(), (std::vector<std::string>{kUsageEventNotification, "Editing Voices"}));
    EXPECT_EQ(posts.mArguments.front(), "Assign Voices");
    EXPECT_EQ(posts.mPosts.back().second, nullptr);
    EXPECT_EQ(player->GetState(), OVTextToSpeechPlayer::kStopped);

    // Window modality blocks the script window the sheet belongs to, not the other windows of the
    // program.
    EXPECT_EQ(sheet.parentWidget(), mWindow->GetNSWindow());
    EXPECT_EQ(sheet.windowModality(), Qt::WindowModal);
    ASSERT_EQ(sheet.GetTabs()->count(), 3);
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(sheet.GetTabs()->tabText(index).toStdString(),
                  (std::vector<std::string>{"Actors", "Characters", "Narrator"}[index]));
    EXPECT_EQ(Items(*sheet.GetVoiceList()), (std::vector<std::string>{"Alex", "Nora", "Jack"}));
    EXPECT_EQ(Rows(*sheet.GetActorsTable()),
              (std::vector<std::string>{"Narrator Actor", "John's Actor"}));
    // No actor chosen: its controls wait.
    EXPECT_FALSE(sheet.GetActorName()->isEnabled());
    EXPECT_FALSE(sheet.GetDeleteButton()->isEnabled());
    EXPECT_FALSE(sheet.GetSpeedSlider()->isEnabled());
}

TEST_F(AssignVoicesTest, AnActorsVoiceSpeedAndPitchShowAndEachChangeIsStoredAndSpoken)
{
    OMAssignVoicesDialogController& sheet = OpenSheet();
    ClickRow(*sheet.GetActorsTable(), 1);
    EXPECT_EQ(sheet.GetActorName()->text(), QStringLiteral("John's Actor"));
    EXPECT_EQ(sheet.GetVoiceList()->currentText(), QStringLiteral("Jack"));
    // Rate 3 shows as 80 and pitch 1 as 40: both are (level + 1) * 20.
    EXPECT_EQ(sheet.GetSpeedSlider()->value(), 80);
    EXPECT_EQ(sheet.GetPitchSlider()->value(), 40);
    EXPECT_TRUE(sheet.GetActorsPreview()->isEnabled());

    // Drops whatever was spoken so far, so the list below holds the previews of the three edits
    // alone.
    mImp->mSpoken.clear();
    // One step left takes the slider from 40 to 20, which is pitch 0; the other parts of the spec
    // must stay as they were.
    QTest::keyClick(sheet.GetPitchSlider(), Qt::Key_Left);
    EXPECT_EQ(VoiceOf(Data().mActors[1]),
              (std::vector<std::string>{kJohnVoice, "3", "0", "0", "2"}));
    QTest::keyClick(sheet.GetSpeedSlider(), Qt::Key_Right);
    EXPECT_EQ(VoiceOf(Data().mActors[1]),
              (std::vector<std::string>{kJohnVoice, "4", "0", "0", "2"}));
    // The pop-up lists Alex, Nora, Jack, so one step up from Jack gives Nora, whose identifier is
    // kNarratorVoice.
    sheet.GetVoiceList()->setFocus();
    QTest::keyClick(sheet.GetVoiceList(), Qt::Key_Up);
    EXPECT_EQ(VoiceOf(Data().mActors[1]),
              (std::vector<std::string>{kNarratorVoice, "4", "0", "0", "2"}));
    // One preview for each edit, spoken with the voice as it is after that edit: the two slider
    // steps still use Jack, the change of voice already uses Nora.
    EXPECT_EQ(mImp->mSpoken, (std::vector<SpokenParagraph>{{"This is Jack", kJohnVoice},
                                                           {"This is Jack", kJohnVoice},
                                                           {"This is Nora", kNarratorVoice}}));
    QTest::mouseClick(sheet.GetActorsPreview(), Qt::LeftButton);
    EXPECT_EQ(mImp->mSpoken.back(), (SpokenParagraph{"This is Nora", kNarratorVoice}));

    // A slider value between the marks reads as the top level.
    sheet.GetSpeedSlider()->setValue(50);
    EXPECT_EQ(Data().mActors[1].GetVoiceSpec().GetRate(), 4);

    // A level outside the five leaves its slider where it was; a voice the
    // engine does not know chooses no item.
    Data().mActors[0].SetVoiceSpec(OVVoiceSpec("UNKNOWN", 7, -1, 0, 2));
    ClickRow(*sheet.GetActorsTable(), 0);
    EXPECT_EQ(sheet.GetActorName()->text(), QStringLiteral("Narrator Actor"));
    // 50, 20 and Nora are what the controls showed for the actor chosen before: rate 7 and pitch
    // -1 have no slider place, and "UNKNOWN" has no item.
    EXPECT_EQ(sheet.GetSpeedSlider()->value(), 50);
    EXPECT_EQ(sheet.GetPitchSlider()->value(), 20);
    EXPECT_EQ(sheet.GetVoiceList()->currentText(), QStringLiteral("Nora"));
}

TEST_F(AssignVoicesTest, OnlyTheActorNameFieldRenamesAndTakenOrEmptyNamesBeep)
{
    OMAssignVoicesDialogController& sheet = OpenSheet();
    ClickRow(*sheet.GetActorsTable(), 0);

    // Typing anywhere else leaves the actor alone.
    QLineEdit elsewhere;
    // A field outside the sheet; its text must not be taken for the actor's name.
    elsewhere.show();
    QTest::keyClicks(&elsewhere, QStringLiteral("Other"));
    EXPECT_EQ(Data().mActors[0].GetName(), "Narrator Actor");
    EXPECT_EQ(mBeeps, 0);

    TypeActorName(QStringLiteral("Deep"));
    EXPECT_EQ(Data().mActors[0].GetName(), "Deep");
    EXPECT_EQ(Rows(*sheet.GetActorsTable()), (std::vector<std::string>{"Deep", "John's Actor"}));
    EXPECT_EQ(SelectedRowOf(*sheet.GetActorsTable()), 0);
    // Emptying the field beeps and keeps the old name; "D", "De", "Dee" and "Deep" are then free
    // names and stored without a sound.
    EXPECT_EQ(mBeeps, 1) << "the emptied field";

    struct NameCase
    {
        QString mTyped;
        std::string mKept;
    };
    // Each typed whole over the name: the field's last text decides.
    const std::vector<NameCase> cases{
        {QStringLiteral("John's Actor"), "John's Acto"},
        {QStringLiteral("john's actor"), "john's actor"},
    };
    // Every letter renames, so "John's Acto" is stored before the last "r" would make the name of
    // the other actor; that one is refused and the shorter name stays. "john's actor" differs in
    // case, which is enough to count as free.
    for (const NameCase& c : cases) {
        TypeActorName(c.mTyped);
        EXPECT_EQ(Data().mActors[0].GetName(), c.mKept) << c.mTyped.toStdString();
    }
    // The typing above has beeped several times, so the count starts again before the one beep
    // expected here.
    mBeeps = 0;
    sheet.GetActorName()->selectAll();
    QTest::keyClick(sheet.GetActorName(), Qt::Key_Backspace);
    EXPECT_EQ(mBeeps, 1);
    EXPECT_EQ(Data().mActors[0].GetName(), "john's actor");
}

TEST_F(AssignVoicesTest, NewActorsCountUpFromTheNumberOfActorsWithTheFirstDefaultVoice)
{
    OpenScript({{OVElement::kActionType, "Go."}});
    // With three actors the search starts at "Actor 3"; that and "Actor 4" are taken, so the new
    // one becomes "Actor 5".
    Data().mActors = {OVActor("Joe"), OVActor("Actor 3"), OVActor("Actor 4")};
    OMAssignVoicesDialogController& sheet = Open();
    QTest::mouseClick(sheet.GetNewButton(), Qt::LeftButton);
    ASSERT_EQ(Data().mActors.size(), 4U);
    EXPECT_EQ(Data().mActors.back().GetName(), "Actor 5");
    EXPECT_EQ(Data().mActors.back().GetVoiceSpec().GetMacVoice(),
              OVActor::MakeDefaultActors().front().GetVoiceSpec().GetMacVoice());
    // Guards the comparison above, which two empty voices would pass as well.
    EXPECT_FALSE(Data().mActors.back().GetVoiceSpec().GetMacVoice().empty());
    EXPECT_EQ(SelectedRowOf(*sheet.GetActorsTable()), 3);
    EXPECT_EQ(sheet.GetActorName()->text(), QStringLiteral("Actor 5"));
    // The name field has the focus, so the new actor can be named without a click.
    EXPECT_EQ(QApplication::focusWidget(), sheet.GetActorName());
}

TEST_F(AssignVoicesTest,
       WithoutVoicesThePopUpIsEmptyNewActorsGetTheDefaultVoiceAndPreviewsAreSilent)
{
    // Replaces the engine by one without voices before the script is opened, so the script and the
    // sheet both work without any.
    InstallEngine({});
    OpenScript({{OVElement::kActionType, "Go."}});
    OMAssignVoicesDialogController& sheet = Open();
    EXPECT_EQ(sheet.GetVoiceList()->count(), 0);
    QTest::mouseClick(sheet.GetNewButton(), Qt::LeftButton);
    EXPECT_EQ(Data().mActors.back().GetName(), "Actor 2");
    EXPECT_EQ(VoiceOf(Data().mActors.back()), VoiceOf(OVActor::MakeDefaultActors().front()));
    EXPECT_TRUE(Data().mActors.back().GetVoiceSpec().GetMacVoice().empty());
    // Both ways to a preview are tried, the button and a slider step, and neither may reach the
    // synthesizer.
    QTest::mouseClick(sheet.GetActorsPreview(), Qt::LeftButton);
    QTest::keyClick(sheet.GetSpeedSlider(), Qt::Key_Right);
    EXPECT_TRUE(mImp->mSpoken.empty());
}

TEST_F(AssignVoicesTest, DeleteAsksThenLeavesOneRowPerActorAndCharactersKeepTheName)
{
    OMAssignVoicesDialogController& sheet = OpenSheet();
    ClickRow(*sheet.GetActorsTable(), 1);
    // Any answer but OK has to keep the actor; the same click is then repeated with OK.
    mDialogs.Factory().mNextAnswer = 1;
    QTest::mouseClick(sheet.GetDeleteButton(), Qt::LeftButton);
    EXPECT_EQ(Data().mActors.size(), 2U) << "Cancel keeps the actor";

    mDialogs.Factory().mNextAnswer = OVDialogFactory::kOKAnswer;
    QTest::mouseClick(sheet.GetDeleteButton(), Qt::LeftButton);
    // Two boxes, one for each click: the cancelled deletion asked as well.
    ASSERT_EQ(mDialogs.Factory().mMessageBoxes.size(), 2U);
    const OVFakeMessageBox& box = mDialogs.Factory().mMessageBoxes.back();
    EXPECT_EQ(box.mMessage, "Delete the selected actor? Characters it reads keep its name.");
    EXPECT_EQ(box.mInformative, "");
    EXPECT_EQ(box.mButtonSet, OVDialogFactory::kOKCancelButtons);
    EXPECT_TRUE(box.mType.IsSameAs(kCautionDialogType));
    EXPECT_EQ(box.mParent, nullptr);

    const std::vector<std::string> left{"Narrator Actor"};
    EXPECT_EQ(ActorNames(Data().mActors), left);
    // All three tabs list the actors, so the deleted row has to go from each table and not just
    // from the one clicked.
    EXPECT_EQ(Rows(*sheet.GetActorsTable()), left);
    EXPECT_EQ(Rows(*sheet.GetCharacterActorTable()), left);
    EXPECT_EQ(Rows(*sheet.GetNarratorActorTable()), left);
    // The character still names the deleted actor, which is why the Characters tab finds no row to
    // select for it.
    EXPECT_EQ(Data().mCharacters.front().GetActor(), "John's Actor");
    EXPECT_FALSE(sheet.GetDeleteButton()->isEnabled());

    // A character whose actor is gone chooses no actor row.
    ShowTab("Characters");
    EXPECT_EQ(SelectedRowOf(*sheet.GetCharacterActorTable()), -1);
    EXPECT_FALSE(sheet.GetCharacterPreview()->isEnabled());
}

TEST_F(AssignVoicesTest, CharactersShowTheirActorAndTakeTheOneChosenWithItsVoiceInThePreview)
{
    OMAssignVoicesDialogController& sheet = OpenSheet();
    ShowTab("Characters");
    // The fixture stores "Mary"; the capitals in the next line come from the Character element's
    // style, so that has to hold first.
    ASSERT_TRUE(sheet.GetDialog().IsCharacterUpperCase());
    EXPECT_EQ(Rows(*sheet.GetCharacterTable()), (std::vector<std::string>{"JOHN", "MARY"}));
    EXPECT_EQ(SelectedRowOf(*sheet.GetCharacterTable()), 0);
    EXPECT_EQ(SelectedRowOf(*sheet.GetCharacterActorTable()), 1);
    ASSERT_TRUE(sheet.GetCharacterPreview()->isEnabled());
    QTest::mouseClick(sheet.GetCharacterPreview(), Qt::LeftButton);
    // A character's preview says the actor's name, where the Actors tab says the voice's: "This is
    // John's Actor" and not "This is Jack".
    EXPECT_EQ(mImp->mSpoken.back(), (SpokenParagraph{"This is John's Actor", kJohnVoice}));

    ClickRow(*sheet.GetCharacterTable(), 1);
    EXPECT_EQ(SelectedRowOf(*sheet.GetCharacterActorTable()), -1);
    EXPECT_FALSE(sheet.GetCharacterPreview()->isEnabled());
    // The choice goes to the character selected at the left, so Mary gets the actor and John keeps
    // his.
    ClickRow(*sheet.GetCharacterActorTable(), 0);
    EXPECT_EQ(Data().mCharacters[1].GetActor(), "Narrator Actor");
    EXPECT_EQ(Data().mCharacters[0].GetActor(), "John's Actor");
    EXPECT_TRUE(sheet.GetCharacterPreview()->isEnabled());

    // Without capitals in the Character element the names show as stored.
    OVElement& character = *mText->GetElementList()->GetCharacter();
    // Clears the capitals bit and keeps the rest of the style. The sheet is then closed and opened
    // again so that it reads the element afresh; JOHN stays in capitals because it is stored that
    // way.
    character.GetFontSpec().SetStyle(character.GetFontSpec().GetStyle() & ~kAllCapsStyle);
    sheet.reject();
    OMAssignVoicesDialogController& again = Open();
    EXPECT_EQ(Rows(*again.GetCharacterTable()), (std::vector<std::string>{"JOHN", "Mary"}));
}

TEST_F(AssignVoicesTest, OkStoresTheNarratorAndTheElementsNotReadAloud)
{
    struct NarratorCase
    {
        const char* mName;
        // At -1 the test clears the selection instead of clicking, so OK has to work without a
        // chosen row.
        int mChosenRow; // -1: none chosen
        bool mNoActors;
        std::string mActor;
    };
    const std::vector<NarratorCase> cases{
        {"the chosen actor", 1, false, "John's Actor"},
        {"no row chosen: the present actor", -1, false, "Narrator Actor"},
        {"no actors: no actor", -1, true, ""},
    };
    for (const NarratorCase& c : cases) {
        OpenScript({{OVElement::kActionType, "Go."}});
        // The stored set holds the elements not read aloud, the opposite of the check marks:
        // General starts unchecked and the others checked.
        Data().mVoicePrefs.SetNarratorElements({"GENERAL"});
        if (c.mNoActors)
            Data().mActors.clear();
        OMAssignVoicesDialogController& sheet = Open();
        ShowTab("Narrator");
        QListWidget& actors = *sheet.GetNarratorActorTable();
        // The narrator's present actor is selected on opening, row 0 here; with no actors there is
        // nothing to select and nothing to preview.
        EXPECT_EQ(SelectedRowOf(actors), c.mNoActors ? -1 : 0) << c.mName;
        EXPECT_EQ(sheet.GetNarratorPreview()->isEnabled(), !c.mNoActors) << c.mName;
        if (c.mChosenRow >= 0)
            ClickRow(actors, c.mChosenRow);
        else
            actors.clearSelection();

        QListWidget& elements = *sheet.GetNarratorReadTable();
        std::vector<std::string> shown = Rows(elements);
        ASSERT_FALSE(shown.empty());
        // Found by the name shown, so the test does not depend on the order of the elements.
        const auto action = std::find(shown.begin(), shown.end(), "Action");
        const auto general = std::find(shown.begin(), shown.end(), "General");
        ASSERT_NE(action, shown.end());
        ASSERT_NE(general, shown.end());
        QListWidgetItem& actionItem = *elements.item(static_cast<int>(action - shown.begin()));
        QListWidgetItem& generalItem = *elements.item(static_cast<int>(general - shown.begin()));
        EXPECT_EQ(actionItem.checkState(), Qt::Checked);
        EXPECT_EQ(generalItem.checkState(), Qt::Unchecked);
        // Both marks are swapped, so the stored set must lose "GENERAL" as well as gain "ACTION";
        // a set that only grows would fail.
        actionItem.setCheckState(Qt::Unchecked);
        generalItem.setCheckState(Qt::Checked);

        QTest::mouseClick(sheet.GetOkButton(), Qt::LeftButton);
        QApplication::processEvents();
        // The event loop ran after OK, and the sheet is now destroyed; its widgets must not be
        // used from here on.
        EXPECT_TRUE(mSheet.isNull()) << c.mName;
        EXPECT_EQ(Data().mVoicePrefs.GetNarrator().GetName(), "Narrator") << c.mName;
        EXPECT_EQ(Data().mVoicePrefs.GetNarrator().GetActor(), c.mActor) << c.mName;
        EXPECT_EQ(Data().mVoicePrefs.GetNarratorElements(), (std::set<std::string>{"ACTION"}))
            << c.mName;
    }
}

// OK never leaves the narrator naming an actor the list does not hold: one
// deleted in the sheet, or one the script named without having it.
TEST_F(AssignVoicesTest, OkLeavesNoNarratorActorThatIsNotInTheList)
{
    {
        OMAssignVoicesDialogController& sheet = OpenSheet();
        ASSERT_EQ(Data().mVoicePrefs.GetNarrator().GetActor(), "Narrator Actor");
        ClickRow(*sheet.GetActorsTable(), 0);
        mDialogs.Factory().mNextAnswer = OVDialogFactory::kOKAnswer;
        QTest::mouseClick(sheet.GetDeleteButton(), Qt::LeftButton);
        ASSERT_EQ(ActorNames(Data().mActors), std::vector<std::string>{"John's Actor"});
        ShowTab("Narrator");
        // Without a selected row OK falls back on the present actor, which has just been deleted,
        // so the narrator must end up with none.
        sheet.GetNarratorActorTable()->clearSelection();
        QTest::mouseClick(sheet.GetOkButton(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(Data().mVoicePrefs.GetNarrator().GetActor(), "");
    }
    {
        OpenScript({{OVElement::kActionType, "Go."}});
        OVCharacter narrator("Narrator");
        // This narrator names an actor the list does not have from the start, so opening the
        // Narrator tab selects no row.
        narrator.SetActor("Man 1");
        Data().mVoicePrefs.SetNarrator(narrator);
        OMAssignVoicesDialogController& sheet = Open();
        ShowTab("Narrator");
        EXPECT_EQ(SelectedRowOf(*sheet.GetNarratorActorTable()), -1);
        QTest::mouseClick(sheet.GetOkButton(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(Data().mVoicePrefs.GetNarrator().GetActor(), "");
    }
}

TEST_F(AssignVoicesTest, CancelPutsBackActorsVoiceSettingsAndCharacters)
{
    OMAssignVoicesDialogController& sheet = OpenSheet();
    // Taken as copies before the first edit, since the sheet changes the script's own data.
    const std::vector<std::string> actorsBefore = ActorNames(Data().mActors);
    const std::vector<std::string> johnVoice = VoiceOf(Data().mActors[1]);

    ClickRow(*sheet.GetActorsTable(), 1);
    TypeActorName(QStringLiteral("Big John"));
    QTest::keyClick(sheet.GetSpeedSlider(), Qt::Key_Left);
    QTest::mouseClick(sheet.GetNewButton(), Qt::LeftButton);
    ShowTab("Characters");
    // Row 2 is the actor just added. It is called "Actor 2" because numbering starts at the two
    // actors there were.
    ClickRow(*sheet.GetCharacterActorTable(), 2);
    ShowTab("Narrator");
    sheet.GetNarratorReadTable()->item(0)->setCheckState(Qt::Unchecked);
    // The edits have to be in the script by now, or Cancel would have nothing to put back and the
    // checks below would pass for nothing.
    ASSERT_NE(ActorNames(Data().mActors), actorsBefore);
    ASSERT_EQ(Data().mCharacters[0].GetActor(), "Actor 2");

    QTest::mouseClick(sheet.GetCancelButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(mSheet.isNull());
    EXPECT_EQ(ActorNames(Data().mActors), actorsBefore);
    EXPECT_EQ(VoiceOf(Data().mActors[1]), johnVoice);
    EXPECT_EQ(Data().mCharacters[0].GetActor(), "John's Actor");
    // Mary's actor was missing before the sheet opened; Cancel restores that name as it was and
    // does not repair it.
    EXPECT_EQ(Data().mCharacters[1].GetActor(), "Gone");
    EXPECT_EQ(Data().mVoicePrefs.GetNarrator().GetActor(), "Narrator Actor");
    EXPECT_TRUE(Data().mVoicePrefs.GetNarratorElements().empty());
}

// The edits of the sheet in a saved and reopened file: OK keeps them,
// Cancel leaves the file as it was.
TEST_F(AssignVoicesTest, OkEditsReachTheSavedScriptAndCancelledOnesDoNot)
{
    for (const bool ok : {true, false}) {
        OpenScript({{OVElement::kCharacterType, "JOHN"}, {OVElement::kDialogueType, "Hi."}});
        const std::string path = mFolder / (ok ? "Voices.ovx" : "Cancelled.ovx");
        ASSERT_TRUE(
            mHost->SaveToURL(path, kNativeDocumentType, OMNSDocument::SaveOperation::kSaveAs));
        ASSERT_FALSE(mHost->IsDocumentEdited());
        // Read after the first save, so it is the state a cancelled sheet must lead back to.
        const std::string before = ParsedFile(path);
        OMAssignVoicesDialogController& sheet = Open();
        QTest::mouseClick(sheet.GetNewButton(), Qt::LeftButton);
        TypeActorName(QStringLiteral("Deep"));
        sheet.GetSpeedSlider()->setFocus();
        // 80 is rate 3 on the slider, the value looked for in the reopened file.
        sheet.GetSpeedSlider()->setValue(80);
        ShowTab("Characters");
        ClickRow(*sheet.GetCharacterTable(), 0);
        // Row 2 is the new actor, already renamed to "Deep", so JOHN is stored with that name.
        ClickRow(*sheet.GetCharacterActorTable(), 2);
        ShowTab("Narrator");
        QListWidget& elements = *sheet.GetNarratorReadTable();
        for (int row = 0; row < elements.count(); ++row)
            if (elements.item(row)->text() == QLatin1String("Action"))
                elements.item(row)->setCheckState(Qt::Unchecked);
        QTest::mouseClick(ok ? sheet.GetOkButton() : sheet.GetCancelButton(), Qt::LeftButton);
        QApplication::processEvents();
        // OK must mark the document as changed, and Cancel must leave it unmarked although the
        // script was edited meanwhile.
        EXPECT_EQ(mHost->IsDocumentEdited(), ok) << "OK leaves changes to save";
        // Saved after Cancel too: an equal file then shows that the script in memory was put back,
        // not merely that nothing was written.
        ASSERT_TRUE(
            mHost->SaveToURL(path, kNativeDocumentType, OMNSDocument::SaveOperation::kSaveAs));
        if (!ok) {
            EXPECT_EQ(ParsedFile(path), before);
        }
        // Closed before it is opened again, so the checks below look at what the file holds and
        // not at the edited script.
        mHost->Close();
        QApplication::processEvents();
        OMNSDocument* reopened = OMDocumentController::Instance()->OpenDocument(path);
        ASSERT_NE(reopened, nullptr);
        const OVSPTextData& data = Script(*reopened).GetQuireDocument()->GetSPText()->GetTextData();
        if (ok) {
            ASSERT_EQ(data.mActors.size(), 3U);
            EXPECT_EQ(data.mActors[2].GetName(), "Deep");
            EXPECT_EQ(data.mActors[2].GetVoiceSpec().GetRate(), 3);
            EXPECT_EQ(data.mCharacters.front().GetActor(), "Deep");
            EXPECT_EQ(data.mVoicePrefs.GetNarratorElements(), (std::set<std::string>{"ACTION"}));
        } else {
            EXPECT_EQ(ActorNames(data.mActors),
                      (std::vector<std::string>{"Narrator Actor", "John's Actor"}));
            EXPECT_EQ(data.mCharacters.front().GetActor(), "John's Actor");
        }
        reopened->Close();
        QApplication::processEvents();
    }
}

// The voices of the installed engine (the flite plugin) in the pop-up, by
// their names.
TEST_F(AssignVoicesTest, ThePopUpListsTheInstalledEnginesVoicesByName)
{
    if (QTextToSpeech::availableEngines().isEmpty())
        GTEST_SKIP() << "no text-to-speech engine is installed";
    // The old engine goes before the source is changed, so that the new one is built on the
    // installed synthesizer.
    mEngine.reset();
    OVTextToSpeechEngine::SetImpSource([] { return std::make_unique<OMTextToSpeechEngineImp>(); });
    mEngine = std::make_unique<OVTextToSpeechEngine>();
    const std::vector<std::string> voices = mEngine->GetVoices(3, 4);
    if (voices.empty())
        GTEST_SKIP() << "the text-to-speech engines offer no voice";
    // The recorder served the replaced engine, so its pointer is cleared and this test checks
    // names instead of speech.
    mImp = nullptr;
    OpenScript({{OVElement::kActionType, "Go."}});
    // The one actor has the last voice of the list, so choosing its row has to bring up the last
    // name in the pop-up.
    Data().mActors = {OVActor("Real", OVVoiceSpec(voices.back(), 2, 2, 0, 2))};
    OMAssignVoicesDialogController& sheet = Open();
    std::vector<std::string> names;
    for (const std::string& voice : voices)
        names.push_back(mEngine->GetVoiceName(voice));
    EXPECT_EQ(Items(*sheet.GetVoiceList()), names);
    // Shown, not spoken: no preview runs on a choice of row.
    ClickRow(*sheet.GetActorsTable(), 0);
    EXPECT_EQ(sheet.GetVoiceList()->currentText().toStdString(), names.back());
}
