// The script's settings dialogs through their widgets, on scripts of the
// document controller with their windows (whose dirty mark is real), the
// real engine, string tables and XML format: saved files are parsed and
// opened again.

#include "ElementsDialogTestSupport.h"
#include "MacroRows.h"
#include "OMEditBookmarksDialog.h"
#include "OMEditBookmarksDialogController.h"
#include "OMFontDialog.h"
#include "OMMacrosDialog.h"
#include "OMMoreContinuedDialog.h"
#include "OMMoreContinuedOptions.h"
#include "OMQuireTextPP.h"
#include "OMScribefillListTable.h"
#include "OMScribefillSettingsDialog.h"
#include "OVAutoContinuedsProcessor.h"
#include "OVDocumentRangeSpec.h"
#include "OVFontSpecDescription.h"
#include "OVMacroObject.h"
#include "OVMoreContinued.h"
#include "OVPreference.h"
#include "OVSceneNumberMgr.h"
#include "OVScribefillMgr.h"
#include "OVScriptNotifications.h"
#include "OVTextPosition.h"
#include "SenderRecorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The fixture for these dialogs. A runner set on a dialog class stands in for the user: it
// receives the dialog, works its widgets and presses a button, and the call that opened the dialog
// then goes on as after a real session.
class ScriptSettingsDialogs : public ElementsWindowTest
{
protected:
    // The Scribefill manager is installed before a test body makes its first script and stays
    // until the fixture goes.
    ScriptSettingsDialogs() { OVScribefillMgr::Install(); }
    ~ScriptSettingsDialogs() override
    {
        // The runners are set on the dialog classes and not on one dialog, so they would outlast
        // the test, and many hold references to its local variables. An empty function clears each
        // one.
        OMEditBookmarksDialogController::SetRunnerForTests({});
        OMMoreContinuedOptions::SetRunnerForTests({});
        OMMacrosDialog::SetRunnerForTests({});
        OMScribefillSettingsDialog::SetRunnerForTests({});
        OMScribefillSettingsDialog::SetColorPanelForTests({});
        OMFontDialog::SetRunnerForTests({});
        OVScribefillMgr::Remove();
    }

    // A script of four paragraphs with its window; the document clean.
    OVSPDocument& FourParagraphs(OMNSDocument& host)
    {
        OVSPDocument& script = ScriptOf(host);
        SetParagraphs(*script.GetScript(), {{OVElement::kSceneHeadingType, "INT. HALL - DAY"},
                                            {OVElement::kActionType, "Rain."},
                                            {OVElement::kActionType, "Thunder."},
                                            {OVElement::kActionType, "Silence."}});
        // Filling in the paragraphs is an edit too. Clearing the mark here means that a dirty
        // script later on was made so by the dialog under test.
        script.SetDirty(false);
        return script;
    }
    static std::int32_t ParagraphStart(OVSPDocument& script, int paragraph)
    {
        // Offsets of the paragraphs set in FourParagraphs, each being the previous start plus the
        // text length and one character for the paragraph end: 15 + 1 = 16, then 16 + 5 + 1 = 22,
        // then 22 + 8 + 1 = 31. They must be changed together with those texts.
        const std::int32_t starts[] = {0, 16, 22, 31};
        (void)script;
        return starts[paragraph];
    }
    static OVSceneNumberMgr& Numbers(OVSPDocument& script)
    {
        // Bookmarks are kept in the scene number manager, as number strings of the kind kBookmark
        // at a text position.
        return script.GetSPText()->GetTextData().mSceneNumberMgr;
    }
    // Reads the bookmark at the start of each of the four paragraphs and leaves out those without
    // one, so the names come in text order. A bookmark at any other position would not show up
    // here.
    static std::vector<std::string> Bookmarks(OVSPDocument& script)
    {
        std::vector<std::string> names;
        for (int paragraph = 0; paragraph < 4; ++paragraph) {
            const std::string name = Numbers(script).GetNumberString(
                OVSceneNumberMgr::kBookmark, OVTextPosition(ParagraphStart(script, paragraph)));
            if (!name.empty())
                names.push_back(name);
        }
        return names;
    }
    void MarkABC(OVSPDocument& script)
    {
        // The second paragraph gets no bookmark, so table rows and paragraphs do not run in step:
        // row 1 is B in paragraph 2, and row 2 is C in paragraph 3.
        for (const auto& [paragraph, name] :
             std::vector<std::pair<int, std::string>>{{0, "A"}, {2, "B"}, {3, "C"}})
            Numbers(script).SetNumberString(OVSceneNumberMgr::kBookmark, name,
                                            OVTextPosition(ParagraphStart(script, paragraph)));
    }

    // Opens the bookmarks dialog on the active text pane, lets the given function act as the user,
    // and returns whether the dialog ended in OK. The result is read inside the runner, while the
    // dialog controller is at hand.
    bool RunBookmarks(OMNSDocument& host,
                      const std::function<void(OMEditBookmarksDialogController&)>& user)
    {
        bool accepted = false;
        OMEditBookmarksDialogController::SetRunnerForTests(
            [&](OMEditBookmarksDialogController& dialog) {
                user(dialog);
                accepted = dialog.result() == QDialog::Accepted;
            });
        OMEditBookmarksDialog dialog(Window(host).GetActiveTextPane());
        dialog.Run();
        return accepted;
    }

    // Sets the runner and returns what the dialog call returns: true for OK and false for Cancel,
    // as the tests below expect.
    static bool RunMacros(OVSPDocument& script, const std::function<void(OMMacrosDialog&)>& user)
    {
        OMMacrosDialog::SetRunnerForTests(user);
        return OMMacrosDialog::ShowMacrosDialog(script);
    }
    // The same pattern as RunMacros, for the Scribefill settings.
    static bool RunScribefill(OVSPDocument& script,
                              const std::function<void(OMScribefillSettingsDialog&)>& user)
    {
        OMScribefillSettingsDialog::SetRunnerForTests(user);
        return OMScribefillSettingsDialog::ShowScribefillSettings(script);
    }
    // Gives the row texts as shown, which may differ from what is stored, for instance in letter
    // case.
    static std::vector<std::string> Rows(QListWidget* table)
    {
        std::vector<std::string> rows;
        for (int row = 0; row < table->count(); ++row)
            rows.push_back(table->item(row)->text().toStdString());
        return rows;
    }
};

// ---- Edit Bookmarks ----

TEST_F(ScriptSettingsDialogs, BookmarksRenameAtEachKeystrokeAndDeleteOnlyAtOK)
{
    OMNSDocument& host = NewScript();
    OVSPDocument& script = FourParagraphs(host);
    MarkABC(script);
    // The first session deletes B and cancels. The row leaves the table at once, yet the script
    // must keep all three bookmarks and stay clean.
    EXPECT_FALSE(RunBookmarks(host, [](OMEditBookmarksDialogController& dialog) {
        EXPECT_EQ(Rows(dialog.GetBookmarksTable()), (std::vector<std::string>{"A", "B", "C"}));
        EXPECT_EQ(dialog.GetBookmarksTable()->currentRow(), 0);
        EXPECT_EQ(dialog.GetTitleField()->text(), QStringLiteral("A"));
        dialog.GetBookmarksTable()->setCurrentRow(1);
        QTest::mouseClick(dialog.GetDeleteButton(), Qt::LeftButton);
        EXPECT_EQ(Rows(dialog.GetBookmarksTable()), (std::vector<std::string>{"A", "C"}));
        dialog.GetCancelButton()->click();
    }));
    EXPECT_EQ(Bookmarks(script), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_FALSE(script.IsDirty());

    // Created after the cancelled session, so it counts the notifications of the second session
    // alone.
    SenderRecorder changed({kScriptChangedNotification});
    EXPECT_TRUE(RunBookmarks(host, [](OMEditBookmarksDialogController& dialog) {
        QLineEdit* field = dialog.GetTitleField();
        field->selectAll();
        // Typing replaces the selected name. It is done in two parts so that the row can be
        // checked halfway, before the name is complete.
        QTest::keyClicks(field, QStringLiteral("St"));
        EXPECT_EQ(Rows(dialog.GetBookmarksTable()).front(), "St") << "renamed at each keystroke";
        QTest::keyClicks(field, QStringLiteral("art"));
        dialog.GetBookmarksTable()->setCurrentRow(1);
        dialog.GetDeleteButton()->click();
        // Once B is deleted the selection rests on the next bookmark, and the title field has to
        // follow it. Otherwise further typing would rename the wrong entry.
        EXPECT_EQ(dialog.GetTitleField()->text(), QStringLiteral("C"));
        dialog.GetOkButton()->click();
    }));
    EXPECT_EQ(Bookmarks(script), (std::vector<std::string>{"Start", "C"}));
    EXPECT_TRUE(script.IsDirty()) << "the changed bookmarks are saved with the script";
    // A rename and a deletion in one session are announced together, once, at OK.
    EXPECT_EQ(changed.Count(kScriptChangedNotification), 1);

    const std::string bytes = Save(script, "bookmarks.ovx");
    // Reading the saved file back shows that the new name and the deletion were both written, not
    // merely held in memory.
    std::unique_ptr<OVSPDocument> reopened = Reopen("bookmarks.ovx");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(Bookmarks(*reopened), (std::vector<std::string>{"Start", "C"}));
}

// A rename to another bookmark's name is refused at OK with a word; the
// sheet stays up until the names differ.
TEST_F(ScriptSettingsDialogs, BookmarksOfOneNameAreRefusedAtOK)
{
    OMNSDocument& host = NewScript();
    OVSPDocument& script = FourParagraphs(host);
    MarkABC(script);
    EXPECT_TRUE(RunBookmarks(host, [this](OMEditBookmarksDialogController& dialog) {
        // Row 1 is B. Renaming it to C makes two bookmarks of the same name, which the table
        // allows while typing and OK refuses.
        dialog.GetBookmarksTable()->setCurrentRow(1);
        QLineEdit* field = dialog.GetTitleField();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("C"));
        dialog.GetOkButton()->click();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        ASSERT_EQ(mDialogs.Factory().mMessages.size(), 1u);
        // The message must hold the name between its quote bytes. The literals are kept apart
        // because a hex escape takes in all the hex digits after it, and C is one, so "\xD2C"
        // would be read as a single escape.
        EXPECT_NE(mDialogs.Factory().mMessages[0].find(std::string("\xD2") + "C\xD3"),
                  std::string::npos);
        // The field still holds C with the cursor behind it, so this key makes the name C2 and the
        // second OK goes through in the same session.
        QTest::keyClicks(field, QStringLiteral("2"));
        dialog.GetOkButton()->click();
    }));
    EXPECT_EQ(Bookmarks(script), (std::vector<std::string>{"A", "C2", "C"}));
}

TEST_F(ScriptSettingsDialogs, BookmarksGoToStaysAfterCancelAndNoBookmarksDisablesTheControls)
{
    OMNSDocument& host = NewScript();
    OVSPDocument& script = FourParagraphs(host);
    MarkABC(script);
    OMQuireTextPP& pane = *Window(host).GetActiveTextPane();
    RunBookmarks(host, [&](OMEditBookmarksDialogController& dialog) {
        dialog.GetBookmarksTable()->setCurrentRow(2);
        dialog.GetGotoButton()->click();
        // Row 2 is C, in paragraph 3, which starts at 31. The selection moves while the dialog is
        // still open, without waiting for OK.
        EXPECT_EQ(pane.GetSelection().mStart, ParagraphStart(script, 3));
        dialog.GetCancelButton()->click();
    });
    // Cancel gives up changes to the bookmarks, but the place gone to in the text is kept.
    EXPECT_EQ(pane.GetSelection().mStart, ParagraphStart(script, 3));
    // A double click goes there too.
    RunBookmarks(host, [&](OMEditBookmarksDialogController& dialog) {
        QListWidget* table = dialog.GetBookmarksTable();
        // Item rectangles are in the viewport's coordinates, so the clicks below are sent to the
        // viewport and not to the table widget.
        const QPoint row = table->visualItemRect(table->item(1)).center();
        // A plain click comes first, as it does when a user double clicks, so the row is already
        // selected when the double click arrives.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, row);
        EXPECT_EQ(pane.GetSelection().mStart, ParagraphStart(script, 2));
        dialog.GetCancelButton()->click();
    });

    OMNSDocument& bare = NewScript();
    OVSPDocument& without = FourParagraphs(bare);
    EXPECT_TRUE(RunBookmarks(bare, [](OMEditBookmarksDialogController& dialog) {
        // Without bookmarks there is nothing to rename, go to or delete, so these controls are off
        // while OK and Cancel still work.
        for (QWidget* control :
             std::initializer_list<QWidget*>{dialog.GetTitleField(), dialog.GetBookmarksTable(),
                                             dialog.GetGotoButton(), dialog.GetDeleteButton()})
            EXPECT_FALSE(control->isEnabled());
        EXPECT_TRUE(dialog.GetOkButton()->isEnabled());
        EXPECT_TRUE(dialog.GetCancelButton()->isEnabled());
        dialog.GetOkButton()->click();
    }));
    EXPECT_TRUE(Bookmarks(without).empty());
    EXPECT_FALSE(without.IsDirty()) << "an OK that changed nothing marks nothing";
}

// ---- MORE and CONT'D ----

TEST_F(ScriptSettingsDialogs, MoresShowTheSettingsAndOKWritesThemLaysOutOnceAndSaves)
{
    OMNSDocument& host = NewScript();
    OVSPDocument& script = FourParagraphs(host);
    // A copy, changed and stored back below. It stays as it was when the dialog writes its own
    // settings, and so serves as the earlier state to compare with.
    OVMoreContinued settings = script.GetScript()->GetMoreContinued();
    settings.SetDialogueBottom("(MORE)");
    settings.SetDialogueTop("(CONT'D)");
    settings.SetSceneTopOfNext(false);
    script.GetScript()->SetMoreContinued(settings);

    SenderRecorder changed({kScriptChangedNotification});
    // The checks inside the runner count for nothing if the dialog never opens, so this flag is
    // asserted after the run.
    bool shown = false;
    OMMoreContinuedOptions::SetRunnerForTests([&](OMMoreContinuedOptions& dialog) {
        shown = true;
        EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
        EXPECT_TRUE(dialog.GetDialogueBottomCheck()->isChecked());
        EXPECT_EQ(dialog.GetDialogueBottomText()->text(), QStringLiteral("(MORE)"));
        EXPECT_EQ(dialog.GetDialogueTopText()->text(), QStringLiteral("(CONT'D)"));
        EXPECT_FALSE(dialog.GetSceneTopCheck()->isChecked());
        EXPECT_EQ(dialog.GetFontLabel()->text().toStdString(),
                  DescribeFontSpec(settings.GetFontSpec()));
        // The old text is cleared and the new one typed, while the top text is cleared and left
        // empty. This covers both a changed text and an empty one.
        dialog.GetDialogueBottomText()->clear();
        QTest::keyClicks(dialog.GetDialogueBottomText(), QStringLiteral("(more)"));
        dialog.GetDialogueTopText()->clear();
        dialog.GetSceneTopCheck()->click();
        // The starting state of this box is not set by the test, so the click only turns it over,
        // and the check after OK asks for a value different from the earlier one.
        dialog.GetContinuedNumbersCheck()->click();
        dialog.GetOkButton()->click();
    });
    // Run returns after the runner has pressed OK, so the script's settings can be examined on the
    // next lines.
    OMMoreContinuedDialog(*script.GetScript()).Run();
    ASSERT_TRUE(shown);
    const OVMoreContinued& after = script.GetScript()->GetMoreContinued();
    EXPECT_EQ(after.GetDialogueBottom(), "(more)");
    EXPECT_EQ(after.GetDialogueTop(), "") << "an empty text is stored as it is";
    EXPECT_TRUE(after.GetSceneTopOfNext());
    EXPECT_NE(after.GetDrawContinuedNums(), settings.GetDrawContinuedNums());
    // Two texts and two boxes were changed, yet the script is announced as changed once, so it is
    // laid out again once.
    EXPECT_EQ(changed.Count(kScriptChangedNotification), 1);
    EXPECT_TRUE(script.IsDirty());

    const std::string bytes = Save(script, "mores.ovx");
    EXPECT_NE(bytes.find("MoresAndContinueds"), std::string::npos);
    EXPECT_NE(bytes.find("(more)"), std::string::npos);
    // Reads the file back through the XML format. The more text and the scene switch must survive
    // the round trip.
    std::unique_ptr<OVSPDocument> reopened = Reopen("mores.ovx");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetScript()->GetMoreContinued().GetDialogueBottom(), "(more)");
    EXPECT_TRUE(reopened->GetScript()->GetMoreContinued().GetSceneTopOfNext());
}

TEST_F(ScriptSettingsDialogs, MoresFontChangeIsKeptByOKOnlyAndNoWindowShowsNothing)
{
    OMNSDocument& host = NewScript();
    OVSPDocument& script = FourParagraphs(host);
    // Held as a copy, because a reference would follow the change and the comparison after Cancel
    // would always succeed.
    const OVFontSpec before = script.GetScript()->GetMoreContinued().GetFontSpec();
    // Answers the font dialog opened from within the settings dialog: it picks size 14 and presses
    // OK. It stays set for both sessions below, so only the outer button differs between them.
    OMFontDialog::SetRunnerForTests([](OMFontDialog& font) {
        font.GetSizePopup()->setCurrentText(QStringLiteral("14"));
        font.GetOkButton()->click();
    });
    // Makes a runner that changes the font and then ends in OK or Cancel. The choice is captured
    // by value because the runner is called after this function has returned. The label must show
    // the new size at once in both sessions.
    const auto chooseFont = [](bool ok) {
        return [ok](OMMoreContinuedOptions& dialog) {
            dialog.GetFontButton()->click();
            EXPECT_NE(dialog.GetFontLabel()->text().indexOf(QStringLiteral("14")), -1);
            (ok ? dialog.GetOkButton() : dialog.GetCancelButton())->click();
        };
    };
    OMMoreContinuedOptions::SetRunnerForTests(chooseFont(false));
    OMMoreContinuedDialog(*script.GetScript()).Run();
    // The inner font dialog was confirmed, but the outer Cancel decides, so the script keeps its
    // old font and stays clean.
    EXPECT_EQ(script.GetScript()->GetMoreContinued().GetFontSpec(), before);
    EXPECT_FALSE(script.IsDirty());

    SenderRecorder changed({kScriptChangedNotification});
    OMMoreContinuedOptions::SetRunnerForTests(chooseFont(true));
    OMMoreContinuedDialog(*script.GetScript()).Run();
    EXPECT_EQ(script.GetScript()->GetMoreContinued().GetFontSpec().GetSize(), 14);
    EXPECT_EQ(changed.Count(kScriptChangedNotification), 1);
    EXPECT_TRUE(script.IsDirty());

    // A script no open document shows has no window for the sheet.
    std::unique_ptr<OVSPDocument> alone = ScriptXMLTest::NewScript();
    // Stays false if the runner is never called, which is how the test sees that no dialog came
    // up.
    bool shown = false;
    OMMoreContinuedOptions::SetRunnerForTests([&](OMMoreContinuedOptions&) { shown = true; });
    OMMoreContinuedDialog(*alone->GetScript()).Run();
    EXPECT_FALSE(shown);
}

// Adds the processor for automatic CONT'D to the fixture. It is installed before a test body
// creates a script, and it is removed first at the end, since a derived destructor runs before its
// base's.
class ScriptSettingsAutoContinueds : public ScriptSettingsDialogs
{
protected:
    ScriptSettingsAutoContinueds() { OVAutoContinuedsProcessor::Install(); }
    ~ScriptSettingsAutoContinueds() override { OVAutoContinuedsProcessor::Remove(); }
};

// The marks automatic CONT'D put in the cues go when the switch goes off or
// the text they carry changes; an OK that keeps both keeps them.
TEST_F(ScriptSettingsAutoContinueds, SwitchingThemOffOrChangingTheirTextRemovesTheMarks)
{
    struct Case
    {
        const char* mWhat;
        bool mUntick;
        QString mTopText;
        bool mMarksStay;
    };
    // The first case changes nothing and keeps the mark, which shows that the removal in the other
    // two comes from the change and not from the OK itself.
    const Case cases[] = {
        {"unchanged", false, QStringLiteral("(CONT'D)"), true},
        {"switched off", true, QStringLiteral("(CONT'D)"), false},
        {"another text", false, QStringLiteral("(MORE)"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        OMNSDocument& host = NewScript();
        OVSPDocument& script = ScriptOf(host);
        OVScript& model = *script.GetScript();
        // Without a processor on the script the marks could not be handled, and a failure further
        // down would point at the wrong place.
        ASSERT_NE(model.GetAutoContinuedsProcessor(), nullptr);
        // These two are set on the script's own settings, not on a copy, so they count without
        // being stored back and the dialog opens with the box ticked.
        model.GetMoreContinued().SetDialogueTop("(CONT'D)");
        model.GetMoreContinued().mAutoCharacterContinued = true;
        // The second cue of JOHN already carries the mark, written into the text as the automatic
        // setting would leave it.
        SetParagraphs(model, {{OVElement::kSceneHeadingType, "INT. HALL"},
                              {OVElement::kCharacterType, "JOHN"},
                              {OVElement::kDialogueType, "One."},
                              {OVElement::kCharacterType, "JOHN (CONT'D)"},
                              {OVElement::kDialogueType, "Two."}});
        OMMoreContinuedOptions::SetRunnerForTests([&c](OMMoreContinuedOptions& dialog) {
            // The box starts ticked, so one click switches the automatic marks off.
            if (c.mUntick)
                dialog.GetAutomaticContinuedsCheck()->click();
            dialog.GetDialogueTopText()->setText(c.mTopText);
            dialog.GetOkButton()->click();
        });
        OMMoreContinuedDialog(model).Run();
        const std::string text = script.GetSPText()->GetText(OVDocumentRangeSpec(), false, false);
        // Looks for the cue with its old mark. In the third case the new text is "(MORE)", so
        // finding the old mark would mean that it had been left behind.
        EXPECT_EQ(text.find("JOHN (CONT'D)") != std::string::npos, c.mMarksStay) << text;
    }
}

// ---- Macros ----

TEST_F(ScriptSettingsDialogs, MacroRowsFieldsAndPopUpsWriteBackEveryRowShown)
{
    OMNSDocument& host = NewScript();
    OVSPDocument& script = FourParagraphs(host);
    // A reference to the script's own list, so the checks after each session see what the dialog
    // stored. Twenty entries are used because that is the number for which the shortcuts are
    // renumbered.
    std::vector<OVMacroObject>& macros = script.GetSPText()->GetTextData().mMacroList;
    macros.assign(20, OVMacroObject());
    macros[0].SetName("Night");
    macros[0].SetText("NIGHT");
    macros[0].SetElement("Scene Heading");
    macros[9].SetName("Tenth");
    macros[10].SetName("Eleventh");
    for (OVMacroObject& macro : macros)
        macro.SetShortcut("0000");

    // The first session edits and cancels. It also checks how the dialog opens: the first row is
    // selected and its element is shown in the pop-up.
    EXPECT_FALSE(RunMacros(script, [](OMMacrosDialog& dialog) {
        const std::vector<std::string> rows = Rows(dialog.GetMacroTable());
        ASSERT_EQ(rows.size(), 20u);
        EXPECT_EQ(rows[0], "Alt-1: Night");
        EXPECT_EQ(rows[1], "Alt-2:");
        EXPECT_EQ(rows[9], "Alt-0: Tenth");
        EXPECT_EQ(rows[10], "Alt-Shift-1: Eleventh");
        QComboBox* element = dialog.GetMacroElementPopUp();
        // The first item stands for having no element. It is worded "No Element" on show but is
        // stored as "None", as the check after the second session tells.
        EXPECT_EQ(element->itemText(0).toStdString(), "No Element");
        EXPECT_EQ(element->currentText(), QStringLiteral("Scene Heading"));
        // The key is added behind "Night", and the row label follows while typing.
        QTest::keyClicks(dialog.GetMacroTitle(), QStringLiteral("s"));
        EXPECT_EQ(dialog.GetMacroTable()->item(0)->text(), QStringLiteral("Alt-1: Nights"));
        // The arrows wrap round the ends.
        QTest::keyClick(dialog.GetMacroTable(), Qt::Key_Up);
        // Up from row 0 goes to the last row, 20 - 1 = 19, and Down from there returns to row 0.
        EXPECT_EQ(dialog.GetMacroTable()->currentRow(), 19);
        QTest::keyClick(dialog.GetMacroTable(), Qt::Key_Down);
        EXPECT_EQ(dialog.GetMacroTable()->currentRow(), 0);
        dialog.GetCancelButton()->click();
    }));
    EXPECT_EQ(macros[0].GetName(), "Night") << "Cancel leaves the macros";
    // Renumbering belongs to OK as well, so after Cancel the placeholder codes must still be
    // there.
    EXPECT_EQ(macros[0].GetShortcut(), "0000");
    EXPECT_FALSE(script.IsDirty());

    EXPECT_TRUE(RunMacros(script, [](OMMacrosDialog& dialog) {
        dialog.GetMacroTitle()->clear();
        QTest::keyClicks(dialog.GetMacroTitle(), QStringLiteral("Dawn"));
        dialog.GetMacroElementPopUp()->setCurrentIndex(0);
        // The first row's edits are kept when the second is shown.
        dialog.GetMacroTable()->setCurrentRow(1);
        // The second macro has no name, so an empty field shows that the text of the first row has
        // not been carried over.
        EXPECT_EQ(dialog.GetMacroTitle()->text(), QString());
        QTest::keyClicks(dialog.GetMacroText(), QStringLiteral("CUT TO:"));
        dialog.GetTransitionElementPopUp()->setCurrentText(QStringLiteral("Transition"));
        // Going back to the first row keeps the edits of the second, just as leaving the first
        // kept its own. The name shown next proves that both were held by the dialog before OK.
        dialog.GetMacroTable()->setCurrentRow(0);
        EXPECT_EQ(dialog.GetMacroTitle()->text(), QStringLiteral("Dawn"));
        dialog.GetOkButton()->click();
    }));
    EXPECT_EQ(macros[0].GetName(), "Dawn");
    EXPECT_EQ(macros[0].GetElement(), "None") << "the first item stores no element";
    EXPECT_EQ(macros[1].GetText(), "CUT TO:");
    EXPECT_EQ(macros[1].GetTransition(), "Transition");
    // Index 9 has the digit (9 + 1) % 10 = 0 with Alt alone, and index 19 has the same digit with
    // Shift added. The codes therefore differ only in their first character.
    EXPECT_EQ(macros[9].GetShortcut(), "0110");
    EXPECT_EQ(macros[19].GetShortcut(), "1110");
    EXPECT_TRUE(script.IsDirty());

    const std::string bytes = Save(script, "macros.ovx");
    EXPECT_NE(bytes.find("Dawn"), std::string::npos);
    std::unique_ptr<OVSPDocument> reopened = Reopen("macros.ovx");
    ASSERT_NE(reopened, nullptr);
    const std::vector<OVMacroObject>& read = reopened->GetSPText()->GetTextData().mMacroList;
    ASSERT_EQ(read.size(), 20u);
    EXPECT_EQ(read[1].GetText(), "CUT TO:");
    // Index 10 is Alt-Shift-1. The code read from the file shows that the renumbered shortcuts
    // were saved.
    EXPECT_EQ(read[10].GetShortcut(), "1111");
}

TEST_F(ScriptSettingsDialogs, MacrosUnchangedMarkNothingAndNoMacrosOpenEmpty)
{
    OMNSDocument& host = NewScript();
    OVSPDocument& script = FourParagraphs(host);
    std::vector<OVMacroObject>& macros = script.GetSPText()->GetTextData().mMacroList;
    // One short of twenty, so OK must not renumber the shortcuts, and the odd code set on one
    // entry below has to survive.
    macros.assign(19, OVMacroObject());
    for (OVMacroObject& macro : macros) {
        // "None" is what the first item of the element pop-up stores. Writing the row on show back
        // then leaves its element as it was, and the script can stay clean.
        macro.SetElement("None");
        macro.SetTransition("None");
    }
    macros[4].SetShortcut("100K");
    EXPECT_TRUE(RunMacros(script, [](OMMacrosDialog& dialog) { dialog.GetOkButton()->click(); }));
    EXPECT_EQ(macros[4].GetShortcut(), "100K") << "nineteen macros keep their codes";
    EXPECT_FALSE(script.IsDirty());

    macros.clear();
    EXPECT_TRUE(RunMacros(script, [](OMMacrosDialog& dialog) {
        EXPECT_EQ(dialog.GetMacroTable()->count(), 0);
        EXPECT_EQ(dialog.GetMacroTitle()->text(), QString());
        // With no rows there is nothing to wrap round to, so the key must simply do no harm before
        // OK is pressed.
        QTest::keyClick(dialog.GetMacroTable(), Qt::Key_Up);
        dialog.GetOkButton()->click();
    }));
    EXPECT_TRUE(macros.empty());
    EXPECT_FALSE(script.IsDirty());
}

// ---- Scribefill ----

class ScriptSettingsScribefill : public ScriptSettingsDialogs
{
protected:
    // Fills the Scribefill lists with known entries. ANN stands twice, so a test can tell whether
    // an edit reaches the right one of two equal rows, and the locations are in small letters, so
    // the case shown can be told from the case stored.
    OVSPDocument& Lists(OMNSDocument& host)
    {
        OVSPDocument& script = FourParagraphs(host);
        OVSPTextData& data = script.GetSPText()->GetTextData();
        data.mCharacters = {OVCharacter("ANN"), OVCharacter("BO"), OVCharacter("ANN")};
        data.mSceneIntros = {OVNameObject("INT"), OVNameObject("EXT")};
        data.mSceneLocations = {OVNameObject("hall"), OVNameObject("attic")};
        data.mSceneTimes = {OVNameObject("DAY")};
        data.mTimeSeparator = " - ";
        data.mSceneIntroSeparator = ". ";
        return script;
    }
    // Returns the names as stored, without the capitals or title case of the rows on show. The
    // second version does the same for the lists of plain names.
    static std::vector<std::string> Names(const std::vector<OVCharacter>& list)
    {
        std::vector<std::string> names;
        for (const OVCharacter& entry : list)
            names.push_back(entry.GetName());
        return names;
    }
    static std::vector<std::string> Names(const std::vector<OVNameObject>& list)
    {
        std::vector<std::string> names;
        for (const OVNameObject& entry : list)
            names.push_back(entry.GetName());
        return names;
    }
};

TEST_F(ScriptSettingsScribefill, EqualRowsRenameAndDeleteTheirOwnEntries)
{
    OMNSDocument& host = NewScript();
    OVSPDocument& script = Lists(host);
    // A reference into the script, so the checks inside the runner see which edits arrive while
    // the dialog is still open.
    const OVSPTextData& data = script.GetSPText()->GetTextData();
    EXPECT_TRUE(RunScribefill(script, [&](OMScribefillSettingsDialog& dialog) {
        // The dialog in use can be reached through the class while it is open, and this must be
        // null again once it has closed.
        EXPECT_EQ(OMScribefillSettingsDialog::GetCurrent(), &dialog);
        EXPECT_EQ(dialog.GetRowTexts(), (std::vector<std::string>{"ANN", "BO", "ANN"}));
        // The first of two equal rows: its own entry changes.
        dialog.GetEditText()->selectAll();
        QTest::keyClicks(dialog.GetEditText(), QStringLiteral("anne"));
        // The row shows capitals while the list keeps "anne" as typed. The case on show is a
        // matter of display and is not written into the script.
        EXPECT_EQ(Rows(dialog.GetListTable()).front(), "ANNE");
        EXPECT_EQ(Names(data.mCharacters), (std::vector<std::string>{"anne", "BO", "ANN"}));
        // Row 2 is the second ANN of the original list. Deleting by name could hit another entry,
        // so the row has to remember which entry is its own.
        dialog.GetListTable()->setCurrentRow(2);
        dialog.GetDeleteButton()->click();
        EXPECT_EQ(data.mCharacters.size(), 3u) << "deletions wait for the synchronisation";
        dialog.GetOkButton()->click();
    }));
    EXPECT_EQ(OMScribefillSettingsDialog::GetCurrent(), nullptr);
    // After OK the renamed first entry and BO remain, which shows that the last entry was the one
    // deleted.
    EXPECT_EQ(Names(data.mCharacters), (std::vector<std::string>{"anne", "BO"}));
    EXPECT_TRUE(script.IsDirty());

    const std::string bytes = Save(script, "scribefill.ovx");
    EXPECT_NE(bytes.find("Scribefill"), std::string::npos);
    std::unique_ptr<OVSPDocument> reopened = Reopen("scribefill.ovx");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(Names(reopened->GetSPText()->GetTextData().mCharacters),
              (std::vector<std::string>{"anne", "BO"}));
}

TEST_F(ScriptSettingsScribefill, ListsSeparatorsAndCancelGivesEverythingBack)
{
    OMNSDocument& host = NewScript();
    OVSPDocument& script = Lists(host);
    const OVSPTextData& data = script.GetSPText()->GetTextData();
    // Scene headings in mixed case: their lists' rows are title-cased.
    OVFontSpec& heading = script.GetScript()
                              ->GetElementList()
                              .FindByType(OVElement::kSceneHeadingType)
                              ->GetFontSpec();
    // Clears one bit and leaves the heading's other style bits alone. With the style left as it
    // was, the same locations appear in full capitals, as the rebuild test below shows.
    heading.SetStyle(heading.GetStyle() & ~0x8000);
    EXPECT_FALSE(RunScribefill(script, [&](OMScribefillSettingsDialog& dialog) {
        QComboBox* lists = dialog.GetListPopUp();
        ASSERT_EQ(lists->count(), 6);
        struct Shown
        {
            int mItem;
            bool mSeparator;
            QString mSeparatorText;
        };
        // Items 0 and 3, the characters and locations, have no separator. Item 2 shows the one for
        // scene intros and item 4 the one for times. The loop ends on item 4, which the lines
        // after it rely on.
        for (const Shown& shown : {Shown{0, false, {}}, Shown{2, true, QStringLiteral(". ")},
                                   Shown{3, false, {}}, Shown{4, true, QStringLiteral(" - ")}}) {
            lists->setCurrentIndex(shown.mItem);
            SCOPED_TRACE(shown.mItem);
            // Asks whether the container would show if the dialog did, so the answer does not
            // depend on the dialog really being on the screen.
            EXPECT_EQ(dialog.GetSeparatorContainer()->isVisibleTo(&dialog), shown.mSeparator);
            if (shown.mSeparator) {
                EXPECT_EQ(dialog.GetEditSeparatorText()->text(), shown.mSeparatorText);
            }
        }
        dialog.GetEditSeparatorText()->clear();
        // Changing the text from code does not send textEdited, which Qt keeps for edits by the
        // user, so the signal is sent by hand.
        dialog.GetEditSeparatorText()->textEdited(QString());
        // The dialog works on its own copy of the separator. The script still has " - ", as the
        // check after Cancel confirms.
        EXPECT_EQ(dialog.mTimeSeparator, "");
        // Locations: title case, a deletion reaches the list at a change of
        // list.
        lists->setCurrentIndex(3);
        EXPECT_EQ(dialog.GetRowTexts(), (std::vector<std::string>{"Hall", "Attic"}));
        // Takes away Hall, the first row. The list in the script loses it at the change of list on
        // the next line, not at the click.
        dialog.GetDeleteButton()->click();
        lists->setCurrentIndex(0);
        EXPECT_EQ(Names(data.mSceneLocations), std::vector<std::string>{"attic"});
        // Characters: no separator; typing there only tells so.
        dialog.GetEditSeparatorText()->setText(QStringLiteral("x"));
        dialog.GetEditSeparatorText()->textEdited(QStringLiteral("x"));
        // Comparing the whole list of messages also shows that the earlier edit, made on a list
        // with a separator, brought up no message.
        EXPECT_EQ(mDialogs.Factory().mMessages,
                  std::vector<std::string>{"This Scribefill list does not have a separator"});
        QTest::mouseClick(dialog.GetNewButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.GetRowTexts().back(), "NEW ITEM");
        // The new row goes behind the three others, so its index is 3, and it is selected ready
        // for typing. It shows as "NEW ITEM" but is stored as "New Item".
        EXPECT_EQ(dialog.GetListTable()->currentRow(), 3);
        dialog.GetAlphabetizeButton()->click();
        // Sorting reaches the script's list while the dialog is open, and the equal names both
        // stay.
        EXPECT_EQ(Names(data.mCharacters),
                  (std::vector<std::string>{"ANN", "ANN", "BO", "New Item"}));
        dialog.GetCancelButton()->click();
    }));
    EXPECT_EQ(Names(data.mCharacters), (std::vector<std::string>{"ANN", "BO", "ANN"}));
    // This deletion had already reached the script when the list was changed, so Cancel has to put
    // the old list back and cannot merely drop pending edits.
    EXPECT_EQ(Names(data.mSceneLocations), (std::vector<std::string>{"hall", "attic"}));
    EXPECT_EQ(data.mTimeSeparator, " - ") << "Cancel keeps the separators";
    EXPECT_FALSE(script.IsDirty());

    EXPECT_TRUE(RunScribefill(script, [](OMScribefillSettingsDialog& dialog) {
        dialog.GetListPopUp()->setCurrentIndex(2);
        dialog.GetEditSeparatorText()->clear();
        // Typed with real key events, which send textEdited themselves, so no signal is needed by
        // hand here.
        QTest::keyClicks(dialog.GetEditSeparatorText(), QStringLiteral("/"));
        dialog.GetOkButton()->click();
    }));
    EXPECT_EQ(data.mSceneIntroSeparator, "/");
    // The separator of the times was not touched in this session, so an OK must leave it alone.
    EXPECT_EQ(data.mTimeSeparator, " - ");
    EXPECT_TRUE(script.IsDirty());
}

TEST_F(ScriptSettingsScribefill, ADraggedOrderReachesTheListAndCancelGivesTheOldOrderBack)
{
    OMNSDocument& host = NewScript();
    OVSPDocument& script = Lists(host);
    const OVSPTextData& data = script.GetSPText()->GetTextData();
    // Moves a row the way a mouse drag would, by way of the table's model. The destination is the
    // row to drop in front of, counted before the move, so with three rows 3 means the end.
    const auto drag = [](OMScribefillSettingsDialog& dialog, int source, int destination) {
        QAbstractItemModel* model = dialog.GetListTable()->model();
        // mimeData hands over a new object that the caller has to delete. The drop only reads it,
        // so it is freed when the helper returns.
        std::unique_ptr<QMimeData> mime(model->mimeData({model->index(source, 0)}));
        ASSERT_TRUE(mime->hasFormat(QStringLiteral("kScribefillDataType")));
        model->dropMimeData(mime.get(), Qt::MoveAction, destination, 0, QModelIndex());
    };
    EXPECT_FALSE(RunScribefill(script, [&](OMScribefillSettingsDialog& dialog) {
        drag(dialog, 0, 3);
        EXPECT_EQ(dialog.GetRowTexts(), (std::vector<std::string>{"BO", "ANN", "ANN"}));
        // The texts cannot tell the two ANN rows apart. The entry numbers can: 1, 2, 0 says that
        // the first entry is now last.
        EXPECT_EQ(dialog.GetRowEntries(), (std::vector<int>{1, 2, 0}));
        // Showing another list writes the new order into the script, which is why Cancel
        // afterwards has something to undo.
        dialog.GetListPopUp()->setCurrentIndex(1);
        EXPECT_EQ(Names(data.mCharacters), (std::vector<std::string>{"BO", "ANN", "ANN"}));
        dialog.GetCancelButton()->click();
    }));
    EXPECT_EQ(Names(data.mCharacters), (std::vector<std::string>{"ANN", "BO", "ANN"}));

    EXPECT_TRUE(RunScribefill(script, [&](OMScribefillSettingsDialog& dialog) {
        // Dropping the last row in front of the first gives ANN, ANN, BO, and OK stores that order
        // without a change of list.
        drag(dialog, 2, 0);
        dialog.GetOkButton()->click();
    }));
    EXPECT_EQ(Names(data.mCharacters), (std::vector<std::string>{"ANN", "ANN", "BO"}));
    EXPECT_TRUE(script.IsDirty());
}

TEST_F(ScriptSettingsScribefill, OptionsReachThePreferencesAtTheListsTabEvenBeforeCancel)
{
    OMNSDocument& host = NewScript();
    OVSPDocument& script = Lists(host);
    OVScribefillMgr& manager = *OVScribefillMgr::GetInstalledMgr();
    // Both options start switched on, so that one click on each switches it off and the change can
    // be seen.
    manager.mGuessCharacters = true;
    manager.mTransitionListOn = true;
    // Stands in for the colour panel: it picks pure red and returns true, as a confirmed panel
    // would.
    OMScribefillSettingsDialog::SetColorPanelForTests([](const QColor&, QColor& picked) {
        picked = QColor(255, 0, 0);
        return true;
    });
    EXPECT_FALSE(RunScribefill(script, [](OMScribefillSettingsDialog& dialog) {
        EXPECT_TRUE(dialog.GetGuessCharacterCheck()->isChecked());
        dialog.GetMultiPanelView()->setCurrentIndex(1);
        dialog.GetGuessCharacterCheck()->click();
        dialog.GetScribefillTransCheck()->click();
        dialog.GetColorPicker()->click();
        // Returning to the tab of the lists is what stores the options. The Cancel on the next
        // line comes too late to undo them.
        dialog.GetMultiPanelView()->setCurrentIndex(0);
        dialog.GetCancelButton()->click();
    }));
    EXPECT_FALSE(manager.mGuessCharacters);
    EXPECT_FALSE(manager.mTransitionListOn);
    const OVPreference preferences;
    // Both start as true, the opposite of what is expected, so a preference that was never written
    // would be noticed.
    bool guess = true;
    bool transitions = true;
    preferences.GetBool("Scribefill Guess Characters", guess);
    preferences.GetBool("Scribefill Transition", transitions);
    EXPECT_FALSE(guess);
    EXPECT_FALSE(transitions);
    OVColor color(1, 1, 1);
    preferences.GetColor("Scribefill Color", color);
    // Colours are stored with 16 bits for each part: 255 x 257 = 65535. The starting value of 1 in
    // every part differs from both expected numbers.
    EXPECT_EQ(color.GetRed(), 65535);
    EXPECT_EQ(color.GetGreen(), 0);
    EXPECT_FALSE(script.IsDirty()) << "options are no part of the script";

    // OK stores them too.
    EXPECT_TRUE(RunScribefill(script, [](OMScribefillSettingsDialog& dialog) {
        dialog.GetGuessCharacterCheck()->click();
        dialog.GetOkButton()->click();
    }));
    // The option was off after the first session, so one click switches it on again. This time OK
    // stores it, with no change of tab in between.
    EXPECT_TRUE(manager.mGuessCharacters);
    OVPreference().GetBool("Scribefill Guess Characters", guess);
    EXPECT_TRUE(guess);
}

TEST_F(ScriptSettingsScribefill, RebuildReadsTheListOnShowFromTheScript)
{
    OMNSDocument& host = NewScript();
    OVSPDocument& script = Lists(host);
    EXPECT_FALSE(RunScribefill(script, [&](OMScribefillSettingsDialog& dialog) {
        // Item 3 is the list of locations. Scene headings keep their usual style here, so the rows
        // are in capitals.
        dialog.GetListPopUp()->setCurrentIndex(3);
        EXPECT_EQ(dialog.GetRowTexts(), (std::vector<std::string>{"HALL", "ATTIC"}));
        dialog.GetRebuildButton()->click();
        // The only scene heading in the text is "INT. HALL - DAY", so rebuilding keeps the hall
        // and drops the attic, which was in the list but not in the text.
        EXPECT_EQ(dialog.GetRowTexts(), std::vector<std::string>{"HALL"});
        EXPECT_EQ(dialog.GetListTable()->currentRow(), 0);
        dialog.GetCancelButton()->click();
    }));
    // Cancel undoes the rebuild as well: both locations are back, in their stored small letters.
    EXPECT_EQ(Names(script.GetSPText()->GetTextData().mSceneLocations),
              (std::vector<std::string>{"hall", "attic"}));
}
