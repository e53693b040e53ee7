/*
 * Checks how a document's page area, a list of rectangles that may repeat down or across, turns
 * area numbers, points and rectangles into pages and offsets. Tests fill the page area through one
 * helper, lock the document and call the engine directly. A derived fixture does the same for
 * exclusion rectangles that cut a line into spans, and the last test records the erase hook's
 * calls to check their order. Rectangles read top, left, bottom, right, and points vertical first.
 */
#include "QuirePageAreas.h"

#include "QuireEngineTestSupport.h"
#include "QuireExclusions.h"
#include "QuireMemory.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class QuirePageAreasTest : public QuireEngineFixture
{
protected:
    QuirePageAreasTest() { mDocument = quire_new_default_document(&mGlobals); }
    // Runs before the base fixture is torn down, so the document goes while the inherited globals
    // it was created with still exist.
    ~QuirePageAreasTest() override { quire_dispose_document(mDocument); }

    // Replaces the page area, so a test can call it again for each case. The same gap goes into
    // both fields, which gives a step of 1020 down or 520 across for a 1000 by 500 page with a gap
    // of 20.
    void Areas(const std::vector<quire_rect>& rects, std::int32_t flags, std::int32_t gap = 0)
    {
        StLockedDocument d(mDocument);
        // Cutting the count back to one drops the areas of an earlier call. The slot that stays is
        // not an area itself, which is why tests read areas from the second entry on.
        quire_set_memory_count(d->page_area, 1);
        quire_rect* first = reinterpret_cast<quire_rect*>(quire_memory_data(d->page_area));
        *first = {};
        for (const quire_rect& rect : rects)
            quire_add_rect_to_shape(d->page_area, &rect);
        d->doc_info.flags = flags;
        d->doc_info.f10 = gap;
        d->doc_info.f11 = gap;
    }

    quire_document_ref mDocument;
};

TEST_F(QuirePageAreasTest, RepeatedPagesShiftAreasByPageAndGap)
{
    // One area per page, so area 3 is area 0 of page 3, at 3 * (1000 + 20) = 3060.
    Areas({{0, 0, 1000, 500}}, kQuireRepeatDown, 20);
    StLockedDocument d(mDocument);
    quire_point offset{};
    EXPECT_EQ(quire_area_offset(d.Get(), 3, &offset), 0);
    EXPECT_EQ(offset, (quire_point{3060, 0}));
    const auto* rects = reinterpret_cast<quire_rect*>(quire_memory_data(d->page_area)) + 1;
    quire_rect rect{};
    quire_area_page_rect(rects, d.Get(), 3, &rect);
    EXPECT_EQ(rect, (quire_rect{3060, 0, 4060, 500}));

    // Across, the step comes from the width: 2 * (500 + 20) = 1040.
    d->doc_info.flags = kQuireRepeatAcross;
    EXPECT_EQ(quire_area_offset(d.Get(), 2, &offset), 0);
    EXPECT_EQ(offset, (quire_point{0, 1040}));
    // Without a repeat there are no pages to divide by: the number comes back as it went in, with
    // a zero offset.
    d->doc_info.flags = 0;
    EXPECT_EQ(quire_area_offset(d.Get(), 2, &offset), 2);
    EXPECT_EQ(offset, (quire_point{0, 0}));
}

TEST_F(QuirePageAreasTest, TwoColumnsPerPage)
{
    Areas({{0, 0, 1000, 240}, {0, 260, 1000, 500}}, kQuireRepeatDown, 20);
    StLockedDocument d(mDocument);
    const auto* rects = reinterpret_cast<quire_rect*>(quire_memory_data(d->page_area)) + 1;
    quire_rect rect{};
    // Two areas per page, so 5 is page 2, second area: 2 * 1020 = 2040 is added to its top and
    // bottom, and its sides stay.
    quire_area_page_rect(rects, d.Get(), 5, &rect);
    EXPECT_EQ(rect, (quire_rect{2040, 260, 3040, 500}));
}

TEST_F(QuirePageAreasTest, PageOfPointStopsAtTheLastPageWithText)
{
    Areas({{0, 0, 1000, 500}}, kQuireRepeatDown, 20);
    StLockedDocument d(mDocument);
    d->page_bounds = {0, 0, 3500, 500};
    struct Case
    {
        std::int32_t v, index, offset;
    };
    // 1015 lies in the gap after page 0 and still counts as that page; 1020 is the first point of
    // page 1. 900000 is held to page 3, since the text ends at 3500 and 3500 / 1020 is 3.
    for (const Case c : {Case{0, 0, 0}, Case{1015, 0, 0}, Case{1020, 1, 1020}, Case{3100, 3, 3060},
                         Case{900000, 3, 3060}}) {
        SCOPED_TRACE(c.v);
        quire_point offset{};
        // The steps start at -1 so that the expected zero for the unused direction shows it was
        // really written.
        std::int32_t h_step = -1, v_step = -1, limit = 0;
        const quire_point point{c.v, 10};
        EXPECT_EQ(quire_page_of_point(d.Get(), &point, &offset, &h_step, &v_step, &limit, false),
                  c.index);
        EXPECT_EQ(offset.v, c.offset);
        EXPECT_EQ(v_step, 1020);
        EXPECT_EQ(h_step, 0);
        EXPECT_EQ(limit, 3519);
    }
}

TEST_F(QuirePageAreasTest, AreaOfRect)
{
    Areas({{0, 0, 1000, 240}, {0, 260, 1000, 500}}, 0);
    StLockedDocument d(mDocument);
    std::int32_t area = -1;
    // Starts nonzero so that the zero offset expected below must come from the call.
    quire_point offset{1, 1};
    const quire_rect right{10, 300, 20, 310};
    EXPECT_EQ(quire_area_of_rect(d.Get(), &right, &area, &offset), 1);
    EXPECT_EQ(area, 1);
    EXPECT_EQ(offset, (quire_point{0, 0}));
    const quire_rect outside{10, 600, 20, 610};
    EXPECT_EQ(quire_area_of_rect(d.Get(), &outside, &area, &offset), 0);

    // The gap is 0 here, so pages are 1000 apart and a top of 1100 falls on the second page.
    d->doc_info.flags = kQuireRepeatDown;
    d->page_bounds = {0, 0, 5000, 500};
    const quire_rect below{1100, 10, 1110, 20};
    EXPECT_EQ(quire_area_of_rect(d.Get(), &below, &area, &offset), 1);
    EXPECT_EQ(area, 1);
    EXPECT_EQ(offset, (quire_point{1000, 0}));
}

TEST_F(QuirePageAreasTest, TallLineFitsOnlyAcrossTouchingAreas)
{
    struct Case
    {
        const char* name;
        quire_rect second;
        bool fits;
        quire_rect line;
        std::int32_t index;
    };
    // The line spans 90 to 120 and so passes the first area's bottom at 100. Touching areas give
    // the narrower sides, 20 to 180. A gap leaves the first area's sides and index. In the last
    // case the shared width is 10, under the 16 passed in, so the fit fails although line and
    // index have already changed.
    for (const Case c : {Case{"touching", {100, 20, 200, 180}, true, {90, 20, 120, 180}, 1},
                         Case{"gap", {110, 20, 200, 180}, false, {90, 0, 120, 200}, 0},
                         Case{"too narrow", {100, 95, 200, 105}, false, {90, 95, 120, 105}, 1}}) {
        SCOPED_TRACE(c.name);
        Areas({{0, 0, 100, 200}, c.second}, 0);
        StLockedDocument d(mDocument);
        quire_rect line{90, 50, 120, 60};
        std::int32_t index = 0;
        const quire_point none{};
        EXPECT_EQ(quire_fit_in_areas(d->page_area, &line, 16, &index, &none), c.fits);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(index, c.index);
    }
    // A line that fits its own area keeps that area's sides, moved by the page.
    Areas({{0, 0, 100, 200}}, 0);
    StLockedDocument d(mDocument);
    quire_rect line{1050, 50, 1060, 60};
    std::int32_t index = 0;
    const quire_point page{1000, 0};
    EXPECT_TRUE(quire_fit_in_areas(d->page_area, &line, 16, &index, &page));
    EXPECT_EQ(line, (quire_rect{1050, 0, 1060, 200}));
}

class QuireExclusionSpansTest : public QuirePageAreasTest
{
protected:
    // Exclusions are added to the fixture's document and stay there, so a second call in one test
    // also sees those of the first.
    std::int32_t Spans(const std::vector<quire_rect>& excluded, quire_rect* line,
                       std::vector<quire_rect>* spans, std::int32_t* lowest)
    {
        for (const quire_rect& rect : excluded)
            quire_insert_exclusion(mDocument, &rect, 0x7FFF, 0, 0);
        StLockedDocument d(mDocument);
        quire_shape shape = quire_new_shape(&mMemory, nullptr);
        const std::int32_t count = quire_exclusion_spans(d.Get(), line, 10, lowest, 0, shape);
        const auto* rects = reinterpret_cast<quire_rect*>(quire_memory_data(shape));
        // Copied out before the shape is disposed, because the pointer refers to the shape's own
        // memory.
        spans->assign(rects, rects + quire_get_memory_count(shape));
        quire_dispose_shape(shape);
        return count;
    }
};

TEST_F(QuireExclusionSpansTest, RectNearTheLeftMovesTheLinesLeft)
{
    quire_rect line{0, 0, 12, 400};
    std::vector<quire_rect> spans;
    std::int32_t lowest = 0;
    // The rectangle starts 3 from the line's left, within the 10 passed as the margin, so the line
    // begins at its right side, 40. The span is cut to the line's height, and the count of 1
    // leaves out the placeholder.
    EXPECT_EQ(Spans({{0, 3, 50, 40}}, &line, &spans, &lowest), 1);
    EXPECT_EQ(line.left, 40);
    EXPECT_EQ(line.right, 400);
    EXPECT_EQ(lowest, 50);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0], (quire_rect{0, 3, 12, 40}));
    EXPECT_EQ(spans[1].left, 401); // the placeholder
}

TEST_F(QuireExclusionSpansTest, NearbyRectsJoinAndSpansAreSortedByLeft)
{
    quire_rect line{0, 0, 12, 400};
    std::vector<quire_rect> spans;
    std::int32_t lowest = 0;
    // 150 and 155 are only 5 apart, less than the margin of 10, so those two become one span from
    // 100 to 200. The value returned through the last argument is the smallest bottom, 20 out of
    // 30, 40 and 20.
    EXPECT_EQ(
        Spans({{0, 300, 30, 320}, {0, 100, 40, 150}, {0, 155, 20, 200}}, &line, &spans, &lowest),
        2);
    EXPECT_EQ(lowest, 20);
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans[0], (quire_rect{0, 100, 12, 200}));
    EXPECT_EQ(spans[1], (quire_rect{0, 300, 12, 320}));
}

TEST_F(QuireExclusionSpansTest, NoSpansWhenNothingMeetsTheLine)
{
    quire_rect line{0, 0, 12, 400};
    std::vector<quire_rect> spans;
    std::int32_t lowest = 0;
    EXPECT_EQ(Spans({}, &line, &spans, &lowest), 0);
    // This rectangle starts at 100, below the line's bottom at 12, so the line keeps its full
    // width.
    EXPECT_EQ(Spans({{100, 0, 200, 400}}, &line, &spans, &lowest), 0);
    EXPECT_EQ(line, (quire_rect{0, 0, 12, 400}));
}

struct EraseCall
{
    std::int32_t area;
    quire_rect rect;
    std::int16_t verb;
    bool operator==(const EraseCall&) const = default;
};

std::vector<EraseCall>& EraseCalls()
{
    // One list serves the whole program, as the hook is a plain function; a test must clear it
    // before drawing.
    static std::vector<EraseCall> calls;
    return calls;
}

void RecordPageAreaErase(quire_document_ref, std::int32_t area, const quire_rect* rect,
                         const quire_scaling*, const quire_point*, std::int16_t verb, void*)
{
    EraseCalls().push_back({area, *rect, verb});
}

TEST_F(QuirePageAreasTest, DrawAreaPagesAnnouncesTheShapeThenEachRectInTheClip)
{
    // The temporary lock ends with this statement, before the draw call below.
    StLockedDocument(mDocument)->hooks.erase = RecordPageAreaErase;
    EraseCalls().clear();
    quire_shape shape = quire_new_shape(&mMemory, nullptr);
    const quire_rect left{0, 0, 100, 50};
    const quire_rect right{0, 60, 100, 110};
    quire_add_rect_to_shape(shape, &left);
    quire_add_rect_to_shape(shape, &right);
    const quire_rect clip{0, 0, 100, 55};
    quire_draw_area_pages(mDocument, shape, nullptr, nullptr, &clip);
    quire_dispose_shape(shape);
    // First comes the shape's bounds cut to the clip, then the left rectangle, and last the uncut
    // bounds of both. The right rectangle starts at 60, past the clip's right side at 55, and gets
    // no call.
    const std::vector<EraseCall> expected{
        {1, {0, 0, 100, 55}, 0}, {1, {0, 0, 100, 50}, 2}, {1, {0, 0, 100, 110}, 1}};
    ASSERT_EQ(EraseCalls().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(EraseCalls()[i] == expected[i]) << i;
}

} // namespace
