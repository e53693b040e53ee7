/*
 * Tests two lists of recent files and the submenu that shows them. The document controller keeps
 * the longer list, up to sixty files in the preferences, newest first; the recent manager keeps
 * its own, shorter one with a stored maximum and takes new files over from the controller. The
 * submenu is rebuilt whenever it is about to open, so the tests emit that signal before they look
 * at its items. Files are real ones in the test folder, because deleted files have to drop out.
 */
#include "OMRecentOpenedMgr.h"
#include "OMDocumentController.h"
#include "OMDocumentTypes.h"
#include "OMNSDocument.h"
#include "OMRecentOpenedMenuDelegate.h"
#include "OVIStream.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVOStream.h"
#include "OVObserver.h"
#include "OVPreference.h"
#include "OVPrefsDataStore.h"
#include "OVStreamObject.h"
#include "OVUsageEvent.h"
#include "ProgramDocumentTestSupport.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Writes what the step writes under "RcnT", as another version might have.
class RecentMaximumImage : public OVStreamObject
{
public:
    // Takes the step as a callable so that each case can store bytes of its own, including none at
    // all or too few.
    explicit RecentMaximumImage(std::function<void(OVOStream&)> write) : mWrite(std::move(write)) {}
    // Empty because the image is only ever saved here; the manager does the reading.
    void Read(OVIStream&) override {}
    void Write(OVOStream& stream) override { mWrite(stream); }

private:
    std::function<void(OVOStream&)> mWrite;
};

// Records the usage events posted.
class RecentUsageRecorder : public OVObserver
{
public:
    // Listens from construction on, so a test builds it just before the action whose events it
    // wants.
    RecentUsageRecorder()
    {
        OVNotificationCenter::Instance()->AddObserver(this, kUsageEventNotification);
    }
    ~RecentUsageRecorder() override
    {
        // The centre is looked up without assuming that it still exists when the recorder goes.
        if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
            centre->RemoveObserver(this, "");
    }
    void Notify(const OVNotification& notification) override
    {
        mEvents.push_back(notification.GetArgument());
    }
    std::vector<std::string> mEvents;
};

// Writes scripts to the test folder, opens them through the controller, and turns the controller's
// list and a menu into plain strings to compare.
class OMRecentOpenedMgrTest : public ProgramDocumentTest
{
protected:
    // A saved script on disk under the name, opened and closed again.
    std::string SavedScript(const std::string& name)
    {
        WriteWholeFile(mFolder / name, ScriptXML(false));
        return mFolder / name;
    }
    // Opening through the controller is what puts the file on its recent list; merely writing a
    // script does not.
    OMNSDocument* Open(const std::string& path)
    {
        return OMDocumentController::Instance()->OpenDocument(path);
    }
    static std::vector<std::string> ControllerList()
    {
        return OMDocumentController::Instance()->GetRecentDocumentPaths();
    }
    // Separators come out as a dash, so one comparison covers the items, their order and the
    // dividing line.
    static std::vector<std::string> Titles(const QMenu& menu)
    {
        std::vector<std::string> titles;
        for (const QAction* item : menu.actions())
            titles.push_back(item->isSeparator() ? "-" : item->text().toStdString());
        return titles;
    }
};

TEST_F(OMRecentOpenedMgrTest, TheControllerNotesOpenedAndNewlySavedFilesAtTheFrontOnce)
{
    const std::string a = SavedScript("A.ovx");
    const std::string b = SavedScript("B.ovx");
    Open(a);
    OMNSDocument* second = Open(b);
    ASSERT_NE(second, nullptr);
    // The file opened last stands first.
    EXPECT_EQ(ControllerList(), (std::vector<std::string>{b, a}));
    // Saved to a new place: noted; saved in place: the list stays.
    const std::string c = mFolder / "C.ovx";
    ASSERT_TRUE(second->SaveToURL(c, kNativeDocumentType, OMNSDocument::SaveOperation::kSaveAs));
    EXPECT_EQ(ControllerList(), (std::vector<std::string>{c, b, a}));
    // A was last of the three. Opening it again moves it to the front without a second entry, so
    // C, B, A becomes A, C, B.
    Open(a);
    EXPECT_EQ(ControllerList(), (std::vector<std::string>{a, c, b}));
    // Kept in the file preferences, the most recent first.
    OVFileSpec first;
    // The stored keys count from 1, so number 1 is the front of the list.
    OVPreference().GetFile("Recent Document 1", first);
    EXPECT_EQ(first.GetPath(), a);
    // A template opens untitled and is no recent document.
    WriteWholeFile(mFolder / "Pilot.ovxt", ScriptXML(true));
    Open(mFolder / "Pilot.ovxt");
    // The count stays at three after the template has been opened.
    EXPECT_EQ(ControllerList().size(), 3u);
}

TEST_F(OMRecentOpenedMgrTest, TheControllerKeepsSixtyFiles)
{
    std::vector<std::string> paths;
    // S0 to S61 are noted, two more than the limit of sixty. S0 and S1 fall off the end, which
    // leaves S61 in front and S2 last.
    for (int i = 0; i < 62; ++i) {
        paths.push_back(mFolder / ("S" + std::to_string(i) + ".ovx"));
        // The content doesn't matter here, as the files are noted but not opened.
        WriteWholeFile(paths.back(), "x");
        OMDocumentController::Instance()->NoteNewRecentDocument(paths.back());
    }
    const std::vector<std::string> listed = ControllerList();
    ASSERT_EQ(listed.size(), 60u);
    EXPECT_EQ(listed.front(), paths.back());
    EXPECT_EQ(listed.back(), paths[2]);
    // Nothing may be stored beyond the sixtieth key either.
    EXPECT_FALSE(OVPreference().HasKey("Recent Document 61"));
}

TEST_F(OMRecentOpenedMgrTest, TheStoredMaximumIsReadAndADamagedOneKeepsFifteen)
{
    // The values 3 and 60 are taken as they are. Zero, negative numbers, 61 and data too short for
    // a long all fall back to 15.
    const struct
    {
        const char* mName;
        std::function<void(OVOStream&)> mWrite;
        std::int32_t mMaximum;
    } cases[] = {
        {"three", [](OVOStream& stream) { stream.WriteLong(3); }, 3},
        {"sixty", [](OVOStream& stream) { stream.WriteLong(60); }, 60},
        {"empty", [](OVOStream&) {}, 15},
        {"one byte", [](OVOStream& stream) { stream.WriteBool(true); }, 15},
        {"zero", [](OVOStream& stream) { stream.WriteLong(0); }, 15},
        {"more than the controller keeps", [](OVOStream& stream) { stream.WriteLong(61); }, 15},
        {"negative", [](OVOStream& stream) { stream.WriteLong(-2); }, 15},
    };
    for (const auto& c : cases) {
        RecentMaximumImage image(c.mWrite);
        // Each pass replaces the stored value before a new manager is built, because the manager
        // reads it on construction.
        OVPrefsDataStore::Instance()->Save(image, "RcnT");
        OMRecentOpenedMgr manager;
        EXPECT_EQ(manager.GetMaximum(), c.mMaximum) << c.mName;
    }
    // With the key gone altogether, the default applies as well.
    OVPreference().RemoveKey("RcnT");
    OMRecentOpenedMgr fresh;
    EXPECT_EQ(fresh.GetMaximum(), 15);
}

TEST_F(OMRecentOpenedMgrTest, ALowerMaximumKeepsTheFirstEntriesAndIsReadAtTheNextLaunch)
{
    std::vector<std::string> paths;
    // Noted from 1 to 5, so the list reads 5, 4, 3, 2, 1, and a maximum of 3 leaves 5, 4, 3.
    for (const char* name : {"1.ovx", "2.ovx", "3.ovx", "4.ovx", "5.ovx"}) {
        paths.push_back(SavedScript(name));
        OMDocumentController::Instance()->NoteNewRecentDocument(paths.back());
    }
    {
        // The scope ends this manager before the next one is built, as a restart would.
        OMRecentOpenedMgr manager;
        EXPECT_EQ(manager.GetURLs(),
                  (std::vector<std::string>{paths[4], paths[3], paths[2], paths[1], paths[0]}));
        manager.SetMaximum(3);
        EXPECT_EQ(manager.GetURLs(), (std::vector<std::string>{paths[4], paths[3], paths[2]}));
    }
    OMRecentOpenedMgr next;
    EXPECT_EQ(next.GetMaximum(), 3);
    // Five files were noted, but the stored maximum limits what the new manager takes in.
    EXPECT_EQ(next.GetCount(), 3);
}

TEST_F(OMRecentOpenedMgrTest, SynchronisingPutsNewFilesInFrontKeepsPlacesAndDropsDeletedOnes)
{
    const std::string a = SavedScript("A.ovx");
    const std::string b = SavedScript("B.ovx");
    const std::string c = SavedScript("C.ovx");
    OMDocumentController& controller = *OMDocumentController::Instance();
    controller.NoteNewRecentDocument(a);
    controller.NoteNewRecentDocument(b);
    OMRecentOpenedMgr manager;
    // A new manager fills itself from the controller, without a call to Synchronise.
    EXPECT_EQ(manager.GetURLs(), (std::vector<std::string>{b, a}));
    // Reopened: the controller moves it up, the menu keeps its place.
    controller.NoteNewRecentDocument(a);
    // The controller now has C, A, B. The manager knows A already and leaves it behind B, while
    // the unknown C goes in front, giving C, B, A.
    controller.NoteNewRecentDocument(c);
    manager.Synchronise();
    EXPECT_EQ(manager.GetURLs(), (std::vector<std::string>{c, b, a}));
    std::filesystem::remove(b);
    manager.Synchronise();
    EXPECT_EQ(manager.GetURLs(), (std::vector<std::string>{c, a}));
    // Disabled, nothing new comes in.
    manager.SetEnabled(false);
    manager.AddURL(b);
    EXPECT_EQ(manager.GetCount(), 2);
    // Place 5 lies past the two entries and gives an empty string.
    EXPECT_EQ(manager.GetURLAt(5), "");
}

// Follows one menu from empty to filled, shortened and cleared. The manager is not passed to the
// delegate, yet Clear Menu empties it along with the controller's list.
TEST_F(OMRecentOpenedMgrTest, TheSubmenuListsTheFilesThenClearOrShowsNoneWhenEmpty)
{
    QMenu menu;
    OMRecentOpenedMgr manager;
    OMRecentOpenedMenuDelegate::Attach(menu);
    OMRecentOpenedMenuDelegate::Rebuild(menu);
    ASSERT_EQ(Titles(menu), (std::vector<std::string>{"None"}));
    // The None item is only a notice and can't be chosen.
    EXPECT_FALSE(menu.actions().front()->isEnabled());

    const std::string a = SavedScript("A.ovx");
    const std::string b = SavedScript("B.ovx");
    OMDocumentController::Instance()->NoteNewRecentDocument(a);
    OMDocumentController::Instance()->NoteNewRecentDocument(b);
    // The menu is rebuilt as it opens.
    emit menu.aboutToShow();
    ASSERT_EQ(Titles(menu), (std::vector<std::string>{"B.ovx", "A.ovx", "-", "Clear Menu"}));
    // Both file items carry the same number, so it can't tell one file from the other; Clear Menu
    // has a different one.
    EXPECT_EQ(menu.actions()[0]->data().toInt(), 1382239828);
    EXPECT_EQ(menu.actions()[1]->data().toInt(), 1382239828);
    EXPECT_EQ(menu.actions()[3]->data().toInt(), 1129075233);

    // A deleted file is gone the next time it opens.
    std::filesystem::remove(b);
    emit menu.aboutToShow();
    EXPECT_EQ(Titles(menu), (std::vector<std::string>{"A.ovx", "-", "Clear Menu"}));

    // With one file left, Clear Menu has moved from place 3 to place 2.
    menu.actions()[2]->trigger();
    EXPECT_EQ(manager.GetCount(), 0);
    EXPECT_TRUE(ControllerList().empty());
    emit menu.aboutToShow();
    EXPECT_EQ(Titles(menu), (std::vector<std::string>{"None"}));
}

TEST_F(OMRecentOpenedMgrTest, ChoosingAnItemReportsItAndOpensTheFileAtItsPlace)
{
    const std::string a = SavedScript("A.ovx");
    const std::string b = SavedScript("B.ovx");
    OMDocumentController::Instance()->NoteNewRecentDocument(a);
    OMDocumentController::Instance()->NoteNewRecentDocument(b);
    OMRecentOpenedMgr manager;
    QMenu menu;
    OMRecentOpenedMenuDelegate::Attach(menu);
    emit menu.aboutToShow();
    RecentUsageRecorder usage;
    // B was noted last and stands at 0, so place 1 is A. Choosing the second item shows that its
    // place is used and not just the front of the list.
    menu.actions()[1]->trigger();
    EXPECT_EQ(usage.mEvents, (std::vector<std::string>{"Open Recent"}));
    // Checked with ASSERT because front() below needs a document.
    ASSERT_EQ(OpenCount(), 1u);
    EXPECT_EQ(OMDocumentController::Instance()->GetDocuments().front()->GetFileURL(), a);
    EXPECT_TRUE(mDialogs.Factory().mMessageBoxes.empty());
}

TEST_F(OMRecentOpenedMgrTest, AFileThatBecameUnreadableIsExplainedWhenChosen)
{
    const std::string a = SavedScript("A.ovx");
    OMDocumentController::Instance()->NoteNewRecentDocument(a);
    OMRecentOpenedMgr manager;
    QMenu menu;
    OMRecentOpenedMenuDelegate::Attach(menu);
    emit menu.aboutToShow();
    // Still there, but no longer a document.
    WriteWholeFile(a, "<Orvane");
    // The menu was built while the file was still good, so the failure comes up only on opening:
    // no document is left open and one message is shown.
    menu.actions()[0]->trigger();
    EXPECT_EQ(OpenCount(), 0u);
    EXPECT_EQ(mDialogs.Factory().mMessageBoxes.size(), 1u);
}
