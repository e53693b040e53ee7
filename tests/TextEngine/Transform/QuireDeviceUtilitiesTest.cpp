/*
 * Checks a document's device settings, the buffer for case-changed text and the region made from
 * its page areas. The first tests change or reset device values and compare text-block flags, the
 * change counter and converted units before and after. The page tests put a page area at device
 * origin (1000, 2000), let a page_change hook record page numbers and hand out insets, and read
 * back the rectangles quire_page_path adds to a region. That record is static and outlives a test,
 * so it has to be emptied before each new measurement.
 */
#include "QuireClipPaths.h"
#include "QuireTransform.h"

#include "QuireLineBuildingTestSupport.h"
#include "QuireMemory.h"
#include "QuirePageAreas.h"
#include "QuireTextBlock.h"

#include "OVRegion.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using QuireDeviceUtilitiesTest = QuireLineBuildingFixture;

// The comparison with the whole mask means a block with only some of the kQuireBlockNew bits
// counts as not new. An empty block table answers true.
bool AllBlocksNew(quire_document* d)
{
    const auto* blocks = quire_records_of<quire_text_block>(d->text_blocks);
    for (std::int32_t i = 0; i < quire_get_memory_count(d->text_blocks); ++i)
        if ((blocks[i].flags & kQuireBlockNew) != kQuireBlockNew)
            return false;
    return true;
}

TEST_F(QuireDeviceUtilitiesTest, ChangingTheDeviceOptionLaysTheTextOutAgain)
{
    Text("one\rtwo\r");
    // Lays the text out first, so that not every block is new and the check after the unchanged
    // option means something.
    BuildAll();
    StLockedDocument d(mDocument);
    const std::int32_t counter = d->change_counter;
    quire_set_device_option(mDocument, 0); // no change
    EXPECT_EQ(d->change_counter, counter);
    EXPECT_FALSE(AllBlocksNew(d.Get()));
    // A different value counts as one change, however many blocks it marks new.
    quire_set_device_option(mDocument, 7);
    EXPECT_EQ(quire_get_device_option(mDocument), 7);
    EXPECT_EQ(d->change_counter, counter + 1);
    EXPECT_TRUE(AllBlocksNew(d.Get()));
}

TEST_F(QuireDeviceUtilitiesTest, ResettingTheCacheAnswersTheOldFontAndRestoresTheRest)
{
    StLockedDocument d(mDocument);
    // Only the address of this local matters: it is compared, not read as a font. The reset leaves
    // current_font null, so the document keeps no pointer to it after the test.
    int font = 0;
    d->device.current_font = &font;
    d->device.option = 3;
    d->device.scaling.factor = 0x10000;
    const quire_scaling twice{0x20000, 0, 0};
    // Option 9 and the doubled scaling differ from the values set above, so the checks below would
    // show it if either stayed behind after the call.
    EXPECT_EQ(quire_reset_device_cache(mDocument, 9, &twice), &font);
    EXPECT_EQ(d->device.current_font, nullptr);
    EXPECT_EQ(d->device.use_count, 1);
    EXPECT_EQ(d->device.option, 3);
    EXPECT_EQ(d->device.scaling.factor, 0x10000);
    // With no current font left the answer is null, and a null scaling is accepted. The use count
    // still goes up.
    EXPECT_EQ(quire_reset_device_cache(mDocument, 0, nullptr), nullptr);
    EXPECT_EQ(d->device.use_count, 2);
}

TEST_F(QuireDeviceUtilitiesTest, ConvertsWholeUnitsAtTheDevicesResolution)
{
    // The values are 16.16 fixed point: 0x18000 is 1.5, which becomes 2.0 even though points and
    // device units are the same size here.
    EXPECT_EQ(quire_doc_points_to_device(mDocument, 0x18000), 0x20000); // 72 dpi: rounded only
    {
        StLockedDocument d(mDocument);
        d->device.resolution[0] = 144;
        d->device.resolution[1] = 144;
    }
    // At 144 dpi a point is two device units, so 1.0 becomes 2.0. The way back turns 3.0 into 1.5
    // and rounds it to 2.0, so a round trip need not give the same value.
    EXPECT_EQ(quire_doc_points_to_device(mDocument, 0x10000), 0x20000);
    EXPECT_EQ(quire_doc_device_to_points(mDocument, 0x30000), 0x20000); // 1.5 rounds up
}

TEST_F(QuireDeviceUtilitiesTest, CaseTextFillsTheTransformBuffer)
{
    const std::uint8_t text[] = {'a', 0x8A, 'Z', '1'}; // 0x8A: a with diaeresis
    struct Case
    {
        // A negative index leaves all the style values at zero.
        int style_index;
        std::uint32_t flags;
        std::vector<std::uint8_t> expected; // empty: no buffer
    };
    // Small capitals give the same bytes as all capitals, and 0x8A becomes its capital 0x80, which
    // lies outside ASCII. kQuireNoCaseChange wins over the capitals style, and no buffer is
    // answered.
    const std::vector<Case> cases = {
        {kQuireAllCaps, 0, {'A', 0x80, 'Z', '1'}},
        {kQuireSmallCaps, 0, {'A', 0x80, 'Z', '1'}},
        {kQuireAllLower, 0, {'a', 0x8A, 'z', '1'}},
        {kQuireAllCaps, kQuireNoCaseChange, {}},
        {-1, 0, {}},
    };
    StLockedDocument d(mDocument);
    for (const Case& c : cases) {
        quire_style_info style{};
        if (c.style_index >= 0)
            style.styles[c.style_index] = 1;
        style.style_flags = c.flags;
        const quire_memory_ref buffer = quire_case_text(d.Get(), &style, text, 4);
        if (c.expected.empty()) {
            EXPECT_EQ(buffer, nullptr) << c.style_index;
            continue;
        }
        // The cases share the document's one buffer, so a count of 4 also shows that earlier bytes
        // were replaced, not added to.
        ASSERT_EQ(buffer, d->transform_buffer);
        ASSERT_EQ(quire_get_memory_count(buffer), 4);
        EXPECT_EQ(
            std::vector<std::uint8_t>(quire_memory_data(buffer), quire_memory_data(buffer) + 4),
            c.expected)
            << c.style_index;
    }
}

// Page path: one page area of 100 x 200 whose pages carry insets.
class QuirePagePathTest : public QuireLineBuildingFixture
{
protected:
    QuirePagePathTest()
    {
        StLockedDocument d(mDocument);
        auto* rects = reinterpret_cast<quire_rect*>(quire_memory_data(d->page_area));
        rects[0] = {0, 0, 100, 200};
        rects[1] = rects[0];
        // A lambda without captures cannot reach the fixture, so the page numbers go to the static
        // Pages(). The insets are top, left, bottom and right.
        d->hooks.page_change = [](quire_document_ref, std::int32_t page, quire_rect* insets) {
            Pages().push_back(page);
            *insets = {10, 20, 5, 30};
        };
        Pages().clear();
        d->device.origin = {1000, 2000};
    }

    static std::vector<std::int32_t>& Pages()
    {
        static std::vector<std::int32_t> pages;
        return pages;
    }

    static std::vector<OVRegionRect> Rects(const OVRegion& region)
    {
        std::vector<OVRegionRect> rects;
        for (const OVRectObject& object : region.GetRegionArray()->GetObjects())
            rects.push_back(object.GetRect());
        return rects;
    }

    void SetVis(const quire_rect& rect)
    {
        StLockedDocument d(mDocument);
        // Makes room for two records before both are written with the same rectangle.
        quire_set_memory_count(d->vis_area, 2);
        auto* rects = reinterpret_cast<quire_rect*>(quire_memory_data(d->vis_area));
        rects[0] = rect;
        rects[1] = rect;
    }
};

TEST_F(QuirePagePathTest, APageThatDoesNotRepeatLosesItsInsets)
{
    SetVis({0, 0, 5000, 5000});
    StLockedDocument d(mDocument);
    OVRegion path;
    quire_page_path(d.Get(), nullptr, &path);
    // Region rectangles are x, y, width and height. The insets turn the area into x 2000 + 20, y
    // 1000 + 10, width 200 - 20 - 30 = 150 and height 100 - 10 - 5 = 85.
    EXPECT_EQ(Rects(path), (std::vector<OVRegionRect>{{2020, 1010, 150, 85}}));
    EXPECT_EQ(Pages(), (std::vector<std::int32_t>{1}));
}

TEST_F(QuirePagePathTest, RepeatingPagesFromTheFirstVisibleWhileTheyMeetTheVisArea)
{
    {
        StLockedDocument d(mDocument);
        d->doc_info.flags |= kQuireRepeatDown;
        d->doc_info.f10 = 10;               // gap between pages: a page every 110
        d->page_bounds = {0, 0, 1000, 200}; // plenty of text
    }
    // Device v 1120..1300 shows pages 1 (110..210) and 2 (220..320).
    SetVis({1120, 2000, 1300, 2200});
    StLockedDocument d(mDocument);
    OVRegion path;
    quire_page_path(d.Get(), nullptr, &path);
    // The hook gets numbers counted from 1, so the pages at 110 and 220 are 2 and 3. The next
    // would start at 330, below the visible bottom of 300, and is not asked for.
    EXPECT_EQ(Pages(), (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(Rects(path),
              (std::vector<OVRegionRect>{{2020, 1120, 150, 85}, {2020, 1230, 150, 85}}));
}

// A vis area whose top lies between two pages' areas (the first page's
// area ends before it, in a margin or the gap) starts with the next page:
// the page found for its top is passed over, not taken for the end.
TEST_F(QuirePagePathTest, AVisTopBetweenTwoPagesStartsWithTheNextPage)
{
    {
        StLockedDocument d(mDocument);
        d->doc_info.flags |= kQuireRepeatDown;
        d->doc_info.f10 = 10;               // a page every 110: page 1 at 1000..1100
        d->page_bounds = {0, 0, 1000, 200}; // plenty of text
    }
    // Page 2's area lies at 1110..1210 on the device, page 3's at 1220..1320.
    for (const std::int32_t top : {1100, 1105, 1109}) {
        SCOPED_TRACE("vis top " + std::to_string(top));
        // The three tops share one test and so one static record. They are the bottom edge of page
        // 1, a point within the gap and the last unit before page 2; an area that only touches the
        // visible top does not count as meeting it.
        Pages().clear();
        SetVis({top, 2000, 1300, 2200});
        StLockedDocument d(mDocument);
        OVRegion path;
        quire_page_path(d.Get(), nullptr, &path);
        EXPECT_EQ(Pages(), (std::vector<std::int32_t>{2, 3}));
        EXPECT_EQ(Rects(path),
                  (std::vector<OVRegionRect>{{2020, 1120, 150, 85}, {2020, 1230, 150, 85}}));
    }
}

TEST_F(QuirePagePathTest, RepeatingStopsAtTheLastPageOfText)
{
    {
        StLockedDocument d(mDocument);
        d->doc_info.flags |= kQuireRepeatDown;
        d->doc_info.f10 = 10;
        // Page 2 covers 110 to 210 and so holds the end of the text at 150. Page 3 would start at
        // 220, past the text, and is left out although the visible area reaches far beyond it.
        d->page_bounds = {0, 0, 150, 200}; // text ends on page 2
    }
    SetVis({0, 0, 5000, 5000});
    StLockedDocument d(mDocument);
    OVRegion path;
    quire_page_path(d.Get(), nullptr, &path);
    EXPECT_EQ(Pages(), (std::vector<std::int32_t>{1, 2}));
}

} // namespace
