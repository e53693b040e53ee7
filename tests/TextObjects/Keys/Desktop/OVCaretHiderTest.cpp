/*
 * Checks that a scope object hides the caret of a quire text, keeps it suppressed while the scope
 * lasts and, on a normal exit, puts back what it found. The cases are a plain scope, two nested
 * scopes over a suppression set beforehand, and a scope left by an exception. Results are read
 * back from the quire engine through the text's quire reference.
 */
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
        // The inner hider is destroyed first and finds the suppression already set, so it has to
        // leave it in place; the outer one then has to do the same for the suppression set above.
        OVCaretHider outer(text);
        OVCaretHider inner(text);
    }
    EXPECT_TRUE(IsSuppressed(text));
    EXPECT_FALSE(quire_is_caret_shown(text.GetQuireRef()));
}

// The drawing routine that counts is a lambda without captures, so its count lives outside the
// test body.
int gCaretDrawings = 0;

// A scope left by an exception: the caret is not drawn again (drawing lays
// out its line, which could throw during the unwinding and end the
// program), the suppression goes, and the exception reaches its handler.
TEST_F(OVCaretHiderTest, AScopeLeftByAnExceptionDrawsNoCaret)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "Hello");
    text.SetActive(true);
    text.SetSelectionRange(OVRangeSpec(2), true);
    ASSERT_TRUE(quire_is_caret_shown(text.GetQuireRef()));
    quire_set_caret_drawing(
        [](quire_selection_record*, quire_document*, std::int16_t) { ++gCaretDrawings; });
    gCaretDrawings = 0;
    int drawnBefore = -1;
    try {
        OVCaretHider hider(text);
        // Read once the hider exists, so drawings made while hiding are not counted against the
        // unwinding.
        drawnBefore = gCaretDrawings;
        throw std::logic_error("the step failed");
    } catch (const std::logic_error& failure) {
        EXPECT_STREQ(failure.what(), "the step failed");
    }
    // Copied before quire_draw_caret is put back. The routine is set without naming a text, so a
    // counter left in place could reach later tests.
    const int drawnAfter = gCaretDrawings;
    quire_set_caret_drawing(quire_draw_caret);
    EXPECT_EQ(drawnAfter, drawnBefore);
    EXPECT_FALSE(quire_is_caret_shown(text.GetQuireRef()));
    EXPECT_FALSE(IsSuppressed(text));
}

} // namespace
