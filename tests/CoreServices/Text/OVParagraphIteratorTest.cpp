/*
 * Checks the iterators that walk a text paragraph by paragraph. A text hands out an iterator for
 * the paragraph holding a position, or the end iterator, and advancing past the last paragraph
 * sets an end flag instead of leaving the paragraph. Copies share one position, so moving one
 * moves the others, except for the value returned by the postfix increment.
 */
#include "OVParagraphIterator.h"
#include "OVStringText.h"
#include "OVTextPosition.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Range = OVGenericRange<int>;

// Collects the range of each paragraph from the one holding the given position up to the end
// iterator.
std::vector<Range> Walk(OVStringText& text, int from)
{
    std::vector<Range> visited;
    const OVParagraphIterator end = text.ParagraphsEnd();
    for (OVParagraphIterator it = text.ParagraphAt(from); it != end; ++it) {
        visited.emplace_back(it->GetStart(), it->GetEnd());
        // Stops after eleven paragraphs, so an iterator that never reaches the end makes the
        // comparison fail instead of hanging the test.
        if (visited.size() > 10)
            break;
    }
    return visited;
}

} // namespace

TEST(OVParagraphIteratorTest, OneParagraphEndsAfterOneAdvance)
{
    OVStringText text("Just one paragraph");
    OVParagraphIterator it = text.ParagraphAt(0);
    EXPECT_NE(it, text.ParagraphsEnd());
    EXPECT_EQ(it->GetStart(), 0);
    EXPECT_EQ(it->GetEnd(), 18);
    ++it;
    EXPECT_EQ(it, text.ParagraphsEnd());
    // It stays on the last paragraph; only the flag changed.
    EXPECT_EQ(it->GetStart(), 0);
    EXPECT_TRUE(it->IsAtEnd());
}

TEST(OVParagraphIteratorTest, AWalkVisitsEveryParagraphFromTheOneHoldingThePosition)
{
    struct Case
    {
        const char* text;
        int from;
        std::vector<Range> visited;
    };
    // A return belongs to the paragraph it ends, so "ab" and its return cover {0, 3}. Position 8,
    // the end of the text, still finds the last paragraph. A return at the very end opens no
    // further paragraph, and an empty text has one empty paragraph.
    const Case cases[] = {
        {"ab\rcd\ref", 0, {{0, 3}, {3, 6}, {6, 8}}},
        {"ab\rcd\ref", 4, {{3, 6}, {6, 8}}},
        {"ab\rcd\ref", 8, {{6, 8}}},
        {"ab\r\rcd\r", 0, {{0, 3}, {3, 4}, {4, 7}}},
        {"", 0, {{0, 0}}},
    };
    for (const Case& c : cases) {
        OVStringText text(c.text);
        EXPECT_EQ(Walk(text, c.from), c.visited) << c.text << " from " << c.from;
    }
}

TEST(OVParagraphIteratorTest, CopiesShareTheWalk)
{
    OVStringText text("a\rb\rc");
    OVParagraphIterator it = text.ParagraphAt(0);
    const OVParagraphIterator copy = it;
    // Advance moves the iterator itself as well as returning it, so the earlier copy also lands on
    // the third paragraph, which starts at 4.
    const OVParagraphIterator ahead = it.Advance(2);
    EXPECT_EQ(copy->GetStart(), 4);
    EXPECT_EQ(ahead->GetStart(), 4);
    EXPECT_EQ(it, copy);
}

TEST(OVParagraphIteratorTest, PostfixIncrementAnswersThePositionBeforeTheAdvance)
{
    OVStringText text("a\rb\rc");
    OVParagraphIterator it = text.ParagraphAt(0);
    const OVParagraphIterator before = it++;
    EXPECT_EQ(before->GetStart(), 0);
    EXPECT_EQ(it->GetStart(), 2);
    EXPECT_NE(before, it);
}

TEST(OVParagraphIteratorTest, DistanceCountsAdvancesWithoutMovingEitherIterator)
{
    OVStringText text("a\rb\rc");
    const OVParagraphIterator first = text.ParagraphAt(0);
    const OVParagraphIterator third = text.ParagraphAt(4);
    EXPECT_EQ(OVParagraphIterator::Distance(first, third), 2);
    EXPECT_EQ(OVParagraphIterator::Distance(first, first), 0);
    // Two advances reach the third paragraph and one more sets the end flag, which makes three.
    EXPECT_EQ(OVParagraphIterator::Distance(first, text.ParagraphsEnd()), 3);
    EXPECT_EQ(first->GetStart(), 0);
    // Backwards there is no way.
    EXPECT_EQ(OVParagraphIterator::Distance(third, first), -1);
}

TEST(OVParagraphIteratorTest, EndIteratorsAreEqualWhateverTheirParagraph)
{
    OVStringText text("a\rb");
    OVParagraphIterator it = text.ParagraphAt(2);
    ++it;
    EXPECT_EQ(it, text.ParagraphsEnd());
    EXPECT_EQ(text.ParagraphsEnd(), text.ParagraphsEnd());
    EXPECT_NE(text.ParagraphAt(0), text.ParagraphsEnd());
    // Positions 0 and 1 lie in the same paragraph {0, 2}, so the iterators are equal although they
    // were asked for with different positions.
    EXPECT_EQ(text.ParagraphAt(0), text.ParagraphAt(1));
}
