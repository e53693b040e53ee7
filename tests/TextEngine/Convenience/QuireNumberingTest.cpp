/*
 * Checks counting, finding and selecting lines and paragraphs by number, where numbers start at 1
 * and 0 means no answer. The answers stay zero until kQuireNumbering is set, so the tests that
 * expect real ones call Number first. Fixed character widths and a narrow page make the line
 * breaks predictable: three paragraphs in four lines.
 */
#include "QuireNumbering.h"
#include "QuireAttributeTestSupport.h"
#include "QuireMeasureTestSupport.h"
#include "QuireSelection.h"

#include <gtest/gtest.h>

namespace {

// Three paragraphs; the second wraps into two lines in a 100-point area at
// 7 points a character (14 to a line).
class QuireNumberingTest : public QuireAttributeFixture
{
protected:
    QuireNumberingTest()
    {
        // The constructor runs before SetUp, so the test widths are in place when the text goes
        // in.
        QuireUseTestMeasuring(&mGlobals);
        QuireTestMeasured().narrow_i = false;
    }

    void SetUp() override
    {
        QuireAttributeFixture::SetUp();
        // Top, left, bottom, right: the area is 100 wide, and 100 / 7 leaves room for 14
        // characters.
        const quire_rect rect{0, 0, 1000, 100};
        quire_shape page = quire_new_shape(&mMemory, &rect);
        quire_set_areas(mDocument, nullptr, page, nullptr);
        quire_dispose_shape(page);
        QuireInsertData(mDocument, "first\raaaa bbbb cccc dddd\rlast", 0);
    }

    void Number()
    {
        quire_set_attributes(mDocument, quire_get_attributes(mDocument) | kQuireNumbering);
    }
};

TEST_F(QuireNumberingTest, EveryAnswerIsZeroWithoutTheAttribute)
{
    EXPECT_EQ(quire_count_lines(mDocument), 0);
    EXPECT_EQ(quire_count_paragraphs(mDocument), 0);
    EXPECT_EQ(quire_line_number_at(mDocument, 8, false), 0);
    EXPECT_EQ(quire_paragraph_number_at(mDocument, 8), 0);
    // Starting from -1 shows that the call really writes the zeros.
    std::int32_t start = -1;
    std::int32_t end = -1;
    quire_get_line_bounds(mDocument, 1, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);
}

TEST_F(QuireNumberingTest, LinesAndParagraphsAreCountedAndFound)
{
    Number();
    EXPECT_EQ(quire_count_paragraphs(mDocument), 3);
    EXPECT_EQ(quire_count_lines(mDocument), 4);
    std::int32_t start = 0;
    std::int32_t end = 0;
    quire_get_paragraph_bounds(mDocument, 2, &start, &end);
    // "first" and its return fill offsets 0 to 5. The second paragraph has 19 characters, so it
    // ends at 6 + 19 = 25, the offset of its own return, and the third starts at 26.
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 25);
    quire_get_line_bounds(mDocument, 3, &start, &end);
    EXPECT_GT(start, 6);
    EXPECT_EQ(end, 25);
    quire_get_paragraph_bounds(mDocument, 3, &start, &end);
    EXPECT_EQ(start, 26);
    EXPECT_EQ(end, 30) << "the last one ends with its block";

    EXPECT_EQ(quire_paragraph_number_at(mDocument, 6), 2);
    EXPECT_EQ(quire_paragraph_number_at(mDocument, 100), 3) << "offsets are clamped";
    EXPECT_EQ(quire_line_number_at(mDocument, 6, false), 2);
    EXPECT_EQ(quire_line_number_at(mDocument, 6, true), 1) << "the end of the line before";
    // Offset 24 is the last letter of the second paragraph, on its second line.
    EXPECT_EQ(quire_line_number_at(mDocument, 24, false), 3);
}

TEST_F(QuireNumberingTest, SelectingAParagraphTakesItsTextWithoutItsEnd)
{
    Number();
    quire_select_paragraph(mDocument, 1, 0, false);
    std::int32_t low = 0;
    std::int32_t high = 0;
    quire_get_selection(mDocument, &low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 5);
    quire_select_line(mDocument, 4, 0, false);
    quire_get_selection(mDocument, &low, &high);
    EXPECT_EQ(low, 26);
    EXPECT_EQ(high, 30);
}

} // namespace
