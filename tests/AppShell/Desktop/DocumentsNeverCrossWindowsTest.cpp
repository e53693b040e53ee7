#include "LaunchedProgramTestSupport.h"
#include "OMCommandRouting.h"
#include "OMDocumentCommandResponder.h"
#include "OMDocumentTypes.h"
#include "OMMainMenuBar.h"
#include "OMOrvaneCommonDialogFactory.h"
#include "OVCommonDialogFactory.h"
#include "OVElement.h"
#include "OVNotificationCenter.h"
#include "OVOrvaneStrings.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVQuireScrapText.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVString.h"
#include "OVTextInterface.h"
#include "OutlineSceneText.h"
#include "SceneFieldCommits.h"
#include "ScriptDocumentNotifications.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Real script windows on the launched program, their menus opened and their
// items clicked as a writer does.
class DocumentsNeverCrossTest : public LaunchedProgramTest
{
protected:
    DocumentsNeverCrossTest()
    {
        OMDocumentCommandResponder::Install();
        if (!OVCommonDialogFactory::Instance()) {
            OVCommonDialogFactory::SetInstance(new OMOrvaneCommonDialogFactory);
            mOwnsCommonDialogs = true;
        }
    }
    ~DocumentsNeverCrossTest() override
    {
        OMDocumentCommandResponder::Remove();
        if (mOwnsCommonDialogs)
            OVCommonDialogFactory::DeleteInstance();
    }

    // A script of the paragraphs saved as the file, open in front and clean.
    OMNSDocument* SavedScript(const std::string& name,
                              const std::vector<std::pair<int, std::string>>& paragraphs)
    {
        OMNSDocument* document = OMNSDocument::DocumentWithBlankScriptDoc(true);
        if (!document)
            return nullptr;
        SetParagraphs(*ScriptOf(document), paragraphs);
        GetOVSPDocument(*document)->ClearUndo();
        EXPECT_TRUE(document->SaveToURL(mFolder / name, kNativeDocumentType,
                                        OMNSDocument::SaveOperation::kSaveAs));
        BringToFront(document);
        return document;
    }
    static void BringToFront(OMNSDocument* document)
    {
        QWidget* window = document->GetWindowWidget();
        window->show();
        QApplication::setActiveWindow(window);
        if (OMDocumentWindow* documentWindow = WindowOf(document))
            documentWindow->PostActivated();
        Settle();
    }
    static std::string AllText(OMNSDocument* document)
    {
        return GetOVSPDocument(*document)->GetSPText()->GetText(kDocumentRangeSpec, false, false);
    }
    OMNSDocument* DocumentAt(const std::string& name) const
    {
        for (OMNSDocument* document : OMDocumentController::Instance()->GetDocuments())
            if (document->GetFileURL() == mFolder / name)
                return document;
        return nullptr;
    }

    static QMenu* MenuTitled(QWidget* window, const std::string& title)
    {
        QMenuBar* bar = OMMainMenuBar::FindIn(window);
        if (!bar)
            return nullptr;
        for (QAction* top : bar->actions())
            if (top->menu() && top->text().toStdString() == title)
                return top->menu();
        return nullptr;
    }
    static QAction* ItemSending(QMenu& menu, const std::string& action)
    {
        for (QAction* item : menu.actions())
            if (!item->menu() && GetMenuItemAction(*item) == action)
                return item;
        return nullptr;
    }
    // The menu of the window's bar opens under its title and the item is
    // clicked in it, as the mouse does. Nothing the click posted has run
    // yet when this returns. Answers whether the item was there and enabled.
    static bool ClickInMenu(QWidget* window, const std::string& title, const std::string& action)
    {
        QMenu* menu = MenuTitled(window, title);
        EXPECT_NE(menu, nullptr) << title;
        if (!menu)
            return false;
        QPointer<QMenu> open(menu);
        menu->popup(window->mapToGlobal(QPoint(8, 8)));
        if (!QTest::qWaitForWindowExposed(menu))
            return false;
        QAction* item = ItemSending(*menu, action);
        EXPECT_NE(item, nullptr) << action;
        if (!item || !item->isEnabled()) {
            menu->hide();
            return false;
        }
        const QPoint at = menu->actionGeometry(item).center();
        QTest::mouseMove(menu, at);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
        return true;
    }

    bool mOwnsCommonDialogs = false;
};

namespace {

const std::vector<std::pair<int, std::string>> kFiveParagraphs = {
    {OVElement::kSceneHeadingType, "INT. LIGHTHOUSE - NIGHT"},
    {OVElement::kActionType, "The lamp turns."},
    {OVElement::kCharacterType, "KEEPER"},
    {OVElement::kDialogueType, "Another storm."},
    {OVElement::kActionType, "Rain on the glass."},
};

} // namespace

// File > Revert to Saved clicked in the window's own File menu: the revert
// closes that window and its menus, which Qt's menu still uses after it
// told its item (a write into the freed menu, out of the sanitizer's sight
// in the Qt library), so the window must outlive the click; the document
// then comes back from its file in a new window.
TEST_F(DocumentsNeverCrossTest, RevertFromTheWindowsOwnMenuReopensTheSavedText)
{
    OMNSDocument* document = SavedScript("lighthouse.ovx", kFiveParagraphs);
    ASSERT_NE(document, nullptr);
    const std::string saved = AllText(document);
    QWidget* view = TextViewOf(document);
    ASSERT_NE(view, nullptr);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Q);
    Settle();
    ASSERT_TRUE(document->IsDocumentEdited());
    ASSERT_NE(AllText(document), saved);

    QPointer<QWidget> oldWindow(document->GetWindowWidget());
    mDialogs.Factory().mNextAnswer = OVDialogFactory::kOKAnswer;
    ASSERT_TRUE(ClickInMenu(oldWindow, "File", "revertDocumentToSaved:"));
    EXPECT_FALSE(oldWindow.isNull()) << "the window went while its menu handled the click";
    Settle();

    EXPECT_TRUE(oldWindow.isNull());
    OMNSDocument* reverted = DocumentAt("lighthouse.ovx");
    ASSERT_NE(reverted, nullptr);
    EXPECT_EQ(AllText(reverted), saved);
    EXPECT_FALSE(reverted->IsDocumentEdited());
    EXPECT_EQ(OpenCount(), 1u);
}

// File > Close clicked in the window's own File menu closes the window
// after the menu is done with the click.
TEST_F(DocumentsNeverCrossTest, CloseFromTheWindowsOwnMenuClosesOnlyThatWindow)
{
    OMNSDocument* first = SavedScript("first.ovx", kFiveParagraphs);
    OMNSDocument* second = SavedScript("second.ovx", kFiveParagraphs);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    QPointer<QWidget> window(second->GetWindowWidget());
    ASSERT_TRUE(ClickInMenu(window, "File", kCloseAction));
    EXPECT_FALSE(window.isNull()) << "the window went while its menu handled the click";
    Settle();
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_EQ(DocumentAt("second.ovx"), nullptr);
    EXPECT_NE(DocumentAt("first.ovx"), nullptr);
}

// An edit of one script's scenes or notes marks that script changed and no
// other: each open script hears these changes from every script.
TEST_F(DocumentsNeverCrossTest, AnEditMarksOnlyTheScriptEdited)
{
    const struct
    {
        const char* mWhat;
        std::function<void(OVScript&)> mEdit;
    } cases[] = {
        {"a scene heading typed on a card",
         [](OVScript& script) { CommitSceneHeading(&script, 0, "EXT. CLIFF - DAY"); }},
        {"a scene title typed in the outline",
         [](OVScript& script) { CommitSceneTitle(&script, 0, "The lamp"); }},
        {"a scene summary typed on a card",
         [](OVScript& script) { CommitSceneSummary(&script, 0, "The keeper waits."); }},
        {"a note's text typed in the navigator",
         [](OVScript& script) {
             OVNotificationCenter::Instance()->Post(
                 kScriptNoteDataUpdatedNotification, "1",
                 static_cast<const void*>(static_cast<const OVTextInterface*>(script.GetText())));
         }},
        // The road a drop from another window takes: its window is not the
        // one in front, so nothing but the paste's own notice tells of it.
        {"a script scrap dropped while the other window is in front",
         [](OVScript& script) {
             OVSPText& text = *script.GetText();
             const auto lamp = static_cast<std::int32_t>(
                 text.GetText(kDocumentRangeSpec, false, false).find("The lamp"));
             const std::unique_ptr<OVQuireScrapText> scrap =
                 text.CopyToNewScrap(OVRangeSpec(lamp, lamp + 15));
             text.PasteScrap(*scrap, OVRangeSpec(0, 0));
         }},
    };
    OMNSDocument* edited = SavedScript("edited.ovx", kFiveParagraphs);
    OMNSDocument* other = SavedScript("other.ovx", kFiveParagraphs);
    ASSERT_NE(edited, nullptr);
    ASSERT_NE(other, nullptr);
    for (const auto& each : cases) {
        SCOPED_TRACE(each.mWhat);
        edited->UpdateChangeCount(false);
        other->UpdateChangeCount(false);
        GetOVSPDocument(*edited)->SetDirty(false);
        GetOVSPDocument(*other)->SetDirty(false);
        each.mEdit(*ScriptOf(edited));
        Settle();
        EXPECT_TRUE(edited->IsDocumentEdited());
        EXPECT_FALSE(other->IsDocumentEdited());
        EXPECT_FALSE(GetOVSPDocument(*other)->IsDirty());
    }
}

namespace {

// The placard of the name in the window's shown pane: its caption.
std::string PlacardText(QWidget* window, const char* name)
{
    for (QPushButton* button : window->findChildren<QPushButton*>(name))
        if (button->isVisible())
            return button->text().toStdString();
    return std::string();
}

} // namespace

// File > Revert to Saved with the saved caret in the last scene, far below
// the top of the script, where the reopened window shows it: the placards
// read the scene and the page in view at once, not the caret's.
TEST_F(DocumentsNeverCrossTest, RevertShowsTheSceneAndPageInViewAtOnce)
{
    // A long first scene fills the view the reopened window opens on.
    std::vector<std::pair<int, std::string>> paragraphs{
        {OVElement::kSceneHeadingType, "INT. LIGHTHOUSE - NIGHT"}};
    for (int line = 0; line < 40; ++line)
        paragraphs.emplace_back(OVElement::kActionType, "The lamp turns over the black water.");
    for (int scene = 2; scene <= 12; ++scene) {
        paragraphs.emplace_back(OVElement::kSceneHeadingType,
                                "EXT. ROCKS " + std::to_string(scene) + " - NIGHT");
        for (int line = 0; line < 8; ++line)
            paragraphs.emplace_back(OVElement::kActionType, "Waves break on the rocks.");
    }
    OMNSDocument* document = OMNSDocument::DocumentWithBlankScriptDoc(true);
    ASSERT_NE(document, nullptr);
    SetParagraphs(*ScriptOf(document), paragraphs);
    GetOVSPDocument(*document)->ClearUndo();
    BringToFront(document);
    QWidget* view = TextViewOf(document);
    ASSERT_NE(view, nullptr);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    Settle();
    ASSERT_TRUE(document->SaveToURL(mFolder / "rocks.ovx", kNativeDocumentType,
                                    OMNSDocument::SaveOperation::kSaveAs));
    QTest::keyClick(view, Qt::Key_Q);
    Settle();
    const std::string scene = OVString(kOrvaneSceneButtonSceneStr).mString;
    // The caret's scene, the last.
    ASSERT_NE(PlacardText(document->GetWindowWidget(), "sceneButton"), scene + "1");

    mDialogs.Factory().mNextAnswer = OVDialogFactory::kOKAnswer;
    ASSERT_TRUE(ClickInMenu(document->GetWindowWidget(), "File", "revertDocumentToSaved:"));
    Settle();
    OMNSDocument* reverted = DocumentAt("rocks.ovx");
    ASSERT_NE(reverted, nullptr);
    BringToFront(reverted);
    QWidget* window = reverted->GetWindowWidget();
    // The saved caret comes back, below the view.
    ASSERT_EQ(DisplayOf(reverted).GetSelection().mStart,
              GetOVSPDocument(*reverted)->GetSPText()->GetTextLength());
    EXPECT_EQ(PlacardText(window, "sceneButton"), scene + "1");
    EXPECT_EQ(PlacardText(window, "pageButton").substr(0, 2), "1 ");
}
