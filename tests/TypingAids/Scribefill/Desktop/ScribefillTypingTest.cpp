#include "OMQuireTextView.h"
#include "OMQuireTextViewController.h"
#include "OMScribefillWindow.h"
#include "OMTextView.h"
#include "OVChangeCurrentElementCommand.h"
#include "OVCharacter.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVGraphics.h"
#include "OVPreference.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVScribefillHandoff.h"
#include "OVScribefillMgr.h"
#include "OVScript.h"
#include "OVScriptPaneKeyHandlerFactoryMaker.h"
#include "OVTextPosition.h"
#include "OVTextProcessor.h"
#include "OVTextProcessorRegistry.h"
#include "OVUndoMgr.h"
#include "PlatformDocumentTestSupport.h"
#include "TextViewTestSupport.h"

#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <string>
#include <utility>
#include <vector>

// A new script in the real script window with Scribefill and the script
// pane's keys installed as the program installs them, its settings read
// from the temporary home's settings file.
class ScribefillTyping : public DocumentWindowTest
{
protected:
    ScribefillTyping()
    {
        OVScriptPaneKeyHandlerFactoryMaker::Install();
        OMScribefillWindow::Install();
        OVScribefillMgr::Install();
        Manager().Startup();
    }
    ~ScribefillTyping() override
    {
        OVScribefillMgr::Remove();
        OVScribefillWindow::SetMaker(nullptr);
        OVScriptPaneKeyHandlerFactoryMaker::Remove();
    }

    static OVScribefillMgr& Manager() { return *OVScribefillMgr::GetInstalledMgr(); }
    static OMScribefillWindow& PopUp()
    {
        return dynamic_cast<OMScribefillWindow&>(Manager().GetWindow());
    }

    void OpenNewScript()
    {
        OMNSDocument& host = NewScript(true);
        mHost = &host;
        mText = Script(host).GetQuireDocument()->GetSPText();
        ASSERT_TRUE(ShowActive(*Window(host).GetNSWindow()));
        mView = dynamic_cast<OMTextView&>(*Window(host).GetPane(1))
                    .GetTextController()
                    ->GetQuireTextView();
        mView->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([this] { return mView->hasFocus(); }));
    }

    // An empty Character paragraph after one Action paragraph, with the
    // characters list holding names.
    void OpenEmptyCue(const std::vector<std::string>& names)
    {
        OpenNewScript();
        Type("a");
        QTest::keyClick(mView, Qt::Key_Return);
        std::vector<OVCharacter>& characters = mText->GetTextData().mCharacters;
        characters.clear();
        for (const std::string& name : names)
            characters.emplace_back(name);
        QTest::keyClick(mView, Qt::Key_Tab);
        Manager().EndSession(false);
    }

    // Every window closes; the next case starts with a new script.
    void CloseScripts()
    {
        Manager().Dismiss();
        OMDocumentController::DeleteInstance();
        OMDocumentController::SetInstance(new OMDocumentController);
        QApplication::processEvents();
        mText = nullptr;
        mView = nullptr;
    }

    void Type(const char* text) { TypeKeys(mView, QString::fromUtf8(text)); }

    std::string CaretParagraph() const
    {
        const OVGenericRange<int> paragraph =
            mText->GetParagraphTextRange(mText->GetSelection().mStart);
        return mText->GetText(OVRangeSpec(paragraph.mStart, paragraph.mEnd), true, false);
    }

    // Pixels right of the typed text: near the grey, or as dark as black
    // text, or anything but the white page.
    struct InkCount
    {
        int mGrey = 0;
        int mDark = 0;
        int mAny = 0;
    };
    InkCount InkAfterCaret() const
    {
        const QImage image = GrabAfresh(*mView);
        const std::int32_t caret = mText->GetSelection().mStart;
        const OVGenericRect<int> typed = CharRectInView(*mText, caret - 1);
        InkCount ink;
        // The caret itself stands in the first pixels.
        for (int y = typed.mY; y < typed.mY + typed.mHeight; ++y)
            for (int x = typed.mX + typed.mWidth + 3; x < typed.mX + typed.mWidth + 200; ++x) {
                if (!image.valid(x, y))
                    continue;
                const QColor colour(image.pixel(x, y));
                if (colour == Qt::white)
                    continue;
                ++ink.mAny;
                if (colour.red() < 80)
                    ++ink.mDark;
                if (std::abs(colour.red() - 128) < 24 && colour.red() == colour.green() &&
                    colour.green() == colour.blue())
                    ++ink.mGrey;
            }
        return ink;
    }

    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < PopUp().GetList()->count(); ++i)
            rows.push_back(PopUp().GetList()->item(i)->text().toStdString());
        return rows;
    }

    OMNSDocument* mHost = nullptr;
    OVSPText* mText = nullptr;
    OMQuireTextView* mView = nullptr;
};

// A cue typed once comes back from the list in the next cue, and both are
// saved as typed with the name listed once.
TEST_F(ScribefillTyping, ACueTypedOnceCompletesTheNextAndIsSavedOnce)
{
    OpenNewScript();
    mText->GetTextData().mCharacters.clear();
    Type("INT. HOUSE - DAY");
    QTest::keyClick(mView, Qt::Key_Return);
    QTest::keyClick(mView, Qt::Key_Tab);
    ASSERT_EQ(mText->GetElementTypeAt(mText->GetSelection().mStart), OVElement::kCharacterType);
    Type("BOB");
    QTest::keyClick(mView, Qt::Key_Return);
    Type("Hello there.");
    QTest::keyClick(mView, Qt::Key_Return);
    QTest::keyClick(mView, Qt::Key_Tab);
    Type("B");
    ASSERT_TRUE(PopUp().GetWidget()->isVisible());
    EXPECT_EQ(Rows(), std::vector<std::string>{"BOB"});
    // The pop-up never takes the focus from the script.
    EXPECT_TRUE(mView->hasFocus());
    QTest::keyClick(mView, Qt::Key_Right);
    EXPECT_EQ(CaretParagraph(), "BOB");
    EXPECT_FALSE(PopUp().GetWidget()->isVisible());

    Save(*Script(*mHost).GetQuireDocument(), "Cues.ovx");
    std::unique_ptr<OVSPDocument> reopened = Reopen("Cues.ovx");
    ASSERT_NE(reopened, nullptr);
    const std::string text = reopened->GetSPText()->GetText(OVDocumentRangeSpec(), true, false);
    EXPECT_EQ(text, "INT. HOUSE - DAY\rBOB\rHello there.\rBOB");
    const std::vector<OVCharacter>& characters = reopened->GetSPText()->GetTextData().mCharacters;
    ASSERT_EQ(characters.size(), 1u);
    EXPECT_EQ(characters.front().GetName(), "BOB");
}

// Keys in a cue with the list [BOBBY, BOB]: what the paragraph holds, the
// session state, the rows, the selected row and the completion that a
// commit would add.
TEST_F(ScribefillTyping, KeysInACueBrowseTakeAndCancelTheCompletion)
{
    const struct
    {
        const char* mName;
        std::vector<std::pair<Qt::Key, const char*>> mKeys; // Qt::Key_unknown: type the text
        std::string mText;
        int mState;
        std::vector<std::string> mRows;
        int mSelected;
        std::string mSuffix;
    } cases[] = {
        {"first letter", {{Qt::Key_unknown, "B"}}, "B", 1, {"BOBBY", "BOB"}, 0, "OBBY"},
        {"typing on", {{Qt::Key_unknown, "BOB"}}, "BOB", 1, {"BOBBY", "BOB"}, 0, "BY"},
        {"Down to the exact name",
         {{Qt::Key_unknown, "BOB"}, {Qt::Key_Down, ""}},
         "BOB",
         1,
         {"BOBBY", "BOB"},
         1,
         ""},
        {"Down wraps",
         {{Qt::Key_unknown, "B"}, {Qt::Key_Down, ""}, {Qt::Key_Down, ""}},
         "B",
         1,
         {"BOBBY", "BOB"},
         0,
         "OBBY"},
        {"Up from the first wraps to the last",
         {{Qt::Key_unknown, "B"}, {Qt::Key_Up, ""}},
         "B",
         1,
         {"BOBBY", "BOB"},
         1,
         "OB"},
        {"same letter walks the rows",
         {{Qt::Key_unknown, "BB"}},
         "B",
         1,
         {"BOBBY", "BOB"},
         1,
         "OB"},
        {"same letter wraps", {{Qt::Key_unknown, "BBB"}}, "B", 1, {"BOBBY", "BOB"}, 0, "OBBY"},
        {"Right Arrow takes it",
         {{Qt::Key_unknown, "B"}, {Qt::Key_Right, ""}},
         "BOBBY",
         0,
         {},
         -1,
         ""},
        {"Return takes it", {{Qt::Key_unknown, "BO"}, {Qt::Key_Return, ""}}, "", 0, {}, -1, ""},
        {"Left keeps it",
         {{Qt::Key_unknown, "BO"}, {Qt::Key_Left, ""}},
         "BO",
         1,
         {"BOBBY", "BOB"},
         0,
         "BBY"},
        {"Esc cancels", {{Qt::Key_unknown, "B"}, {Qt::Key_Escape, ""}}, "B", 0, {}, -1, ""},
        {"no match offers nothing", {{Qt::Key_unknown, "X"}}, "X", 0, {}, -1, ""},
        {"a sole exact row offers nothing", {{Qt::Key_unknown, "BOBBY"}}, "BOBBY", 0, {}, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        OpenEmptyCue({"BOBBY", "BOB"});
        for (const auto& [key, text] : c.mKeys) {
            if (key == Qt::Key_unknown)
                Type(text);
            else
                QTest::keyClick(mView, key);
        }
        EXPECT_EQ(CaretParagraph(), c.mText);
        EXPECT_EQ(Manager().GetSessionState(), c.mState);
        const bool shown = PopUp().GetWidget()->isVisible();
        EXPECT_EQ(shown, !c.mRows.empty());
        if (shown) {
            EXPECT_EQ(Rows(), c.mRows);
            EXPECT_EQ(PopUp().GetSelectedRow(), c.mSelected);
            EXPECT_EQ(PopUp().GetList()->currentRow(), c.mSelected);
        }
        EXPECT_EQ(Manager().GetCompletionSuffix(), c.mSuffix);
        EXPECT_TRUE(mView->hasFocus());
        CloseScripts();
    }
}

// Right Arrow leaves the caret right after the taken name; a click on a
// row takes that row.
TEST_F(ScribefillTyping, TakingANamePutsTheCaretAfterIt)
{
    OpenEmptyCue({"BOBBY", "BOB"});
    Type("B");
    QTest::keyClick(mView, Qt::Key_Right);
    const OVGenericRange<int> paragraph =
        mText->GetParagraphTextRange(mText->GetSelection().mStart);
    EXPECT_EQ(mText->GetSelection().mStart, paragraph.mEnd);

    QTest::keyClick(mView, Qt::Key_Return);
    Type("Hi.");
    QTest::keyClick(mView, Qt::Key_Return);
    QTest::keyClick(mView, Qt::Key_Tab);
    Manager().EndSession(false);
    Type("b");
    ASSERT_TRUE(PopUp().GetWidget()->isVisible());
    QListWidget* list = PopUp().GetList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(CaretParagraph(), "BOB");
    EXPECT_FALSE(PopUp().GetWidget()->isVisible());
}

// Case and curly quotes on Mac Roman bytes: "josé" finds JOSÉ, a curly
// apostrophe finds a straight one.
TEST_F(ScribefillTyping, MatchingFoldsCaseAndQuotesOnMacRomanBytes)
{
    const struct
    {
        const char* mEntry; // Mac Roman
        const char* mTyped; // UTF-8
        std::string mSuffix;
    } cases[] = {
        {"JOS\x83 LUIS", "jos\xC3\xA9", " LUIS"},
        {"O'BRIEN", "O\xE2\x80\x99", "BRIEN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mEntry);
        OpenEmptyCue({c.mEntry});
        Type(c.mTyped);
        EXPECT_EQ(Manager().GetSessionState(), 1);
        EXPECT_EQ(Manager().GetCompletionSuffix(), c.mSuffix);
        CloseScripts();
    }
}

// Typing in Action and Dialogue never opens a list.
TEST_F(ScribefillTyping, ActionAndDialogueOfferNothing)
{
    OpenNewScript();
    mText->GetTextData().mCharacters.emplace_back("BOB");
    Type("B");
    EXPECT_EQ(Manager().GetSessionState(), 0);
    EXPECT_FALSE(PopUp().GetWidget()->isVisible());
}

// The settings: defaults from an empty file, each key read back, a stored
// false kept, bad values ignored.
TEST_F(ScribefillTyping, SettingsComeFromThePreferences)
{
    OVScribefillMgr& manager = Manager();
    EXPECT_TRUE(manager.mCharacterListsOn && manager.mSceneHeadingListsOn &&
                manager.mTransitionListOn && manager.mUseWindow && manager.mGuessCharacters &&
                manager.mAutoPositionWindow);
    EXPECT_FALSE(manager.mAlphabetize || manager.mTabToCharacterExtension);
    EXPECT_EQ(manager.mColor[0], 32896);
    EXPECT_EQ(manager.mWindowRect[2], 200);
    EXPECT_EQ(manager.mWindowRect[3], 150);

    manager.mCharacterListsOn = false;
    manager.mAlphabetize = true;
    manager.mColor[1] = 1000;
    manager.mWindowRect[0] = 40;
    manager.mWindowRect[1] = 50;
    manager.SavePreferences();
    OVScribefillMgr reread;
    reread.Startup();
    EXPECT_FALSE(reread.mCharacterListsOn);
    EXPECT_TRUE(reread.mAlphabetize);
    EXPECT_EQ(reread.mColor[1], 1000);
    EXPECT_EQ(reread.mWindowRect[0], 40);
    EXPECT_EQ(reread.mWindowRect[1], 50);

    // Values of another type and a frame without area leave the defaults.
    OVPreference preferences;
    preferences.SetString("Scribefill Character", "yes");
    preferences.SetRect("Scribefill Window Rect", {10, 10, 0, 0});
    OVScribefillMgr defaults;
    defaults.Startup();
    EXPECT_TRUE(defaults.mCharacterListsOn);
    EXPECT_EQ(defaults.mWindowRect[2], 200);
}

// Return in an empty paragraph offers the elements with their shortcut
// letters, the caret's element chosen; its letter applies one as one undo
// step, any other key closes the list.
TEST_F(ScribefillTyping, ReturnInAnEmptyParagraphOffersTheElements)
{
    OpenEmptyCue({});
    QTest::keyClick(mView, Qt::Key_Return);
    ASSERT_TRUE(PopUp().GetWidget()->isVisible());
    EXPECT_EQ(Manager().GetSessionState(), OVScribefillMgr::kElementList);
    const std::vector<std::string> rows = Rows();
    ASSERT_GE(rows.size(), 6u);
    EXPECT_EQ(PopUp().GetSelectedItem().GetName(), "Character");
    // Every row has a letter no earlier row took.
    std::string letters;
    for (const OVScribefillListItem& item : PopUp().GetItems()) {
        ASSERT_NE(item.GetShortcut(), 0) << item.GetName();
        EXPECT_EQ(letters.find(item.GetShortcut()), std::string::npos) << item.GetName();
        letters += item.GetShortcut();
    }
    EXPECT_NE(std::find(rows.begin(), rows.end(), "[A] Action"), rows.end());

    OVUndoMgr& undo = *mText->GetUndoMgr();
    const int steps = undo.GetUndoCount();
    Type("a");
    EXPECT_EQ(undo.GetUndoCount(), steps + 1);
    EXPECT_FALSE(PopUp().GetWidget()->isVisible());
    EXPECT_EQ(mText->GetElementTypeAt(mText->GetSelection().mStart), OVElement::kActionType);
    EXPECT_EQ(CaretParagraph(), "");
    undo.Undo();
    EXPECT_EQ(mText->GetElementTypeAt(mText->GetSelection().mStart), OVElement::kCharacterType);

    // Delete only closes the list; Shift+Return opens none.
    QTest::keyClick(mView, Qt::Key_Return);
    ASSERT_TRUE(PopUp().GetWidget()->isVisible());
    const int length = mText->GetTextLength();
    QTest::keyClick(mView, Qt::Key_Backspace);
    EXPECT_FALSE(PopUp().GetWidget()->isVisible());
    EXPECT_EQ(mText->GetTextLength(), length);
    QTest::keyClick(mView, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_FALSE(PopUp().GetWidget()->isVisible());
    EXPECT_EQ(Manager().GetSessionState(), 0);
}

// Without the pop-up window Return in an empty paragraph is the text's own
// Return (which changes nothing there), not an unseen element list that
// would swallow the next key.
TEST_F(ScribefillTyping, WithoutTheWindowReturnInAnEmptyParagraphGoesOn)
{
    Manager().mUseWindow = false;
    OpenEmptyCue({});
    const int length = mText->GetTextLength();
    QTest::keyClick(mView, Qt::Key_Return);
    EXPECT_FALSE(PopUp().GetWidget()->isVisible());
    EXPECT_EQ(Manager().GetSessionState(), 0);
    EXPECT_EQ(mText->GetTextLength(), length);
    Type("b");
    EXPECT_EQ(CaretParagraph(), "B");
}

// A scene heading completes its intro with the separator and Tab stays in
// the heading for the location; after the time Tab goes on.
TEST_F(ScribefillTyping, SceneHeadingsCompletePartByPart)
{
    OpenNewScript();
    OVSPTextData& data = mText->GetTextData();
    data.mSceneIntros = {OVNameObject("INT"), OVNameObject("EXT")};
    data.mSceneLocations = {OVNameObject("HOUSE")};
    data.mSceneTimes = {OVNameObject("NIGHT")};
    Type("I");
    EXPECT_EQ(Manager().GetSessionState(), 1);
    EXPECT_EQ(Manager().GetCompletionSuffix(), "NT. ");
    QTest::keyClick(mView, Qt::Key_Tab);
    EXPECT_EQ(CaretParagraph(), "INT. ");
    EXPECT_EQ(mText->GetElementTypeAt(mText->GetSelection().mStart), OVElement::kSceneHeadingType);
    Type("H");
    EXPECT_EQ(Manager().GetCompletionSuffix(), "OUSE");
    QTest::keyClick(mView, Qt::Key_Right);
    EXPECT_EQ(CaretParagraph(), "INT. HOUSE");
    Type(" - N");
    EXPECT_EQ(Manager().GetCompletionSuffix(), "IGHT");
    QTest::keyClick(mView, Qt::Key_Tab);
    EXPECT_EQ(mText->GetElementTypeAt(mText->GetSelection().mStart), OVElement::kActionType);
    const std::string all = mText->GetText(OVDocumentRangeSpec(), true, false);
    EXPECT_EQ(all.substr(0, all.find('\r')), "INT. HOUSE - NIGHT");
}

// Tab in a heading with text lists the part at the caret and types the rest
// of the separator the caret stands in, as one undo step.
TEST_F(ScribefillTyping, TabInAHeadingTypesTheRestOfItsSeparator)
{
    const struct
    {
        const char* mTyped;
        std::string mText;
        std::vector<std::string> mRows;
    } cases[] = {
        {"INT.", "INT. ", {"HOUSE"}},
        {"INT. HOUSE -", "INT. HOUSE - ", {"NIGHT"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mTyped);
        OpenNewScript();
        OVSPTextData& data = mText->GetTextData();
        data.mSceneIntros = {OVNameObject("INT")};
        data.mSceneLocations = {OVNameObject("HOUSE")};
        data.mSceneTimes = {OVNameObject("NIGHT")};
        mText->InsertText(c.mTyped);
        OVUndoMgr& undo = *mText->GetUndoMgr();
        const int steps = undo.GetUndoCount();
        QTest::keyClick(mView, Qt::Key_Tab);
        EXPECT_EQ(CaretParagraph(), c.mText);
        EXPECT_EQ(mText->GetSelection().mStart, static_cast<int>(c.mText.size()));
        EXPECT_EQ(mText->GetElementTypeAt(0), OVElement::kSceneHeadingType);
        ASSERT_TRUE(PopUp().GetWidget()->isVisible());
        EXPECT_EQ(Rows(), c.mRows);
        EXPECT_EQ(undo.GetUndoCount(), steps + 1);
        Manager().CompleteSession();
        undo.Undo();
        EXPECT_EQ(CaretParagraph(), c.mTyped);
        CloseScripts();
    }
}

// In a heading whose time already follows, no part stands open before the
// end: Tab there types no separator and opens no list; at the end it goes on
// to an Action paragraph.
TEST_F(ScribefillTyping, TabInAFinishedHeadingTypesNoSeparator)
{
    const std::string heading = "INT. HOUSE - DAY";
    const struct
    {
        const char* mAfter;
        bool mGoesOn;
    } cases[] = {{"INT", false},
                 {"INT. HOUSE", false},
                 {"INT. HOUSE - ", false},
                 {"INT. HOUSE - DAY", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mAfter);
        OpenNewScript();
        OVSPTextData& data = mText->GetTextData();
        data.mSceneIntros = {OVNameObject("INT")};
        data.mSceneLocations = {OVNameObject("HOUSE")};
        data.mSceneTimes = {OVNameObject("DAY"), OVNameObject("NIGHT")};
        mText->InsertText(heading);
        const int caret = static_cast<int>(std::string(c.mAfter).size());
        for (int left = static_cast<int>(heading.size()); left > caret; --left)
            QTest::keyClick(mView, Qt::Key_Left);
        ASSERT_EQ(mText->GetSelection().mStart, caret);
        const std::string before = mText->GetText(OVDocumentRangeSpec(), true, false);
        QTest::keyClick(mView, Qt::Key_Tab);
        const std::string all = mText->GetText(OVDocumentRangeSpec(), true, false);
        EXPECT_EQ(all.substr(0, all.find('\r')), heading);
        EXPECT_FALSE(PopUp().GetWidget()->isVisible());
        EXPECT_EQ(Manager().GetSessionState(), 0);
        if (c.mGoesOn) {
            EXPECT_EQ(mText->GetSelection().mStart, caret + 1);
            EXPECT_EQ(mText->GetElementTypeAt(caret + 1), OVElement::kActionType);
        } else {
            EXPECT_EQ(all, before);
            EXPECT_EQ(mText->GetSelection().mStart, caret);
        }
        EXPECT_EQ(mText->GetElementTypeAt(0), OVElement::kSceneHeadingType);
        CloseScripts();
    }
}

// The blank in an empty cue opens the list; in a cue with text it is typed.
TEST_F(ScribefillTyping, TheBlankInAnEmptyCueOpensTheList)
{
    OpenEmptyCue({"BOB", "ALICE"});
    Type(" ");
    EXPECT_EQ(CaretParagraph(), "");
    EXPECT_TRUE(PopUp().GetWidget()->isVisible());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"BOB", "ALICE"}));
    QTest::keyClick(mView, Qt::Key_Escape);
    Type("X Y");
    EXPECT_EQ(CaretParagraph(), "X Y");
}

// With the guess on, in an ALICE / BOB / ALICE exchange the next empty cue
// offers BOB; Tab, Return or Right Arrow put it in.
TEST_F(ScribefillTyping, TheNextCueGuessesTheSpeakerOfTwoSpeechesBack)
{
    const Qt::Key keys[] = {Qt::Key_Tab, Qt::Key_Return, Qt::Key_Right};
    for (const Qt::Key key : keys) {
        SCOPED_TRACE(key);
        OpenEmptyCue({"ALICE", "BOB"});
        for (const char* speaker : {"ALICE", "BOB", "ALICE"}) {
            Type(speaker);
            QTest::keyClick(mView, Qt::Key_Return);
            Type("Hi.");
            QTest::keyClick(mView, Qt::Key_Return);
            QTest::keyClick(mView, Qt::Key_Tab);
        }
        ASSERT_EQ(mText->GetElementTypeAt(mText->GetSelection().mStart), OVElement::kCharacterType);
        EXPECT_EQ(Manager().GetCompletionSuffix(), "BOB");
        EXPECT_EQ(Manager().GetGuessedCharacter(), "BOB");
        EXPECT_FALSE(PopUp().GetWidget()->isVisible());
        const std::string before = mText->GetText(OVDocumentRangeSpec(), true, false);
        QTest::keyClick(mView, key);
        const std::string after = mText->GetText(OVDocumentRangeSpec(), true, false);
        EXPECT_EQ(after.substr(0, before.size() + 3), before + "BOB");
        CloseScripts();
    }
}

// The offered rest of the name shows in the Scribefill grey right after the
// typed letter, and is neither in the text nor left behind when cancelled.
TEST_F(ScribefillTyping, TheOfferedRestShowsInGreyAfterTheTypedText)
{
    OpenEmptyCue({"BOBBY", "BOB"});
    const auto inkAfterCaret = [this] { return InkAfterCaret(); };
    Type("B");
    const InkCount offered = inkAfterCaret();
    EXPECT_GT(offered.mGrey, 20);
    EXPECT_EQ(offered.mDark, 0);
    EXPECT_EQ(CaretParagraph(), "B");
    QTest::keyClick(mView, Qt::Key_Escape);
    EXPECT_EQ(inkAfterCaret().mAny, 0);
    EXPECT_EQ(CaretParagraph(), "B");
}

// The offered rest reads as the typed text's continuation: its capitals'
// ink spans the same rows as the typed capital's (one baseline, one size),
// and its letters keep the typed letter's advance.
TEST_F(ScribefillTyping, TheOfferedRestStandsOnTheTypedBaselineInTheTypedSize)
{
    // At actual size and zoomed in by half.
    for (const int scale : {1000, 1500}) {
        SCOPED_TRACE(scale);
        OpenEmptyCue({"BOBBY", "BOB"});
        mText->SetScale(scale);
        Type("B");
        ASSERT_EQ(Manager().GetCompletionSuffix(), "OBBY");
        const QImage image = GrabAfresh(*mView);
        const OVGenericRect<int> typed = CharRectInView(*mText, mText->GetSelection().mStart - 1);
        struct InkBounds
        {
            int mTop = 1 << 20, mBottom = -1, mLeft = 1 << 20, mRight = -1;
            void Add(int x, int y)
            {
                mTop = std::min(mTop, y);
                mBottom = std::max(mBottom, y);
                mLeft = std::min(mLeft, x);
                mRight = std::max(mRight, x);
            }
        } black, grey;
        // A band three lines high, so that a rest drawn off the line is seen.
        for (int y = typed.mY - typed.mHeight; y < typed.mY + 2 * typed.mHeight; ++y) {
            // The caret stands at the typed letter's right edge.
            for (int x = typed.mX; x < typed.mX + typed.mWidth - 2; ++x)
                if (image.valid(x, y) && QColor(image.pixel(x, y)).red() < 80)
                    black.Add(x, y);
            for (int x = typed.mX + typed.mWidth + 2; x < typed.mX + 8 * typed.mWidth; ++x) {
                if (!image.valid(x, y))
                    continue;
                const QColor colour(image.pixel(x, y));
                if (std::abs(colour.red() - 128) < 24 && colour.red() == colour.green() &&
                    colour.green() == colour.blue())
                    grey.Add(x, y);
            }
        }
        ASSERT_GE(black.mBottom, 0);
        ASSERT_GE(grey.mBottom, 0);
        // Zoomed, the font's own rounding at the larger size may shift it a
        // pixel more.
        const int slack = scale == 1000 ? 1 : 2;
        EXPECT_NEAR(grey.mBottom, black.mBottom, slack);
        EXPECT_NEAR(grey.mTop, black.mTop, slack);
        // "OBBY": three advances of the typed letter, then about one letter's ink.
        const int letterInk = black.mRight - black.mLeft;
        EXPECT_NEAR(grey.mRight - grey.mLeft, 3 * typed.mWidth + letterInk, 3);
        CloseScripts();
    }
}

// The pop-up is as wide as its widest row plus a margin, never below 119.
TEST_F(ScribefillTyping, ThePopUpWidthFollowsItsWidestRow)
{
    const struct
    {
        std::vector<int> mWidths;
        int mWidth;
    } cases[] = {
        {{}, 119}, {{100}, 119}, {{119}, 119}, {{120}, 148}, {{150, 90}, 178},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OVScribefillWindow::WidthForRows(c.mWidths), c.mWidth);
}

// The pop-up opens 5 points below the caret's line at its left, pausing the
// idle text processing while it shows; near the screen's bottom it opens
// above the line; without auto position it reopens where it was hidden.
TEST_F(ScribefillTyping, ThePopUpOpensBelowTheCaretOrWhereItWasLeft)
{
    OpenEmptyCue({"BOBBY", "BOB"});
    Type("B");
    QWidget* panel = PopUp().GetWidget();
    ASSERT_TRUE(panel->isVisible());
    const OVGenericRect<int> caret =
        mText->GetCharRect(OVTextPosition(mText->GetSelection().mStart));
    const OVGenericPoint<int> below =
        mText->LocalToScreen({caret.mX, caret.mY + caret.mHeight + 5});
    EXPECT_EQ(panel->pos(), QPoint(below.mX, below.mY));
    EXPECT_FALSE(OVTextProcessor::GetRegistry().IsProcessingEnabled());
    QTest::keyClick(mView, Qt::Key_Escape);
    EXPECT_TRUE(OVTextProcessor::GetRegistry().IsProcessingEnabled());

    // Left where the writer put it.
    Manager().mAutoPositionWindow = false;
    QTest::keyClick(mView, Qt::Key_Backspace);
    Type("B");
    ASSERT_TRUE(panel->isVisible());
    panel->move(300, 200);
    QTest::keyClick(mView, Qt::Key_Escape);
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(mView, Qt::Key_Backspace);
        Type("B");
        ASSERT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->pos(), QPoint(300, 200));
        QTest::keyClick(mView, Qt::Key_Escape);
    }

    // Past the bottom of the screen it goes above the caret line.
    const OVGenericRect<int> desktop = OVGraphics::GetDesktopBounds(true);
    const int bottom = desktop.mY + desktop.mHeight;
    PopUp().Open("t", {10, bottom - 20}, {0, 0, 200, 150});
    EXPECT_EQ(panel->pos(), QPoint(10, bottom - 20 - 150 - 24));
    PopUp().Close();
}

// The pop-up is a frameless window: no title bar or window buttons that the
// window manager would add above the rows and push over the caret's line;
// it never takes the keyboard. Opened above the caret near the screen's
// bottom, it ends above the caret's line however tall the zoom makes it.
TEST_F(ScribefillTyping, ThePopUpIsFramelessAndClearOfTheCaretsLine)
{
    QWidget* panel = PopUp().GetWidget();
    const Qt::WindowType type = panel->windowType();
    EXPECT_TRUE(type == Qt::ToolTip || panel->windowFlags().testFlag(Qt::FramelessWindowHint))
        << "window type " << type;
    EXPECT_NE(type, Qt::Popup) << "a Qt pop-up would take the keyboard and the mouse";
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));

    const OVGenericRect<int> desktop = OVGraphics::GetDesktopBounds(true);
    const int bottom = desktop.mY + desktop.mHeight;
    for (const int lineHeight : {0, 14, 42, 90}) {
        SCOPED_TRACE(lineHeight);
        const int anchorY = bottom - 20;
        PopUp().Open("t", {10, anchorY}, {0, 0, 200, 150}, lineHeight);
        ASSERT_TRUE(panel->isVisible());
        const int lineTop = anchorY - 5 - lineHeight;
        EXPECT_LE(panel->frameGeometry().bottom(), lineTop);
        PopUp().Close();
    }
}

// Alphabetize sorts the rows, not the list; a curly apostrophe typed
// matches the straight one stored.
TEST_F(ScribefillTyping, AlphabetizeSortsOnlyTheRows)
{
    Manager().mAlphabetize = true;
    OpenEmptyCue({"BRUNO", "bea", "BOB"});
    Type("B");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"BEA", "BOB", "BRUNO"}));
    std::vector<std::string> stored;
    for (const OVCharacter& entry : mText->GetTextData().mCharacters)
        stored.push_back(entry.GetName());
    EXPECT_EQ(stored, (std::vector<std::string>{"BRUNO", "bea", "BOB"}));
}

// Inserting " (" leaves out what the cue already ends with.
TEST_F(ScribefillTyping, InsertWithOverlapSkipsWhatIsTypedAlready)
{
    const struct
    {
        const char* mTyped;
        const char* mAfter;
    } cases[] = {{"BOB", "BOB ("}, {"BOB ", "BOB ("}, {"BOB (", "BOB ("}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mTyped);
        OpenEmptyCue({});
        Type(c.mTyped);
        Manager().StartSession(*mText, OVElement::kCharacterType);
        Manager().InsertWithOverlap(" (");
        EXPECT_EQ(CaretParagraph(), c.mAfter);
        CloseScripts();
    }
}

// "(" after a name opens the extension list with its parenthesis and the
// blank before it; Tab with the list open takes the extension and stays in
// the cue.
TEST_F(ScribefillTyping, AnOpeningParenthesisOffersTheExtensions)
{
    OpenEmptyCue({"BOB"});
    mText->GetTextData().mCharacterExts = {OVNameObject("(V.O.)"), OVNameObject("(O.S.)")};
    Type("BOB");
    QTest::keyClick(mView, Qt::Key_Escape);
    Type("(");
    EXPECT_EQ(CaretParagraph(), "BOB (");
    ASSERT_TRUE(PopUp().GetWidget()->isVisible());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"(V.O.)", "(O.S.)"}));
    Type("O");
    EXPECT_EQ(Rows(), std::vector<std::string>{"(O.S.)"});
    QTest::keyClick(mView, Qt::Key_Tab);
    EXPECT_EQ(CaretParagraph(), "BOB (O.S.)");
    EXPECT_EQ(mText->GetElementTypeAt(mText->GetSelection().mStart), OVElement::kCharacterType);
    EXPECT_FALSE(PopUp().GetWidget()->isVisible());
}

// A click in the text while a name is offered drops the offer and keeps
// what was typed, also within the same cue and in another paragraph.
TEST_F(ScribefillTyping, AClickInTheTextCancelsTheOffer)
{
    for (const bool sameCue : {true, false}) {
        SCOPED_TRACE(sameCue ? "in the cue" : "in the heading");
        OpenEmptyCue({"BOBBY", "BOB"});
        Type("B");
        ASSERT_TRUE(PopUp().GetWidget()->isVisible());
        const std::int32_t cueStart = mText->GetSelection().mStart - 1;
        const int target = sameCue ? cueStart : 0;
        const OVGenericRect<int> place = CharRectInView(*mText, target);
        QTest::mouseClick(mView, Qt::LeftButton, Qt::NoModifier,
                          QPoint(place.mX + 1, place.mY + place.mHeight / 2));
        EXPECT_EQ(mText->GetSelection().mStart, target);
        EXPECT_FALSE(PopUp().GetWidget()->isVisible());
        EXPECT_EQ(Manager().GetSessionState(), 0);
        EXPECT_EQ(Manager().GetCompletionSuffix(), "");
        const std::string all = mText->GetText(OVDocumentRangeSpec(), false, false);
        const std::size_t cue = all.find('\r') + 1;
        EXPECT_EQ(all.substr(cue, all.find('\r', cue) - cue), "B");
        CloseScripts();
    }
}

// A Ctrl or function key that reaches the text takes the offered name first.
TEST_F(ScribefillTyping, ACtrlOrFunctionKeyTakesTheOfferedName)
{
    const struct
    {
        const char* mName;
        Qt::Key mKey;
        Qt::KeyboardModifiers mModifiers;
    } cases[] = {
        {"F2", Qt::Key_F2, Qt::NoModifier},
        {"Ctrl+Right", Qt::Key_Right, Qt::ControlModifier},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        OpenEmptyCue({"BOBBY", "BOB"});
        Type("B");
        ASSERT_TRUE(PopUp().GetWidget()->isVisible());
        QTest::keyClick(mView, c.mKey, c.mModifiers);
        EXPECT_EQ(CaretParagraph(), "BOBBY");
        EXPECT_EQ(Manager().GetSessionState(), 0);
        EXPECT_FALSE(PopUp().GetWidget()->isVisible());
        CloseScripts();
    }
}

// An element changed by its shortcut or by the element command drops what
// was offered for the old element: the script holds only what was typed,
// and the pop-up, its grey rest and its status words are gone.
TEST_F(ScribefillTyping, AnElementChangeDropsTheOffer)
{
    const struct
    {
        const char* mName;
        Qt::Key mFirst;      // Ctrl with it gives the paragraph its element
        const char* mTyped;  // then typed, "\b" a BackSpace
        Qt::Key mChange;     // Ctrl with it changes the element; 0 the command
        int mChangedTo;      // the element the command applies
        const char* mScript; // the whole script afterwards
        int mCaretElement;   // the caret paragraph's element afterwards
    } cases[] = {
        {"a heading's intro, Ctrl+2", Qt::Key_1, "I", Qt::Key_2, 0, "I\r", OVElement::kActionType},
        {"an emptied heading, Ctrl+2", Qt::Key_1, "I\b", Qt::Key_2, 0, "", OVElement::kActionType},
        {"an emptied transition, Ctrl+1", Qt::Key_6, "C\b", Qt::Key_1, 0, "",
         OVElement::kSceneHeadingType},
        {"an extension begun, Ctrl+5", Qt::Key_3, "ANNA (", Qt::Key_5, 0, "ANNA (\r",
         OVElement::kDialogueType},
        {"an emptied heading, the element command", Qt::Key_1, "I\b", Qt::Key(0),
         OVElement::kActionType, "", OVElement::kActionType},
        {"a transition begun, the element command", Qt::Key_6, "C", Qt::Key(0),
         OVElement::kShotType, "C", OVElement::kShotType},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        OpenNewScript();
        QTest::keyClick(mView, c.mFirst, Qt::ControlModifier);
        for (const char* at = c.mTyped; *at != 0; ++at) {
            if (*at == '\b')
                QTest::keyClick(mView, Qt::Key_Backspace);
            else
                Type(std::string(1, *at).c_str());
        }
        ASSERT_EQ(Manager().GetSessionState(), 1);
        ASSERT_NE(Manager().GetCompletionSuffix(), "");
        if (c.mChange != Qt::Key(0)) {
            QTest::keyClick(mView, c.mChange, Qt::ControlModifier);
        } else {
            OVScript& script = *Script(*mHost).GetQuireDocument()->GetScript();
            const std::vector<OVElement>& elements = script.GetElementList().GetElements();
            const auto to = std::find_if(elements.begin(), elements.end(), [&](const OVElement& e) {
                return e.GetTypeCode() == c.mChangedTo;
            });
            ASSERT_NE(to, elements.end());
            OVChangeCurrentElementCommand(&script, static_cast<unsigned>(to - elements.begin()))
                .Execute();
        }
        EXPECT_EQ(mText->GetText(OVDocumentRangeSpec(), false, false), c.mScript);
        EXPECT_EQ(mText->GetElementTypeAt(mText->GetSelection().mStart), c.mCaretElement);
        EXPECT_EQ(Manager().GetSessionState(), 0);
        EXPECT_EQ(Manager().GetCompletionSuffix(), "");
        EXPECT_FALSE(PopUp().GetWidget()->isVisible());
        CloseScripts();
    }
}

// A transition being completed names its list on the status line.
TEST_F(ScribefillTyping, ATransitionBeingCompletedNamesItsList)
{
    OpenNewScript();
    QTest::keyClick(mView, Qt::Key_6, Qt::ControlModifier);
    Type("C");
    ASSERT_EQ(Manager().GetSessionState(), 1);
    const OVElement element = mText->GetElementCopyAt(mText->GetSelection().mStart);
    ASSERT_EQ(element.GetTypeCode(), OVElement::kTransitionType);
    EXPECT_EQ(Manager().GetStatusCaption(*mText, element), "Transitions");
    CloseScripts();
}

// The blank in an empty Parenthetical "()" goes to Scribefill, which types
// nothing there; with text in the parentheses it is typed.
TEST_F(ScribefillTyping, TheBlankInAnEmptyParentheticalIsNotTyped)
{
    const struct
    {
        const char* mInside;
        std::string mAfter;
    } cases[] = {{"", "()"}, {"x", "(x )"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mAfter);
        OpenEmptyCue({});
        Type("BOB");
        QTest::keyClick(mView, Qt::Key_Escape);
        QTest::keyClick(mView, Qt::Key_Tab);
        ASSERT_EQ(mText->GetElementTypeAt(mText->GetSelection().mStart),
                  OVElement::kParentheticalType);
        ASSERT_EQ(CaretParagraph(), "()");
        Type(c.mInside);
        Type(" ");
        EXPECT_EQ(CaretParagraph(), c.mAfter);
        EXPECT_FALSE(PopUp().GetWidget()->isVisible());
        CloseScripts();
    }
}

// With Tab to extension on, Tab at the end of a name opens its extension;
// off, or after a closed extension, Tab leaves the cue for a Parenthetical.
TEST_F(ScribefillTyping, TabToExtensionFollowsItsSetting)
{
    const struct
    {
        bool mSetting;
        const char* mTyped;
        std::string mCue;
        int mElement;
        std::vector<std::string> mRows;
    } cases[] = {
        {true, "BOB", "BOB (", OVElement::kCharacterType, {"(V.O.)", "(O.S.)"}},
        {true, "BOB ", "BOB (", OVElement::kCharacterType, {"(V.O.)", "(O.S.)"}},
        {false, "BOB", "BOB", OVElement::kParentheticalType, {}},
        {true, "BOB (V.O.)", "BOB (V.O.)", OVElement::kParentheticalType, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mTyped) + (c.mSetting ? " on" : " off"));
        Manager().mTabToCharacterExtension = c.mSetting;
        Manager().mGuessCharacters = false;
        OpenEmptyCue({"BOB"});
        mText->GetTextData().mCharacterExts = {OVNameObject("(V.O.)"), OVNameObject("(O.S.)")};
        mText->InsertText(c.mTyped);
        QTest::keyClick(mView, Qt::Key_Tab);
        EXPECT_EQ(mText->GetElementTypeAt(mText->GetSelection().mStart), c.mElement);
        const std::string all = mText->GetText(OVDocumentRangeSpec(), true, false);
        const std::size_t cue = all.find('\r') + 1;
        EXPECT_EQ(all.substr(cue, all.find('\r', cue) - cue), c.mCue);
        EXPECT_EQ(PopUp().GetWidget()->isVisible(), !c.mRows.empty());
        if (!c.mRows.empty()) {
            EXPECT_EQ(Rows(), c.mRows);
        }
        CloseScripts();
    }
}

// The status line names the list being completed in a cue or a heading.
TEST_F(ScribefillTyping, TheListBeingCompletedHasItsName)
{
    const struct
    {
        bool mHeading;
        const char* mTyped;
        const char* mLabel;
    } cases[] = {
        {false, "B", "Characters"},        {false, "BOB (", "Extensions"},
        {true, "I", "Scene Intros"},       {true, "INT. H", "Locations"},
        {true, "INT. HOUSE - N", "Times"},
    };
    Manager().mGuessCharacters = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mTyped);
        if (c.mHeading) {
            OpenNewScript();
            OVSPTextData& data = mText->GetTextData();
            data.mSceneIntros = {OVNameObject("INT")};
            data.mSceneLocations = {OVNameObject("HOUSE")};
            data.mSceneTimes = {OVNameObject("NIGHT")};
        } else {
            OpenEmptyCue({"BOB"});
            mText->GetTextData().mCharacterExts = {OVNameObject("(V.O.)")};
        }
        Type(c.mTyped);
        ASSERT_EQ(Manager().GetSessionState(), 1);
        const OVElement element = mText->GetElementCopyAt(mText->GetSelection().mStart);
        EXPECT_EQ(OVScribefillHandoff::GetInstalled()->GetStatusCaption(*mText, element), c.mLabel);
        // Other elements have none.
        const OVElement* other =
            Script(*mHost).GetQuireDocument()->GetScript()->GetElementList().FindByType(
                OVElement::kTransitionType);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(Manager().GetListKindLabel(*mText, *other), "");
        CloseScripts();
    }
}

// The rows read as the paragraph draws them: in capitals when its element
// is drawn in capitals, else as stored; what a row completes keeps the
// stored case either way.
TEST_F(ScribefillTyping, RowsReadInTheCaseTheirParagraphDraws)
{
    const struct
    {
        int mElement;
        Qt::Key mShortcut; // Ctrl with it gives the paragraph its element
        const char* mTyped;
        bool mCapitals;
        std::vector<std::string> mRows;
        std::string mSuffix;
    } cases[] = {
        {OVElement::kSceneHeadingType, Qt::Key_1, "I", true, {"INT", "I/E"}, "nt. "},
        {OVElement::kSceneHeadingType, Qt::Key_1, "I", false, {"Int", "I/E"}, "nt. "},
        {OVElement::kCharacterType, Qt::Key_3, "B", true, {"BEA", "BOB"}, "ea"},
        {OVElement::kCharacterType, Qt::Key_3, "B", false, {"Bea", "BOB"}, "ea"},
        {OVElement::kTransitionType, Qt::Key_6, "C", true, {"CUT TO:"}, "ut To:"},
        {OVElement::kTransitionType, Qt::Key_6, "C", false, {"Cut To:"}, "ut To:"},
    };
    Manager().mGuessCharacters = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mElement) + (c.mCapitals ? " in capitals" : " as typed"));
        OpenNewScript();
        OVSPTextData& data = mText->GetTextData();
        data.mSceneIntros = {OVNameObject("Int"), OVNameObject("I/E")};
        data.mTransitions = {OVNameObject("Cut To:")};
        data.mCharacters = {OVCharacter("Bea"), OVCharacter("BOB")};
        OVElement* element =
            Script(*mHost).GetQuireDocument()->GetScript()->GetElementList().FindByType(c.mElement);
        ASSERT_NE(element, nullptr);
        const std::int32_t style = element->GetFontSpec().GetStyle();
        element->GetFontSpec().SetStyle(c.mCapitals ? style | kAllCapsStyle
                                                    : style & ~kAllCapsStyle);
        QTest::keyClick(mView, c.mShortcut, Qt::ControlModifier);
        ASSERT_EQ(mText->GetElementTypeAt(mText->GetSelection().mStart), c.mElement);
        Type(c.mTyped);
        ASSERT_TRUE(PopUp().GetWidget()->isVisible());
        EXPECT_EQ(Rows(), c.mRows);
        EXPECT_EQ(Manager().GetCompletionSuffix(), c.mSuffix);
        CloseScripts();
    }
}

// Whichever way a completion is taken, it is an undo step of its own: one
// undo takes it back and leaves what was typed before it (after Return,
// whose new paragraph is the step undone first).
TEST_F(ScribefillTyping, OneUndoTakesBackACompletion)
{
    const struct
    {
        const char* mName;
        Qt::Key mKey; // Qt::Key_unknown: a click on the first row
        Qt::KeyboardModifiers mModifiers;
        bool mMovesOn; // the key also begins the next paragraph
    } cases[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, false},
        {"Return", Qt::Key_Return, Qt::NoModifier, true},
        {"Right Arrow", Qt::Key_Right, Qt::NoModifier, false},
        {"a click on the row", Qt::Key_unknown, Qt::NoModifier, false},
        {"Ctrl+Right", Qt::Key_Right, Qt::ControlModifier, false},
        {"F2", Qt::Key_F2, Qt::NoModifier, false},
    };
    Manager().mGuessCharacters = false;
    Manager().mTabToCharacterExtension = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        OpenEmptyCue({"BOBBY", "BOB"});
        Type("B");
        ASSERT_TRUE(PopUp().GetWidget()->isVisible());
        const std::string typed = mText->GetText(OVDocumentRangeSpec(), false, false);
        const auto caret = static_cast<std::size_t>(mText->GetSelection().mStart);
        const std::string completed = typed.substr(0, caret) + "OBBY" + typed.substr(caret);
        if (c.mKey == Qt::Key_unknown) {
            QListWidget* list = PopUp().GetList();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(0)).center());
        } else {
            QTest::keyClick(mView, c.mKey, c.mModifiers);
        }
        OVUndoMgr& undo = *mText->GetUndoMgr();
        if (c.mMovesOn) {
            undo.Undo();
            EXPECT_EQ(CaretParagraph(), "BOBBY");
        }
        EXPECT_EQ(mText->GetText(OVDocumentRangeSpec(), false, false), completed);
        undo.Undo();
        EXPECT_EQ(mText->GetText(OVDocumentRangeSpec(), false, false), typed);
        CloseScripts();
    }
}

// Completion where a writer works past the first page: the list opens beside
// the caret on the screen, and what a key takes from it goes in as the
// writer sees it.
class EditsKeepTheScriptScribefill : public ScribefillTyping
{
protected:
    // Actions enough for three pages, the caret at the end of the last.
    void FillPages()
    {
        std::string bytes;
        for (int i = 0; i < 150; ++i)
            bytes += "Rain falls on the roof " + std::to_string(i) + ".\r";
        bytes += "The end.";
        mText->ReplaceText(bytes, OVRangeSpec(0, mText->GetLength()), false, false);
        auto* script = dynamic_cast<OVScript*>(mText->GetScript());
        ASSERT_NE(script, nullptr);
        script->SetElementType(OVElement::kActionType, OVRangeSpec(0, mText->GetLength()), true);
        mText->GetUndoMgr()->Clear();
        mView->GetDisplayPane().SetSelection(OVRangeSpec(mText->GetLength()), false);
        ASSERT_GE(mText->GetPageCount(true), 3);
    }
};

// An empty cue on page 3 shows its list beside the caret, inside the screen
// and the view; Tab takes the row shown and selected.
TEST_F(EditsKeepTheScriptScribefill, TheListOnALaterPageOpensBesideTheCaretOnTheScreen)
{
    OpenNewScript();
    FillPages();
    std::vector<OVCharacter>& characters = mText->GetTextData().mCharacters;
    characters = {OVCharacter("PETER"), OVCharacter("ANNA")};
    QTest::keyClick(mView, Qt::Key_Return);
    QTest::keyClick(mView, Qt::Key_Tab);
    ASSERT_EQ(mText->GetElementTypeAt(mText->GetSelection().mStart), OVElement::kCharacterType);
    ASSERT_TRUE(PopUp().GetWidget()->isVisible());

    const QRect list = PopUp().GetWidget()->frameGeometry();
    const QRect screen = mView->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(list)) << list.y() << " " << list.height();
    // Below or above the caret's line, which the view shows.
    const OVGenericRect<int> caret =
        mText->GetCaretRectInView(OVTextPosition(mText->GetSelection().mStart));
    const QPoint line = mView->mapToGlobal(QPoint(caret.mX, caret.mY));
    EXPECT_TRUE(mView->rect().contains(QPoint(caret.mX, caret.mY)));
    EXPECT_LE(std::abs(list.left() - line.x()), 2);
    EXPECT_TRUE(list.top() >= line.y() + caret.mHeight || list.bottom() <= line.y())
        << list.top() << " against the line at " << line.y();
    EXPECT_LE(std::min(std::abs(list.top() - (line.y() + caret.mHeight)),
                       std::abs(list.bottom() - line.y())),
              40);

    ASSERT_GE(PopUp().GetSelectedRow(), 0);
    const std::string shown = Rows()[static_cast<std::size_t>(PopUp().GetSelectedRow())];
    QTest::keyClick(mView, Qt::Key_Tab);
    EXPECT_EQ(CaretParagraph(), shown);
}

// On page 3 as on page 1 the offered rest shows in grey after what was
// typed, and a wheel turned while the list is open takes the list along with
// the caret's line.
TEST_F(EditsKeepTheScriptScribefill, WindowTellsTruthTheOfferOnALaterPageShowsAndFollowsTheWheel)
{
    OpenNewScript();
    FillPages();
    mText->GetTextData().mCharacters = {OVCharacter("TOMMY"), OVCharacter("ANNA")};
    QTest::keyClick(mView, Qt::Key_Return);
    QTest::keyClick(mView, Qt::Key_Tab);
    ASSERT_EQ(mText->GetElementTypeAt(mText->GetSelection().mStart), OVElement::kCharacterType);
    ASSERT_GE(mText->GetPageOfOffset(mText->GetSelection().mStart, true), 2);
    Type("TO");
    ASSERT_EQ(CaretParagraph(), "TO");
    ASSERT_EQ(Manager().GetCompletionSuffix(), "MMY");
    const InkCount offered = InkAfterCaret();
    EXPECT_GT(offered.mGrey, 20);
    EXPECT_EQ(offered.mDark, 0);

    ASSERT_TRUE(PopUp().GetWidget()->isVisible());
    // How far the list stands below (or above) the caret's line on the
    // screen.
    const auto fromTheCaret = [this] {
        const OVGenericRect<int> caret =
            mText->GetCaretRectInView(OVTextPosition(mText->GetSelection().mStart));
        return PopUp().GetWidget()->frameGeometry().top() -
               mView->mapToGlobal(QPoint(caret.mX, caret.mY)).y();
    };
    const int apart = fromTheCaret();
    const int before = PopUp().GetWidget()->frameGeometry().top();
    const int scrolled = mView->GetDisplayPane().GetScrollPosition().mY;
    QWheelEvent wheel(QPointF(20, 20), mView->mapToGlobal(QPointF(20, 20)), QPoint(),
                      QPoint(0, -360), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(mView, &wheel);
    ASSERT_GT(mView->GetDisplayPane().GetScrollPosition().mY, scrolled);
    // Drawn as the screen draws it.
    GrabAfresh(*mView);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fromTheCaret() == apart; }, 2000))
        << fromTheCaret() << " below the caret, was " << apart;
    EXPECT_NE(PopUp().GetWidget()->frameGeometry().top(), before);

    // The caret's line scrolled out of the view takes the list out of sight,
    // still open; back in the view, the list is back beside it.
    const auto turn = [this](int notches) {
        for (int i = 0; i < std::abs(notches); ++i) {
            QWheelEvent event(QPointF(20, 20), mView->mapToGlobal(QPointF(20, 20)), QPoint(),
                              QPoint(0, notches > 0 ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(mView, &event);
        }
        GrabAfresh(*mView);
    };
    turn(60);
    EXPECT_TRUE(QTest::qWaitFor([] { return !PopUp().GetWidget()->isVisible(); }, 2000));
    EXPECT_TRUE(Manager().IsListVisible());
    turn(-60);
    EXPECT_TRUE(QTest::qWaitFor([&] { return PopUp().GetWidget()->isVisible(); }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fromTheCaret() == apart; }, 2000))
        << fromTheCaret() << " below the caret, was " << apart;
    EXPECT_EQ(CaretParagraph(), "TO");
}

// In a Scene Heading drawn in capitals, "EX" with Tab and "D" with Tab
// store the heading in capitals, as the screen shows it.
TEST_F(EditsKeepTheScriptScribefill, ACompletionInACapitalsParagraphIsStoredAsShown)
{
    Manager().mGuessCharacters = false;
    OpenNewScript();
    ASSERT_EQ(mText->GetElementTypeAt(0), OVElement::kSceneHeadingType);
    Type("EX");
    ASSERT_TRUE(PopUp().GetWidget()->isVisible());
    QTest::keyClick(mView, Qt::Key_Tab);
    Type("BEACH - D");
    QTest::keyClick(mView, Qt::Key_Tab);
    const std::string stored = mText->GetText(OVRangeSpec(0, mText->GetLength()), false, false);
    EXPECT_EQ(stored.substr(0, 16), "EXT. BEACH - DAY") << stored;
}
