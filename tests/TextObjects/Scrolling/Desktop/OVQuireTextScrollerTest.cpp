/*
 * Checks how a text scrolls: when a range or the caret is brought into view, when a new position
 * is announced, and that positions are exact in tall texts. Each test fills a text, attaches it to
 * an image surface of known size with a wrap width, then moves or grows it and compares positions
 * and line rectangles with the height of the view. Attaching comes before any scrolling or line
 * check, since the view and the line breaks depend on it. Notifications are filtered by sender, so
 * only those of the text under test count.
 */
#include "OVQuireTextScroller.h"

#include "OVQuireText.h"
#include "OVTextNotifications.h"
#include "QuireImageSurface.h"
#include "QuireInsertion.h"
#include "QuireSelection.h"
#include "QuireTextTestSupport.h"

#include <string>
#include <vector>

namespace {

std::string ScrollerLines(int count)
{
    std::string lines;
    for (int i = 0; i < count; ++i)
        lines += "Line " + std::to_string(i) + "\r";
    return lines;
}

// Keeps where each auto-scroll started.
class AutoScrollText : public OVQuireText
{
public:
    AutoScrollText() : OVQuireText(nullptr, nullptr) {}
    // Only notes the point and scrolls nothing, so any movement a test sees was made elsewhere.
    void AutoScrollToPoint(const OVGenericPoint<int>& point) override { mStarts.push_back(point); }
    std::vector<OVGenericPoint<int>> mStarts;
};

class OVQuireTextScrollerTest : public QuireTextTest
{
protected:
    void Attach(OVQuireText& text, const OVGenericRect<int>& bounds, int wrapWidth)
    {
        QuireImageSurface* imp = nullptr;
        // Kept in the fixture, so that the surface lasts beyond this call while the text still
        // uses it.
        mSurfaces.push_back(QuireImageSurface::Make(bounds, &imp));
        text.SetPaintSurface(mSurfaces.back(), 0);
        // The wrap width is separate from the view's width, so lines can be made to break well
        // inside a wider view.
        text.SetWrapRect({0, 0, wrapWidth, 100000});
    }

    static const void* Sender(OVQuireText& text)
    {
        // The address of a base part can differ from that of the whole object. Going through the
        // interface first gives the pointer the text's notifications carry; a direct cast to void
        // might match none of them.
        return static_cast<const void*>(static_cast<OVTextInterface*>(&text));
    }

    std::vector<OVPaintSurface> mSurfaces;
};

TEST_F(OVQuireTextScrollerTest, ModeTwoScrollsOnlyToBringAHiddenCaretIn)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, ScrollerLines(100));
    Attach(text, {0, 0, 400, 300}, 400);
    NotificationRecorder recorder({kScrollPositionChangedNotification}, Sender(text));

    // Offset 3 is in the first line, already in view, so nothing moves and nothing is announced.
    text.ScrollRangeIntoView(OVScrollable::kScrollIfHidden, OVRangeSpec(3));
    EXPECT_TRUE(recorder.mNames.empty());
    EXPECT_EQ(text.GetScrollPosition(), (OVGenericPoint<int>{0, 0}));

    const auto far = static_cast<std::int32_t>(ScrollerLines(60).size());
    text.ScrollRangeIntoView(OVScrollable::kScrollIfHidden, OVRangeSpec(far));
    EXPECT_EQ(recorder.mNames.size(), 1u);
    const OVGenericRect<int> caret = text.GetCaretRect(true, false, far);
    // Into the view less an eighth at the top and the bottom.
    EXPECT_GE(caret.mY, 300 / 8);
    EXPECT_LE(caret.mY + caret.mHeight, 300 - 300 / 8);

    text.ScrollRangeIntoView(OVScrollable::kScrollIfHidden, OVRangeSpec(far));
    EXPECT_EQ(recorder.mNames.size(), 1u);
}

TEST_F(OVQuireTextScrollerTest, ACaretAtASoftLineBreakScrollsToTheLineThatShowsIt)
{
    AutoScrollText text;
    const std::string before = ScrollerLines(20);
    const auto paragraph = static_cast<std::int32_t>(before.size());
    SetText(text, before + "aaaa bbbb cccc dddd eeee ffff\r" + ScrollerLines(100));
    Attach(text, {0, 0, 400, 48}, 70);
    const std::int32_t softBreak = text.GetLineRange(paragraph).mEnd;
    // Makes sure the wrap gave a soft break. The paragraph has 29 characters before its return, so
    // a line that ends earlier was broken by the width. The offset at the break counts as the
    // start of the next line, and the blank before it stays on the line above.
    ASSERT_LT(softBreak, paragraph + 29);
    ASSERT_EQ(text.GetLineRange(softBreak).mStart, softBreak);
    ASSERT_EQ(text.GetCharAt(softBreak - 1), ' ');

    struct Case
    {
        const char* name;
        std::int32_t anchor;
        // An offset on the line that has to be in view afterwards; softBreak - 1 is the blank that
        // ends the upper line.
        std::int32_t shownAt;
    };
    const Case cases[] = {
        {"a range ending at the break shows its end before it", paragraph + 1, softBreak - 1},
        {"an insertion point at the break shows on the next line", softBreak, softBreak},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An insertion point first, so that the range keeps its anchor there.
        quire_set_selection(text.GetQuireRef(), c.anchor, c.anchor, 0, false);
        quire_set_selection(text.GetQuireRef(), c.anchor, softBreak, 0, false);
        // Goes to the bottom, past the lines that follow the paragraph, so that the caret is
        // hidden above the view.
        text.SetScrollPosition(text.GetScrollMax());
        const OVGenericPoint<int> before = text.GetScrollPosition();
        ASSERT_GT(before.mY, 100);
        // Made after the test's own scrolling, so only what ScrollToCaret announces is counted.
        NotificationRecorder recorder({kScrollPositionChangedNotification}, Sender(text));

        text.ScrollToCaret();

        const OVGenericRect<int> line = text.GetLineRect(true, false, c.shownAt);
        EXPECT_GE(line.mY, 0);
        EXPECT_LE(line.mY + line.mHeight, 48);
        EXPECT_EQ(recorder.mNames.size(), 1u);
        ASSERT_FALSE(text.mStarts.empty());
        // The auto-scroll is handed the position from before the move.
        EXPECT_EQ(text.mStarts.back(), before);
    }
}

TEST_F(OVQuireTextScrollerTest, ATextThatGrowsPastItsViewIsReportedAfterTheCheck)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, ScrollerLines(3));
    Attach(text, {0, 0, 400, 300}, 400);
    // The mirror sees the posts in the order they are made, whichever
    // observer the centre delivers to first.
    std::vector<std::string> posted;
    const void* sender = Sender(text);
    mCentre.Center().SetMirror([&posted, sender](const OVNotification& notification) {
        if (notification.mSender == sender)
            posted.push_back(notification.GetName());
    });
    const auto check = [&] {
        posted.clear();
        OVNotificationCenter::Instance()->Post(kCheckMaxScrollNotification, sender);
        // Returns a copy, since the next check empties the list.
        return posted;
    };
    EXPECT_EQ(check(), (std::vector<std::string>{kCheckMaxScrollNotification}));

    // Grown by the engine alone and laid out as a redraw would, so that only
    // the check tells anyone.
    const std::string more = ScrollerLines(100);
    quire_insert_text(text.GetQuireRef(), more.data(), static_cast<std::int32_t>(more.size()),
                      text.GetTextLength(), 2, 0, 0);
    text.LayOutTo(text.GetTextLength());
    EXPECT_EQ(check(), (std::vector<std::string>{kCheckMaxScrollNotification,
                                                 kScrollPositionChangedNotification}));
    // Nothing has grown since the last check, so the change is not announced again.
    EXPECT_EQ(check(), (std::vector<std::string>{kCheckMaxScrollNotification}));
    // The mirror refers to a local list, so it is taken off before that list goes.
    mCentre.Center().SetMirror({});
}

// Positions beyond the engine's 16-bit scroll-bar values.
TEST_F(OVQuireTextScrollerTest, PositionsAndMaximaAreDocumentUnitsInATallText)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, ScrollerLines(4000));
    Attach(text, {0, 0, 400, 300}, 400);
    // Works out the full height before the maximum is read from it.
    text.CalcTextHeight();
    const OVGenericPoint<int> max = text.GetScrollMax();
    ASSERT_GT(max.mY, 40000);

    // 40000 is above 32767, the largest signed 16-bit value. Each position has to come back
    // exactly, whether the jump goes up or down.
    for (const int y : {40000, 12345, max.mY - 5, 7}) {
        text.SetScrollPosition({0, y});
        EXPECT_EQ(text.GetScrollPosition(), (OVGenericPoint<int>{0, y}));
    }
    // A position past the end is held at the maximum.
    text.SetScrollPosition({0, max.mY + 1000});
    EXPECT_EQ(text.GetScrollPosition().mY, max.mY);

    NotificationRecorder recorder({kScrollPositionChangedNotification}, Sender(text));
    text.ScrollTo({0, 33000});
    EXPECT_EQ(text.GetScrollPosition().mY, 33000);
    EXPECT_EQ(recorder.mNames.size(), 1u);
}

} // namespace
