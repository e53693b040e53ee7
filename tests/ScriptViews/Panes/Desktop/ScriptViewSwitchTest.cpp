#include "GeneratedScreenplay.h"
#include "LongScriptViewTestSupport.h"
#include "OMQuireTextView.h"
#include "OMQuireTextViewController.h"
#include "OMScriptDisplay.h"
#include "OMScriptView.h"
#include "OVPageRangeSpec.h"
#include "OVRangeSpec.h"
#include "OVSelectionRangeSpec.h"
#include "OVTextPosition.h"
#include "QuireSelection.h"
#include "ScriptViewTestSupport.h"
#include "WindowPictureSupport.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace {

// A long generated screenplay in a script view of the size of a window, the
// view focused so that its caret shows.
class ScriptViewSwitch : public LongScriptViewTest
{
protected:
    void SetUp() override
    {
        LongScriptViewTest::SetUp();
        OpenLongScript(212);
    }
    OMScriptDisplay& Display() const
    {
        return *dynamic_cast<OMScriptDisplay*>(mController->GetDisplayPane());
    }

    // The middle of a page of the page view.
    std::int32_t MiddleOfPage(std::int32_t page) const
    {
        const OVGenericRange<int> range = Text().GetRange(OVPageRangeSpec(page));
        return (range.mStart + range.mEnd) / 2;
    }

    // The caret at the offset, in view and shown.
    void ShowCaretAt(std::int32_t offset)
    {
        mPane->GetTextPane()->SetSelection(OVRangeSpec(offset), true);
        mPane->GetTextPane()->ScrollToShow(0, OVRangeSpec(offset));
        Settle();
        quire_set_cursor_state(Text().GetQuireRef(), 3);
    }
};

// Switching views while the caret shows on an early or a late page: the
// caret is placed in the new layout before it is drawn (its line of the old
// layout may name a page area the new one does not have). Through the
// display's own switch and through the View menu's command, after either
// of which the view shows the caret's line, within the text's end, and what
// a whole paint shows. The display's own switch left the view blank into
// Speed View (drawn while the text was unlocked), or at the old layout's
// scroll position, away from the caret and past the new end.
TEST_F(ScriptViewSwitch, TheCaretShownOnAnyPageIsDrawnInTheNewLayout)
{
    ASSERT_GE(mPages, 110);
    const int page = OMScriptDisplay::kPageView;
    const int speed = OMScriptDisplay::kSpeedView;
    const int normal = OMScriptDisplay::kNormalView;
    struct Switch
    {
        const char* what;
        int from;
        int to;
    };
    const Switch switches[] = {{"page to speed", page, speed},
                               {"page to normal", page, normal},
                               {"speed to page", speed, page},
                               {"normal to speed", normal, speed}};
    struct Road
    {
        const char* what;
        std::function<void(int)> set;
    };
    const Road roads[] = {
        {"display", [this](int mode) { Display().SetDisplayMode(mode); }},
        {"View menu",
         [this](int mode) {
             static constexpr int kCommands[] = {OMQuireTextViewController::kPageViewCommand,
                                                 OMQuireTextViewController::kSpeedViewCommand,
                                                 OMQuireTextViewController::kNormalViewCommand};
             ASSERT_TRUE(mController->ExecuteCommand(kCommands[mode]));
         }},
    };
    for (const std::int32_t onPage : {2, mPages / 2}) {
        const std::int32_t offset = MiddleOfPage(onPage);
        for (const Road& road : roads)
            for (const Switch& row : switches) {
                SCOPED_TRACE(std::string(road.what) + ", " + row.what + ", page " +
                             std::to_string(onPage + 1));
                Display().SetDisplayMode(row.from);
                Settle();
                ShowCaretAt(offset);
                ASSERT_TRUE(quire_is_caret_shown(Text().GetQuireRef()));
                road.set(row.to);
                Settle();
                EXPECT_EQ(Display().GetDisplayMode(), row.to);
                EXPECT_EQ(Text().GetRange(OVSelectionRangeSpec()).mStart, offset);
                EXPECT_LE(Text().GetScrollPosition().mY, Text().GetScrollMax().mY);
                const OVGenericRect<int> caret = Text().GetCaretRectInView(OVTextPosition(offset));
                const OVGenericRect<int> view = Text().GetViewBounds();
                EXPECT_TRUE(caret.mY >= view.mY &&
                            caret.mY + caret.mHeight <= view.mY + view.mHeight)
                    << "the caret's line at " << caret.mY << " in a view of " << view.mHeight;
                const QImage shown = ShownInWindow(*mView);
                mView->repaint();
                Settle();
                EXPECT_TRUE(shown == ShownInWindow(*mView))
                    << "the view is what a whole paint shows";
            }
    }
}

} // namespace
