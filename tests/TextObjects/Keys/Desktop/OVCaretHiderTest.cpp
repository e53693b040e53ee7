#include "OVCaretHider.h"

#include "QuireCaret.h"
#include "QuireDesktopDrawing.h"
#include "QuireDocuments.h"
#include "QuireSelection.h"
#include "QuireTextTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using OVCaretHiderTest = QuireTextTest;

bool IsSuppressed(const OVQuireText& text)
{
    return (quire_get_extended_attributes(text.GetQuireRef()) & kQuireCaretSuppressed) != 0;
}

TEST_F(OVCaretHiderTest, TheCaretStaysHiddenForTheScopeAndComesBackAsItWas)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "Hello");
    text.SetActive(true);
    text.SetSelectionRange(OVRangeSpec(2), true);
    ASSERT_TRUE(quire_is_caret_shown(text.GetQuireRef()));
    {
        OVCaretHider hider(text);
        EXPECT_FALSE(quire_is_caret_shown(text.GetQuireRef()));
        EXPECT_TRUE(IsSuppressed(text));
        // Suppressed: asking for the caret shows nothing.
        text.ShowCaret();
        EXPECT_FALSE(quire_is_caret_shown(text.GetQuireRef()));
    }
    EXPECT_TRUE(quire_is_caret_shown(text.GetQuireRef()));
    EXPECT_FALSE(IsSuppressed(text));
}

TEST_F(OVCaretHiderTest, ASuppressionSetBeforeAndAHiddenCaretAreKept)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "Hello");
    text.SetActive(true);
    text.SetSelectionRange(OVRangeSpec(2), false);
    quire_set_cursor_state(text.GetQuireRef(), 4);
    quire_set_extended_attributes(text.GetQuireRef(),
                                  quire_get_extended_attributes(text.GetQuireRef()) |
                                      kQuireCaretSuppressed);
    {
        OVCaretHider outer(text);
        OVCaretHider inner(text);
    }
    EXPECT_TRUE(IsSuppressed(text));
    EXPECT_FALSE(quire_is_caret_shown(text.GetQuireRef()));
}

// Leaving the scope by an exception, the hider cannot draw the caret again
// (its line cannot be laid out): the first exception goes on, the program
// does not end, and the caret stays off but no longer suppressed.
TEST_F(OVCaretHiderTest, ACaretThatCannotBeDrawnAgainStaysOff)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "Hello");
    text.SetActive(true);
    text.SetSelectionRange(OVRangeSpec(2), true);
    ASSERT_TRUE(quire_is_caret_shown(text.GetQuireRef()));
    bool failing = false;
    static bool* sFailing = nullptr;
    sFailing = &failing;
    quire_set_caret_drawing([](quire_selection_record*, quire_document*, std::int16_t) {
        if (*sFailing)
            throw std::runtime_error("no layout");
    });
    try {
        OVCaretHider hider(text);
        failing = true;
        throw std::logic_error("the step failed");
    } catch (const std::logic_error& failure) {
        EXPECT_STREQ(failure.what(), "the step failed");
    }
    quire_set_caret_drawing(quire_draw_caret);
    EXPECT_FALSE(quire_is_caret_shown(text.GetQuireRef()));
    EXPECT_FALSE(IsSuppressed(text));
}

} // namespace
