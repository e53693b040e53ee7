/*
 * Runs File > Print with an answered print panel and checks what the tab shows on opening, how its
 * controls affect one another, and what a confirmed or cancelled panel leaves behind. A test first
 * sets script data or preferences, then calls Print, which reads the tab before handing it to the
 * test's own callback. Results are then checked in the document's print spec and in the shared
 * OVPrintingPrefs instance. The base fixture clears that instance for each test, but within one
 * test the values stored by one print carry over into the next.
 */
#include "LPrintSpec.h"
#include "OMPrintSettings.h"
#include "OMPrintSpec.h"
#include "OVCharacter.h"
#include "OVPrintSpec.h"
#include "OVRevisionMgr.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "PrintDocumentTestSupport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// What the tab showed when the panel opened.
struct PrintTabState
{
    // True once the tab has been read while sitting inside a parent widget, so it also proves that
    // the panel opened.
    bool mFound = false;
    QString mTitle;
    QStringList mCharacters;
    QStringList mRevisions;
    QString mSelectedRevision;
    // The starting values here and below differ from what the tests expect, so a tab that was
    // never read cannot pass for one showing its first choice or a disabled control.
    int mWhichPages = -1;
    int mRevisionSet = -1;
    bool mTopOfPageEnabled = true;
    bool mRevisionPopupEnabled = true;
    // Filled in a fixed order: top of page, title page, revision in color, text in color, back to
    // front, format scan. Expected lists in the tests must follow the same order.
    std::vector<bool> mBoxes;
    QStringList mRadioTitles;
};

QStringList ComboItems(const QComboBox& combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

} // namespace

class PrintDialogTest : public PrintDocumentTest
{
protected:
    // The script has one scene and no character paragraph; tests that need characters or revisions
    // put them straight into the text data.
    PrintDialogTest()
        : mHost(NewScript()), mDocument(*Script(mHost).GetQuireDocument()),
          mText(*mDocument.GetSPText())
    {
        SetParagraphs(*mDocument.GetScript(), {{OVElement::kSceneHeadingType, "INT. ROOM - DAY"},
                                               {OVElement::kActionType, "Rain."}});
    }

    // Runs File > Print with the panel answered; the tab is read, then
    // driven, when the panel opens.
    PrintTabState Print(bool confirm, std::function<void(OMScreenplayPrintAccessory&)> drive = {})
    {
        // The watcher writes into this local by reference, so the panel has to open and be read
        // before Print returns. The next Print installs a new watcher in its place.
        PrintTabState state;
        AnswerPrintPanel(confirm, mFolder / "printed.pdf",
                         [&state, drive](OMScreenplayPrintAccessory& tab) {
                             state.mFound = tab.parentWidget() != nullptr;
                             state.mTitle = tab.windowTitle();
                             state.mCharacters = ComboItems(*tab.GetCharacterPopup());
                             state.mRevisions = ComboItems(*tab.GetRevisionPopup());
                             state.mSelectedRevision = tab.GetRevisionPopup()->currentText();
                             state.mWhichPages = tab.GetOddOrEvenPages()->currentIndex();
                             state.mRevisionSet = tab.GetRevisionRadio()->checkedId();
                             state.mTopOfPageEnabled = tab.GetTopOfPage()->isEnabled();
                             state.mRevisionPopupEnabled = tab.GetRevisionPopup()->isEnabled();
                             for (QCheckBox* box :
                                  {tab.GetTopOfPage(), tab.GetTitlePage(), tab.GetRevisionInColor(),
                                   tab.GetTextInColor(), tab.GetBackToFront(), tab.GetFormatScan()})
                                 state.mBoxes.push_back(box->isChecked());
                             for (QAbstractButton* cell : tab.GetRevisionRadio()->buttons())
                                 state.mRadioTitles << cell->objectName();
                             // Runs after the snapshot, so the returned state holds the opening
                             // values only. A test that wants the effect of its own clicks must
                             // read the tab inside the callback.
                             if (drive)
                                 drive(tab);
                         });
        EXPECT_TRUE(ChooseFileMenuItem(mHost.GetWindowWidget(), 9, "printDocument:"));
        return state;
    }

    std::string JobName()
    {
        // The local keeps the spec alive while its platform implementation is followed down to the
        // job name.
        const OVPrintSpec spec = mDocument.GetPrintSpec();
        auto* platform = dynamic_cast<OMPrintSpec*>(spec.GetImp());
        return platform->GetPrintInfo()->GetPrintSettings()->GetJobName();
    }

    // The order of these members matters: mDocument is taken from mHost and mText from mDocument,
    // and members are initialized in the order they are declared.
    OMNSDocument& mHost;
    OVSPDocument& mDocument;
    OVSPText& mText;
};

TEST_F(PrintDialogTest, FilePrintShowsTheOrvaneTabWithItsControls)
{
    // Cancelling is enough here, since the tab is read as soon as the panel opens.
    const PrintTabState state = Print(false);
    EXPECT_EQ(mPrintPanels, 1);
    EXPECT_TRUE(state.mFound);
    EXPECT_EQ(state.mTitle, "Orvane");
    EXPECT_EQ(state.mCharacters, QStringList{"None"});
    EXPECT_EQ(state.mRadioTitles, (QStringList{"Entire", "Revision", "All", "Unrevised"}));
    EXPECT_EQ(state.mBoxes.size(), 6U);
    // A script without characters: no choice enables the name at the top.
    EXPECT_FALSE(state.mTopOfPageEnabled);
}

TEST_F(PrintDialogTest, TheJobIsNamedAfterTheFileWithoutItsExtension)
{
    // The job gets its name even when the panel is cancelled. Before the first save it is the
    // display name; after saving as "Draft 2.ovx" it is "Draft 2".
    Print(false);
    EXPECT_EQ(JobName(), mHost.GetDisplayName());
    ASSERT_TRUE(mHost.SaveToURL(mFolder / "Draft 2.ovx", kNativeDocumentType,
                                OMNSDocument::SaveOperation::kSaveAs));
    Print(false);
    EXPECT_EQ(JobName(), "Draft 2");
}

TEST_F(PrintDialogTest, CharactersAreUpperCaseAndRevisionsStartBeforeTheFirstFullOne)
{
    mText.GetTextData().mCharacters = {OVCharacter("John"), OVCharacter("mary ann")};
    OVRevisionMgr& revisions = mText.GetTextData().mRevisionMgr;
    std::vector<OVRevisionObject> sets(4);
    const char* const names[] = {"White", "Blue", "Pink", "Yellow"};
    for (int i = 0; i < 4; ++i) {
        sets[static_cast<std::size_t>(i)].SetName(names[i]);
        // IDs run from 1 to 4 while positions run from 0 to 3, so mixing up the two would show in
        // the selected name.
        sets[static_cast<std::size_t>(i)].SetID(i + 1);
    }
    // Pink, at position 2, is the full revision. The list starts one before it, at Blue, and White
    // drops out.
    sets[2].SetFullRevision(true);
    revisions.GetRevisions() = sets;
    // The active set comes before the one the list starts with.
    revisions.SetActiveRevision(0);
    PrintTabState state = Print(false);
    EXPECT_EQ(state.mCharacters, (QStringList{"None", "JOHN", "MARY ANN"}));
    EXPECT_EQ(state.mRevisions, (QStringList{"Blue", "Pink", "Yellow"}));
    EXPECT_EQ(state.mSelectedRevision, "Blue");
    // Position 3 is Yellow, which is third in the shortened list, so the selection has to allow
    // for the dropped White.
    revisions.SetActiveRevision(3);
    state = Print(false);
    EXPECT_EQ(state.mSelectedRevision, "Yellow");
}

TEST_F(PrintDialogTest, TheTabOpensWithTheStoredChoicesWithoutRunningTheEnablingRules)
{
    mText.GetTextData().mCharacters = {OVCharacter("John")};
    OVPrintingPrefs& prefs = OVPrintingPrefs::Instance();
    prefs.SetWhichPages(2);
    prefs.SetRevisionSet(1);
    prefs.SetTitlePage(true);
    prefs.SetPrintBackwards(true);
    prefs.SetFirstDialogFlag(true);
    OVPrintingPrefs::SetRunFormatAssistant(false);
    PrintTabState state = Print(false);
    EXPECT_EQ(state.mWhichPages, 2);
    EXPECT_EQ(state.mRevisionSet, 1);
    // Top of page, title page and back to front are checked, from the first dialog flag, the title
    // page and the print backwards preferences.
    EXPECT_EQ(state.mBoxes, (std::vector<bool>{true, true, false, false, true, false}));
    // Both controls stay disabled although a character exists and revision set 1 is stored:
    // opening the tab restores values but does not work out what they enable.
    EXPECT_FALSE(state.mTopOfPageEnabled);
    EXPECT_FALSE(state.mRevisionPopupEnabled);
    // Any other stored value shows all pages.
    prefs.SetWhichPages(5);
    EXPECT_EQ(Print(false).mWhichPages, 0);

    // The user's choices run the rules.
    bool topEnabled = false;
    bool popupEnabled = false;
    Print(false, [&](OMScreenplayPrintAccessory& tab) {
        // Key and mouse events stand in for the user. Down moves the popup from None to JOHN,
        // which enables the name at the top; the click on radio button 1 enables the revision
        // popup.
        tab.GetCharacterPopup()->setFocus();
        QTest::keyClick(tab.GetCharacterPopup(), Qt::Key_Down);
        topEnabled = tab.GetTopOfPage()->isEnabled();
        QTest::mouseClick(tab.GetRevisionRadio()->button(1), Qt::LeftButton);
        popupEnabled = tab.GetRevisionPopup()->isEnabled();
    });
    EXPECT_TRUE(topEnabled);
    EXPECT_TRUE(popupEnabled);
}

TEST_F(PrintDialogTest, TypingInOneRangeFieldEmptiesTheOtherAndOKStoresTheChoices)
{
    mText.GetTextData().mCharacters = {OVCharacter("John")};
    // Starts with text that is not empty, so the empty string expected later proves the callback
    // ran and the field was cleared.
    std::string pageFieldAfterScenes = "unread";
    Print(true, [&](OMScreenplayPrintAccessory& tab) {
        QTest::keyClicks(tab.GetPageField(), "2-3");
        EXPECT_EQ(tab.GetPagesOrScenes()->checkedId(), OMScreenplayPrintAccessory::kPagesTag);
        QTest::keyClicks(tab.GetSceneField(), "1");
        EXPECT_EQ(tab.GetPagesOrScenes()->checkedId(), OMScreenplayPrintAccessory::kScenesTag);
        pageFieldAfterScenes = tab.GetPageField()->text().toStdString();
        // Typing goes pages, scenes, pages, so the last entry wins: "2-3" is emptied by the scene,
        // the scene by this "1", and the stored page range is "1".
        QTest::keyClicks(tab.GetPageField(), "1");
        EXPECT_TRUE(tab.GetSceneField()->text().isEmpty());
        tab.GetOddOrEvenPages()->setCurrentIndex(1);
        // Item 0 is None, so item 1 is John, stored in upper case as the popup shows him.
        tab.GetCharacterPopup()->setCurrentIndex(1);
        tab.GetTopOfPage()->setChecked(true);
        tab.GetRevisionRadio()->button(3)->setChecked(true);
        tab.GetTitlePage()->setChecked(true);
        tab.GetBackToFront()->setChecked(false);
        tab.GetFormatScan()->setChecked(false);
    });
    EXPECT_EQ(pageFieldAfterScenes, "");
    const OVPrintingPrefs& prefs = OVPrintingPrefs::Instance();
    EXPECT_EQ(mDocument.GetPrintSpec().GetPageRange(), "1");
    EXPECT_EQ(prefs.GetWhichPages(), 1);
    EXPECT_EQ(prefs.GetCharacterSides(), "JOHN");
    EXPECT_TRUE(prefs.GetFirstDialogFlag());
    EXPECT_EQ(prefs.GetRevisionSet(), 3);
    EXPECT_TRUE(prefs.GetTitlePage());
    EXPECT_FALSE(OVPrintingPrefs::GetRunFormatAssistant());
    // The choices were stored: a fresh record reads them back.
    OVPrintingPrefs stored;
    stored.Load();
    EXPECT_EQ(stored.GetWhichPages(), 1);
    EXPECT_EQ(stored.GetRevisionSet(), 3);

    // The scenes field turns the scene list into pages; item 0 is no one.
    Print(true, [](OMScreenplayPrintAccessory& tab) {
        QTest::keyClicks(tab.GetSceneField(), "1");
        // The first print stored "JOHN", so choosing item 0 has to overwrite it with an empty
        // name.
        tab.GetCharacterPopup()->setCurrentIndex(0);
    });
    EXPECT_EQ(mDocument.GetPrintSpec().GetPageRange(), "1");
    EXPECT_EQ(OVPrintingPrefs::Instance().GetCharacterSides(), "");
}

TEST_F(PrintDialogTest, CancelStoresNothing)
{
    // The stored 2 differs from the index 1 chosen in the tab, so a cancel that stored anything
    // would show.
    OVPrintingPrefs::Instance().SetWhichPages(2);
    Print(false, [](OMScreenplayPrintAccessory& tab) {
        QTest::keyClicks(tab.GetPageField(), "7");
        tab.GetOddOrEvenPages()->setCurrentIndex(1);
        tab.GetTitlePage()->setChecked(true);
    });
    EXPECT_EQ(mDocument.GetPrintSpec().GetPageRange(), "");
    EXPECT_EQ(OVPrintingPrefs::Instance().GetWhichPages(), 2);
    EXPECT_FALSE(OVPrintingPrefs::Instance().GetTitlePage());
    // The panel was given this path as its output, so a missing file shows that cancelling also
    // stopped the printing.
    EXPECT_FALSE(PathExists(mFolder / "printed.pdf"));
}
