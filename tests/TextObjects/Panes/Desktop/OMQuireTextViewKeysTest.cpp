#include "OMQuireTextPP.h"
#include "OMQuireTextView.h"
#include "OVDisplayPane.h"
#include "OVEvent.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVKeyHandler.h"
#include "OVKeyHandlerFactory.h"
#include "OVKeyMap.h"
#include "OVQuireText.h"
#include "OVTextPosition.h"
#include "OVUndoMgr.h"
#include "PaneNotifications.h"
#include "QuireTextTestSupport.h"
#include "TextViewTestSupport.h"

#include <QAction>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the pane was given for a key: its id, character and modifiers.
struct TextViewKeySeen
{
    int mId;
    int mChar;
    bool mCommand;
    bool mOption;
    bool mShift;
};

class TextViewKeysAnswer : public OVKeyHandler
{
public:
    explicit TextViewKeysAnswer(bool answer) : mAnswer(answer) {}
    bool HandleKey() override { return mAnswer; }

private:
    bool mAnswer;
};

// Records every key the pane makes a handler for; takes only the character
// keys of the given list (all when the list is empty and take is set).
class TextViewKeysFactory : public OVKeyHandlerFactory
{
public:
    TextViewKeysFactory(std::vector<TextViewKeySeen>& seen, bool take, std::string only = "")
        : mSeen(seen), mTake(take), mOnly(std::move(only))
    {}
    OVKeyHandler* CreateKeyHandler(OVTextPane*, const OVKeyEvent& event) override
    {
        const OVKey& key = event.GetKey();
        mSeen.push_back({key.GetId(), key.GetChar(), event.IsCommandDown(), event.IsOptionDown(),
                         event.IsShiftDown()});
        const bool listed =
            mOnly.empty() || (key.IsCharacterKey() &&
                              mOnly.find(static_cast<char>(key.GetChar())) != std::string::npos);
        return new TextViewKeysAnswer(mTake && listed);
    }

private:
    std::vector<TextViewKeySeen>& mSeen;
    bool mTake;
    std::string mOnly;
};

class TextViewKeys : public QuireTextTest
{
protected:
    void TearDown() override { OVEvent::SetKeyUp(true); }

    std::unique_ptr<TextViewWindow> ShowView(int views = 1)
    {
        auto window = std::make_unique<TextViewWindow>(views);
        window->Show(mText);
        EXPECT_TRUE(window->ShowActive());
        return window;
    }

    OVUndoMgr mUndo;
    std::shared_ptr<OVQuireText> mText = std::make_shared<OVQuireText>(&mUndo, nullptr);
};

// The Mac's bindings as Ctrl (Command), Alt (Option) and Meta (Control)
// give them: each key reaches the pane once, as this key with these
// modifiers, or not at all.
TEST_F(TextViewKeys, EachKeyReachesThePaneAsTheMacKeyWithItsModifiers)
{
    constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
    constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
    constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
    constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
    struct Case
    {
        const char* mName;
        Qt::Key mKey;
        Qt::KeyboardModifiers mModifiers;
        std::optional<TextViewKeySeen> mSeen;
    };
    const Case cases[] = {
        {"Alt+Left", Qt::Key_Left, kAlt, TextViewKeySeen{0x20002, 0, false, true, false}},
        {"Ctrl+Up", Qt::Key_Up, kCtrl, TextViewKeySeen{0x20000, 0, true, false, false}},
        {"Shift+Home", Qt::Key_Home, kShift, TextViewKeySeen{0x20009, 0, false, false, true}},
        {"Ctrl+Shift+Down", Qt::Key_Down, kCtrl | kShift,
         TextViewKeySeen{0x2000A, 0, false, false, true}},
        {"Alt+Shift+Right", Qt::Key_Right, kAlt | kShift,
         TextViewKeySeen{0x20003, 0, false, true, true}},
        {"Alt+Backspace", Qt::Key_Backspace, kAlt, TextViewKeySeen{0x20005, 0, true, false, false}},
        {"Alt+Delete", Qt::Key_Delete, kAlt, TextViewKeySeen{0x20006, 0, true, false, false}},
        {"Shift+PageDown", Qt::Key_PageDown, kShift,
         TextViewKeySeen{0x2000C, 0, false, false, true}},
        {"PageDown", Qt::Key_PageDown, kNone, TextViewKeySeen{0x2000C, 0, false, false, false}},
        {"Shift+Return", Qt::Key_Return, kShift, TextViewKeySeen{0x20004, 0, false, false, true}},
        {"Alt+Shift+Return", Qt::Key_Return, kAlt | kShift,
         TextViewKeySeen{0x20004, 0, false, false, false}},
        {"Shift+Tab", Qt::Key_Backtab, kShift, TextViewKeySeen{0x20007, 0, false, false, true}},
        {"Esc", Qt::Key_Escape, kNone, TextViewKeySeen{0x20008, 0, false, false, false}},
        {"F1", Qt::Key_F1, kNone, TextViewKeySeen{0x2000D, 0, false, false, false}},
        {"F4", Qt::Key_F4, kNone, TextViewKeySeen{0x20010, 0, false, false, false}},
        {"Ctrl+2", Qt::Key_2, kCtrl,
         TextViewKeySeen{OVKeyMap::kCharacterKeyId, '2', true, false, false}},
        {"Alt+1", Qt::Key_1, kAlt,
         TextViewKeySeen{OVKeyMap::kCharacterKeyId, '1', false, true, false}},
        {"Alt+Shift+1 (US !)", Qt::Key_Exclam, kAlt | kShift,
         TextViewKeySeen{OVKeyMap::kCharacterKeyId, '1', false, true, true}},
        {"F5", Qt::Key_F5, kNone, std::nullopt},
        {"Ctrl+Tab", Qt::Key_Tab, kCtrl, std::nullopt},
        {"Alt+Shift+A", Qt::Key_A, kAlt | kShift, std::nullopt},
    };
    const auto window = ShowView();
    std::vector<TextViewKeySeen> seen;
    // The pane's handlers take every key, so none goes further (F1 to F4
    // would run Undo, Cut, Copy and Paste).
    window->Pane().SetKeyHandlerFactory(new TextViewKeysFactory(seen, true));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        seen.clear();
        QTest::keyClick(&window->View(), c.mKey, c.mModifiers);
        if (!c.mSeen) {
            EXPECT_TRUE(seen.empty()) << seen.front().mId;
            continue;
        }
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].mId, c.mSeen->mId);
        if (c.mSeen->mChar != 0) {
            EXPECT_EQ(seen[0].mChar, c.mSeen->mChar);
        }
        EXPECT_EQ(seen[0].mCommand, c.mSeen->mCommand);
        EXPECT_EQ(seen[0].mOption, c.mSeen->mOption);
        EXPECT_EQ(seen[0].mShift, c.mSeen->mShift);
    }
    EXPECT_EQ(Text(*mText), "");
}

// Shift types capitals, Alt with a letter types nothing, AltGr types its
// character in Mac OS Roman.
TEST_F(TextViewKeys, OnlyPlainShiftedAndAltGrKeysType)
{
    const auto window = ShowView();
    QTest::sendKeyEvent(QTest::Click, &window->View(), Qt::Key_A, QStringLiteral("A"),
                        Qt::ShiftModifier);
    QTest::keyClick(&window->View(), Qt::Key_B, Qt::AltModifier);
    QTest::keyClick(&window->View(), Qt::Key_C, Qt::MetaModifier);
    QTest::sendKeyEvent(QTest::Click, &window->View(), Qt::Key_E, QString::fromUtf8("€"),
                        Qt::AltModifier | Qt::GroupSwitchModifier);
    QTest::sendKeyEvent(QTest::Click, &window->View(), Qt::Key_E, QString::fromUtf8("é"),
                        Qt::NoModifier);
    EXPECT_EQ(Text(*mText), "A\xDB\x8E");
}

// A key the pane takes as an equivalent is the view's, even where a menu
// item holds the shortcut; one it leaves goes on to the menu item.
TEST_F(TextViewKeys, TheViewClaimsTheShortcutsThePaneTakes)
{
    const auto window = ShowView();
    int elementRuns = 0;
    int cutRuns = 0;
    QAction element(QStringLiteral("Action"), &window->Window());
    element.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_2));
    QObject::connect(&element, &QAction::triggered, [&] { ++elementRuns; });
    QAction cut(QStringLiteral("Cut"), &window->Window());
    cut.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    QObject::connect(&cut, &QAction::triggered, [&] { ++cutRuns; });
    window->Window().addAction(&element);
    window->Window().addAction(&cut);
    std::vector<TextViewKeySeen> seen;
    window->Pane().SetKeyHandlerFactory(new TextViewKeysFactory(seen, true, "2"));

    QTest::keyClick(&window->View(), Qt::Key_2, Qt::ControlModifier);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].mChar, '2');
    EXPECT_EQ(elementRuns, 0);

    seen.clear();
    QTest::keyClick(&window->View(), Qt::Key_X, Qt::ControlModifier);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].mChar, 'x');
    EXPECT_TRUE(seen[0].mCommand);
    EXPECT_EQ(cutRuns, 1);
    EXPECT_EQ(Text(*mText), "");
}

// The key-up flag: a press clears it, a release that is no repeat sets it,
// and so does the end of each editing action; typing leaves it clear.
TEST_F(TextViewKeys, TheKeyUpFlagFollowsPressesReleasesAndActions)
{
    const auto window = ShowView();
    OMQuireTextView& view = window->View();
    QTest::keyPress(&view, Qt::Key_A);
    EXPECT_FALSE(OVEvent::IsKeyUp());
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), true);
    QApplication::sendEvent(&view, &repeat);
    EXPECT_FALSE(OVEvent::IsKeyUp());
    QTest::keyRelease(&view, Qt::Key_A);
    EXPECT_TRUE(OVEvent::IsKeyUp());

    QTest::keyPress(&view, Qt::Key_Left);
    EXPECT_TRUE(OVEvent::IsKeyUp());
    QTest::keyRelease(&view, Qt::Key_Left);
    EXPECT_EQ(Text(*mText), "a");
}

// Losing the focus to another view: the pane keeps the selection, the
// highlight goes, "Pane Deactivated" comes from the pane once the focus
// settled, and the text draws
// in the pane that has the focus now. Losing it to nothing leaves the text
// without a display.
TEST_F(TextViewKeys, FocusOutCachesTheSelectionAndLetsTheTextGo)
{
    const auto window = ShowView(2);
    QTest::keyClicks(&window->View(0), "hello");
    mText->SetSelectionRange(OVRangeSpec(1, 3), false);
    const void* first = static_cast<const void*>(static_cast<OVDisplayPane*>(&window->Pane(0)));
    NotificationRecorder recorder({kPaneDeactivatedNotification}, first);

    window->View(1).setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(window->Pane(0).GetSelection(), OVGenericRange<int>(1, 3));
    QApplication::processEvents();
    EXPECT_EQ(recorder.Count(kPaneDeactivatedNotification), 1u);
    EXPECT_EQ(mText->GetDisplay(), static_cast<OVDrawPrepMgr*>(&window->Pane(1)));

    window->View(0).setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(mText->GetSelection(), OVGenericRange<int>(1, 3));
    window->View(0).clearFocus();
    EXPECT_EQ(mText->GetDisplay(), nullptr);
    EXPECT_FALSE(mText->IsActive());
    QApplication::processEvents();
    EXPECT_EQ(recorder.Count(kPaneDeactivatedNotification), 2u);
}

// Committed text types; what the input method is still composing does
// not; its window goes at the caret.
TEST_F(TextViewKeys, InputMethodsTypeOnlyCommittedTextAndFindTheCaret)
{
    const auto window = ShowView();
    OMQuireTextView& view = window->View();
    QInputMethodEvent composing(QStringLiteral("ka"), {});
    QApplication::sendEvent(&view, &composing);
    EXPECT_EQ(Text(*mText), "");
    QInputMethodEvent committed;
    committed.setCommitString(QString::fromUtf8("caf\u00E9"));
    QApplication::sendEvent(&view, &committed);
    EXPECT_EQ(Text(*mText), "caf\x8E");

    const OVGenericRect<int> caret = mText->GetCharRect(OVTextPosition(4));
    const QRect rect = view.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_EQ(rect.topLeft(), QPoint(caret.mX, caret.mY));
    EXPECT_EQ(rect.height(), caret.mHeight);
    EXPECT_GT(rect.height(), 0);
}

// A wheel notch scrolls one line whatever its size, a trackpad's pixels by
// themselves; a wheel over the pane that does not have the focus, scrolled
// elsewhere than the text, asks for the switch to it.
TEST_F(TextViewKeys, TheWheelScrollsALineANotchAndSwitchesPanes)
{
    std::string lines;
    for (int i = 0; i < 200; ++i)
        lines += "line\r";
    mText->ReplaceText(lines, OVRangeSpec(0, 0), false, false);
    const auto window = ShowView(2);
    OMQuireTextView& second = window->View(1);
    const auto wheel = [&](QPoint pixels, QPoint angle) {
        QWheelEvent event(QPointF(20, 20), second.mapToGlobal(QPointF(20, 20)), pixels, angle,
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&second, &event);
        return window->Pane(1).GetScrollPosition().mY;
    };
    const void* pane = static_cast<const void*>(static_cast<OVDisplayPane*>(&window->Pane(1)));
    NotificationRecorder recorder({"Switch Document Pane"}, pane);

    const int oneNotch = wheel({}, {0, -120});
    EXPECT_GT(oneNotch, 0);
    const int bigNotch = wheel({}, {0, -960});
    EXPECT_EQ(bigNotch, 2 * oneNotch);
    EXPECT_EQ(wheel({}, {0, 120}), oneNotch);
    EXPECT_EQ(wheel({0, -7}, {0, -7}), oneNotch + 7);
    EXPECT_EQ(recorder.Count("Switch Document Pane"), 0u);

    // The text follows the first pane again; the wheel over the second
    // brings the text back to it and asks for the switch.
    mText->ScrollTo(OVGenericPoint<int>(0, 0));
    wheel({}, {0, -120});
    EXPECT_EQ(recorder.Count("Switch Document Pane"), 1u);
}
