// Replace Character through its window over real script windows: one script
// holding JOHN in every place a name lives, renamed through the dialog's
// widgets, then saved and reopened.

#include "NavigatorPaletteTestSupport.h"
#include "OMCharacterPickerDlgFactory.h"
#include "OMDocumentController.h"
#include "OMDocumentTypes.h"
#include "OMNavCastListNavigatorController.h"
#include "OMReplaceCharacterDlgController.h"
#include "OMReplaceCharacterDlgFactory.h"
#include "OVCastList.h"
#include "OVCharacterHighlightList.h"
#include "OVEmbeddedDualDialogue.h"
#include "OVEmbeddedOmittedScene.h"
#include "OVHeaderMgr.h"
#include "OVRTText.h"
#include "OVReplaceCharacterDlg.h"
#include "OVScene.h"
#include "OVScribefillMgr.h"
#include "OVScriptNote.h"
#include "OVScriptNoteMgr.h"
#include "OVScriptNotifications.h"
#include "OVStringUtilities.h"
#include "OVTextNotifications.h"
#include "OVUndoMgr.h"
#include "StFakeDialogFactory.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Given to JOHN and JOHNNY in SetUp and looked for on JACK after the rename.
const OVColor kHighlight(0xFFFF, 0x8000, 0);

// Every post of the two notifications a rename ends with, in order.
class RenamePostRecorder : public OVObserver
{
public:
    // Records from construction on, so a test makes one just before the rename to keep the posts
    // of SetUp out.
    RenamePostRecorder()
    {
        OVNotificationCenter::Instance()->AddObserver(this, kCastListSortOrderChangedNotification);
        OVNotificationCenter::Instance()->AddObserver(this, kTextChangedNotification);
    }
    // The notification centre was given a plain pointer to this object, so it must let go of it
    // before the object is gone.
    ~RenamePostRecorder() override { OVNotificationCenter::Instance()->RemoveObserver(this, ""); }
    void Notify(const OVNotification& notification) override
    {
        mPosts.emplace_back(notification.GetName(), notification.mSender);
    }
    // The senders are kept only to compare addresses and are not dereferenced.
    std::vector<std::pair<std::string, const void*>> mPosts;
};

// Returns the text from start to end with paragraphs divided by \r, which lets a search tell a cue
// from the same word inside a line. The columns of a dual dialogue and an omitted scene are texts
// of their own and are read separately.
std::string AllText(const OVTextInterface& text)
{
    return text.GetText(OVRangeSpec(0, text.GetTextLength()), false, true);
}

// Sets up one script whose scenes the tests address by number: 0 the house, 1 the barn, 2 the
// cellar, 3 the road. JOHNNY and OLD JOHN are there to show where a rename of JOHN stops: the
// first is another word and must stay, the second holds the whole word and must change.
class ReplaceCharacterTest : public NavigatorPaletteTest
{
protected:
    void SetUp() override
    {
        NavigatorPaletteTest::SetUp();
        // A failed ASSERT in the base SetUp ends only that function, so it has to be asked about
        // here before its windows are used.
        if (HasFatalFailure())
            return;
        OMCharacterPickerDlgFactory::Install();
        OMReplaceCharacterDlgFactory::Install();
        OVScribefillMgr::Install();
        mCast = &OpenScript({{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                             {OVElement::kCharacterType, "JOHN"},
                             {OVElement::kDialogueType, "They call me 'JOHN' here."},
                             {OVElement::kActionType, "John waves. JOHN'S hat. JOHNNY laughs."},
                             {OVElement::kCharacterType, "JOHNNY"},
                             {OVElement::kDialogueType, "Hi."},
                             {OVElement::kSceneHeadingType, "EXT. BARN - NIGHT"},
                             {OVElement::kCharacterType, "JOHN"},
                             {OVElement::kDialogueType, "Hello."},
                             {OVElement::kCharacterType, "MARY"},
                             {OVElement::kDialogueType, "Hello John."},
                             {OVElement::kSceneHeadingType, "INT. CELLAR - NIGHT"},
                             {OVElement::kActionType, "John hides."},
                             {OVElement::kSceneHeadingType, "EXT. ROAD - DAY"},
                             {OVElement::kCharacterType, "OLD JOHN"},
                             {OVElement::kDialogueType, "Wait."}});
        OVScript& script = Cast();
        OVSPText& text = *script.GetText();
        text.SetUsesSmartQuotes(true);
        // The barn's two speeches side by side, the cellar omitted.
        const int barnCue = static_cast<int>(AllText(text).find("JOHN\rHello."));
        // Only the barn's cue matches: JOHN's cue in the house is followed by his first speech and
        // OLD JOHN's by "Wait.".
        ASSERT_GE(text.InsertDualDialogue(OVTextPosition(barnCue)), 0);
        // Scenes are built from the text, which the insertion has just changed, so they are
        // rebuilt before scene 2 is fetched by index. Omitting it changes the text again, hence
        // the second rebuild, and the cast lists come last because they are collected from the
        // scenes.
        script.RebuildScenes();
        script.GetScene(2).Omit();
        script.RebuildScenes();
        script.RebuildAllSceneCastLists();
        OVScene house = script.GetScene(0);
        // Curly quotes as Mac OS Roman bytes. The literal is split because d and a are hex digits,
        // so "\xD2day" in one piece would be read as one longer escape.
        house.SetTitle("John\xD5s \xD2"
                       "day\xD3");
        house.SetSummary("JOHN meets MARY.");
        // Arc beats test both the name a beat is filed under and its wording: MARY's beat mentions
        // JOHN. In the barn JOHN gets no beat, which decides what the merge test expects there.
        house.SetCharacterArc("JOHN", "Tired");
        house.SetCharacterArc("MARY", "Loves JOHN");
        script.GetScene(1).SetCharacterArc("MARY", "Sings");
        script.GetScene(3).SetCharacterArc("OLD JOHN", "Slow");

        text.GetHeaderMgr().GetHeader().ReplaceText("JOHN draft", OVDocumentRangeSpec(), false,
                                                    false);
        text.GetHeaderMgr().GetFooter().ReplaceText("by John", OVDocumentRangeSpec(), false, false);
        TitlePage().ReplaceText("The JOHN Story", OVDocumentRangeSpec(), false, false);
        OVScriptNote note;
        note.GetText()->InsertTextAt("Ask JOHN.", OVTextPosition(0));
        // The number returned is kept, because it is how the note is found again after the rename
        // and in the reopened file.
        mNote = text.GetScriptNoteMgr()->InsertScriptNote(note, OVColor(0xFFFF, 0, 0), "JOHN", "",
                                                          0, 0, false);
        text.GetTextData().mCharacters.emplace_back("JOHN");

        // This is a copy, so the colours set in the loop reach the script only through
        // SetCharacterHighlights below.
        OVCharacterHighlightList highlights = script.GetCharacterHighlights();
        for (int i = 0; i < highlights.GetCount(); ++i)
            if (highlights.GetEntry(i).mName == "JOHN" || highlights.GetEntry(i).mName == "JOHNNY")
                highlights.SetColor(i, kHighlight);
        script.SetCharacterHighlights(highlights);

        // The Characters tab over this script: JOHN speaks in the most
        // scenes, so his columns are the default ones.
        mWindow->GetTabBar()->setCurrentIndex(2);
        // Lets the events queued by the change of tab run before a test starts to read or rename
        // the columns.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The base tears down while the factories and the scribefill manager are still installed;
        // they then go in the reverse order of their installation.
        NavigatorPaletteTest::TearDown();
        OVScribefillMgr::Remove();
        OMReplaceCharacterDlgFactory::Remove();
        OMCharacterPickerDlgFactory::Remove();
    }

    // This and the accessors below that use mCast dereference it unchecked, so they are for use
    // only once SetUp has opened the script.
    OVScript& Cast() const { return *ScriptOf(*mCast); }
    OVSPDocument& CastDocument() const { return *Script(*mCast).GetQuireDocument(); }
    OVRTText& TitlePage() const { return *CastDocument().GetTitlePage(); }
    OMDynamicTable& CastTable() const { return *mWindow->GetCastListTop()->GetTable(); }
    Names Shown() const
    {
        Names names;
        for (const OVDynamicColumnSpec& spec : CastTable().GetColumns())
            names.push_back(spec.mName);
        return names;
    }
    static std::string ArcOf(const OVScript& script, int scene, const std::string& name)
    {
        return script.GetScene(scene).GetCharacterArc(name);
    }
    static Names CastOf(const OVScript& script, int scene)
    {
        Names names;
        // Kept in a local so that Begin and End come from the same list and it outlives the loop.
        const OVCastList cast = script.GetScene(scene).GetCastList();
        for (auto member = cast.Begin(); member != cast.End(); ++member)
            names.push_back(member->GetName());
        return names;
    }

    // Runs Tools > Replace Character's dialog for the script; the writer
    // picks the name in the pop-up, types the new one and presses OK. The
    // hook, when given, runs with the window still open afterwards.
    void Rename(OVScript& script, const std::string& oldName, const QString& newName,
                const std::function<void(OMReplaceCharacterDlgController&)>& stillOpen = nullptr)
    {
        mOffered.clear();
        // RunDialog blocks until the window closes, so the clicks are queued first and run inside
        // the window's own event loop. The captured references stay valid because this method is
        // still waiting in RunDialog at that point.
        QTimer::singleShot(0, [&, this] {
            auto* dialog =
                dynamic_cast<OMReplaceCharacterDlgController*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            for (int item = 0; item < dialog->GetCastListPopUp()->count(); ++item)
                mOffered.push_back(dialog->GetCastListPopUp()->itemText(item).toStdString());
            // Read before anything is typed, so it tells the button's state as the window opened.
            mOKEnabled = dialog->GetOKButton()->isEnabled();
            // findText matches the whole text and its case by default, so "JOHN" cannot select
            // JOHNNY. When nothing matches, the pop-up keeps its selection.
            const int index = dialog->GetCastListPopUp()->findText(QString::fromStdString(oldName));
            if (index >= 0)
                dialog->GetCastListPopUp()->setCurrentIndex(index);
            dialog->GetNewNameField()->setText(newName);
            QTest::mouseClick(dialog->GetOKButton(), Qt::LeftButton);
            if (stillOpen) {
                stillOpen(*dialog);
            }
            // A disabled OK button or a cancelled warning leaves the window up. Without this
            // RunDialog would never return and the test would hang.
            if (dialog->isVisible())
                QTest::mouseClick(dialog->GetCancelButton(), Qt::LeftButton);
        });
        OMReplaceCharacterDlgFactory::Instance()->RunDialog(&script);
        // The script's window is in front again once the window closed.
        for (OMNSDocument* document : OMDocumentController::Instance()->GetDocuments())
            if (ScriptOf(*document) == &script) {
                // The modal window took the front, and the tests go on to use this script's
                // window, so it must be active again.
                EXPECT_TRUE(ShowActive(*Window(*document).GetNSWindow()));
            }
        QApplication::processEvents();
    }

    OMNSDocument* mCast = nullptr;
    std::int32_t mNote = 0;
    Names mOffered;
    bool mOKEnabled = false;
};

// Every place of one script, checked on the live script and after a save.
void ExpectRenamedToJack(OVScript& script, OVRTText& titlePage, std::int32_t noteId)
{
    OVSPText& text = *script.GetText();
    const std::string all = AllText(text);
    // SetUp entered straight quotes, yet curly ones are expected here: bytes D4 and D5 are the
    // single quotes of Mac OS Roman.
    EXPECT_NE(all.find("JACK\rThey call me \xD4JACK\xD5 here."), std::string::npos) << all;
    // The new name takes the case of each word it replaces: John gives Jack and JOHN gives JACK,
    // also before an apostrophe. JOHNNY only begins with the name and stays.
    EXPECT_NE(all.find("Jack waves. JACK\xD5S hat. JOHNNY laughs."), std::string::npos) << all;
    EXPECT_NE(all.find("OLD JACK\rWait."), std::string::npos) << all;
    EXPECT_EQ(AllText(text.GetHeaderMgr().GetHeader()), "JACK draft");
    EXPECT_EQ(AllText(text.GetHeaderMgr().GetFooter()), "by Jack");
    EXPECT_EQ(AllText(titlePage), "The JACK Story");

    std::int32_t offset = 0;
    const OVEmbeddedRef block = text.FindNextEmbed(offset, OVEmbeddedRef::kDualDialogue, 0);
    // A failed ASSERT leaves this function but not the test that called it; it is here because a
    // null handle cannot be read below.
    ASSERT_NE(block.GetHandle(), nullptr);
    OVEmbeddedDualDialogue columns(block.GetHandle(), &text);
    EXPECT_EQ(AllText(*columns.GetLeftText()), "JACK\rHello.");
    EXPECT_EQ(AllText(*columns.GetRightText()), "MARY\rHello Jack.");
    // Set back so that the second search starts at the beginning of the text, wherever the first
    // one left the offset.
    offset = 0;
    const OVEmbeddedRef omitted = text.FindNextEmbed(offset, OVEmbeddedRef::kOmittedScene, 0);
    ASSERT_NE(omitted.GetHandle(), nullptr);
    // The omitted scene is out of the main text, so a pass over that alone would miss it. Its own
    // text keeps the heading and the final \r.
    EXPECT_EQ(AllText(*OVEmbeddedOmittedScene(omitted.GetHandle()).GetQuireText()),
              "INT. CELLAR - NIGHT\rJack hides.\r");

    const std::shared_ptr<OVScriptNote> note = text.GetScriptNoteMgr()->FindScriptNote(noteId);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetName(), "JACK");
    EXPECT_EQ(AllText(*note->GetText()), "Ask JACK.");

    const OVScene house = script.GetScene(0);
    // Unlike the body text, the title ends up with straight quotes, although SetUp stored curly
    // ones.
    EXPECT_EQ(house.GetTitle(), "Jack's \"day\"");
    EXPECT_EQ(house.GetSummary(), "JACK meets MARY.");
    EXPECT_EQ(house.GetCharacterArc("JACK"), "Tired");
    EXPECT_EQ(house.GetCharacterArc("MARY"), "Loves JACK");
    EXPECT_EQ(script.GetScene(3).GetCharacterArc("OLD JACK"), "Slow");
}

TEST_F(ReplaceCharacterTest, RenamingJohnReachesEveryPlaceAndTheSavedFile)
{
    RenamePostRecorder posts;
    // The blanks, tab and return around the name must be trimmed, or they would turn up in every
    // place checked below.
    Rename(Cast(), "JOHN", QStringLiteral(" \tJack\r "));

    EXPECT_EQ(mOffered, (Names{"JOHN", "JOHNNY", "MARY", "OLD JOHN"}));
    EXPECT_TRUE(mOKEnabled);
    ExpectRenamedToJack(Cast(), TitlePage(), mNote);
    const std::vector<OVCharacter>& scribefill = Cast().GetText()->GetTextData().mCharacters;
    // The list held only JOHN, so one entry means the name was replaced and not added beside the
    // old one.
    ASSERT_EQ(scribefill.size(), 1U);
    EXPECT_TRUE(EqualsNoCase(scribefill[0].GetName(), "JACK"));
    EXPECT_EQ(CastOf(Cast(), 3), (Names{"OLD JACK"}));

    // JACK's highlight is JOHN's; JOHNNY keeps one entry and gains no copy.
    const OVCharacterHighlightList highlights = Cast().GetCharacterHighlights();
    int johnny = 0;
    bool jack = false;
    for (int i = 0; i < highlights.GetCount(); ++i) {
        const CharacterHighlightInfo entry = highlights.GetEntry(i);
        // A true comparison adds one, so this counts JOHNNY's entries: 0 would mean lost and 2
        // copied.
        johnny += entry.mName == "JOHNNY";
        if (entry.mName == "JACK") {
            jack = true;
            EXPECT_TRUE(entry.mVisible);
            EXPECT_EQ(entry.mColor, kHighlight);
        }
    }
    EXPECT_TRUE(jack);
    EXPECT_EQ(johnny, 1);

    // The Characters tab's columns move to the right end under the new name.
    const Names shown = Shown();
    ASSERT_GE(shown.size(), 2U);
    // The character's name column and its arc column have to move as a pair. The size check above
    // keeps end() - 2 inside the list.
    EXPECT_EQ(Names(shown.end() - 2, shown.end()), (Names{"JACK", "JACK'S ARC"}));
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "JOHN"), 0);

    OVUndoMgr& undo = *Cast().GetUndoMgr();
    // The rename leaves nothing to undo or redo, so earlier edits cannot be undone across it
    // either.
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(undo.CanRedo());
    const void* scriptSender = Cast().GetSender();
    const void* textSender =
        static_cast<const void*>(static_cast<OVTextInterface*>(Cast().GetText()));
    bool paired = false;
    // Other posts may come before or after, so any two neighbours will do, provided the script's
    // notice comes directly before the text's. Writing i + 1 < size keeps an empty list from
    // wrapping around as size - 1 would.
    for (std::size_t i = 0; i + 1 < posts.mPosts.size(); ++i)
        paired = paired || (posts.mPosts[i] ==
                                std::make_pair(std::string(kCastListSortOrderChangedNotification),
                                               scriptSender) &&
                            posts.mPosts[i + 1] ==
                                std::make_pair(std::string(kTextChangedNotification), textSender));
    EXPECT_TRUE(paired);

    const std::string path = mFolder / "Renamed.ovx";
    ASSERT_TRUE(mCast->SaveToURL(path, kNativeDocumentType, OMNSDocument::SaveOperation::kSaveAs));
    OMNSDocument* reopened = OMDocumentController::Instance()->OpenDocument(path);
    ASSERT_NE(reopened, nullptr);
    OVSPDocument& again = *Script(*reopened).GetQuireDocument();
    // The same checks on the reopened document, with the same note number, show that the renamed
    // places are written to the file and read back.
    ExpectRenamedToJack(*again.GetScript(), *again.GetTitlePage(), mNote);
    EXPECT_FALSE(again.GetScript()->GetUndoMgr()->CanUndo());
}

// Into a name the cast has: the warning first; Cancel goes back to the
// window with nothing changed, OK merges the arc beats.
TEST_F(ReplaceCharacterTest, RenamingIntoAnExistingNameWarnsThenMerges)
{
    StFakeDialogFactory dialogs;
    // The first OK in Rename brings up the warning, which gets this answer; the hook then changes
    // it for the second attempt.
    dialogs.Factory().mNextAnswer = OVDialogFactory::kCancelAnswer;
    const std::string before = AllText(*Cast().GetText());
    bool openAfterCancel = false;
    std::string textAfterCancel;
    Rename(Cast(), "JOHN", QStringLiteral("Mary"), [&](OMReplaceCharacterDlgController& dialog) {
        openAfterCancel = dialog.isVisible();
        // Has to be read inside the hook, because the second OK changes the text before Rename
        // returns.
        textAfterCancel = AllText(*Cast().GetText());
        dialogs.Factory().mNextAnswer = OVDialogFactory::kOKAnswer;
        // The window is still open, so pressing OK again brings the warning a second time, which
        // makes the two message boxes counted below.
        QTest::mouseClick(dialog.GetOKButton(), Qt::LeftButton);
    });
    ASSERT_EQ(dialogs.Factory().mMessageBoxes.size(), 2U);
    const OVFakeMessageBox& box = dialogs.Factory().mMessageBoxes[0];
    EXPECT_EQ(box.mMessage, "A character with that name already exists in your script. "
                            "Continuing with the replace may result in loss of data.");
    EXPECT_EQ(box.mInformative, "");
    EXPECT_EQ(box.mButtonSet, OVDialogFactory::kOKCancelButtons);
    EXPECT_TRUE(box.mType.IsSameAs(kStopDialogType));
    EXPECT_EQ(box.mParent, nullptr);
    EXPECT_TRUE(openAfterCancel);
    EXPECT_EQ(textAfterCancel, before);

    // MARY's own beat comes first, with the name in it already replaced, then a divider, then the
    // beat that was JOHN's.
    EXPECT_EQ(ArcOf(Cast(), 0, "MARY"), "Loves MARY\n---\nTired");
    // JOHN speaks in the barn but has no beat there, so the divider is followed by nothing.
    EXPECT_EQ(ArcOf(Cast(), 1, "MARY"), "Sings\n---\n");
    EXPECT_EQ(AllText(Cast().GetText()->GetHeaderMgr().GetHeader()), "MARY draft");
}

// What closes the window without a change, and names from outside the
// table of Mac OS Roman or of the longest length.
TEST_F(ReplaceCharacterTest, UnusableNamesChangeNothingAndOddNamesArrive)
{
    // The one copy serves both rounds of the loop: the first name is empty once trimmed, the
    // second is the old name in another case, and neither may change the text.
    const std::string before = AllText(*Cast().GetText());
    for (const QString& typed : {QStringLiteral(" \t\r "), QStringLiteral("john")}) {
        Rename(Cast(), "JOHN", typed);
        EXPECT_EQ(AllText(*Cast().GetText()), before) << typed.toStdString();
        EXPECT_EQ(AllText(TitlePage()), "The JOHN Story");
    }

    Rename(Cast(), "JOHNNY", QString::fromUtf8("Jo\u2603"));
    // The snowman has no Mac OS Roman byte and becomes a question mark; the cue is also written in
    // capitals, so "Jo" arrives as JO.
    EXPECT_NE(AllText(*Cast().GetText()).find("JO?\rHi."), std::string::npos);
    const std::string longName(255, 'Z');
    Rename(Cast(), "OLD JOHN", QString::fromStdString(longName));
    // The \r right after the name shows that all 255 letters arrived and nothing of the old cue is
    // left behind them.
    EXPECT_NE(AllText(*Cast().GetText()).find(longName + "\r"), std::string::npos);
}

// The old name left the cast while the window was open: OK closes it and
// nothing changes.
TEST_F(ReplaceCharacterTest, AnOldNameNoLongerInTheCastChangesNothing)
{
    OVReplaceCharacterDlg dialog(&Cast(), &TitlePage());
    const std::string before = AllText(*Cast().GetText());
    // Calls the dialog object without its window, because the pop-up could not offer a name
    // outside the cast. The outcome is kClose, so the writer is not held in the window.
    EXPECT_EQ(dialog.Accept("WALTER", "Jack"), OVReplaceCharacterDlg::Outcome::kClose);
    EXPECT_EQ(AllText(*Cast().GetText()), before);
    EXPECT_EQ(AllText(TitlePage()), "The JOHN Story");
}

// Every pass works on the dialog's own script, whichever window is in
// front.
TEST_F(ReplaceCharacterTest, TheRenameStaysInItsOwnScriptWhenAnotherIsInFront)
{
    // The other script gets JOHN in its title page and header, so a pass that followed the front
    // window would change them.
    OVSPDocument& other = *Script(*mOtherHost).GetQuireDocument();
    other.GetTitlePage()->ReplaceText("JOHN again", OVDocumentRangeSpec(), false, false);
    other.GetSPText()->GetHeaderMgr().GetHeader().ReplaceText("JOHN", OVDocumentRangeSpec(), false,
                                                              false);
    // Must come before Rename, which brings the renamed script's own window to the front only
    // after the dialog has closed.
    ASSERT_TRUE(ShowActive(*Window(*mOtherHost).GetNSWindow()));

    Rename(Cast(), "JOHN", QStringLiteral("Jack"));

    ExpectRenamedToJack(Cast(), TitlePage(), mNote);
    EXPECT_EQ(AllText(*other.GetTitlePage()), "JOHN again");
    EXPECT_EQ(AllText(other.GetSPText()->GetHeaderMgr().GetHeader()), "JOHN");
}

TEST_F(ReplaceCharacterTest, AnEmptyCastLeavesOKDisabled)
{
    OMNSDocument& empty = NewScript(true);
    // With no names to offer, the empty old name matches nothing and the click on the disabled OK
    // does nothing, so Rename closes the window through its Cancel button.
    Rename(*ScriptOf(empty), "", QStringLiteral("Jack"));
    EXPECT_TRUE(mOffered.empty());
    EXPECT_FALSE(mOKEnabled);
}

} // namespace
