/*
 * Exercises the text field inside a real Qt widget: layout inset, key handling, caret blinking and
 * painting. HostWindow builds the widget and its field together, and PaintingHost passes each
 * paint event on to the field. FieldMessages listens to the field and keeps what it dispatches.
 * The blinking and painting tests need a window that is really shown and active, so they run the
 * event loop through ShowActive before looking at the field's buffer or a grab of the widget.
 */
#include "OMQuireTextEdit.h"
#include "QuireTextTestSupport.h"

#include "OMTextViewSurface.h"
#include "OVColor.h"
#include "OVFontSpec.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVMessage.h"
#include "OVMessageHandler.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVQuireText.h"
#include "OVTabKeyMessage.h"
#include "QuireImageSurface.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

// The names the field dispatched.
class FieldMessages : public OVMessageHandler
{
public:
    explicit FieldMessages(OVMessageDispatcher& field)
    {
        mMessageNames = {OVQuireTextEdit::kEditModifiedMessage, OVQuireTextEdit::kEscapeKeyMessage,
                         OVTabKeyMessage::kName};
        SetDispatcher(&field);
    }
    void HandleMessage(const OVMessage& message) override
    {
        mNames.push_back(message.GetName());
        // The flag changes only on a Tab message, so it keeps the value of the last Tab if other
        // messages follow.
        if (const auto* tab = dynamic_cast<const OVTabKeyMessage*>(&message))
            mShift = tab->IsShiftDown();
    }
    std::vector<std::string> mNames;
    bool mShift = false;
};

// A widget that paints its field, as host views do.
class PaintingHost : public QWidget
{
public:
    OMQuireTextEdit* mEdit = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The pointer is null before HostWindow has made the field and again once it starts to
        // take it down, and a paint event in either state draws nothing.
        if (mEdit)
            mEdit->Paint();
    }
};

// A top-level widget hosting a field, shown and laid out.
struct HostWindow
{
    // The host gets its size before the field is made on it, and the font is set before Setup lays
    // out the text, so the first layout already uses both.
    HostWindow()
    {
        mHost.resize(220, 40);
        mEdit = std::make_unique<OMQuireTextEdit>(&mHost);
        mHost.mEdit = mEdit.get();
        mEdit->SetFont(OVFontSpec("Courier Orvane", 12, 0, OVColor(), OVColor::White(), 0, 0));
        mEdit->Setup({0, 0, 220, 40}, "abc", true);
    }
    // The host's raw pointer is cleared before the field is destroyed, so that no paint event can
    // reach a dead field.
    ~HostWindow()
    {
        mHost.mEdit = nullptr;
        mEdit.reset();
    }

    // Declared before mEdit so that it is built first and destroyed last; the field is given a
    // pointer to this widget.
    PaintingHost mHost;
    std::unique_ptr<OMQuireTextEdit> mEdit;
};

// Showing and activating a window are requests to the window system and take effect later, so each
// is waited for. The result is false if either wait times out, and callers assert on it because
// the checks that follow mean nothing in an inactive window.
bool ShowActive(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    QApplication::setActiveWindow(&window);
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

} // namespace

class QtHostedQuireTextEdit : public QuireTextTest
{
};

TEST_F(QtHostedQuireTextEdit, TheTextStandsThreePointsInsideTheFrame)
{
    HostWindow window;
    struct Case
    {
        OVGenericRect<int> frame;
        OVGenericRect<int> text;
    };
    // Position moves by 3 and size shrinks by 6, 3 for each side: a frame of 100 by 20 gives a
    // text of 94 by 14.
    for (const Case& c :
         {Case{{0, 0, 100, 20}, {3, 3, 94, 14}}, Case{{10, 5, 50, 30}, {13, 8, 44, 24}}})
        EXPECT_EQ(window.mEdit->GetTextRect(c.frame), c.text);
    // The text is laid out in the host's bounds so inset.
    EXPECT_EQ(window.mEdit->GetQuireText()->GetWrapRect().mX, 3);
    // The host is 220 wide, less 3 on each side.
    EXPECT_EQ(window.mEdit->GetQuireText()->GetWrapRect().mWidth, 214);
}

TEST_F(QtHostedQuireTextEdit, KeysBecomeTheFieldsMessagesMovesOrText)
{
    struct Case
    {
        const char* name;
        OVKeyEvent key;
        std::string text;
        OVGenericRange<int> selection;
        std::vector<std::string> messages;
    };
    // Each row gives the key, then the text, selection and messages expected afterwards. Only the
    // letter changes the text, and the arrow moves the caret without sending a message.
    const std::vector<Case> cases = {
        {"Tab", OVKeyEvent(OVKey('\t', 48)), "abc", {0, 0}, {OVTabKeyMessage::kName}},
        {"ShiftTab",
         OVKeyEvent(false, false, true, 0, OVKey('\t', 48)),
         "abc",
         {0, 0},
         {OVTabKeyMessage::kName}},
        {"Escape", OVKeyEvent(OVKey(27, 53)), "abc", {0, 0}, {OVQuireTextEdit::kEscapeKeyMessage}},
        // Left to the menus.
        {"CommandX", OVKeyEvent(true, false, false, 0, OVKey('x', 7)), "abc", {0, 0}, {}},
        {"RightArrow", OVKeyEvent(OVKey("RightArrow")), "abc", {1, 1}, {}},
        {"Letter",
         OVKeyEvent(OVKey('z', 6)),
         "zabc",
         {1, 1},
         {OVQuireTextEdit::kEditModifiedMessage}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostWindow window;
        // The caret starts before "abc", which is why the letter row yields "zabc" with the caret
        // at 1. The listener is attached afterwards, so it hears only what the key causes.
        window.mEdit->Select(kDocumentStartSpec, false);
        FieldMessages messages(*window.mEdit);
        // Every key is reported as handled, even the Command key that leaves no trace in the
        // field.
        EXPECT_TRUE(window.mEdit->HandleKeyEvent(c.key));
        EXPECT_EQ(window.mEdit->GetText(), c.text);
        EXPECT_EQ(window.mEdit->GetSelection(), c.selection);
        EXPECT_EQ(messages.mNames, c.messages);
        EXPECT_EQ(messages.mShift, std::string(c.name) == "ShiftTab");
    }
}

TEST_F(QtHostedQuireTextEdit, TheCaretBlinksOnlyInTheActiveWindow)
{
    HostWindow window;
    QWidget other;
    other.resize(100, 100);
    window.mHost.setFocusPolicy(Qt::StrongFocus);
    ASSERT_TRUE(ShowActive(window.mHost));
    window.mHost.setFocus();
    window.mEdit->Activate();
    window.mEdit->Select(kDocumentEndSpec, false);
    EXPECT_TRUE(window.mEdit->CanBlink());

    // Ticks in the active window turn the caret on and off in the buffer.
    const QImage before = window.mEdit->GetSurface()->GetImage().copy();
    bool changed = false;
    // Up to 30 ticks of 50 ms give the caret about one and a half seconds to change, and the loop
    // stops at the first difference from the saved image.
    for (int tick = 0; tick < 30 && !changed; ++tick) {
        window.mEdit->DoPeriodicAction();
        changed = window.mEdit->GetSurface()->GetImage() != before;
        QTest::qWait(50);
    }
    EXPECT_TRUE(changed);

    // The test never deactivates the field itself; activating another window is what has to stop
    // the blinking.
    ASSERT_TRUE(ShowActive(other));
    EXPECT_FALSE(window.mEdit->CanBlink());
    // A deep copy, so that later drawing in the field's buffer could not alter the image it is
    // compared with.
    const QImage still = window.mEdit->GetSurface()->GetImage().copy();
    // No early exit this time: the buffer has to stay the same over the whole period in which the
    // caret could have blinked.
    for (int tick = 0; tick < 30; ++tick) {
        window.mEdit->DoPeriodicAction();
        QTest::qWait(50);
    }
    EXPECT_EQ(window.mEdit->GetSurface()->GetImage(), still);
}

TEST_F(QtHostedQuireTextEdit, APaintShowsTheTextAndTheBufferFollowsTheHostsSize)
{
    HostWindow window;
    window.mEdit->SetText("MMMMMMMM");
    ASSERT_TRUE(ShowActive(window.mHost));
    // Grabbing renders the widget through its paint event, so the image shows what the field's
    // Paint puts on the host and not just the field's own buffer.
    const QImage shown = window.mHost.grab().toImage();
    EXPECT_GT(QuireImageSurface::DarkPixels(shown, {4, 4, 200, 30}), 0);

    window.mHost.resize(300, 60);
    // The test passes the new size on to the field itself. The buffer must then take the full 300
    // by 60, and the text a width of 300 - 6 = 294.
    window.mEdit->UpdateBounds({0, 0, 300, 60});
    EXPECT_EQ(window.mEdit->GetSurface()->GetBounds(), OVGenericRect<int>(0, 0, 300, 60));
    EXPECT_EQ(window.mEdit->GetQuireText()->GetWrapRect().mWidth, 294);
}
