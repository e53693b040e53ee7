/*
 * Builds lines of text pieces by hand and checks where the engine puts them: shifted for
 * alignment, stretched for full justification, made taller by spacing, or moved along by a tab. A
 * test sets the first paragraph record of its own document, then passes pieces, or an x for a tab,
 * to the engine and reads back rectangles and packed tab values. Where it matters whether a line
 * ends the text, the text must be set first.
 */
#include "QuireAdjustment.h"

#include "QuireEngineTestSupport.h"
#include "QuireRuns.h"
#include "QuireShape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class QuireAdjustmentTest : public QuireEngineFixture
{
protected:
    QuireAdjustmentTest() { mDocument = quire_new_default_document(&mGlobals); }
    ~QuireAdjustmentTest() override { quire_dispose_document(mDocument); }

    par_info& Par()
    {
        StLockedDocument d(mDocument);
        return *reinterpret_cast<par_info*>(quire_memory_data(d->par_table));
    }

    // One line of pieces side by side, each 12 high, from x 0; the last ends
    // the line and the terminator follows at end.
    static std::vector<quire_line_piece> Line(const std::vector<std::int32_t>& widths,
                                              std::uint16_t last_flags, std::uint16_t end)
    {
        std::vector<quire_line_piece> line;
        std::int32_t x = 0;
        std::uint16_t start = 0;
        for (const std::int32_t width : widths) {
            line.push_back({start, 0, 3, kQuirePieceValid, 0, {0, x, 12, x + width}});
            x += width;
            // Characters count as 10 wide, so widths 60 and 40 give pieces starting at 0 and 6,
            // and the tests pass an end of 10 to match.
            start = static_cast<std::uint16_t>(start + width / 10);
        }
        line.front().flags |= kQuirePieceLineStart;
        line.back().flags |= static_cast<std::uint16_t>(kQuirePieceLineEnd | last_flags);
        // The terminator's start carries the line's end offset, which tells the engine whether the
        // line reaches the end of the text.
        line.push_back({end, 0, 0, kQuirePieceTerminator, 0, {}});
        return line;
    }

    std::int32_t Adjust(std::vector<quire_line_piece>& line, quire_rect* rect)
    {
        return quire_adjust_line_count(mDocument, nullptr, line.data(),
                                       static_cast<std::int32_t>(line.size() - 1), rect, &Par());
    }

    quire_document_ref mDocument;
};

TEST_F(QuireAdjustmentTest, AlignmentShiftsByTheSlack)
{
    struct Case
    {
        std::int16_t justification;
        std::int32_t shift;
    };
    // The slack is 131 - 100 = 31. Justification 1 centres by 31 / 2 = 15, the odd unit dropped, 2
    // moves by all 31, and 0 and 4 leave the piece at 0.
    for (const Case c : {Case{0, 0}, Case{1, 15}, Case{2, 31}, Case{4, 0}}) {
        SCOPED_TRACE(c.justification);
        Par().justification = c.justification;
        auto line = Line({100}, kQuirePieceParEnd, 10);
        quire_rect rect{0, 0, 12, 131};
        Adjust(line, &rect);
        EXPECT_EQ(line[0].rect.left, c.shift);
        EXPECT_EQ(line[0].rect.right, 100 + c.shift);
    }
}

TEST_F(QuireAdjustmentTest, OverfullLineIsNotShiftedLeft)
{
    // The slack is 131 - 140 = -9, but a right-aligned line that does not fit still starts at 0
    // and runs over on the right.
    Par().justification = 2;
    auto line = Line({140}, kQuirePieceParEnd, 14);
    quire_rect rect{0, 0, 12, 131};
    Adjust(line, &rect);
    EXPECT_EQ(line[0].rect.left, 0);
}

TEST_F(QuireAdjustmentTest, FullJustificationSpreadsTheSlackOverThePieces)
{
    SetText(mDocument, std::string(100, 'x'), {100});
    Par().justification = 3;
    // The slack of 10 is shared by width: 10 * 60 / 100 = 6 for the first piece and 4 for the
    // second, which then runs from 66 to 66 + 40 + 4 = 110.
    auto line = Line({60, 40}, 0, 10);
    quire_rect rect{0, 0, 12, 110};
    EXPECT_EQ(Adjust(line, &rect), 2);
    EXPECT_EQ(quire_piece_extra(line[0].tab_value), 6);
    EXPECT_EQ(line[1].rect.left, 66);
    EXPECT_EQ(line[1].rect.right, 110); // the line now fills its rect
}

TEST_F(QuireAdjustmentTest, FullJustificationStartsAfterTheLastTab)
{
    SetText(mDocument, std::string(100, 'x'), {100});
    Par().justification = 3;
    // Stretching what lies before a tab would move the text off its stop, so only the pieces of 30
    // and 40 after it share the slack of 7.
    auto line = Line({30, 30, 40}, 0, 10);
    line[0].flags |= kQuirePieceTabEnd;
    // A tab marker sits in the field that would otherwise hold extra width; its top bit tells the
    // two apart, so quire_piece_extra answers 0 for it.
    line[0].tab_value = static_cast<std::int16_t>(0x8000);
    quire_rect rect{0, 0, 12, 107};
    EXPECT_EQ(Adjust(line, &rect), 2);
    EXPECT_EQ(line[0].rect, (quire_rect{0, 0, 12, 30})); // before the tab: untouched
    EXPECT_EQ(quire_piece_extra(line[0].tab_value), 0);
    EXPECT_EQ(line[2].rect.right, 107);
}

TEST_F(QuireAdjustmentTest, FullJustificationSkipsLinesThatEndAParagraphOrTheText)
{
    SetText(mDocument, std::string(100, 'x'), {100});
    Par().justification = 3;
    struct Case
    {
        const char* name;
        std::uint16_t flags;
        std::uint16_t end;
    };
    // The first three rows prevent the stretch by a flag alone, the last by its end of 100, the
    // length of the text.
    for (const Case c : {Case{"paragraph end", kQuirePieceParEnd, 10},
                         Case{"soft line break", kQuirePieceSoftEnd, 10},
                         Case{"column break", kQuirePieceColumnBreak, 10},
                         Case{"last line of the text", 0, 100}}) {
        SCOPED_TRACE(c.name);
        auto line = Line({100}, c.flags, c.end);
        quire_rect rect{0, 0, 12, 131};
        Adjust(line, &rect);
        EXPECT_EQ(line[0].rect.right, 100);
        EXPECT_EQ(line[0].tab_value, 0);
    }
    // The same line with none of these endings takes all 31 units, so it is the endings that held
    // the rows above back.
    auto line = Line({100}, 0, 10);
    quire_rect rect{0, 0, 12, 131};
    Adjust(line, &rect);
    EXPECT_EQ(line[0].rect.right, 131);
    EXPECT_EQ(quire_piece_extra(line[0].tab_value), 31);
}

TEST_F(QuireAdjustmentTest, NegativeSlackOfAJustifiedPieceIsStoredWithItsSign)
{
    SetText(mDocument, std::string(100, 'x'), {100});
    Par().justification = 3;
    auto line = Line({120}, 0, 12);
    quire_rect rect{0, 0, 12, 110};
    Adjust(line, &rect);
    // The extra is a size with a separate sign bit: 110 - 120 = -10 is stored as 10 with 0x4000
    // set. A two's-complement -10 would have the top bit set and read as a tab marker.
    EXPECT_EQ(line[0].tab_value, 0x4000 | 10);
    EXPECT_EQ(quire_piece_extra(line[0].tab_value), -10);
    EXPECT_EQ(quire_piece_extra(static_cast<std::int16_t>(0x8003)), 0); // a tab marker
}

TEST_F(QuireAdjustmentTest, LineSpacingAndParagraphSpace)
{
    SetText(mDocument, std::string(100, 'x'), {100});
    // Spacing is 16.16 fixed point: 0x00018000 is 1.5, so a height of 12 becomes 18.
    Par().spacing = 0x00018000;
    auto middle = Line({50}, 0, 10);
    middle[0].start = 10;
    quire_rect rect{0, 0, 12, 100};
    Adjust(middle, &rect);
    EXPECT_EQ(middle[0].rect.bottom, 18);
    EXPECT_EQ(rect.bottom, 18);

    // Space above a paragraph's first line, below its last; the first line of
    // the text gets none above.
    Par().spacing = 0;
    Par().top_extra = 5;
    Par().bot_extra = 7;
    auto first = Line({50}, kQuirePieceParEnd, 10);
    first[0].flags |= kQuirePieceParStart;
    rect = {0, 0, 12, 100};
    Adjust(first, &rect);
    // The height is 12 + 7 = 19, without the 5 above. The baseline goes from 3 to 10 with the 7
    // added below, as it is counted up from the bottom.
    EXPECT_EQ(first[0].rect.bottom, 19);
    EXPECT_EQ(first[0].baseline, 10);
    auto later = Line({50}, kQuirePieceParEnd, 30);
    later[0].start = 20;
    later[0].flags |= kQuirePieceParStart;
    rect = {0, 0, 12, 100};
    Adjust(later, &rect);
    // This paragraph starts at 20, not at the start of the text, so it gets both spaces: 12 + 5 +
    // 7 = 24.
    EXPECT_EQ(later[0].rect.bottom, 24);
}

// The switch is engine-wide and cannot be turned off, so this test comes last
// in its suite's order of declaration.
TEST_F(QuireAdjustmentTest, SpacingSwitchSparesTheFirstLineOfAParagraph)
{
    SetText(mDocument, std::string(100, 'x'), {100});
    Par().spacing = 0x00018000;
    quire_set_spacing_switch();
    EXPECT_TRUE(quire_get_spacing_switch());
    auto first = Line({50}, 0, 10);
    first[0].start = 10;
    first[0].flags |= kQuirePieceParStart;
    quire_rect rect{0, 0, 12, 100};
    Adjust(first, &rect);
    EXPECT_EQ(first[0].rect.bottom, 12);
    auto second = Line({50}, 0, 30);
    second[0].start = 20;
    Adjust(second, &rect);
    EXPECT_EQ(second[0].rect.bottom, 18);
}

class QuireTabTest : public QuireAdjustmentTest
{
protected:
    // Where text after a tab at x begins, with text the bytes after it, each
    // 10 wide.
    std::int32_t Tab(std::int32_t x, const std::string& text = "", std::int32_t* value = nullptr)
    {
        // There is one more position than bytes, so that the last byte has a right edge too. They
        // start at 500, unrelated to x, so only differences between them can give the expected
        // answers.
        std::vector<std::int32_t> positions(text.size() + 1);
        for (std::size_t i = 0; i < positions.size(); ++i)
            positions[i] = 500 + static_cast<std::int32_t>(i) * 10;
        StLockedDocument d(mDocument);
        quire_style_walker walker{};
        quire_prepare_style_walk(d.Get(), 0, &walker, true);
        walker.par = &Par();
        std::int32_t out = -1;
        const std::int32_t at = quire_tab_width(
            mDocument, &walker, x, 0, 0, reinterpret_cast<const std::uint8_t*>(text.data()),
            static_cast<std::int32_t>(text.size()), positions.data(), &out);
        // This pairs with the first call, without a walker this time, while the document is still
        // locked.
        quire_prepare_style_walk(d.Get(), 0, nullptr, true);
        if (value)
            *value = out;
        return at;
    }
    // Replaces the earlier stops by resetting the count, so leftovers beyond it no longer matter.
    // The list must fit the record's array.
    void Stops(std::initializer_list<tab_stop> stops)
    {
        Par().num_tabs = static_cast<std::uint16_t>(stops.size());
        std::size_t i = 0;
        for (const tab_stop& stop : stops)
            Par().tabs[i++] = stop;
    }
};

TEST_F(QuireTabTest, LeftStopsThenDefaultSpacing)
{
    SetText(mDocument, std::string(400, 'x'), {400});
    Stops({{kQuireLeftTab, 0, 36, 0}, {kQuireLeftTab, 0, 72, 0}});
    Par().def_tab_space = 24;
    struct Case
    {
        std::int32_t x, at, value;
    };
    // A set stop answers 0x8000 plus its index, the default spacing 0. From 80 the next multiple
    // of 24 is 96. From 35 the stop at 36, only one unit away, is passed over for 72.
    for (const Case c :
         {Case{10, 36, 0x8000}, Case{40, 72, 0x8001}, Case{80, 96, 0}, Case{35, 72, 0x8001}}) {
        SCOPED_TRACE(c.x);
        std::int32_t value = 0;
        EXPECT_EQ(Tab(c.x, "", &value), c.at);
        EXPECT_EQ(value, c.value);
    }
}

TEST_F(QuireTabTest, HangingIndentIsTheFirstStop)
{
    SetText(mDocument, std::string(400, 'x'), {400});
    // Left 36 with a first line at -36 makes a hanging indent. Its edge at 36 wins over the
    // default spacing's 24 and over a stop at 100, but a stop at 20 comes sooner.
    Par().indents = {36, 0, -36};
    Par().def_tab_space = 24;
    EXPECT_EQ(Tab(0), 36);
    Stops({{kQuireLeftTab, 0, 100, 0}});
    EXPECT_EQ(Tab(0), 36);
    Stops({{kQuireLeftTab, 0, 20, 0}});
    EXPECT_EQ(Tab(0), 20);
}

TEST_F(QuireTabTest, OriginComesFromTheTabBase)
{
    SetText(mDocument, std::string(400, 'x'), {400});
    Stops({{kQuireLeftTab, 0, 36, 0}});
    StLockedDocument(mDocument)->tab_base = 100;
    EXPECT_EQ(Tab(10), 100); // the indent stop, at the origin, comes first
    EXPECT_EQ(Tab(110), 136);
    StLockedDocument(mDocument)->tab_base = -2; // the line's left, 0 here
    EXPECT_EQ(Tab(10), 36);
    StLockedDocument d(mDocument);
    EXPECT_EQ(quire_get_tab_origin(d.Get(), 44), 44);
    d->tab_base = 7;
    EXPECT_EQ(quire_get_tab_origin(d.Get(), 44), 7);
}

// A page shown away from the view's left edge (a page view) keeps its stops
// where they are on paper: they count from the page's left, not from 0.
TEST_F(QuireTabTest, StopsCountFromThePagesLeftEdge)
{
    SetText(mDocument, std::string(400, 'x'), {400});
    Stops({{kQuireRightTab, 0, 240, 0}});
    struct Case
    {
        std::int32_t mPageLeft, mBase, mOrigin;
    };
    // A base of 0 or more is added to the page's left, as in 83 + 7 = 90, while -1 means the
    // page's left itself. With origin 90 the text begins at 90 + 240 - 50 = 280.
    for (const Case c : {Case{0, 0, 0}, Case{83, 0, 83}, Case{83, 7, 90}, Case{83, -1, 83}}) {
        SCOPED_TRACE(std::to_string(c.mPageLeft) + " " + std::to_string(c.mBase));
        {
            StLockedDocument d(mDocument);
            const quire_rect page{0, c.mPageLeft, 792, c.mPageLeft + 612};
            quire_set_shape_rect(d->page_area, &page);
            d->tab_base = c.mBase;
            EXPECT_EQ(quire_get_tab_origin(d.Get(), c.mPageLeft + 72), c.mOrigin);
        }
        // "abcde" ends at the stop.
        EXPECT_EQ(Tab(c.mPageLeft + 72, "abcde"), c.mOrigin + 240 - 50);
    }
}

TEST_F(QuireTabTest, RightAndCentreStopsAlignTheTextAfterThem)
{
    SetText(mDocument, std::string(400, 'x'), {400});
    // Thirty characters need 300, which would begin at -100, left of the tab itself. The centre
    // stop below takes back only half the width: 200 - 40 / 2 = 180.
    Stops({{kQuireRightTab, 0, 200, 0}});
    EXPECT_EQ(Tab(10, "abcde"), 150);
    EXPECT_EQ(Tab(10, std::string(30, 'a')), 10); // too wide: at the current x
    EXPECT_EQ(Tab(10, "abc\rdefgh"), 170);        // measured to the control character
    EXPECT_EQ(Tab(10), 200);
    Stops({{kQuireCentreTab, 0, 200, 0}});
    EXPECT_EQ(Tab(10, "abcd"), 180);
}

TEST_F(QuireTabTest, PlainTabsAddTheDefaultSpace)
{
    SetText(mDocument, std::string(400, 'x'), {400});
    Stops({{kQuireLeftTab, 0, 36, 0}});
    Par().def_tab_space = 24;
    // With this bit set the stop at 36 is passed over and the answer is 10 + 24 = 34.
    StLockedDocument(mDocument)->attributes |= 0x10000000;
    EXPECT_EQ(Tab(10), 34);
}

} // namespace
