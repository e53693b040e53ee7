/*
 * Runs the real Elements window over a document and plays its user from a callback. RunElements
 * installs the callback, DoElementsDialog hands it the window's controller, and the callback
 * clicks and types with QTest and checks the controls while the window exists. Edits go to a list
 * held by the dialog and reach the script only through OK, so tests of OK and Cancel look at the
 * document after RunElements returns. The hooks are static and are reset by the fixture, and the
 * template tests also point the program at a resources folder of their own.
 */
#include "ElementsDialogTestSupport.h"
#include "FileTestSupport.h"
#include "OMCBundle.h"
#include "OMEditElementsDialogController.h"
#include "OMElementsDialog.h"
#include "OMFontDialog.h"
#include "OMInchStepper.h"
#include "OMOrvaneCommonDialogFactory.h"
#include "OVCommonDialogFactory.h"
#include "OVDocumentRangeSpec.h"
#include "OVFontDesc.h"
#include "OVFontSpecDescription.h"
#include "OVParagraphDesc.h"
#include "OVRangeSpec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

class ElementsDialogWindow : public ElementsWindowTest
{
protected:
    // The hooks outlive a test because they are static, and the callbacks hold references to a
    // test's locals. Clearing them in the destructor works even when an ASSERT ends the test
    // early. DeleteInstance drops the dialog factory that the font test installs.
    ~ElementsDialogWindow() override
    {
        OMEditElementsDialogController::SetRunnerForTests({});
        OMEditElementsDialogController::SetOpenPanelForTests({});
        OMFontDialog::SetRunnerForTests({});
        OMOrvaneCommonDialogFactory::SetFontDialog({});
        OVCommonDialogFactory::DeleteInstance();
    }

    // Runs the Elements window over the document, acting as the user in
    // between; answers whether it ended with OK.
    bool RunElements(OVSPDocument& document,
                     const std::function<void(OMEditElementsDialogController&)>& user)
    {
        // Each run replaces the callback of the one before, so a test can run the window several
        // times.
        OMEditElementsDialogController::SetRunnerForTests(user);
        return OMEditElementsDialogController::DoElementsDialog(document);
    }

    static void ClickRow(OMEditElementsDialogController& window, int row)
    {
        QListWidget* list = window.GetElementView();
        // Qt signals a row change only when the row differs from the current one. To show a row
        // again after changing its element, a test has to go to another row first.
        list->setCurrentRow(row);
    }

    static QStringList Items(const QComboBox& popup)
    {
        QStringList items;
        for (int index = 0; index < popup.count(); ++index)
            items << popup.itemText(index);
        return items;
    }
};

TEST_F(ElementsDialogWindow, OpensOnTheStoredNamesWithRowZeroAndTheStandardRowsLocked)
{
    OVSPDocument& script = ScriptOf(NewScript());
    const std::vector<OVElement>& elements = ElementsOf(script).GetElements();
    SenderRecorder usage({kUsageEventNotification});
    RunElements(script, [&](OMEditElementsDialogController& window) {
        // A failed ASSERT inside a callback leaves only the callback; the checks after RunElements
        // still run.
        ASSERT_EQ(window.GetElementView()->count(), static_cast<int>(elements.size()));
        for (int row = 0; row < window.GetElementView()->count(); ++row)
            EXPECT_EQ(window.GetElementView()->item(row)->text().toStdString(),
                      elements[row].GetName());
        EXPECT_EQ(window.GetElementView()->currentRow(), 0);
        // An element can paginate only as one of the seven standard ones, while Return may lead to
        // any element, so the two popups differ in length.
        EXPECT_EQ(Items(*window.GetPaginatePopUp()).size(), 7);
        EXPECT_EQ(Items(*window.GetNextElementPopUp()).size(), static_cast<int>(elements.size()));
        for (int row = 0; row < 7; ++row) {
            SCOPED_TRACE(row);
            ClickRow(window, row);
            EXPECT_FALSE(window.GetElementEditField()->isEnabled());
            EXPECT_FALSE(window.GetDeleteButton()->isEnabled());
            EXPECT_FALSE(window.GetPaginatePopUp()->isEnabled());
        }
        // New selects the element it adds, and since that one is custom, the controls locked for
        // rows 0 to 6 are free again.
        QTest::mouseClick(window.GetNewButton(), Qt::LeftButton);
        EXPECT_TRUE(window.GetElementEditField()->isEnabled());
        EXPECT_TRUE(window.GetDeleteButton()->isEnabled());
        EXPECT_TRUE(window.GetPaginatePopUp()->isEnabled());
        EXPECT_EQ(window.GetElementView()->currentRow(), window.GetElementView()->count() - 1);
        EXPECT_EQ(window.GetElementEditField()->text(), QStringLiteral("New Element"));
        EXPECT_EQ(window.GetPaginatePopUp()->currentText(), QStringLiteral("Action"));
        // The tabs are recorded by their titles.
        QTabWidget* tabs = window.GetTabView();
        // Three switches are made but the expected list has two tab events, so one of the switches
        // goes unrecorded.
        for (int index : {1, 0, 2})
            tabs->setCurrentIndex(index);
    });
    const std::vector<std::string> expected{"Elements...", "New custom element", "Paragraph Tab",
                                            "Font Tab"};
    EXPECT_EQ(usage.mArguments, expected);
}

TEST_F(ElementsDialogWindow, SpaceBeforeRefusesWhatIsNoNumberUpToThirtyAndShowsTheLastGoodText)
{
    OVSPDocument& script = ScriptOf(NewScript());
    RunElements(script, [&](OMEditElementsDialogController& window) {
        ClickRow(window, 2);
        QLineEdit* field = window.GetSpaceBeforeCombo()->lineEdit();
        // Selected first, so that the typed digit replaces the text instead of joining it.
        field->selectAll();
        QTest::keyClicks(field, "4");
        EXPECT_EQ(field->text(), QStringLiteral("4"));
        EXPECT_TRUE(mDialogs.Factory().mMessageBoxes.empty());
        // Typed after the 4, this would make 45, which is over 30. The message appears at the
        // keystroke and the field returns to its last good text.
        QTest::keyClicks(field, "5");
        ASSERT_EQ(mDialogs.Factory().mMessageBoxes.size(), 1u);
        EXPECT_EQ(mDialogs.Factory().mMessageBoxes.back().mMessage,
                  "Enter a number between 0 and 30.");
        EXPECT_EQ(field->text(), QStringLiteral("4"));
        // The factory keeps its boxes, so the second refusal raises the count to 2.
        QTest::keyClicks(field, "-");
        EXPECT_EQ(mDialogs.Factory().mMessageBoxes.size(), 2u);
        EXPECT_EQ(field->text(), QStringLiteral("4"));
        // The element holds the last good number; neither refused text reached it.
        EXPECT_EQ(window.GetDialog()
                      .GetElementList()
                      .GetElements()[2]
                      .GetParagraphSpec()
                      .GetSpaceBefore(),
                  4);
        // Emptied, the field means none.
        field->selectAll();
        // This goes through without a further message, because empty text is allowed and is stored
        // as 0.
        QTest::keyClick(field, Qt::Key_Backspace);
        EXPECT_EQ(window.GetDialog()
                      .GetElementList()
                      .GetElements()[2]
                      .GetParagraphSpec()
                      .GetSpaceBefore(),
                  0);
    });
}

TEST_F(ElementsDialogWindow, TheShortcutFieldKeepsTheNewCharacterAndShowsWhatTheElementHas)
{
    OVSPDocument& script = ScriptOf(NewScript());
    RunElements(script, [&](OMEditElementsDialogController& window) {
        QTest::mouseClick(window.GetNewButton(), Qt::LeftButton);
        const int row = window.GetElementView()->currentRow();
        // Reads the list anew at each call, so the checks see the shortcut as it is stored at that
        // moment.
        const auto shortcut = [&] {
            return window.GetDialog().GetElementList().GetElements()[row].GetShortcut();
        };
        QLineEdit* field = window.GetShortcutKey();
        // Puts a character in the field without a keystroke, so that the typed "a" meets one
        // already there.
        field->setText(QStringLiteral("a"));
        QTest::keyClicks(field, "a");
        EXPECT_EQ(shortcut(), "a");
        // With nothing selected and the cursor at the end, "b" comes after the "a" instead of
        // replacing it. The field itself has to drop the old character.
        field->deselect();
        field->end(false);
        QTest::keyClicks(field, "b");
        EXPECT_EQ(shortcut(), "b");
        EXPECT_EQ(field->text(), QStringLiteral("b"));
        // The character is left selected, so the next key replaces it.
        EXPECT_EQ(field->selectedText(), QStringLiteral("b"));
        // A taken shortcut (General's "0") is refused; the field shows "b".
        QTest::keyClicks(field, "0");
        EXPECT_EQ(shortcut(), "b");
        EXPECT_EQ(field->text(), QStringLiteral("b"));
    });
}

TEST_F(ElementsDialogWindow, ARefusedIndentStepIsUndoneAndBlocksThatWay)
{
    OVSPDocument& script = ScriptOf(NewScript());
    RunElements(script, [&](OMEditElementsDialogController& window) {
        OMElementsDialog& logic = window.GetDialog();
        ClickRow(window, 2);
        // Writes straight to the dialog's list to set up indents close to the limit: 468 points
        // are 6.5 inches and 549 are 7.625.
        OVParagraphSpec& action =
            const_cast<OVElement&>(logic.GetElementList().GetElements()[2]).GetParagraphSpec();
        action.SetLeftIndent(468);
        action.SetRightIndent(549);
        // Away and back, because setting the current row again would signal nothing and the
        // steppers would keep their old values.
        ClickRow(window, 1);
        ClickRow(window, 2);
        OMInchStepper* right = window.GetRightStepper();
        OMInchStepper* left = window.GetLeftStepper();
        EXPECT_EQ(window.GetLeftIndentField()->text(), QStringLiteral("6.500\""));
        // 7.625 - 6.5 leaves 1.125 in; a step down to 7.5 leaves 1.0, to
        // 7.375 only 0.875.
        right->stepBy(-1);
        // One step is an eighth of an inch: 7.625 less 0.125 is 7.5, or 540 points. One inch of
        // text is left, so the step is taken.
        EXPECT_DOUBLE_EQ(right->GetValue(), 7.5);
        EXPECT_EQ(action.GetRightIndent(), 540);
        EXPECT_EQ(window.GetRightIndentField()->text(), QStringLiteral("7.500\""));
        right->stepBy(-1);
        EXPECT_DOUBLE_EQ(right->GetValue(), 7.5);
        // The refused step to 7.375 puts the value back and also raises the minimum to it, which
        // blocks further steps down.
        EXPECT_DOUBLE_EQ(right->GetMinimum(), 7.5);
        EXPECT_EQ(action.GetRightIndent(), 540);
        // A step the other way is accepted and lifts the block, so the minimum returns to 0.
        right->stepBy(1);
        EXPECT_DOUBLE_EQ(right->GetMinimum(), 0.0);
        // The left indent may not come closer than 1 in.
        right->stepBy(-1);
        // The right indent is back at 7.5, so a left indent of 6.625 would leave 0.875 inch. The
        // step is undone, and this time the maximum becomes the barrier.
        left->stepBy(1);
        EXPECT_DOUBLE_EQ(left->GetValue(), 6.5);
        EXPECT_DOUBLE_EQ(left->GetMaximum(), 6.5);
        EXPECT_EQ(action.GetLeftIndent(), 468);
        // Stepping away from the limit restores the maximum of 8.0 and stores 6.375 inches, which
        // are 459 points.
        left->stepBy(-1);
        EXPECT_DOUBLE_EQ(left->GetMaximum(), 8.0);
        EXPECT_EQ(action.GetLeftIndent(), 459);
    });
}

TEST_F(ElementsDialogWindow, OKGivesTheScriptTheElementsAndTheSavedFileKeepsThem)
{
    OMNSDocument& host = NewScript();
    OVSPDocument& script = ScriptOf(host);
    SetParagraphs(*script.GetScript(), {{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                                        {OVElement::kActionType, "She waits."}});
    // Cleared after the text is set, so that a dirty mark seen later can only come from the
    // window.
    script.SetDirty(false);
    ASSERT_FALSE(script.IsDirty());
    const bool accepted = RunElements(script, [&](OMEditElementsDialogController& window) {
        ClickRow(window, 2);
        // Four steps of an eighth are half an inch, or 36 points, which take Action from 108 to
        // 144.
        window.GetLeftStepper()->stepBy(4);
        // Two elements are added on purpose. The second is selected and gets renamed below, while
        // the first keeps the name "New Element" and must arrive in the script as well.
        QTest::mouseClick(window.GetNewButton(), Qt::LeftButton);
        QTest::mouseClick(window.GetNewButton(), Qt::LeftButton);
        QLineEdit* name = window.GetElementEditField();
        name->selectAll();
        // The name is checked while it is typed, and only the complete word clashes with the
        // standard element, hence a single message box.
        QTest::keyClicks(name, "Action");
        EXPECT_EQ(mDialogs.Factory().mMessageBoxes.size(), 1u);
        name->selectAll();
        QTest::keyClicks(name, "Flash");
        QLineEdit* shortcut = window.GetShortcutKey();
        shortcut->selectAll();
        QTest::keyClicks(shortcut, "j");
        QTest::mouseClick(window.GetOkButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(script.IsDirty());
    OVElement* flash = ElementsOf(script).FindByName("Flash");
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->GetShortcut(), "j");
    EXPECT_NE(ElementsOf(script).FindByName("New Element"), nullptr);
    // The Action paragraph took the new indent: 1.5 in and four steps.
    const std::int32_t actionStart =
        static_cast<std::int32_t>(std::string("INT. HOUSE - DAY").size()) + 1;
    // The heading has 16 characters and the paragraph break takes one more, so Action starts at
    // 17. An empty range there reads the format of that paragraph.
    const OVParagraphDesc format =
        script.GetSPText()->GetParagraphDesc(OVRangeSpec(actionStart, actionStart));
    EXPECT_EQ(format.GetLeftIndent(),
              ElementsOf(script).GetAction()->GetParagraphSpec().GetLeftIndent());
    // The fixed number is needed besides the comparison above, which would also hold if neither
    // the element nor the text had changed.
    EXPECT_EQ(format.GetLeftIndent(), 144);

    const std::string bytes = Save(script, "elements.ovx");
    EXPECT_NE(bytes.find("Type=\"Flash\""), std::string::npos);
    EXPECT_NE(bytes.find("Shortcut=\"j\""), std::string::npos);
    // Reading the file into a new document shows that the elements survive the round trip, not
    // just that their names are in the bytes.
    std::unique_ptr<OVSPDocument> reopened = Reopen("elements.ovx");
    ASSERT_NE(reopened, nullptr);
    OVElement* again = reopened->GetScript()->GetElementList().FindByName("Flash");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetShortcut(), "j");
    EXPECT_NE(reopened->GetScript()->GetElementList().FindByName("New Element"), nullptr);
}

TEST_F(ElementsDialogWindow, CancelLeavesElementsParagraphsAndTheDirtyMarkAsTheyWere)
{
    OMNSDocument& host = NewScript();
    OVSPDocument& script = ScriptOf(host);
    SetParagraphs(*script.GetScript(), {{OVElement::kActionType, "She waits."}});
    script.SetDirty(false);
    // Elements and paragraphs are dumped as text, so that one comparison after Cancel covers all
    // that the dumps contain.
    const std::string before = DumpElements(*script.GetScript());
    const std::string paragraphs = DumpParagraphs(*script.GetSPText());
    const bool accepted = RunElements(script, [&](OMEditElementsDialogController& window) {
        ClickRow(window, 2);
        window.GetLeftStepper()->stepBy(3);
        QTest::mouseClick(window.GetNewButton(), Qt::LeftButton);
        // With the indent and the new element, this makes three kinds of edit, one of which
        // touches the whole list. None may leave the dialog.
        QTest::mouseClick(window.GetApplyFontToAllButton(), Qt::LeftButton);
        QTest::mouseClick(window.GetCancelButton(), Qt::LeftButton);
    });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(DumpElements(*script.GetScript()), before);
    EXPECT_EQ(DumpParagraphs(*script.GetSPText()), paragraphs);
    EXPECT_FALSE(script.IsDirty());
}

TEST_F(ElementsDialogWindow, SetFontRunsTheProgramsFontDialogOnTheSelectedElement)
{
    // The factory stays installed after the test body; the fixture's destructor removes it.
    OVCommonDialogFactory::SetInstance(new OMOrvaneCommonDialogFactory);
    // Connects the factory to the real font dialog, which changes the description through the
    // pointer it is given. Its result tells the caller whether to take the change.
    OMOrvaneCommonDialogFactory::SetFontDialog([](OVFontDesc& desc, int) {
        OMFontDialog dialog(&desc, false);
        return dialog.DoFontDialog();
    });
    // A second callback, nested in the first: it plays the user of the font dialog while the
    // Elements window's callback waits in its click on Set Font.
    OMFontDialog::SetRunnerForTests([](OMFontDialog& dialog) {
        dialog.GetSizePopup()->setCurrentText(QStringLiteral("14"));
        dialog.GetStyleBox(1)->click();
        dialog.GetColorPopup()->setCurrentText(QStringLiteral("Blue"));
        dialog.GetOkButton()->click();
    });
    OVSPDocument& script = ScriptOf(NewScript());
    SenderRecorder usage({kUsageEventNotification});
    RunElements(script, [&](OMEditElementsDialogController& window) {
        ClickRow(window, 3);
        QTest::mouseClick(window.GetSetFontButton(), Qt::LeftButton);
        // The click returns only after the font dialog has closed, so the element already has the
        // new font here.
        const OVFontSpec& font = window.GetDialog().GetElementList().GetElements()[3].GetFontSpec();
        EXPECT_EQ(font.GetSize(), 14);
        // Character is in capitals; bold joins it.
        EXPECT_EQ(font.GetStyle(), kAllCapsStyle | kBoldStyle);
        EXPECT_EQ(font.GetTextColor(), OVColor(0, 0, 0xFFFF));
        // The family was not touched in the font dialog and has to come back unchanged.
        EXPECT_EQ(font.GetFont(), "Courier Orvane");
        EXPECT_EQ(window.GetFontDescription()->text().toStdString(), DescribeFontSpec(font));
    });
    // Searched for rather than compared as a whole, since the recorder was already there when the
    // window opened.
    EXPECT_NE(std::find(usage.mArguments.begin(), usage.mArguments.end(), "Set Font"),
              usage.mArguments.end());
}

// A resources folder of the test's own: the shipped texts and a templates
// folder holding a script, a rich-text document, a file of no XML and a
// nested folder with another script.
class ElementsDialogTemplates : public ElementsDialogWindow
{
protected:
    ElementsDialogTemplates()
    {
        const std::filesystem::path shipped(ORVANE_SHIPPED_RESOURCES_DIR);
        const std::filesystem::path root(mResources.GetPath());
        // Links to the shipped entries keep the window's texts and images real, while the
        // Templates folder belongs to the test alone.
        for (const char* entry : {"Strings.plist", "Images"})
            std::filesystem::create_symlink(shipped / entry, root / entry);
        // Creates Data on the way, which has to exist before the Resources link can be placed in
        // it.
        std::filesystem::create_directories(root / "Data" / "Templates" / "Nested");
        std::filesystem::create_directory_symlink(shipped / "Data" / "Resources",
                                                  root / "Data" / "Resources");
        // Set last, when the folder is complete.
        OMCBundle::SetMainBundlePath(mResources.GetPath());
    }
    ~ElementsDialogTemplates() override
    {
        // The destructor's body runs before mResources is destroyed, so the bundle never points at
        // a folder that is gone.
        OMCBundle::SetMainBundlePath(ORVANE_SHIPPED_RESOURCES_DIR);
    }

    std::filesystem::path Templates() const
    {
        return std::filesystem::path(mResources.GetPath()) / "Data" / "Templates";
    }

    StTemporaryFolder mResources;
};

TEST_F(ElementsDialogTemplates, ThePopUpListsEveryScriptFileAndAppliesTheChosenOne)
{
    // Qualified because the window fixture has a NewScript of its own, which gives a host document
    // with a window. Here a bare document is enough to make the template.
    std::unique_ptr<OVSPDocument> source = ScriptXMLTest::NewScript();
    OVElementList list = source->GetScript()->GetElementList();
    OVElement montage = *list.GetAction();
    montage.SetName("Montage");
    list.GetElements().push_back(montage);
    source->SetElements(list);
    // Save returns the file's bytes, which are then written under two names and extensions, one of
    // them in the nested folder.
    const std::string script = Save(*source, "source.ovx");
    WriteWholeFile((Templates() / "Feature.ovxt").string(), script);
    WriteWholeFile((Templates() / "Nested" / "Sitcom.ovx").string(), script);
    WriteWholeFile((Templates() / "Letter.ovx").string(),
                   "<?xml version=\"1.0\"?><Orvane DocumentType=\"Text\" Version=\"2\">"
                   "<Content/></Orvane>");
    WriteWholeFile((Templates() / "Readme.txt").string(), "no XML at all");

    OVSPDocument& target = ScriptOf(NewScript());
    RunElements(target, [&](OMEditElementsDialogController& window) {
        const QStringList items = Items(*window.GetApplyTemplatePopUp());
        // Both scripts are listed, the nested one by its file name alone. The rich-text document
        // and the text file are left out, and looking at them may not raise a message.
        ASSERT_EQ(items.size(), 5) << items.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(items[1], QStringLiteral("Feature.ovxt"));
        EXPECT_EQ(items[2], QStringLiteral("Sitcom.ovx"));
        EXPECT_EQ(items[4], QStringLiteral("Other..."));
        EXPECT_TRUE(mDialogs.Factory().mMessageBoxes.empty());
        const int before = window.GetElementView()->count();
        // Sends the signal of a user's choice directly, since setting the index in code does not
        // emit activated.
        window.GetApplyTemplatePopUp()->activated(1);
        // The template is a new script's list plus Montage, and it replaces the target's list,
        // which is also that of a new script. The count therefore grows by exactly one, and
        // Montage is the last row.
        EXPECT_EQ(window.GetElementView()->count(), before + 1);
        EXPECT_EQ(window.GetElementView()->item(before)->text(), QStringLiteral("Montage"));
        EXPECT_EQ(window.GetNextElementPopUp()->count(), before + 1);
        // The popup goes back to its first item instead of staying on the chosen template.
        EXPECT_EQ(window.GetApplyTemplatePopUp()->currentIndex(), 0);
    });
}

TEST_F(ElementsDialogTemplates, AChosenFileThatIsNoScriptIsToldAndTheCopyStaysUntouched)
{
    WriteWholeFile((Templates() / "Readme.ovx").string(), "no XML at all");
    OVSPDocument& target = ScriptOf(NewScript());
    // Stands in for the file panel that "Other..." opens and answers with the path of a file that
    // has a script's extension but not its content.
    OMEditElementsDialogController::SetOpenPanelForTests(
        [&] { return (Templates() / "Readme.ovx").string(); });
    RunElements(target, [&](OMEditElementsDialogController& window) {
        // The added element marks the dialog's list as edited. If the failed template reset the
        // list to the script's, "New Element" would be missing below.
        QTest::mouseClick(window.GetNewButton(), Qt::LeftButton);
        const int before = window.GetElementView()->count();
        QComboBox* popup = window.GetApplyTemplatePopUp();
        // The last item is "Other...", whatever number of templates stands before it.
        popup->activated(popup->count() - 1);
        ASSERT_FALSE(mDialogs.Factory().mMessageBoxes.empty());
        EXPECT_EQ(mDialogs.Factory().mMessageBoxes.back().mMessage,
                  "File header indicates that this is not a Orvane file.");
        EXPECT_EQ(window.GetElementView()->count(), before);
        EXPECT_EQ(window.GetDialog().GetElementList().GetElements().back().GetName(),
                  "New Element");
    });
}

} // namespace
