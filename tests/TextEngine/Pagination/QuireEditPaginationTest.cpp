#include "QuirePaginationTestSupport.h"

#include "QuireDeletion.h"
#include "QuireDrawing.h"
#include "QuireInsertion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::int32_t gPagesDecorated = 0;

void CountPages(quire_document_ref, const quire_rect*, std::int32_t, std::int32_t,
                const quire_point*, std::int16_t, std::int32_t)
{
    ++gPagesDecorated;
}

class QuireEditPaginationTest : public QuirePaginationFixture
{
protected:
    bool LinesBuilt()
    {
        StLockedDocument d(mDocument);
        const std::int32_t count = quire_get_memory_count(d->text_blocks);
        for (std::int32_t i = 0; i < count; ++i)
            if (Block(d, i)->flags & kQuireBlockNeedsWork)
                return false;
        return true;
    }
};

// An edit given a change record leaves its lines built and reports the one
// line it changed; the lines are those of a layout from scratch.
TEST_F(QuireEditPaginationTest, EditsWithAChangeRecordBuildTheirLines)
{
    const std::string text = LongParagraph(40) + ShortParagraphs(3);
    for (const bool insert : {true, false}) {
        SCOPED_TRACE(insert ? "insert" : "delete");
        Areas({kOnePage}, kQuireRepeatDown, 20);
        Text(text);
        BuildAll();
        const auto before = Lines();
        ASSERT_GT(before.size(), 3u);
        quire_change_record change{};
        std::string edited = text;
        {
            StLockedDocument d(mDocument);
            // Inside a word of the second line.
            const std::int32_t at = before[1].start + 2;
            if (insert) {
                const std::uint8_t x = 'x';
                EXPECT_EQ(quire_insert_bytes(d.Get(), &x, 1, at, &change, 2), before[1].start);
                edited.insert(static_cast<std::size_t>(at), "x");
            } else {
                std::int32_t end = at + 1;
                EXPECT_EQ(quire_delete_in_block(d.Get(), at, &end, &change), before[1].start);
                edited.erase(static_cast<std::size_t>(at), 1);
            }
        }
        EXPECT_TRUE(LinesBuilt());
        EXPECT_EQ(change.first, before[1].start);
        EXPECT_EQ(change.lines, 1);
        EXPECT_EQ(change.flags, 1);
        const auto built = Lines();
        Text(edited);
        BuildAll();
        const auto fresh = Lines();
        ASSERT_EQ(built.size(), fresh.size());
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            EXPECT_EQ(built[i].start, fresh[i].start);
            EXPECT_EQ(built[i].top, fresh[i].top);
        }
    }
}

// Letters typed at the end of a line's last word wrap it onto the next line;
// taken away again, with or without a change record, the word goes back up
// and every line stands where it stood.
TEST_F(QuireEditPaginationTest, AWordShortenedGoesBackUpOntoTheLineBefore)
{
    const std::string text = LongParagraph(40) + ShortParagraphs(3);
    const std::string letters(12, 'x');
    for (const bool recorded : {true, false}) {
        SCOPED_TRACE(recorded ? "with a change record" : "built later");
        Areas({kOnePage}, kQuireRepeatDown, 20);
        Text(text);
        BuildAll();
        const auto before = Lines();
        ASSERT_GT(before.size(), 3u);
        // After the last word of the first line.
        const std::int32_t at = before[1].start - 1;
        quire_change_record change{};
        {
            StLockedDocument d(mDocument);
            quire_insert_bytes(d.Get(), reinterpret_cast<const std::uint8_t*>(letters.data()),
                               static_cast<std::int32_t>(letters.size()), at,
                               recorded ? &change : nullptr, 2);
        }
        BuildAll();
        ASSERT_EQ(Lines()[1].start, before[1].start - 6) << "the word wraps";
        {
            StLockedDocument d(mDocument);
            std::int32_t end = at + static_cast<std::int32_t>(letters.size());
            quire_delete_in_block(d.Get(), at, &end, recorded ? &change : nullptr);
        }
        BuildAll();
        if (recorded) {
            EXPECT_EQ(change.first, before[0].start) << "the change starts at the line before";
        }
        const auto after = Lines();
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(after[i].start, before[i].start) << i;
            EXPECT_EQ(after[i].top, before[i].top) << i;
        }
    }
}

// An edit that drew redraws the page decoration when the number of repeated
// pages changed, and remembers the new count; one that did not draw, or a
// page area that does not repeat, leaves the count alone.
TEST_F(QuireEditPaginationTest, DrawingEditsKeepThePageCount)
{
    struct Case
    {
        const char* name;
        std::int32_t flags;
        std::int16_t draw_mode;
        std::uint16_t kept;
        std::string inserted;
        std::uint16_t after;
        bool decorated;
    };
    const std::vector<Case> cases{
        {"more pages", kQuireRepeatDown, 5, 1, ShortParagraphs(30), 4, true},
        {"fewer pages than kept", kQuireRepeatDown, 5, 9, "x", 1, true},
        {"same count", kQuireRepeatDown, 5, 1, "x", 1, false},
        {"not drawn", kQuireRepeatDown, 0, 1, ShortParagraphs(30), 1, false},
        {"no repeat", 0, 5, 1, ShortParagraphs(30), 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Areas({kOnePage}, c.flags, 20);
        Text(ShortParagraphs(5));
        BuildAll();
        {
            StLockedDocument d(mDocument);
            d->doc_info.page_count = c.kept;
            d->device.change_flags = 0;
            d->hooks.draw_page_decoration = CountPages;
        }
        gPagesDecorated = 0;
        quire_insert_text(mDocument, c.inserted.data(),
                          static_cast<std::int32_t>(c.inserted.size()), 0, 2, 0, c.draw_mode);
        StLockedDocument d(mDocument);
        EXPECT_EQ(d->doc_info.page_count, c.after);
        EXPECT_EQ((d->device.change_flags & kQuirePageAreaChanged) != 0, c.decorated);
        if (c.decorated) {
            EXPECT_GT(gPagesDecorated, 0);
        }
    }
}

} // namespace
