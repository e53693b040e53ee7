/*
 * Drives the title page window of a script document with real key events and menu actions, then
 * checks the title page's text, the document's dirty state and the files written. The fixture
 * holds one document in two roles: the host, which saves and knows whether it is edited, and the
 * script, which opens the window and owns the title page. Most tests open the window, type into
 * its view and send tagged items along the window's chain. Some of the state is process-wide,
 * namely the spelling engine, the directory factory and the Header and Footer handler, so the
 * fixture puts it back after each test.
 */
#include "CommandItemValidation.h"
#include "OMGlossaAPIFactory.h"
#include "OMHeaderFooterViewController.h"
#include "OMHeaderSheet.h"
#include "OMHeaderSheetDialogController.h"
#include "OMOrvaneDirectoryFactory.h"
#include "OMQuireTextPP.h"
#include "OMQuireTextView.h"
#include "OMQuireTextViewController.h"
#include "OMSPDocument.h"
#include "OMSPWindow.h"
#include "OMTextView.h"
#include "OMTitlePageWindow.h"
#include "OMTitlePageWindowController.h"
#include "OVAutoSpellChecker.h"
#include "OVDirectoryFactory.h"
#include "OVGlossaAPIFactory.h"
#include "OVGlossaSpellCheckEngine.h"
#include "OVNotificationCenter.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVQuireTextSpellMgr.h"
#include "OVRTText.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSpellCheckEngineImp.h"
#include "OVSpellingError.h"
#include "OVTextNotifications.h"
#include "PrintDocumentTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace {

// The dictionaries of the spelling engine from a scratch folder.
class ScratchSpellingDirectories : public OMOrvaneDirectoryFactory
{
public:
    explicit ScratchSpellingDirectories(std::string folder) : mFolder(std::move(folder)) {}

protected:
    // Only the spelling folder is redirected; every other directory is still the one the base
    // factory gives.
    OVDirectorySpecImp* NewSpellingDirectorySpec() override
    {
        return NewDirectorySpecForPath(mFolder);
    }

private:
    std::string mFolder;
};

class TitlePageWindowTest : public PrintDocumentTest
{
protected:
    // mScript is looked up from mHost, so mHost must stay declared first: members are initialised
    // in declaration order, whatever the order written here.
    TitlePageWindowTest() : mHost(NewScript()), mScript(Script(mHost)) {}
    // The handler is static and outlives the test. One test installs a lambda that refers to a
    // local vector, so leaving it in place would give later tests a dangling reference.
    ~TitlePageWindowTest() override { OMTitlePageWindow::InstallHeaderAndFooter({}); }

    // The reference is good only while the window is open. After a close, call this again rather
    // than reuse the old reference.
    OMTitlePageWindow& Open()
    {
        mScript.OpenTitlePage();
        OMTitlePageWindow* window = mScript.GetTitlePageWindow();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // Gives null for a null view, or for one that is not an OMTextView, since the dynamic_cast
    // fails in both cases; callers check the result.
    static OMQuireTextView* QuireViewOf(OMView* view)
    {
        auto* textView = dynamic_cast<OMTextView*>(view);
        return textView ? textView->GetTextController()->GetQuireTextView() : nullptr;
    }
    static OMQuireTextView& ViewOf(OMTitlePageWindow& window)
    {
        OMQuireTextView* view = QuireViewOf(window.GetTextView());
        EXPECT_NE(view, nullptr);
        return *view;
    }
    OMQuireTextView* ScriptView() { return QuireViewOf(Window(mHost).GetTextView()); }
    // Goes through the view's key handling instead of setting the text, so undo steps,
    // notifications and dirty marks arise as they do for a user. The string is read as Latin-1, so
    // other characters cannot be typed this way.
    static void Type(OMTitlePageWindow& window, const char* text)
    {
        OMQuireTextView& view = ViewOf(window);
        view.setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(&view, QString::fromLatin1(text));
    }
    static std::string TextOf(OVQuireText& text)
    {
        return text.GetText(OVRangeSpec(0, text.GetTextLength()), false, false);
    }
    OVRTText& TitlePage() { return *mScript.GetQuireDocument()->GetTitlePage(); }
    OVSPDocument& Quire() { return *mScript.GetQuireDocument(); }

    // Sends the item's action along the title page window's chain, as the
    // window's menu does.
    static bool Choose(OMTitlePageWindow& window, int tag, const std::string& action)
    {
        return ChooseFileMenuItem(window.GetNSWindow(), tag, action);
    }
    // Builds a throwaway item with just a tag and an action, so validation can be asked about a
    // command without a menu being built.
    static bool IsOffered(OMTitlePageWindow& window, int tag, const std::string& action)
    {
        QAction item;
        item.setData(tag);
        SetMenuItemAction(item, action);
        return ValidateMenuItem(item, window.GetNSWindow());
    }

    // The real engine over the system's en_US Hunspell dictionary, linked
    // into a scratch folder; false when the dictionary is not installed.
    bool StartSpelling()
    {
        const std::string files[] = {"/usr/share/hunspell/en_US.aff",
                                     "/usr/share/hunspell/en_US.dic"};
        // Both files are checked before anything is created or replaced. An early return therefore
        // leaves mSpelling false and TearDown has nothing to undo.
        for (const std::string& file : files)
            if (!std::filesystem::exists(file))
                return false;
        const std::string folder = mFolder / "Spelling and Thesaurus";
        std::filesystem::create_directories(folder + "/English");
        // The file names are kept, so en_US.aff is linked as English/en_US.aff under the scratch
        // folder. create_symlink throws if the link already exists, so this can run only once per
        // scratch folder.
        for (const std::string& file : files)
            std::filesystem::create_symlink(
                file, folder + "/English/" + std::filesystem::path(file).filename().string());
        // All three instances are in place before EnsureDictionariesLoaded runs below, so that the
        // load uses this engine and the scratch folder.
        OVDirectoryFactory::SetInstance(new ScratchSpellingDirectories(folder));
        OVGlossaAPIFactory::SetInstance(new OMGlossaAPIFactory);
        OVSpellCheckEngineImp::SetInstance(new OVGlossaSpellCheckEngine);
        // Set before the load is tried, so that TearDown also cleans up after a load that fails.
        mSpelling = true;
        return OVSpellCheckEngineImp::EnsureDictionariesLoaded() != nullptr &&
               OVSpellCheckEngineImp::Instance()->IsSpellingAvailable();
    }
    // Runs before the fixture's destructor. Without it, later tests would keep an engine and a
    // directory factory tied to this test's scratch folder.
    void TearDown() override
    {
        if (!mSpelling)
            return;
        OVSpellCheckEngineImp::DeleteInstance();
        OVDirectoryFactory::SetInstance(new OMOrvaneDirectoryFactory);
    }

    OMNSDocument& mHost;
    OMSPDocument& mScript;
    // True once StartSpelling has replaced the shared instances, whether or not the dictionaries
    // then loaded.
    bool mSpelling = false;
};

TEST_F(TitlePageWindowTest, OpeningTwiceShowsOneWindowNamedAfterTheScriptsWindow)
{
    OMTitlePageWindow& window = Open();
    EXPECT_EQ(&Open(), &window);
    EXPECT_TRUE(window.IsVisible());
    const std::string title = "Title Page - " + mScript.GetTitle();
    EXPECT_EQ(window.GetTitle(), title);
    // Qt keeps the "[*]" placeholder for the modified mark in windowTitle(), so it is taken out
    // before the comparison.
    EXPECT_EQ(window.GetNSWindow()->windowTitle().remove(QStringLiteral("[*]")).toStdString(),
              title);
    EXPECT_EQ(window.GetMultiPageText(), &TitlePage());
}

TEST_F(TitlePageWindowTest, TypingMarksTheScriptChangedAndSaveInTheWindowSavesTheTitlePage)
{
    const std::string path = mFolder / "Titled.ovx";
    // Saving first gives the document a file and a clean state, so the edited flag seen later can
    // only come from the typing.
    ASSERT_TRUE(mHost.SaveToURL(path, kNativeDocumentType, OMNSDocument::SaveOperation::kSave));
    ASSERT_FALSE(mHost.IsDocumentEdited());
    OMTitlePageWindow& window = Open();
    Type(window, "A SCRIPT BY ME");
    EXPECT_NE(TextOf(TitlePage()).find("A SCRIPT BY ME"), std::string::npos);
    EXPECT_TRUE(mHost.IsDocumentEdited());
    EXPECT_TRUE(Quire().IsDirty());
    EXPECT_TRUE(window.GetNSWindow()->isWindowModified());

    ASSERT_TRUE(IsOffered(window, 5, "saveDocument:"));
    ASSERT_TRUE(Choose(window, 5, "saveDocument:"));
    EXPECT_FALSE(mHost.IsDocumentEdited());
    EXPECT_FALSE(window.GetNSWindow()->isWindowModified());
    // A second document reads the file from disk, so the check cannot pass on text that is merely
    // still in memory.
    OMSPDocument reopened;
    ASSERT_TRUE(reopened.GetQuireDocument()->OpenXMLFile(OVFile(OVFileSpec(path))));
    EXPECT_NE(TextOf(*reopened.GetQuireDocument()->GetTitlePage()).find("A SCRIPT BY ME"),
              std::string::npos);

    // A change the text only announces marks the script too.
    Quire().SetDirty(false);
    // The cast to OVTextInterface comes before the one to void because a base part may sit at
    // another address than the whole object, and a void pointer no longer carries the type needed
    // to adjust it.
    OVNotificationCenter::Instance()->Post(
        kTextChangedNotification,
        static_cast<const void*>(static_cast<OVTextInterface*>(&TitlePage())));
    EXPECT_TRUE(Quire().IsDirty());
}

TEST_F(TitlePageWindowTest, UndoInTheWindowTakesBackTitlePageEditsOnlyAndANewWindowStartsAfresh)
{
    OVSPText& scriptText = *Quire().GetSPText();
    OMQuireTextView* scriptView = ScriptView();
    ASSERT_NE(scriptView, nullptr);
    QTest::keyClicks(scriptView, QStringLiteral("FADE IN"));
    const std::string script = TextOf(scriptText);
    ASSERT_NE(script.find("FADE IN"), std::string::npos);
    // The script now has undo steps of its own. The title page window must neither offer them nor
    // add to them, which the comparisons with this count check.
    const int scriptSteps = Quire().GetUndoCount();
    ASSERT_GT(scriptSteps, 0);

    OMTitlePageWindow& window = Open();
    EXPECT_FALSE(IsOffered(window, 11, "undo:"));
    Type(window, "BY ME");
    EXPECT_EQ(Quire().GetUndoCount(), scriptSteps);
    ASSERT_GT(window.GetUndoCount(), 0);
    EXPECT_TRUE(IsOffered(window, 11, "undo:"));
    // Typing may leave more than one step, so the loop runs until none is left. The ASSERT also
    // ends the test if an undo is refused, where the loop would otherwise never finish.
    while (window.CanUndo())
        ASSERT_TRUE(Choose(window, 11, "undo:"));
    EXPECT_EQ(TextOf(TitlePage()).find("BY ME"), std::string::npos);
    EXPECT_EQ(TextOf(scriptText), script);
    EXPECT_EQ(Quire().GetUndoCount(), scriptSteps);
    EXPECT_TRUE(IsOffered(window, 28, "redo:"));
    while (window.CanRedo())
        ASSERT_TRUE(Choose(window, 28, "redo:"));
    EXPECT_NE(TextOf(TitlePage()).find("BY ME"), std::string::npos);

    window.GetNSWindow()->close();
    // Lets the events pending from the close run before the pointer is checked. From here on the
    // old window reference must not be used.
    QApplication::processEvents();
    ASSERT_EQ(mScript.GetTitlePageWindow(), nullptr);
    // Closed, the title page answers to nobody: no history, no listener.
    EXPECT_EQ(TitlePage().GetUndoMgr(), nullptr);
    EXPECT_EQ(TitlePage().GetTextListener(), nullptr);
    OMTitlePageWindow& again = Open();
    EXPECT_EQ(again.GetUndoCount(), 0);
    EXPECT_FALSE(IsOffered(again, 11, "undo:"));
    // The window object is itself the title page's undo manager, so a new window means a new,
    // empty history.
    EXPECT_EQ(TitlePage().GetUndoMgr(), &again);
}

TEST_F(TitlePageWindowTest, TheIdleCheckerMarksAMisspeltWordAndTakesTheScriptsIgnoredWords)
{
    if (!StartSpelling())
        GTEST_SKIP() << "The Debian en_US dictionary is not installed";
    const std::shared_ptr<OVSpellCheck> scriptSpelling = Quire().GetSpellMgr();
    ASSERT_NE(scriptSpelling, nullptr);
    ASSERT_NE(scriptSpelling->GetSpellCheckData(), nullptr);
    // Ignored through the script's spelling, not the window's. The word is passed over in the
    // title page only because both use the same spell check data, as checked below.
    scriptSpelling->IgnoreAll("Zorblat");

    OMTitlePageWindow& window = Open();
    EXPECT_EQ(window.GetSpellMgr()->GetSpellCheckData(), scriptSpelling->GetSpellCheckData());
    Type(window, "Zorblat wrotte this");
    OMQuireTextPP& pane = *window.GetPanel()->GetTextPane();
    std::shared_ptr<OVAutoSpellChecker> checker = pane.GetAutoSpellChecker();
    ASSERT_NE(checker, nullptr);
    const OVSpellingError error = checker->FindErrorIn({0, TitlePage().GetTextLength()});
    ASSERT_NE(error.mKind, OVSpellingError::kNoError);
    // "Zorblat" stands before "wrotte" in the typed text, so getting "wrotte" shows that the
    // ignored word was skipped and not just that some error was found.
    EXPECT_EQ(TitlePage().GetText(OVRangeSpec(error.mRange), false, false), "wrotte");

    // Closed, the window takes its checker and its observers with it.
    const std::weak_ptr<OVAutoSpellChecker> held = checker;
    // The test's own shared pointer must go first, or it would keep the checker alive and the weak
    // pointer could not expire.
    checker.reset();
    window.GetNSWindow()->close();
    QApplication::processEvents();
    ASSERT_EQ(mScript.GetTitlePageWindow(), nullptr);
    EXPECT_TRUE(held.expired());
    // The same announcement marks the script dirty while a window is open. With the window closed
    // the flag has to stay clear, which shows that its observer is gone.
    Quire().SetDirty(false);
    OVNotificationCenter::Instance()->Post(
        kTextChangedNotification,
        static_cast<const void*>(static_cast<OVTextInterface*>(&TitlePage())));
    EXPECT_FALSE(Quire().IsDirty());
}

TEST_F(TitlePageWindowTest, TheWindowSetsItsOwnCommandsAndLeavesTheOthersToTheChain)
{
    OMTitlePageWindow& window = Open();
    // Without the sheet printing's set-up installs (1301 is tried on both).
    OMTitlePageWindow::InstallHeaderAndFooter({});
    OMTitlePageWindowController& controller = *window.GetWindowController();
    // The item starts out checked, so a command the window knows has to clear the mark itself; for
    // an unknown command the mark is not looked at.
    const auto state = [&controller](int id, bool* known) {
        QAction item;
        item.setData(id);
        item.setCheckable(true);
        item.setChecked(true);
        const bool enabled = ValidateCommandUIItem(&item, controller, known);
        EXPECT_FALSE(*known && item.isChecked()) << id;
        return enabled;
    };
    for (int id : {9, 5}) {
        // Starts at the opposite of the expected answer, here and in the loops below, so a
        // validation that leaves the flag untouched fails the test.
        bool known = false;
        EXPECT_TRUE(state(id, &known)) << id;
        EXPECT_TRUE(known) << id;
    }
    for (int id : {3, 6, 7, 8, 18, 1000, 1001, 1005, 1101, 1204, 1205, 1211, 1313, 1500, 1655, 2402,
                   52000, 1301}) {
        bool known = false;
        EXPECT_FALSE(state(id, &known)) << id;
        EXPECT_TRUE(known) << id;
    }
    for (int id : {12, 13, 1206, 2400}) {
        bool known = true;
        // The enabled state is ignored, since for these commands it is only checked that the
        // window does not claim them.
        state(id, &known);
        EXPECT_FALSE(known) << id;
    }
    // Header and Footer is offered only once its sheet is installed.
    EXPECT_FALSE(IsOffered(window, 0, "headerAndFooter:"));
    EXPECT_FALSE(Choose(window, 0, "headerAndFooter:"));
    std::vector<OMTitlePageWindow*> opened;
    OMTitlePageWindow::InstallHeaderAndFooter(
        [&opened](OMTitlePageWindow& shown) { opened.push_back(&shown); });
    bool known = false;
    EXPECT_TRUE(state(1301, &known));
    EXPECT_TRUE(IsOffered(window, 0, "headerAndFooter:"));
    EXPECT_TRUE(Choose(window, 0, "headerAndFooter:"));
    // Compares the whole list, so the handler must have run exactly once and with this very
    // window.
    EXPECT_EQ(opened, std::vector<OMTitlePageWindow*>{&window});
}

// The window's Header and Footer is the sheet in title-page mode over the
// title page's own text.
TEST_F(TitlePageWindowTest, HeaderAndFooterOpensTheSheetOnTheTitlePageInTitlePageMode)
{
    // No handler is installed here, so the test relies on the one the set-up has put in place
    // before the body runs.
    OMTitlePageWindow& window = Open();
    bool known = false;
    QAction item;
    item.setData(1301);
    EXPECT_TRUE(ValidateCommandUIItem(&item, *window.GetWindowController(), &known));
    ASSERT_TRUE(Choose(window, 0, "headerAndFooter:"));
    auto* sheet = window.GetWindowController()->findChild<OMHeaderSheetDialogController*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(sheet->GetDialog().IsTitlePageMode());
    EXPECT_EQ(sheet->GetDialog().GetText(), window.GetTitlePageText());
    OMHeaderFooterViewController& header = *sheet->GetHeaderController();
    // isVisibleTo asks whether the button would show along with the sheet, so it tells a button
    // hidden by the mode from one whose parents are not on screen.
    EXPECT_TRUE(header.GetFieldButton("File Name")->isVisibleTo(sheet));
    EXPECT_FALSE(header.GetFieldButton("Scene")->isVisibleTo(sheet));
    sheet->reject();
}

TEST_F(TitlePageWindowTest, PrintPrintsTheTitlePageAloneOnTheGenericPanelAndCancelPrintsNothing)
{
    if (!HasTool("pdfinfo") || !HasTool("pdftotext"))
        GTEST_SKIP() << "poppler's tools are not installed";
    OMQuireTextView* scriptView = ScriptView();
    ASSERT_NE(scriptView, nullptr);
    // Gives the script a word that the title page lacks, so that finding "KITCHEN" in the PDF
    // would mean script pages were printed too.
    QTest::keyClicks(scriptView, QStringLiteral("INT. KITCHEN"));
    OMTitlePageWindow& window = Open();
    Type(window, "A SCRIPT BY ME");
    // Fails the test if it is ever called, which would mean that the panel carried the script's
    // own print options.
    const auto noScriptTab = [](OMScreenplayPrintAccessory&) {
        ADD_FAILURE() << "the script's print options showed";
    };

    const std::string cancelled = mFolder / "Cancelled.pdf";
    // The answer is set before the item is chosen, because the panel comes up while the command
    // runs.
    AnswerPrintPanel(false, cancelled, noScriptTab);
    ASSERT_TRUE(IsOffered(window, 9, "printDocument:"));
    EXPECT_TRUE(Choose(window, 9, "printDocument:"));
    EXPECT_EQ(mPrintPanels, 1);
    EXPECT_FALSE(std::filesystem::exists(cancelled));

    const std::string printed = mFolder / "Title.pdf";
    AnswerPrintPanel(true, printed, noScriptTab);
    EXPECT_TRUE(Choose(window, 9, "printDocument:"));
    EXPECT_EQ(mPrintPanels, 2);
    ASSERT_TRUE(std::filesystem::exists(printed));
    std::smatch match;
    const std::string info = RunTool("pdfinfo '" + printed + "'");
    // For "Pages:          1" the group holds "1". The match keeps iterators into the searched
    // string, so the tool's output has to live in a named variable while it is read.
    ASSERT_TRUE(std::regex_search(info, match, std::regex("Pages:\\s+(\\d+)")));
    EXPECT_EQ(std::stoi(match[1]), TitlePage().GetPageCount(true));
    const std::string text = RunTool("pdftotext '" + printed + "' -");
    EXPECT_NE(text.find("A SCRIPT BY ME"), std::string::npos) << text;
    EXPECT_EQ(text.find("KITCHEN"), std::string::npos) << text;

    // Emptied, the title page still prints its one page.
    TitlePage().SetSelection(OVRangeSpec(0, TitlePage().GetTextLength()), false);
    // With the whole text selected, one Backspace empties the title page through the view, as a
    // user would do it.
    QTest::keyClick(&ViewOf(window), Qt::Key_Backspace);
    ASSERT_EQ(TitlePage().GetTextLength(), 0);
    const std::string empty = mFolder / "Empty.pdf";
    AnswerPrintPanel(true, empty, noScriptTab);
    EXPECT_TRUE(Choose(window, 9, "printDocument:"));
    const std::string emptyInfo = RunTool("pdfinfo '" + empty + "'");
    ASSERT_TRUE(std::regex_search(emptyInfo, match, std::regex("Pages:\\s+(\\d+)")));
    EXPECT_EQ(std::stoi(match[1]), 1);
    // ... and saves: the file read again has an empty title page.
    const std::string path = mFolder / "Untitled.ovx";
    ASSERT_TRUE(mHost.SaveToURL(path, kNativeDocumentType, OMNSDocument::SaveOperation::kSave));
    OMSPDocument reopened;
    ASSERT_TRUE(reopened.GetQuireDocument()->OpenXMLFile(OVFile(OVFileSpec(path))));
    EXPECT_EQ(reopened.GetQuireDocument()->GetTitlePage()->GetTextLength(), 0);
}

} // namespace
