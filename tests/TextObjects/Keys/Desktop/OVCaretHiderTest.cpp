#include "OVCaretHider.h"

#include "QuireDocuments.h"
#include "QuireSelection.h"
#include "QuireTextTestSupport.h"

#include <gtest/gtest.h>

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

} // namespace
