/*
 * Drives the shared Thesaurus window as a user would, with key presses, mouse clicks and combo box
 * signals, and checks the effects on the script text, the history and a recording engine. Each
 * test starts from the fixture's text, gets the window through ShowThesaurusWindow or
 * SharedInstance, acts on its widgets, then reads the results back. A lookup leaves its word in
 * mEngine->mLookedUp, so a test can tell a real query from a mere change of the edit field. A
 * replacement is seen in the script text, the selection, the undo count and whether the window
 * stays visible.
 */
#include "OMThesaurusDialogController.h"
#include "OMThesaurusQuireText.h"
#include "OVElement.h"
#include "OVTextPosition.h"
#include "OVUndoMgr.h"
#include "QuickClickTestSupport.h"
#include "ThesaurusTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The Thesaurus window through its widgets over a real script window whose
// one Action reads "I am happy.", the caret in "happy".
class ThesaurusDialogTest : public ThesaurusWindowTest
{
protected:
    // The base SetUp goes first because the lines after it use mEngine. Only "happy" gets a
    // meaning here; the other words looked up still enter the history. The second, empty Action is
    // the paragraph without a word for the beep case.
    void SetUp() override
    {
        ThesaurusWindowTest::SetUp();
        mEngine->mMeanings["happy"] = {
            ThesaurusMeaningOf("adj", "", "feeling joy", {{{"glad", "joyful"}, {}, {}, {}, {}}}),
        };
        Build({{OVElement::kActionType, "I am happy."}, {OVElement::kActionType, ""}});
        Select(7, 7);
    }

    // The history's titles, and which items are enabled.
    static std::vector<std::string> HistoryOf(OMThesaurusDialogController& window)
    {
        std::vector<std::string> titles;
        QComboBox& history = *window.GetHistoryPopUp();
        for (int i = 0; i < history.count(); ++i)
            titles.push_back(history.itemText(i).toStdString());
        return titles;
    }
    // Whether an item is enabled is kept in the item model, not in the combo box, hence the cast.
    // A missing row also reads as disabled, so the tests check the titles with HistoryOf beside
    // it.
    static bool HistoryItemEnabled(OMThesaurusDialogController& window, int index)
    {
        auto* model = qobject_cast<QStandardItemModel*>(window.GetHistoryPopUp()->model());
        return model && model->item(index) && model->item(index)->isEnabled();
    }
    // setText alone looks nothing up; the Return key does. fromLatin1 is enough as long as the
    // words passed are plain ASCII.
    static void LookUpWord(OMThesaurusDialogController& window, const char* word)
    {
        window.GetEditText()->setText(QString::fromLatin1(word));
        QTest::keyClick(window.GetEditText(), Qt::Key_Return);
    }
    // The window shown and active, its edit field focused.
    static void ActivateThesaurus(OMThesaurusDialogController& window)
    {
        // Qt reports a widget as focused only while its window is active, so tests that depend on
        // the edit field's focus call this first. A failed ASSERT leaves only this helper; the
        // calling test goes on.
        window.show();
        QApplication::setActiveWindow(&window);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

TEST_F(ThesaurusDialogTest, TheToolLooksUpTheWordAtTheCaretIntoANewestFirstHistory)
{
    OMThesaurusDialogController::ShowThesaurusWindow();
    OMThesaurusDialogController* window = OMThesaurusDialogController::FindSharedInstance();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->GetEditText()->text(), QStringLiteral("happy"));
    EXPECT_EQ(HistoryOf(*window), std::vector<std::string>{"happy"});
    EXPECT_FALSE(HistoryItemEnabled(*window, 0));
    EXPECT_EQ(AllOf(*window->GetDefinitionText()).substr(0, 3), "1) ");

    // Return in the edit field looks up; the word already there moves to
    // the top, one item per word.
    LookUpWord(*window, "cat");
    // After "dog" the history reads dog, cat, happy. Looking up "cat" again moves it up instead of
    // adding a fourth item, giving cat, dog, happy.
    LookUpWord(*window, "dog");
    LookUpWord(*window, "cat");
    EXPECT_EQ(HistoryOf(*window), (std::vector<std::string>{"cat", "dog", "happy"}));
    EXPECT_EQ(window->GetHistoryPopUp()->currentIndex(), 0);
    EXPECT_FALSE(HistoryItemEnabled(*window, 0));
    EXPECT_TRUE(HistoryItemEnabled(*window, 1));
    EXPECT_EQ(mEngine->mLookedUp.back(), "cat");
    EXPECT_TRUE(window->isVisible());

    // Choosing an older entry looks it up.
    window->GetHistoryPopUp()->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the test
    // emits it by hand after moving the index.
    emit window->GetHistoryPopUp()->activated(2);
    EXPECT_EQ(window->GetEditText()->text(), QStringLiteral("happy"));
    EXPECT_EQ(HistoryOf(*window), (std::vector<std::string>{"happy", "cat", "dog"}));
    EXPECT_EQ(mEngine->mLookedUp.back(), "happy");

    // An empty edit field looks nothing up.
    const std::size_t asked = mEngine->mLookedUp.size();
    LookUpWord(*window, "");
    EXPECT_EQ(mEngine->mLookedUp.size(), asked);
}

TEST_F(ThesaurusDialogTest, APlaceholderStandsForAnEmptyHistoryAndGoesWithTheFirstWord)
{
    // Without a front text the new window looks nothing up.
    DropFrontText();
    // The front text has to be dropped before this call, since the window is made here and would
    // otherwise have a word to look up.
    OMThesaurusDialogController& window = OMThesaurusDialogController::SharedInstance();
    window.show();
    EXPECT_EQ(HistoryOf(window), std::vector<std::string>{"None"});
    EXPECT_FALSE(HistoryItemEnabled(window, 0));
    EXPECT_TRUE(mEngine->mLookedUp.empty());
    EXPECT_TRUE(AllOf(*window.GetDefinitionText()).empty());

    // The first word takes the place of "None" rather than joining it: cat, then dog, cat, then
    // cat, dog.
    LookUpWord(window, "cat");
    LookUpWord(window, "dog");
    LookUpWord(window, "cat");
    EXPECT_EQ(HistoryOf(window), (std::vector<std::string>{"cat", "dog"}));
    EXPECT_FALSE(HistoryItemEnabled(window, 0));
    EXPECT_EQ(window.GetHistoryPopUp()->currentIndex(), 0);

    // A closed window is made anew, its history only the placeholder.
    window.close();
    OMThesaurusDialogController& again = OMThesaurusDialogController::SharedInstance();
    EXPECT_EQ(HistoryOf(again), std::vector<std::string>{"None"});
}

TEST_F(ThesaurusDialogTest, AnotherLanguageIsStoredAndTheWordLookedUpAgain)
{
    OMThesaurusDialogController::ShowThesaurusWindow();
    OMThesaurusDialogController& window = *OMThesaurusDialogController::FindSharedInstance();
    QComboBox& languages = *window.GetLanguagePopUp();
    ASSERT_EQ(languages.count(), 2);
    EXPECT_EQ(languages.itemText(0), QStringLiteral("Deutsch"));
    EXPECT_EQ(languages.itemText(1), QStringLiteral("English"));
    EXPECT_EQ(languages.currentText(), QStringLiteral("English"));

    const int unloads = mEngine->mUnloadCount;
    // Both counters are read after the window's own first lookup, so only what the language change
    // causes is measured.
    const std::size_t asked = mEngine->mLookedUp.size();
    languages.setCurrentIndex(0);
    emit languages.activated(0);
    EXPECT_EQ(mSettings->mPreferences->mStrings["Thesaurus Language"], "Deutsch");
    // At least one unload is required, not an exact number, while the lookup below must happen
    // exactly once.
    EXPECT_GT(mEngine->mUnloadCount, unloads);
    ASSERT_EQ(mEngine->mLookedUp.size(), asked + 1);
    EXPECT_EQ(mEngine->mLookedUp.back(), "happy");
}

TEST_F(ThesaurusDialogTest, ReplacePutsTheChosenWordInPlaceAsOneUndoStep)
{
    // The recorder has to exist before the click on Replace, whose usage event it is to catch.
    ThesaurusUsageRecorder usage;
    OMThesaurusDialogController::ShowThesaurusWindow();
    OMThesaurusDialogController& window = *OMThesaurusDialogController::FindSharedInstance();
    OVUndoMgr& undo = *Text().GetUndoMgr();
    const int steps = undo.GetUndoCount();

    // The focus away from the edit field: the replacement word counts.
    window.GetEditText()->clearFocus();
    window.SetReplaceWord("joyful");
    QTest::mouseClick(window.GetReplace(), Qt::LeftButton);
    EXPECT_EQ(AllOf(Text()).substr(0, 12), "I am joyful.");
    // The new word is left selected: "joyful" starts where "happy" did, at 5, and its six letters
    // end at 11.
    EXPECT_EQ(Selection(), OVGenericRange<int>(5, 11));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(undo.GetUndoCount(), steps + 1);
    EXPECT_EQ(usage.mEvents.back(), "Thesaurus Replace");
    // A single Undo must bring back the whole old word, so removing and inserting may not be
    // separate steps.
    undo.Undo();
    EXPECT_EQ(AllOf(Text()).substr(0, 11), "I am happy.");
}

TEST_F(ThesaurusDialogTest, AWordTypedInTheFocusedEditFieldIsTheOneReplaced)
{
    OMThesaurusDialogController::ShowThesaurusWindow();
    OMThesaurusDialogController& window = *OMThesaurusDialogController::FindSharedInstance();
    ActivateThesaurus(window);
    // Both sources hold a word, "joyful" as the replacement and "glad" in the field. The focused
    // field wins, and the four letters give the selection 5 to 9.
    window.SetReplaceWord("joyful");
    window.GetEditText()->setFocus();
    window.GetEditText()->setText(QStringLiteral("glad"));
    QTest::mouseClick(window.GetReplace(), Qt::LeftButton);
    EXPECT_EQ(AllOf(Text()).substr(0, 10), "I am glad.");
    EXPECT_EQ(Selection(), OVGenericRange<int>(5, 9));
}

TEST_F(ThesaurusDialogTest, ReplaceWithoutWordTextOrWordAtTheCaret)
{
    // The case that closes the window comes last, since the two before it leave the window open
    // for the next click.
    OMThesaurusDialogController::ShowThesaurusWindow();
    OMThesaurusDialogController& window = *OMThesaurusDialogController::FindSharedInstance();
    window.GetEditText()->clearFocus();

    // No replacement word: nothing, the window stays.
    QTest::mouseClick(window.GetReplace(), Qt::LeftButton);
    EXPECT_EQ(AllOf(Text()).substr(0, 11), "I am happy.");
    EXPECT_TRUE(window.isVisible());

    // No front text: nothing, the window stays.
    window.SetReplaceWord("glad");
    DropFrontText();
    QTest::mouseClick(window.GetReplace(), Qt::LeftButton);
    EXPECT_EQ(AllOf(Text()).substr(0, 11), "I am happy.");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(mBeeps, 0);

    // The caret in an empty paragraph: a beep, and the window closes.
    static_cast<ThesaurusDisplayMgr*>(OVDisplayMgr::Instance())->mDisplay = &Display();
    Select(Start(1), Start(1));
    QTest::mouseClick(window.GetReplace(), Qt::LeftButton);
    EXPECT_EQ(AllOf(Text()).substr(0, 11), "I am happy.");
    EXPECT_EQ(mBeeps, 1);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ThesaurusDialogTest, ClicksInTheResultPickAndDoubleClicksLookUp)
{
    OMThesaurusDialogController::ShowThesaurusWindow();
    OMThesaurusDialogController& window = *OMThesaurusDialogController::FindSharedInstance();
    ActivateThesaurus(window);
    window.resize(480, 400);
    // The layout must have settled before character positions are turned into click points.
    QApplication::processEvents();
    OVQuireText& result = *window.GetDefinitionText();
    const std::string shown = AllOf(result);
    // The click offsets below count on exactly this text: "glad" covers 30 to 33 and "joyful" 36
    // to 41. Stop here if it differs.
    ASSERT_EQ(shown, "1) adj: feeling joy\rSynonyms: glad, joyful\r\r");
    OMThesaurusQuireText& view = *window.GetTextQuire();
    const auto pointAt = [&result](int offset) {
        // One pixel in from the left edge and at half height, the point falls on the character
        // itself and not on the border to its neighbour.
        const OVGenericRect<int> rect = result.GetCharRect(OVTextPosition(offset));
        return QPoint(rect.mX + 1, rect.mY + rect.mHeight / 2);
    };

    // One click in "joyful" puts the item into the edit field, focused.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, pointAt(38));
    EXPECT_EQ(window.GetEditText()->text(), QStringLiteral("joyful"));
    EXPECT_TRUE(window.GetEditText()->hasFocus());
    EXPECT_EQ(window.GetReplaceWord(), "");

    // A double click on "glad" looks it up and makes it the replacement.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, pointAt(31));
    FollowClickQuickly();
    QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, pointAt(31));
    EXPECT_EQ(window.GetReplaceWord(), "glad");
    EXPECT_EQ(window.GetEditText()->text(), QStringLiteral("glad"));
    EXPECT_EQ(mEngine->mLookedUp.back(), "glad");
    EXPECT_EQ(HistoryOf(window).front(), "glad");
}
