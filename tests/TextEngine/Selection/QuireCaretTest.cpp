/*
 * Drives the caret of a three-character document with a fake clock and counting hooks, so that
 * showing, hiding and blinking can be checked without a screen or real time. The fixture installs
 * the clock and the drawing routine, and each test sends caret verbs, sets a selection or idles,
 * then reads what the hooks recorded. Hooks are plain functions with no test object to write to,
 * so their results go to file-level variables. A test that needs an empty log of drawn runs or
 * readied devices clears it itself, since the fixture resets only the clock, the caret drawings
 * and the blink verbs.
 */
#include "QuireDevices.h"
#include "QuireSelectionTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::int32_t gCaretNow = 0;
std::vector<std::int16_t> gDrawn;
std::vector<std::int16_t> gBlinks;

std::int32_t FakeTicks()
{
    return gCaretNow;
}

void CountCaretDrawing(quire_selection_record*, quire_document*, std::int16_t verb)
{
    gDrawn.push_back(verb);
}

void RecordBlink(quire_document_ref, std::int16_t verb)
{
    gBlinks.push_back(verb);
}

// The clock and the caret drawing are set without naming a document, so they outlive one test's
// document and the destructor has to take them out again.
class QuireCaretTest : public QuireSelectionFixture
{
protected:
    QuireCaretTest()
    {
        gCaretNow = 1000;
        gDrawn.clear();
        gBlinks.clear();
        quire_set_tick_source(FakeTicks);
        quire_set_caret_drawing(CountCaretDrawing);
        Text("abc");
        StLockedDocument(mDocument)->hooks.blink = RecordBlink;
    }
    ~QuireCaretTest() override
    {
        quire_set_tick_source(nullptr);
        quire_set_caret_drawing(nullptr);
    }

    void Caret(std::int16_t verb) { quire_default_caret(mDocument, verb); }
};

TEST_F(QuireCaretTest, ShowTwiceDrawsOnce)
{
    Caret(kQuireCaretShow);
    Caret(kQuireCaretShow);
    EXPECT_EQ(gDrawn.size(), 1u);
    EXPECT_TRUE(quire_is_caret_shown(mDocument));
    // Showing stamps the blink time with the fake clock, and the next blink is counted from there.
    EXPECT_EQ(StLockedDocument(mDocument)->caret_blink_time, 1000);
}

TEST_F(QuireCaretTest, ToggleTwiceRestoresTheCaret)
{
    Caret(kQuireCaretToggle);
    EXPECT_TRUE(quire_is_caret_shown(mDocument));
    Caret(kQuireCaretToggle);
    EXPECT_FALSE(quire_is_caret_shown(mDocument));
    EXPECT_EQ(gDrawn.size(), 2u);
}

// A redraw of a hidden caret draws nothing, while hiding draws even though no caret is up. The
// three drawings are thus the hide, the forced show and the redraw after it.
TEST_F(QuireCaretTest, HideAlwaysDrawsAndRedrawOnlyWhenShown)
{
    Caret(kQuireCaretRedraw);
    EXPECT_TRUE(gDrawn.empty());
    Caret(kQuireCaretHide);
    EXPECT_EQ(gDrawn.size(), 1u);
    Caret(kQuireCaretForceShow);
    Caret(kQuireCaretRedraw);
    EXPECT_EQ(gDrawn.size(), 3u);
    EXPECT_TRUE(quire_is_caret_shown(mDocument));
}

TEST_F(QuireCaretTest, NoCaretAttributeOrSuppressionBlocksEveryVerb)
{
    // The first pass sets only the no-caret attribute and the second only the suppression, so each
    // must block the verbs by itself. The log is not cleared between passes.
    for (const std::uint32_t bit : {0u, 1u}) {
        StLockedDocument d(mDocument);
        d->attributes = bit ? d->attributes : (d->attributes | kQuireNoCaret);
        d->extended_attributes = bit ? (d->extended_attributes | kQuireCaretSuppressed) : 0;
        if (bit)
            d->attributes &= ~kQuireNoCaret;
        for (std::int16_t verb = 1; verb <= 9; ++verb)
            Caret(verb);
        EXPECT_TRUE(gDrawn.empty());
        EXPECT_FALSE(d->attributes & kQuireCaretShown);
    }
}

TEST_F(QuireCaretTest, BlinkIsDueAfterThirtyFourTicksNotThirtyThree)
{
    StLockedDocument(mDocument)->caret_blink_time = 1000;
    gCaretNow = 1033;
    EXPECT_FALSE(quire_idle(mDocument));
    gCaretNow = 1034;
    quire_idle(mDocument);
    // The log covers both idle calls, not just the one at 1034.
    EXPECT_EQ(gBlinks, (std::vector<std::int16_t>{2, 1}));
    EXPECT_EQ(gDrawn.size(), 1u); // the caret toggled once
    EXPECT_TRUE(quire_is_caret_shown(mDocument));
    // The blink moves the stored time from 1000 to 1034, so the wait starts afresh.
    EXPECT_EQ(StLockedDocument(mDocument)->caret_blink_time, 1034);
}

TEST_F(QuireCaretTest, AnInactiveDocumentDoesNotBlinkItsCaret)
{
    quire_set_active_state(mDocument, 2, 0, false);
    gCaretNow = 5000;
    quire_idle(mDocument);
    EXPECT_TRUE(gDrawn.empty());
    // Tick 5000 is long past due, yet the hook receives only verb 1 and the caret is not drawn.
    EXPECT_EQ(gBlinks, (std::vector<std::int16_t>{1}));
}

TEST_F(QuireCaretTest, SettingTheSelectionWithDrawingShowsTheCaret)
{
    quire_set_selection(mDocument, 2, 2, 0, true);
    EXPECT_TRUE(quire_is_caret_shown(mDocument));
    quire_set_selection(mDocument, 0, 2, 0, true);
    EXPECT_FALSE(quire_is_caret_shown(mDocument));
}

TEST_F(QuireCaretTest, ErasingAHighlightShowsNoCaretOnTheWay)
{
    quire_set_selection(mDocument, 0, 2, 0, true);
    EXPECT_EQ(gDrawn, (std::vector<std::int16_t>{kQuireCaretHide}));
    quire_set_selection(mDocument, 1, 3, 0, true);
    // Going from one range to another adds no drawing to the first hide; a caret flashed between
    // the two highlights would raise the count.
    EXPECT_EQ(gDrawn.size(), 1u);
    EXPECT_FALSE(quire_is_caret_shown(mDocument));
    quire_set_selection(mDocument, 3, 3, 0, true);
    EXPECT_EQ(gDrawn.size(), 2u);
    EXPECT_TRUE(quire_is_caret_shown(mDocument));
}

std::vector<std::int32_t> gBlinkingRuns;

void RecordBlinkingText(quire_document_ref, quire_style_walker*, const std::uint8_t*, std::int32_t,
                        std::int32_t count, quire_draw_record*, std::int32_t, std::int16_t)
{
    // Keeps the character count of each run drawn, so a one-character run logs 1.
    gBlinkingRuns.push_back(count);
}

TEST_F(QuireCaretTest, BlinkingStylesRedrawOnlyTheirRunsAndOnlyOnABlink)
{
    gBlinkingRuns.clear();
    QuireEditStyles(mDocument, 1, 2, [](quire_style_info& s) {
        // Entry 24 is what makes a run blink. The edit covers offsets 1 to 2, hence the single
        // logged count of 1.
        s.styles[24] = 1;
        s.procs.draw_text = RecordBlinkingText;
    });
    quire_default_blink_styles(mDocument, kQuireCaretNothing);
    EXPECT_TRUE(gBlinkingRuns.empty());
    quire_default_blink_styles(mDocument, kQuireCaretToggle);
    EXPECT_EQ(gBlinkingRuns, (std::vector<std::int32_t>{1}));
    quire_set_active_state(mDocument, 2, 0, false);
    quire_default_blink_styles(mDocument, kQuireCaretToggle);
    EXPECT_EQ(gBlinkingRuns.size(), 1u);
}

std::int32_t gDevicesReadied = 0;

void CountDeviceReadied(quire_document_ref, std::int16_t verb, quire_device*)
{
    if (verb == 0)
        ++gDevicesReadied;
}

// A blink in a text with no blinking style readies no device and draws
// nothing: a long script has thousands of runs, and walking them took 3
// million instructions a blink at 1,000 pages.
TEST_F(QuireCaretTest, ABlinkWithNoBlinkingStyleWalksNoRun)
{
    gBlinkingRuns.clear();
    gDevicesReadied = 0;
    // The recorder goes on without the blinking style, so a run drawn by mistake would show in the
    // log. Setting entry 24 later on the same run makes the next blink ready a device and draw.
    QuireEditStyles(mDocument, 1, 2,
                    [](quire_style_info& s) { s.procs.draw_text = RecordBlinkingText; });
    StLockedDocument(mDocument)->hooks.device_proc = CountDeviceReadied;
    quire_default_blink_styles(mDocument, kQuireCaretToggle);
    EXPECT_EQ(gDevicesReadied, 0);
    EXPECT_TRUE(gBlinkingRuns.empty());
    QuireEditStyles(mDocument, 1, 2, [](quire_style_info& s) { s.styles[24] = 1; });
    quire_default_blink_styles(mDocument, kQuireCaretToggle);
    EXPECT_GE(gDevicesReadied, 1);
    EXPECT_EQ(gBlinkingRuns, (std::vector<std::int32_t>{1}));
}

TEST_F(QuireCaretTest, ErasingAHighlightRedrawsTheTextUnderIt)
{
    gBlinkingRuns.clear();
    QuireEditStyles(mDocument, 0, 3,
                    [](quire_style_info& s) { s.procs.draw_text = RecordBlinkingText; });
    quire_set_selection(mDocument, 0, 2, 0, true);
    // Drops whatever was drawn while the highlight went on, leaving only the drawing caused by its
    // removal.
    gBlinkingRuns.clear();
    quire_set_selection(mDocument, 3, 3, 0, true);
    EXPECT_FALSE(gBlinkingRuns.empty());
}

} // namespace
