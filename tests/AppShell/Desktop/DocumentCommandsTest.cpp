/*
 * Drives the menu commands of script and text documents end to end and checks what reaches the
 * document. A test opens a document, brings its window to the front, opens a menu so that its
 * items are validated, triggers an item, and then compares text, edited state, usage events or the
 * panels shown. The answers to panels, the option key, the backup clock, the reports and the
 * optional features come through process-wide hooks, which tests fill with lambdas and the fixture
 * empties afterwards. The order matters: a document is made clean before a command runs, and a
 * menu has to open before its items' states mean anything.
 */
#include "CommandItemValidation.h"
#include "DocumentBackups.h"
#include "DocumentKinds.h"
#include "LaunchedProgramTestSupport.h"
#include "OMAppDelegate.h"
#include "OMCocoaCommands.h"
#include "OMCommandRouting.h"
#include "OMCommandValidator.h"
#include "OMDisplayMgr.h"
#include "OMDocumentCommandResponder.h"
#include "OMDocumentFeatures.h"
#include "OMDocumentTypes.h"
#include "OMDocumentWindow.h"
#include "OMFilePanelPlace.h"
#include "OMMainMenuBar.h"
#include "OMOrvaneApp.h"
#include "OMOrvaneCommonDialogFactory.h"
#include "OMQuireTextView.h"
#include "OMSPDocument.h"
#include "OMSavePanel.h"
#include "OMScriptNoteWindowCommands.h"
#include "OVCommandImp.h"
#include "OVCommandUIObject.h"
#include "OVCommonDialogFactory.h"
#include "OVElement.h"
#include "OVFontDesc.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVQuireDocument.h"
#include "OVQuireDocumentHandoffs.h"
#include "OVRTDocument.h"
#include "OVRTText.h"
#include "OVSPDocument.h"
#include "OVSPDocumentHandoffs.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVUsageEvent.h"
#include "SenderRecorder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Real script and text documents in their windows on the launched
// application, with the shell's document responder installed as the program
// installs it, and the dialogs answered by a fake.
class DocumentCommandsTest : public LaunchedProgramTest
{
protected:
    DocumentCommandsTest()
    {
        OMDocumentCommandResponder::Install();
        // A factory that is already there is kept. The flag records that this fixture made the one
        // in use, so the destructor deletes no factory that belongs to someone else.
        if (!OVCommonDialogFactory::Instance()) {
            OVCommonDialogFactory::SetInstance(new OMOrvaneCommonDialogFactory);
            mOwnsCommonDialogs = true;
        }
    }
    ~DocumentCommandsTest() override
    {
        // These hooks are static and outlive the test, while many of the lambdas in them capture
        // the test's locals by reference. Clearing them here keeps the next test from calling into
        // variables that are gone.
        OMSavePanel::SetRunnerForTests(nullptr);
        OMDocumentCommandResponder::SetOptionKeySourceForTests(nullptr);
        OMDocumentFeatures::RemoveAll();
        OVSPDocumentHandoffs::InstallReports(nullptr);
        SetBackupClock(nullptr);
        OMDocumentCommandResponder::Remove();
        if (mOwnsCommonDialogs)
            OVCommonDialogFactory::DeleteInstance();
    }

    // A new script in front, its text the paragraphs, clean.
    OMNSDocument* OpenScript(const std::vector<std::pair<int, std::string>>& paragraphs)
    {
        // ASSERT macros need a function returning void, so the failure is recorded with EXPECT and
        // null is handed to the caller.
        OMNSDocument* document = OMNSDocument::DocumentWithBlankScriptDoc(true);
        EXPECT_NE(document, nullptr);
        if (!document)
            return nullptr;
        // With an empty list the blank document keeps the text it was created with. Tests that
        // need a script with no text delete that text themselves.
        if (!paragraphs.empty())
            SetParagraphs(*GetOVSPDocument(*document)->GetScript(), paragraphs);
        // Setting the paragraphs is preparation and must not be something a test's undo could take
        // back.
        GetOVSPDocument(*document)->ClearUndo();
        BringToFront(document);
        // The edited mark is cleared last, after the window has come to the front, so that a later
        // IsDocumentEdited tells about the command under test and not about the setup.
        document->UpdateChangeCount(false);
        return document;
    }
    OMNSDocument* OpenText()
    {
        OMNSDocument* document = OMNSDocument::DocumentWithBlankTextDoc(true);
        EXPECT_NE(document, nullptr);
        // The text of the blank document is left as it is; callers that need it read it first and
        // compare later.
        if (document) {
            BringToFront(document);
            document->UpdateChangeCount(false);
        }
        return document;
    }
    static void BringToFront(OMNSDocument* document)
    {
        QWidget* window = document->GetWindowWidget();
        window->show();
        QApplication::setActiveWindow(window);
        // Besides making the window active in Qt, the activation is posted directly on the
        // document window. The cast gives null for another kind of window, and the post is then
        // skipped.
        if (auto* documentWindow =
                dynamic_cast<OMDocumentWindow*>(document->GetOMDocument()->GetMacWindow()))
            documentWindow->PostActivated();
        Settle();
    }

    // For script documents only: GetOVSPDocument gives null for a text document, and the result is
    // dereferenced here unchecked. AllText is the helper that takes both kinds.
    static OVSPText& TextOf(OMNSDocument* document)
    {
        return *GetOVSPDocument(*document)->GetSPText();
    }
    static std::string AllText(OMNSDocument* document)
    {
        // Asking for the script doubles as the test of the kind: null means a text document, whose
        // text is then read through GetRTText.
        if (OVSPDocument* script = GetOVSPDocument(*document))
            return script->GetSPText()->GetText(kDocumentRangeSpec, false, false);
        return GetOVRTDocument(*document)->GetRTText()->GetText(kDocumentRangeSpec, false, false);
    }
    // Finds the offset where the paragraph with this zero-based index begins, by hopping from the
    // end of one paragraph to the start of the next. Index 0 gives 0, and index 2 in
    // kCommandsScript takes two hops and lands on ODA. The index must be lower than the number of
    // paragraphs, as nothing stops the walk at the end of the text.
    static std::int32_t ParagraphStart(OMNSDocument* document, int index)
    {
        std::int32_t start = 0;
        for (int each = 0; each < index; ++each)
            start = TextOf(document).GetParagraphRange(start).mEnd;
        return start;
    }
    // Equal start and end make an empty selection, which is the caret.
    static void PutCaret(OMNSDocument* document, std::int32_t offset)
    {
        TextOf(document).SetSelection(OVRangeSpec(offset, offset), false);
    }

    // Looks through the top level of the window's own menu bar and compares the whole title, so a
    // title must be given exactly as the action holds it. Gives null when nothing matches.
    static QMenu* MenuTitled(OMNSDocument* document, const std::string& title)
    {
        QMenuBar* bar = OMMainMenuBar::FindIn(document->GetWindowWidget());
        for (QAction* top : bar->actions())
            if (top->menu() && top->text().toStdString() == title)
                return top->menu();
        return nullptr;
    }
    // The item sending the action, in the menu or one of its submenus, with
    // the menu it sits in.
    static QAction* ItemIn(QMenu& menu, const std::string& action, QMenu** owner = nullptr)
    {
        for (QAction* item : menu.actions()) {
            // An item with a submenu is searched in depth and not compared itself. The first match
            // in menu order wins, and the owner is written just where the match is found, so it
            // stays as the caller set it when there is none.
            if (item->menu()) {
                if (QAction* found = ItemIn(*item->menu(), action, owner))
                    return found;
            } else if (GetMenuItemAction(*item) == action) {
                if (owner)
                    *owner = &menu;
                return item;
            }
        }
        return nullptr;
    }
    // As a writer chooses it: the menu opens (and validates), then the item
    // is chosen when it is enabled. Answers whether it was.
    static bool Choose(OMNSDocument* document, const std::string& menuTitle,
                       const std::string& action)
    {
        QMenu* menu = MenuTitled(document, menuTitle);
        EXPECT_NE(menu, nullptr) << menuTitle;
        QMenu* owner = nullptr;
        QAction* item = menu ? ItemIn(*menu, action, &owner) : nullptr;
        EXPECT_NE(item, nullptr) << action;
        // A missing item also answers false, but the EXPECT above has already failed the test. A
        // check with EXPECT_FALSE on Choose therefore cannot pass merely because the action's name
        // is misspelled.
        if (!item)
            return false;
        // The signal is sent by hand, so the menu validates its items without being shown on
        // screen. Without it the enabled state would be left over from an earlier opening.
        emit menu->aboutToShow();
        // A submenu has a signal of its own, which opening the outer menu by hand does not send,
        // so an item inside one needs this second step.
        if (owner != menu)
            emit owner->aboutToShow();
        if (!item->isEnabled())
            return false;
        item->trigger();
        Settle();
        return true;
    }

    // The document's answer for the id: (known, enabled).
    static std::pair<bool, bool> Answer(OMNSDocument* document, int id)
    {
        // A bare action that carries nothing but the id is enough to ask the validator, so ids can
        // be checked that no menu item has to carry.
        QAction item;
        item.setData(id);
        // Starts as false so that an id the validator leaves alone counts as unknown. In the pair
        // this flag comes first, ahead of the enabled state.
        bool known = false;
        const bool enabled = ValidateCommandUIItem(&item, *document, &known);
        return {known, enabled};
    }

    // True when the constructor made the common dialog factory, which the destructor then has to
    // delete.
    bool mOwnsCommonDialogs = false;
};

namespace {

// Scene heading, action, a cue and its dialogue.
const std::vector<std::pair<int, std::string>> kCommandsScript{
    {OVElement::kSceneHeadingType, "INT. STUDIO - NIGHT"},
    {OVElement::kActionType, "Tape hiss."},
    {OVElement::kCharacterType, "ODA"},
    {OVElement::kDialogueType, "Roll it."},
};

// Gives the local time for noon on a calendar day. The fields of tm count years from 1900 and
// months from 0, so 2025, 3, 7 is stored as 125, 2, 7. Noon stays well away from midnight, where
// an hour's shift could change the date.
std::time_t LocalNoonOf(int year, int month, int day)
{
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = 12;
    // A negative value leaves it to mktime to work out whether daylight saving time applies on
    // that day.
    date.tm_isdst = -1;
    return std::mktime(&date);
}

} // namespace

// ---- The probe ----

class DocumentCommandsProbe : public DocumentCommandsTest
{
};

TEST_F(DocumentCommandsProbe, RevisionModeShowsCheckedWhenTheMenuNextOpens)
{
    OMNSDocument* document = OpenScript(kCommandsScript);
    ASSERT_NE(document, nullptr);
    QMenu& production = *MenuTitled(document, "Production");
    QAction* mode = ItemIn(production, "revisionMode:");
    ASSERT_NE(mode, nullptr);
    // The first opening fixes the starting point: enabled, unchecked and the document unedited.
    // Without it the checks after the choice would not show that the command changed anything.
    emit production.aboutToShow();
    EXPECT_TRUE(mode->isEnabled());
    EXPECT_FALSE(mode->isChecked());
    EXPECT_FALSE(document->IsDocumentEdited());

    EXPECT_TRUE(Choose(document, "Production", "revisionMode:"));
    // The check mark is refreshed when the menu opens, so the menu is opened again before it is
    // read. The command also counts as an edit of the document.
    emit production.aboutToShow();
    EXPECT_TRUE(mode->isChecked());
    EXPECT_TRUE(document->IsDocumentEdited());
}

TEST_F(DocumentCommandsProbe, UndoAfterTypingInARichTextWindowRestoresItsText)
{
    OMNSDocument* document = OpenText();
    ASSERT_NE(document, nullptr);
    const std::string before = AllText(document);
    OMQuireTextView* view = nullptr;
    // The window may hold several text views. Hidden ones are passed over, since the typing is
    // meant for the one on screen, and the last visible one found is used.
    for (QWidget* child : document->GetWindowWidget()->findChildren<QWidget*>())
        if (auto* found = dynamic_cast<OMQuireTextView*>(child); found && found->isVisible())
            view = found;
    ASSERT_NE(view, nullptr);
    view->setFocus();
    QTest::keyClicks(view, "Tape");
    Settle();
    // Has to hold before the undo is worth testing: if the typing had gone nowhere, the text would
    // equal the old one without any undo.
    ASSERT_NE(AllText(document), before);

    // Four keys were typed and a single undo must bring back the old text, so the typing has to
    // form one undo step.
    EXPECT_TRUE(Choose(document, "Edit", "undo:"));
    EXPECT_EQ(AllText(document), before);
}

TEST_F(DocumentCommandsProbe, BackupProposesTheTitleWithTheClocksDate)
{
    OMNSDocument* document = OpenScript(kCommandsScript);
    ASSERT_NE(document, nullptr);
    document->SetDocumentTitle("My Script");
    // With the clock fixed at 7 March 2025 the proposed name can be compared as a whole. The date
    // is appended with the month first: My Script 03-07-2025.
    SetBackupClock([] { return LocalNoonOf(2025, 3, 7); });
    std::string proposed;
    int panels = 0;
    OMSavePanel::SetRunnerForTests([&](QFileDialog& panel) {
        ++panels;
        // The name is taken from the panel's preselected file, and value(0) gives an empty string
        // instead of failing when nothing is selected.
        proposed = QFileInfo(panel.selectedFiles().value(0)).fileName().toStdString();
        // False stands for a cancelled panel, so no backup is written.
        return false;
    });
    SenderRecorder usage({kUsageEventNotification});
    EXPECT_TRUE(Choose(document, "File", "backup:"));
    EXPECT_EQ(panels, 1);
    EXPECT_EQ(proposed, "My Script 03-07-2025");
    ASSERT_FALSE(usage.mArguments.empty());
    EXPECT_EQ(usage.mArguments.front(), "Backup");
}

// ---- Validation ----

TEST_F(DocumentCommandsTest, AScriptAnswersTheIdsOfItsTable)
{
    OMNSDocument* document = OpenScript(kCommandsScript);
    ASSERT_NE(document, nullptr);
    struct IdCase
    {
        int mId;
        bool mKnown;
        bool mEnabled;
    };
    // Each row holds the id, whether the validator knows it, and whether it is enabled. The last
    // two differ on purpose: 2505 is known but off, while 4242 is not known at all.
    const std::vector<IdCase> plain{
        {18, true, true},   {1005, true, true},  {1103, true, true},  {1306, true, true},
        {1501, true, true}, {1655, true, true},  {1304, true, true},  {1313, true, true},
        {1415, true, true}, {2505, true, false}, {2506, true, false}, {7, true, false},
        {2202, true, true}, {2600, true, false}, {2607, true, false}, {4242, false, false},
        {11, true, false},  {28, true, false},
    };
    for (const IdCase& each : plain)
        EXPECT_EQ(Answer(document, each.mId), std::make_pair(each.mKnown, each.mEnabled))
            << each.mId;

    // The reports wait for their maker.
    OVSPDocumentHandoffs::InstallReports([](int, OVSPDocument&) {});
    // 2600 and 2607 were off in the table above for the same script, so the installed maker is
    // what turns them on.
    for (const int id : {2600, 2601, 2602, 2603, 2604, 2605, 2607})
        EXPECT_EQ(Answer(document, id), std::make_pair(true, true)) << id;

    // A secure script takes no header, footer or watermark changes.
    GetOVSPDocument(*document)->SetSecure(true);
    // Both ids were enabled in the table above, which leaves the secure flag as the one
    // difference.
    for (const int id : {1304, 1313})
        EXPECT_EQ(Answer(document, id), std::make_pair(true, false)) << id;
    GetOVSPDocument(*document)->SetSecure(false);

    // An empty script has no reports and no cast list.
    OMNSDocument* empty = OpenScript({});
    // A new script may not be empty of text, so the whole range is deleted to make sure.
    TextOf(empty).DeleteText(kDocumentRangeSpec);
    // The report maker is still installed at this point, so the missing text is what switches
    // these off. 1415 was enabled for the script that had text.
    for (const int id : {1415, 2600, 2601, 2602, 2603, 2604, 2605, 2607})
        EXPECT_EQ(Answer(empty, id), std::make_pair(true, false)) << id;
}

TEST_F(DocumentCommandsTest, ATextDocumentAnswersTheIdsOfItsTable)
{
    OMNSDocument* document = OpenText();
    ASSERT_NE(document, nullptr);
    // The ids fall into three groups for a text document: those it carries out, those it knows but
    // keeps off, and those it does not answer.
    for (const int id : {1005, 1006, 9, 1301, 1313})
        EXPECT_EQ(Answer(document, id), std::make_pair(true, true)) << id;
    for (const int id :
         {1103, 1201, 1203, 1204, 1302, 1304, 1306, 1308, 1412, 1414, 1415, 1421, 1423, 1501,
          2200, 2201, 2202, 2203, 2204, 2400, 2402, 2405, 2450, 2451, 2500, 2501, 2502, 2503,
          2504, 2505, 2506, 2507, 2600, 2601, 2602, 2603, 2604, 2605, 2607, 7,    11,   28})
        EXPECT_EQ(Answer(document, id), std::make_pair(true, false)) << id;
    // Just the first half of the answer is compared, because the enabled state says nothing about
    // an id that is not known. 18 and 1655 are known to a script, as the previous test shows.
    for (const int id : {18, 1655, 4242})
        EXPECT_FALSE(Answer(document, id).first) << id;
    // 1301 and 1313 were enabled at the top of this test, so the change comes from the secure flag
    // alone.
    GetOVRTDocument(*document)->SetSecure(true);
    for (const int id : {1301, 1313})
        EXPECT_EQ(Answer(document, id), std::make_pair(true, false)) << id;
}

// In a text window the script's menus offer nothing; in a script window the
// items of features not installed stay disabled until their entry comes.
TEST_F(DocumentCommandsTest, MenusFollowTheDocumentKindAndTheInstalledFeatures)
{
    OMNSDocument* text = OpenText();
    for (const char* title : {"Production", "Tools"}) {
        QMenu& menu = *MenuTitled(text, title);
        emit menu.aboutToShow();
        for (QAction* item : menu.actions()) {
            // Spelling and the Thesaurus work on any text.
            const int id = item->data().toInt();
            // An action without an id reads as 0 here and is still checked, so the two exceptions
            // are let through by number alone. Items inside submenus are not visited.
            if (!item->isSeparator() && !item->menu() && id != 1410 && id != 1411) {
                EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
            }
        }
    }
    EXPECT_FALSE(Choose(text, "Document", "openTitlePage:"));
    EXPECT_FALSE(Choose(text, "Format", "revertParagraph:"));

    OMNSDocument* script = OpenScript(kCommandsScript);
    // No feature is installed yet, so a script in front is not enough to enable these items.
    for (const char* action : {"paragraphNumberDialogue:", "revisionsDialogue:"})
        EXPECT_FALSE(Choose(script, "Production", action)) << action;
    EXPECT_FALSE(Choose(script, "Tools", "formatAssistant:"));
    EXPECT_FALSE(Choose(script, "File", "printPreviewDialogue:"));
    // Watermark and Page Layout wait for the document commands printing
    // hands over.
    EXPECT_FALSE(Choose(script, "Document", "editWatermark:"));
    EXPECT_FALSE(Choose(script, "Document", "pageLayout:"));

    std::vector<OMNSDocument*> ran;
    OMDocumentFeatures::Install("paragraphNumberDialogue:",
                                [&ran](OMNSDocument& document) { ran.push_back(&document); });
    SenderRecorder usage({kUsageEventNotification});
    EXPECT_TRUE(Choose(script, "Production", "paragraphNumberDialogue:"));
    EXPECT_EQ(ran, std::vector<OMNSDocument*>{script});
    // The whole list is compared, so the choice must report exactly one event, and under this
    // name.
    EXPECT_EQ(usage.mArguments, std::vector<std::string>{"Scene Numbers"});

    // A script's feature, once installed, still offers nothing in a text
    // window; one for any document is offered there too.
    ran.clear();
    OMDocumentFeatures::Install("revisionsDialogue:",
                                [&ran](OMNSDocument& document) { ran.push_back(&document); });
    OMDocumentFeatures::Install("printPreviewDialogue:",
                                [&ran](OMNSDocument& document) { ran.push_back(&document); });
    // The same installed feature is refused in the text window and then runs in the script window,
    // so the kind of document decides and not the installation.
    EXPECT_FALSE(Choose(text, "Production", "revisionsDialogue:"));
    EXPECT_TRUE(Choose(script, "Production", "revisionsDialogue:"));
    EXPECT_TRUE(Choose(text, "File", "printPreviewDialogue:"));
    // The script comes from revisionsDialogue: and the text from printPreviewDialogue:. A third
    // entry would mean that the refused choice had run after all.
    EXPECT_EQ(ran, (std::vector<OMNSDocument*>{script, text}));
    // The installed lambdas refer to the local vector, so they are taken out before it goes; the
    // fixture's own RemoveAll runs after that.
    for (const char* action :
         {"paragraphNumberDialogue:", "revisionsDialogue:", "printPreviewDialogue:"})
        OMDocumentFeatures::Remove(action);
}

// ---- Actions ----

TEST_F(DocumentCommandsTest, ScriptActionsReportTheirEventFirstAndReachTheScript)
{
    OMNSDocument* document = OpenScript(kCommandsScript);
    // The recorder starts after the script is open, so events from the opening cannot take the
    // first place.
    SenderRecorder usage({kUsageEventNotification});
    EXPECT_TRUE(Choose(document, "Document", "openTitlePage:"));
    EXPECT_NE(GetOMSPDocument(*document)->GetTitlePageWindow(), nullptr);
    ASSERT_FALSE(usage.mArguments.empty());
    EXPECT_EQ(usage.mArguments.front(), "Title Page");

    // Emptied so that the first event seen next belongs to the second command.
    usage.Clear();
    EXPECT_TRUE(Choose(document, "Production", "editSceneNumber:"));
    ASSERT_FALSE(usage.mArguments.empty());
    EXPECT_EQ(usage.mArguments.front(), "Edit Scene Number");
    // The label was asked for.
    EXPECT_FALSE(mDialogs.Factory().mInputDialogs.empty());
}

TEST_F(DocumentCommandsTest, ReportsRunThroughTheReportMakerWithTheirIds)
{
    OMNSDocument* document = OpenScript(kCommandsScript);
    std::vector<int> ran;
    // The maker serves two ends: it enables the report items, which are off without one, and it
    // notes the ids that arrive.
    OVSPDocumentHandoffs::InstallReports([&ran](int id, OVSPDocument&) { ran.push_back(id); });
    for (const char* action : {"sceneReport:", "scriptnoteReport:", "scriptReport:",
                               "locationReport:", "castReport:", "statisticsReport:"})
        EXPECT_TRUE(Choose(document, "Tools", action)) << action;
    // The ids must come in the order of the actions above, one for each. None of the six runs
    // 2603.
    EXPECT_EQ(ran, (std::vector<int>{2600, 2601, 2602, 2604, 2605, 2607}));
}

TEST_F(DocumentCommandsTest, ExtensionsToggleTheCueAtTheCaret)
{
    OMNSDocument* document = OpenScript(kCommandsScript);
    // Index 2 is the third paragraph of kCommandsScript, the cue ODA.
    const std::int32_t cue = ParagraphStart(document, 2);
    struct ExtensionCase
    {
        const char* mAction;
        const char* mCue;
    };
    // The cases run in this order on one cue, and each starts from what the last one left. A
    // different extension replaces the present one, (O.S.) giving way to (v.o.), while choosing
    // the same one again removes it and leaves plain ODA. Capitals count, so (v.o.) and (V.O.) are
    // different extensions.
    const std::vector<ExtensionCase> cases{
        {"processAddOSExtension:", "ODA (O.S.)"}, {"processAddvoExtension:", "ODA (v.o.)"},
        {"processAddvoExtension:", "ODA"},        {"processAddVOExtension:", "ODA (V.O.)"},
        {"processAddosExtension:", "ODA (o.s.)"},
    };
    for (const ExtensionCase& each : cases) {
        // One character in puts the caret inside the cue and not on the border with the paragraph
        // before it.
        PutCaret(document, cue + 1);
        EXPECT_TRUE(Choose(document, "Production", each.mAction)) << each.mAction;
        // The command may have moved the selection, so the caret is set back before the paragraph
        // is read.
        PutCaret(document, cue + 1);
        EXPECT_EQ(TextOf(document).GetText(kParagraphTextRangeSpec, false, true), each.mCue)
            << each.mAction;
    }
}

TEST_F(DocumentCommandsTest, RevertParagraphClearsFormattingWhileOptionIsHeld)
{
    OMNSDocument* document = OpenScript(kCommandsScript);
    const std::int32_t action = ParagraphStart(document, 1);
    // The first four characters of the action paragraph, the word Tape.
    const OVRangeSpec words(action, action + 4);
    // The round without the key comes first and must leave the bold in place; the round with it
    // must remove it. Bold is applied anew in each round, so neither depends on the other.
    for (const bool option : {false, true}) {
        TextOf(document).SetFontDesc(OVFontDesc::MakeAddStyles(kBoldStyle), words, true, true);
        // Makes sure there is bold to remove; otherwise the round with the key held would pass
        // without proving anything.
        ASSERT_TRUE(TextOf(document).GetFontDesc(words).HasStyle(kBoldStyle));
        OMDocumentCommandResponder::SetOptionKeySourceForTests([option] { return option; });
        PutCaret(document, action + 2);
        EXPECT_TRUE(Choose(document, "Format", "revertParagraph:"));
        // Bold is expected to remain exactly when the key is not held, hence the negation.
        EXPECT_EQ(TextOf(document).GetFontDesc(words).HasStyle(kBoldStyle), !option) << option;
    }
}

// Commands that change the script text do nothing on a secure or an empty
// script, which stays unchanged and unmodified.
TEST_F(DocumentCommandsTest, SecureAndEmptyScriptsStayUnchanged)
{
    OMNSDocument* secure = OpenScript(kCommandsScript);
    GetOVSPDocument(*secure)->SetSecure(true);
    OMNSDocument* empty = OpenScript({});
    TextOf(empty).DeleteText(kDocumentRangeSpec);
    // The deletion came after OpenScript had made the document clean, so the undo history and the
    // edited mark have to be cleared once more.
    GetOVSPDocument(*empty)->ClearUndo();
    empty->UpdateChangeCount(false);
    for (OMNSDocument* document : {secure, empty}) {
        BringToFront(document);
        const std::string before = AllText(document);
        PutCaret(document, 0);
        for (const auto& [menu, action] : std::vector<std::pair<const char*, const char*>>{
                 {"Format", "revertParagraph:"},
                 {"Production", "markRevised:"},
                 {"Production", "clearRevision:"},
                 {"Production", "omitScene:"},
                 {"Production", "processAddOSExtension:"},
                 {"Production", "processAddCONTExtension:"}}) {
            const bool chosen = Choose(document, menu, action);
            // A secure script shows them disabled; on an empty one the
            // revision buttons stay as the script's handler shows them, and
            // choosing them changes nothing either.
            if (document == secure) {
                EXPECT_FALSE(chosen) << action;
            }
        }
        // Compared after the whole row of commands, so a change made by one of them shows here,
        // and the edited mark catches a command that touches the document but leaves its text the
        // same.
        EXPECT_EQ(AllText(document), before);
        EXPECT_FALSE(document->IsDocumentEdited());
    }
}

TEST_F(DocumentCommandsTest, AnActionFromAMenuBringsItsWindowToTheFront)
{
    OMNSDocument* first = OpenScript(kCommandsScript);
    OMNSDocument* second = OpenScript(kCommandsScript);
    // The script opened last must be the active one, or the switch to the first would prove
    // nothing.
    ASSERT_EQ(QApplication::activeWindow(), second->GetWindowWidget());
    QAction* item = ItemIn(*MenuTitled(first, "Production"), "toggleScriptNotes:");
    ASSERT_NE(item, nullptr);
    // The item is performed directly with the first script's window. The window is not brought
    // forward beforehand, so the action itself has to do it.
    EXPECT_TRUE(PerformMenuItem(*item, first->GetWindowWidget()));
    Settle();
    EXPECT_EQ(QApplication::activeWindow(), first->GetWindowWidget());
}

namespace {

// A script-note window's part of a chain, inside the script's window.
class NoteWindowCommandsWidget : public QWidget, public OMScriptNoteWindowCommands
{
public:
    explicit NoteWindowCommandsWidget(QWidget* parent) : QWidget(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
    }
};

} // namespace

TEST_F(DocumentCommandsTest, AScriptNoteWindowStopsTheFileCommands)
{
    OMNSDocument* document = OpenScript(kCommandsScript);
    int panels = 0;
    OMSavePanel::SetRunnerForTests([&panels](QFileDialog&) {
        ++panels;
        return false;
    });
    // The widget is a child of the script's window and takes the focus, which places it in the
    // path of the commands while the script's menus stay in use.
    auto* note = new NoteWindowCommandsWidget(document->GetWindowWidget());
    note->show();
    note->setFocus();
    Settle();
    QMenu& file = *MenuTitled(document, "File");
    for (const char* action :
         {"saveDocument:", "saveDocumentAs:", "backup:", "revertDocumentToSaved:", "saveAsPDF:",
          "printDocument:", "printPreviewDialogue:"}) {
        QAction* item = ItemIn(file, action);
        ASSERT_NE(item, nullptr) << action;
        EXPECT_FALSE(ValidateMenuItem(*item, document->GetWindowWidget())) << action;
        // Performed even though validation has just refused it, to show that the action itself is
        // stopped and not merely its item greyed out.
        PerformMenuItem(*item, document->GetWindowWidget());
    }
    // No save panel came up and the script still has no file, so neither saving by panel nor
    // saving directly got through.
    EXPECT_EQ(panels, 0);
    EXPECT_EQ(document->GetFileURL(), "");
    delete note;
}

// Watermark's item carries no id of its own: the action itself is not
// offered for a secure document, so the item is off and does nothing there.
TEST_F(DocumentCommandsTest, ASecureDocumentTakesNoWatermark)
{
    // Counts through a reference because the maker below creates a new command for each run; a
    // count kept inside the command would start again at zero every time.
    class CountingCommand : public OVCommandImp
    {
    public:
        explicit CountingCommand(int& runs) : mRuns(runs) {}
        bool Execute() override
        {
            ++mRuns;
            return true;
        }

    private:
        int& mRuns;
    };
    int runs = 0;
    OVQuireDocumentHandoffs::InstallCommand(
        1313, OVQuireDocumentHandoffs::Scope::kAnyDocument,
        [&runs](OVQuireDocument&) { return new CountingCommand(runs); });
    // The list opens both documents before the first round starts, so the text window is in front
    // while the script is tested. Choose works all the same, since it takes the menu from the
    // document's own window.
    for (OMNSDocument* document : {OpenScript(kCommandsScript), OpenText()}) {
        ASSERT_NE(document, nullptr);
        EXPECT_TRUE(Choose(document, "Document", "editWatermark:"));
        GetOVQuireDocument(*document)->SetSecure(true);
        EXPECT_FALSE(Choose(document, "Document", "editWatermark:"));
        GetOVQuireDocument(*document)->SetSecure(false);
    }
    // One run for each of the two documents. The choices made while they were secure add nothing.
    EXPECT_EQ(runs, 2);
    // The empty function replaces the maker, which refers to the local counter and must not be
    // called once this test is over.
    OVQuireDocumentHandoffs::InstallCommand(1313, OVQuireDocumentHandoffs::Scope::kAnyDocument, {});
}

// ---- File panels ----

namespace {

// What a panel was like while the writer had it in front.
struct PanelSeen
{
    // Tells one panel from none or several, which the other fields cannot, as a later panel
    // overwrites them.
    int runs = 0;
    QWidget* overWindow = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    QString folder;
    // The script's window stayed the front document (what the navigator
    // shows) while the panel was the active window.
    bool windowStayedInFront = false;
};

class DocumentPanelsTest : public DocumentCommandsTest
{
protected:
    // The last chosen folder is kept outside the fixture. It is forgotten before and after each
    // test, so that a save in one does not decide where the next one's panels start.
    DocumentPanelsTest() { OMFilePanelPlace::ForgetChosen(); }
    ~DocumentPanelsTest() override
    {
        OMDocumentController::SetOpenPanelRunnerForTests(nullptr);
        OMFilePanelPlace::ForgetChosen();
    }

    // Every panel is looked at with the writer's eyes, then cancelled.
    void WatchPanels(OMNSDocument* document)
    {
        const auto look = [this, document](QFileDialog& panel, const QString& folder) {
            ++mSeen.runs;
            // The parent may be any widget inside the window, so its top-level window is what gets
            // recorded.
            mSeen.overWindow = panel.parentWidget() ? panel.parentWidget()->window() : nullptr;
            mSeen.modality = panel.windowModality();
            mSeen.folder = folder;
            // The recorder exists before the panel is shown, so a deactivation caused by the
            // panel's coming up is caught.
            SenderRecorder deactivated({OMDocumentWindow::kDeactivatedNotification});
            panel.show();
            QApplication::setActiveWindow(&panel);
            const bool active = QTest::qWaitForWindowActive(&panel);
            Settle();
            // Three things must hold together: the panel really became active, no deactivation was
            // posted, and the script's window is still the front one. If the panel never became
            // active the answer is false, so the check cannot pass by default.
            mSeen.windowStayedInFront =
                active && deactivated.mPosts.empty() &&
                OMDisplayMgr::GetFrontDocumentWindow() == WindowOf(document);
            panel.hide();
            return false;
        };
        // Saving and opening have separate runners, and both get the same look. The folder is read
        // as an argument, before the panel is shown, so it is the one the panel starts in.
        OMSavePanel::SetRunnerForTests(
            [look](QFileDialog& panel) { return look(panel, panel.directory().absolutePath()); });
        OMDocumentController::SetOpenPanelRunnerForTests(
            [look](QFileDialog& panel) { return look(panel, panel.directory().absolutePath()); });
    }

    // Saves the document where the next save panel is pointed.
    static void SaveThroughPanel(OMNSDocument* document, const std::string& path)
    {
        // Takes the place of a runner set by WatchPanels, which has to be called again before
        // panels are watched. The path is captured by value because this runner stays installed
        // after the function returns.
        OMSavePanel::SetRunnerForTests([path](QFileDialog& panel) {
            // Without this the panel could stop to ask about an existing file, with nobody there
            // to answer.
            panel.setOption(QFileDialog::DontConfirmOverwrite);
            panel.selectFile(QString::fromStdString(path));
            // QFileDialog makes accept protected, while it is public in QDialog. The call through
            // the base is virtual and still runs the file dialog's own version.
            static_cast<QDialog&>(panel).accept();
            // The dialog may decline the chosen name, so its result is reported instead of
            // assuming success.
            return panel.result() == QDialog::Accepted;
        });
        EXPECT_TRUE(Choose(document, "File", "saveDocumentAs:"));
        EXPECT_EQ(document->GetFileURL(), path);
    }

    PanelSeen mSeen;
};

// Each file panel a script's window opens is its sheet: while it is up the
// window stays the writer's front document, so the navigator goes on showing
// its scenes. It holds every window, so that nothing closes the script under
// it, and starts in the folder of the script's file.
TEST_F(DocumentPanelsTest, AScriptWindowsPanelsAreItsSheetsBesideItsFile)
{
    OMNSDocument* document = OpenScript(kCommandsScript);
    ASSERT_NE(document, nullptr);
    std::filesystem::create_directories(mFolder / "Drafts");
    // Saved by path and not through a panel, which gives the script a folder of its own without
    // recording one as chosen.
    ASSERT_TRUE(document->SaveToURL(mFolder / "Drafts/Pilot.ovx", kNativeDocumentType,
                                    OMNSDocument::SaveOperation::kSaveAs));
    // Goes through QDir so that the path has the same form as the folder read from the panel.
    const QString drafts = QDir(QString::fromStdString(mFolder / "Drafts")).absolutePath();
    for (const char* action : {"saveDocumentAs:", "saveDocumentTo:", "openDocument:"}) {
        SCOPED_TRACE(action);
        // The panel of the previous round took the activation, so the script is brought forward
        // again before the next one.
        BringToFront(document);
        ASSERT_EQ(OMDisplayMgr::GetFrontDocumentWindow(), WindowOf(document));
        WatchPanels(document);
        // Reset for each action, so that a count of 1 belongs to this action and nothing remains
        // from the last.
        mSeen = PanelSeen();
        // The answer is not needed: if the item were disabled no panel would run, and the count
        // below would stop the test.
        Choose(document, "File", action);
        ASSERT_EQ(mSeen.runs, 1);
        EXPECT_EQ(mSeen.overWindow, document->GetWindowWidget());
        EXPECT_EQ(mSeen.modality, Qt::ApplicationModal);
        EXPECT_TRUE(mSeen.windowStayedInFront);
        EXPECT_EQ(mSeen.folder, drafts);
    }
}

// An untitled script's panel starts where the writer last chose a file,
// and before any choice in the writer's home, never in the folder the
// program was started from. A saved script's own folder comes first.
TEST_F(DocumentPanelsTest, PanelsStartInTheLastFolderChosenElseAtHome)
{
    // Points home at a directory inside the test's folder, so the result does not depend on the
    // account that runs the test.
    SaveVariable("HOME", mFolder / "home");
    std::filesystem::create_directories(mFolder / "home");
    std::filesystem::create_directories(mFolder / "Drafts");
    std::filesystem::create_directories(mFolder / "Other");
    const auto folder = [this](const char* name) {
        return QDir(QString::fromStdString(mFolder / name)).absolutePath();
    };
    OMNSDocument* first = OpenScript(kCommandsScript);
    ASSERT_NE(first, nullptr);
    WatchPanels(first);
    Choose(first, "File", "saveDocumentTo:");
    EXPECT_EQ(mSeen.folder, folder("home"));
    // Accepting a file in Drafts through a panel is what makes Drafts the last chosen folder.
    SaveThroughPanel(first, mFolder / "Drafts/One.ovx");

    OMNSDocument* second = OpenScript(kCommandsScript);
    ASSERT_NE(second, nullptr);
    // Installs the watching runner again, now for the second script, since SaveThroughPanel had
    // replaced it.
    WatchPanels(second);
    Choose(second, "File", "saveDocumentTo:");
    // The second script has no file yet, so it starts in Drafts although that folder was chosen
    // for the first script.
    EXPECT_EQ(mSeen.folder, folder("Drafts"));

    // Saving by path gives the script a folder that differs from the last chosen one. Drafts is
    // still remembered, so a panel starting in Other shows that the file's own folder goes first.
    ASSERT_TRUE(second->SaveToURL(mFolder / "Other/Two.ovx", kNativeDocumentType,
                                  OMNSDocument::SaveOperation::kSaveAs));
    Choose(second, "File", "saveDocumentAs:");
    EXPECT_EQ(mSeen.folder, folder("Other"));
}

} // namespace
