#include "QuirePaginationTestSupport.h"

#include "QuireDocuments.h"
#include "QuireQueries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Switching a laid-out document between repeating pages and one endless
// area (page view to a continuous view) lays every line out anew: lines kept
// from the paged layout would name page areas the continuous layout does not
// have.
class QuireLayoutSwitchTest : public QuirePaginationFixture
{
protected:
    void SetPagingFlags(std::int32_t flags)
    {
        quire_doc_info info{};
        quire_get_doc_info(mDocument, &info);
        info.flags = (info.flags & ~kQuireRepeats) | flags;
        quire_set_doc_info(mDocument, &info, true, 0);
    }
};

TEST_F(QuireLayoutSwitchTest, LinesOfTheOtherLayoutAreNotKept)
{
    // Three blocks over some thirty pages of ten lines.
    const std::string text = LongParagraph(1600) + ShortParagraphs(40) + LongParagraph(1600);
    const std::int32_t size = static_cast<std::int32_t>(text.size());
    const std::vector<std::int32_t> sizes = {size / 3, size / 3, size - 2 * (size / 3)};

    // The continuous layout from scratch, to compare with: without repeating
    // pages the one area has no bottom.
    Areas({kOnePage}, 0);
    Text(text, sizes);
    BuildAll();
    const std::vector<LineAt> fresh = Lines();

    for (const bool probe_by_point : {false, true}) {
        SCOPED_TRACE(probe_by_point ? "first use a hit test" : "first use a build");
        Areas({kOnePage}, kQuireRepeatDown, 20);
        Text(text, sizes);
        BuildAll();
        ASSERT_GT(Lines().back().area, 25);

        SetPagingFlags(0);
        if (probe_by_point) {
            // The hit test builds what it needs itself; in the middle of the
            // text it lands in the middle of the text.
            const quire_point middle{fresh[fresh.size() / 2].top + 3, 100};
            const std::int32_t hit = quire_point_to_offset(mDocument, &middle, nullptr);
            EXPECT_GE(hit, fresh[fresh.size() / 2].start);
            EXPECT_LT(hit, fresh[fresh.size() / 2 + 1].start);
        }
        BuildAll();
        const std::vector<LineAt> switched = Lines();
        ASSERT_EQ(switched.size(), fresh.size());
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            EXPECT_EQ(switched[i].area, 0) << "line " << i;
            EXPECT_EQ(switched[i].start, fresh[i].start) << "line " << i;
            EXPECT_EQ(switched[i].top, fresh[i].top) << "line " << i;
        }
    }
}
