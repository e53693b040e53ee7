/*
 * Checks the source and target link tables of a document: how links are made, named, found,
 * changed and removed, and how their ranges follow edits of the text. The fixture starts each test
 * with twelve bytes of text and gives its source links a recording procedure, which reports to the
 * running test through a global pointer. Tests edit the text or the links, then read the tables
 * back. An end marker stands after the last link, so a table without links still holds one record.
 */
#include "QuireLinks.h"
#include "QuireDeletion.h"
#include "QuireEditTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One call of a link's procedure. The name is copied, so it can be compared after the link and its
// memory are gone; the last field tells whether the link could still be found during the call.
struct Heard
{
    std::int16_t verb;
    std::int32_t offset;
    std::string name;
    bool still_in_table;
};

// Link procedures take no user pointer, so the list is reached through this global. It must be set
// before a recorded link can be called.
std::vector<Heard>* gHeard = nullptr;

void RecordingProc(quire_document_ref document, quire_link* link, std::int16_t verb,
                   std::int32_t offset, const char* name)
{
    // Looks in the source table only, so the flag has a meaning for source links alone. Both ends
    // must match, or another link at the same place would count as this one.
    quire_link found{};
    const bool present =
        quire_get_link(document, quire_link_table::source, link->start, false, &found) &&
        found.start == link->start && found.end == link->end;
    gHeard->push_back({verb, offset, name, present});
}

class QuireLinksTest : public QuireEngineFixture
{
protected:
    void SetUp() override
    {
        mDocument = quire_new_default_document(&mGlobals);
        gHeard = &mHeard;
        QuireInsertData(mDocument, "0123456789ab", 0);
    }
    void TearDown() override
    {
        quire_dispose_document(mDocument);
        // Cleared after the document is disposed of, so that a call made during the disposal would
        // still have a list to write to.
        gHeard = nullptr;
    }

    // The null text links bytes that are already there instead of inserting new ones. The range is
    // half open: 4 to 6 covers bytes 4 and 5.
    void AddSource(std::int32_t start, std::int32_t end, const std::string& name)
    {
        const std::int32_t range[2] = {start, end};
        quire_new_source_link(mDocument, range, name.c_str(), nullptr, RecordingProc, 0, 0, 0,
                              false);
    }

    // Lists the records in table order with the end marker included, so n links give n + 1 pairs.
    std::vector<std::pair<std::int32_t, std::int32_t>> Ranges(quire_link_table table)
    {
        StLockedDocument d(mDocument);
        quire_memory_ref links =
            table == quire_link_table::source ? d->source_links : d->target_links;
        const auto* first = reinterpret_cast<const quire_link*>(quire_memory_data(links));
        std::vector<std::pair<std::int32_t, std::int32_t>> out;
        for (std::int32_t i = 0; i < quire_get_memory_count(links); ++i)
            out.emplace_back(first[i].start, first[i].end);
        return out;
    }

    void Delete(std::int32_t start, std::int32_t end)
    {
        const std::int32_t range[2] = {start, end};
        quire_delete_text(mDocument, range, 0);
    }

    quire_document_ref mDocument = nullptr;
    std::vector<Heard> mHeard;
};

// The name field has room for 63 characters and a terminator. One character more moves the whole
// name to memory of its own and leaves the field empty, so readers should go through
// quire_link_name, which finds either kind.
TEST_F(QuireLinksTest, NamesOf64BytesOrMoreGoToALongName)
{
    const std::string short_name(63, 's');
    const std::string long_name(64, 'l');
    AddSource(0, 2, short_name);
    AddSource(4, 6, long_name);
    quire_link link{};
    ASSERT_TRUE(quire_get_link(mDocument, quire_link_table::source, 0, false, &link));
    EXPECT_EQ(link.long_name, nullptr);
    EXPECT_EQ(std::string(link.name), short_name);
    ASSERT_TRUE(quire_get_link(mDocument, quire_link_table::source, 4, false, &link));
    ASSERT_NE(link.long_name, nullptr);
    // The 64 characters and their terminator.
    EXPECT_EQ(quire_get_memory_count(link.long_name), 65);
    EXPECT_EQ(link.name[0], 0);
    EXPECT_EQ(std::string(quire_link_name(&link)), long_name);
}

TEST_F(QuireLinksTest, NameCopiesAreCutToTheDestination)
{
    AddSource(2, 5, "a-long-link-name");
    char name[8];
    // The fill makes a missing terminator show, since the buffer would otherwise hold whatever was
    // there. Eight bytes take seven characters and the zero.
    std::memset(name, 'x', sizeof name);
    ASSERT_TRUE(quire_get_link_name(mDocument, quire_link_table::source, 3, name, sizeof name));
    EXPECT_EQ(std::string(name), "a-long-");
    // Offset 5 is the end of the link, which no longer belongs to it.
    EXPECT_FALSE(quire_get_link_name(mDocument, quire_link_table::source, 5, name, sizeof name));
}

// Deleting two of twelve bytes leaves ten, so the marker goes to 12 in both tables. With the text
// emptied it stands at 2, and it is the only record left.
TEST_F(QuireLinksTest, TheEndMarkerStandsTwoPastTheText)
{
    Delete(10, 12);
    EXPECT_EQ(Ranges(quire_link_table::source).back(), std::make_pair(12, 12));
    EXPECT_EQ(Ranges(quire_link_table::target).back(), std::make_pair(12, 12));
    Delete(0, 10);
    EXPECT_EQ(Ranges(quire_link_table::source),
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 2}}));
}

TEST_F(QuireLinksTest, InsertionMovesOrLengthensLinks)
{
    AddSource(4, 8, "l");
    QuireInsertData(mDocument, "xy", 4); // at the start: the link moves
    EXPECT_EQ(Ranges(quire_link_table::source).front(), std::make_pair(6, 10));
    QuireInsertData(mDocument, "z", 9); // just before the end: it grows
    EXPECT_EQ(Ranges(quire_link_table::source).front(), std::make_pair(6, 11));
    QuireInsertData(mDocument, "w", 11); // at the end: it stays
    EXPECT_EQ(Ranges(quire_link_table::source).front(), std::make_pair(6, 11));
    // The text has grown from 12 to 16 bytes by the three insertions, which puts the marker at 18.
    EXPECT_EQ(Ranges(quire_link_table::source).back(), std::make_pair(18, 18));
}

// A link, the range deleted and the outcome. The new range is not looked at when the link is
// expected to be removed.
struct DeletionCase
{
    std::int32_t link_start;
    std::int32_t link_end;
    std::int32_t start;
    std::int32_t end;
    bool removed;
    std::int32_t new_start;
    std::int32_t new_end;
};

// A start or end v past the deletion at o of n bytes goes to max(o, v - n);
// a link left with no text below the text's end is removed.
TEST_F(QuireLinksTest, DeletionMovesLinksAndRemovesEmptiedOnes)
{
    // For the link 4-8 and the deletion 2-6, n is 4: the start goes to max(2, 0) = 2 and the end
    // to max(2, 4) = 4. Deleting 4-8 brings both to 4 with eight bytes left, so the link goes.
    // Deleting 8-12 under the link 8-12 brings both to 8, which is the new end of the text, so the
    // empty link stays.
    const DeletionCase cases[] = {
        {4, 8, 0, 2, false, 2, 6},  {4, 8, 5, 7, false, 4, 6},   {4, 8, 2, 6, false, 2, 4},
        {4, 8, 6, 10, false, 4, 6}, {4, 8, 8, 12, false, 4, 8},  {4, 8, 4, 8, true, 0, 0},
        {4, 8, 2, 10, true, 0, 0},  {8, 12, 8, 12, false, 8, 8},
    };
    for (const DeletionCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + "-" + std::to_string(c.end));
        // A fresh document for each case keeps the links and the shortened text of the last one
        // out of it.
        quire_dispose_document(mDocument);
        mDocument = quire_new_default_document(&mGlobals);
        QuireInsertData(mDocument, "0123456789ab", 0);
        mHeard.clear();
        AddSource(c.link_start, c.link_end, "gone");
        Delete(c.start, c.end);
        const auto ranges = Ranges(quire_link_table::source);
        if (c.removed) {
            // The one record left is the end marker.
            ASSERT_EQ(ranges.size(), 1u);
            ASSERT_EQ(mHeard.size(), 1u);
            EXPECT_EQ(mHeard[0].verb, kQuireLinkDeleted);
            // An emptied link has collapsed to the start of the deletion, and that is the offset
            // reported.
            EXPECT_EQ(mHeard[0].offset, c.start);
            EXPECT_EQ(mHeard[0].name, "gone");
            // The record is already out of the table when the procedure is called, so a procedure
            // cannot look its link up again; it has to use what it is handed.
            EXPECT_FALSE(mHeard[0].still_in_table);
        } else {
            ASSERT_EQ(ranges.size(), 2u);
            EXPECT_EQ(ranges[0], std::make_pair(c.new_start, c.new_end));
            EXPECT_TRUE(mHeard.empty());
        }
        EXPECT_EQ(ranges.back(),
                  std::make_pair(12 - (c.end - c.start) + 2, 12 - (c.end - c.start) + 2));
    }
}

// The outcome of a deletion does not depend on where blocks split the range:
// a link emptied at the end of the text stays, one emptied before other text
// goes.
TEST_F(QuireLinksTest, DeletionAcrossBlocksJudgesTheWholeRange)
{
    // Block lengths, each list adding up to the same twelve bytes.
    const std::vector<std::vector<std::int32_t>> layouts = {{12}, {6, 6}, {3, 3, 3, 3}};
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.size());
        for (const bool to_end : {true, false}) {
            quire_dispose_document(mDocument);
            mDocument = quire_new_default_document(&mGlobals);
            QuireInsertData(mDocument, "0123456789ab", 0);
            SetText(mDocument, "0123456789ab", layout);
            mHeard.clear();
            AddSource(2, 4, "early");
            // Deleting 1-12 leaves one byte and the link at 1-1, the end of the text, so it stays.
            // Deleting 1-11 leaves two bytes, so the link at 1 has text after it and goes. Judged
            // block by block, the first deletion could find later blocks still standing and remove
            // the link wrongly.
            Delete(1, to_end ? 12 : 11);
            const auto ranges = Ranges(quire_link_table::source);
            if (to_end) {
                EXPECT_TRUE(mHeard.empty());
                EXPECT_EQ(ranges.front(), std::make_pair(1, 1));
            } else {
                EXPECT_EQ(mHeard.size(), 1u);
                EXPECT_EQ(ranges.size(), 1u);
            }
        }
    }
}

TEST_F(QuireLinksTest, RemovedLinksGiveBackTheirLongName)
{
    // Counted before the link is made, so the long name's memory shows up as one block more and
    // must be gone again after the removal.
    const int before = LiveBlocks();
    AddSource(4, 8, std::string(80, 'n'));
    EXPECT_EQ(LiveBlocks(), before + 1);
    Delete(3, 9);
    ASSERT_EQ(mHeard.size(), 1u);
    // The procedure still gets all 80 characters, so the memory must not be released before the
    // call.
    EXPECT_EQ(mHeard[0].name, std::string(80, 'n'));
    EXPECT_EQ(LiveBlocks(), before);
}

TEST_F(QuireLinksTest, SearchByNameWithPrefixAndCase)
{
    AddSource(0, 2, "Chapter");
    AddSource(4, 6, "chart");
    AddSource(8, 10, "ch");
    std::int32_t end = -1;
    // Matching a prefix with regard to case passes over "Chapter" at 0 and finds "chart" at 4; the
    // end of the link found comes back too.
    EXPECT_EQ(quire_find_link_by_name(mDocument, quire_link_table::source, 0, &end, "ch", true,
                                      false, false),
              4);
    EXPECT_EQ(end, 6);
    // Ignoring case lets "Chapter" match, and it comes first.
    EXPECT_EQ(quire_find_link_by_name(mDocument, quire_link_table::source, 0, &end, "ch", true,
                                      true, false),
              0);
    // Without the prefix flag the whole name must match, which leaves only "ch" at 8.
    EXPECT_EQ(quire_find_link_by_name(mDocument, quire_link_table::source, 0, &end, "ch", false,
                                      false, false),
              8);
    // The search runs forward from offset 7, so "chart" at 4 is behind it.
    EXPECT_EQ(quire_find_link_by_name(mDocument, quire_link_table::source, 7, &end, "chart", false,
                                      false, false),
              -1);
    // The target table holds only its end marker, which never matches.
    EXPECT_EQ(quire_find_link_by_name(mDocument, quire_link_table::target, 0, &end, "ch", true,
                                      true, false),
              -1);
}

TEST_F(QuireLinksTest, NewSourceLinkMakesItsStateStylesAndInsertsItsText)
{
    // An empty range with a text inserts that text and links it: four bytes at 3 give the link
    // 3-7. The null procedure falls back to the default one.
    const std::int32_t at[2] = {3, 3};
    quire_new_source_link(mDocument, at, "n", "LINK", nullptr, 0, 0, 0, false);
    EXPECT_EQ(QuireDocumentText(mDocument), "012LINK3456789ab");
    quire_link link{};
    ASSERT_TRUE(quire_get_link(mDocument, quire_link_table::source, 3, false, &link));
    EXPECT_EQ(link.start, 3);
    EXPECT_EQ(link.end, 7);
    EXPECT_EQ(link.procedure, quire_default_source_link_proc);
    EXPECT_EQ(link.current_style, link.state_styles[0]);
    StLockedDocument d(mDocument);
    // One foreground colour a state, in the order of the state styles.
    const std::uint16_t blues[3][3] = {{0, 0, 0xE000}, {0xE000, 0, 0}, {128, 128, 128}};
    for (int state = 0; state < 3; ++state) {
        quire_style_info style{};
        quire_get_record(d->style_table, link.state_styles[state], &style);
        EXPECT_EQ(style.styles[kQuireUnderline], 1) << state;
        EXPECT_EQ(style.fg_color[0], blues[state][0]) << state;
        EXPECT_EQ(style.fg_color[2], blues[state][2]) << state;
    }
}

TEST_F(QuireLinksTest, LinkStylesOutliveTheCleaningOfUnusedRecords)
{
    AddSource(2, 4, "l");
    quire_link link{};
    ASSERT_TRUE(quire_get_link(mDocument, quire_link_table::source, 2, false, &link));
    // A style change on the text cleans the table of records no run uses.
    QuireEditStyles(mDocument, 0, 12, [](quire_style_info& s) { s.styles[kQuireBold] = 1; });
    // The link is read again because cleaning can renumber the style records, and the copy taken
    // earlier would keep the old indices. The table has to count the link's styles as used even
    // though no run of text refers to them.
    ASSERT_TRUE(quire_get_link(mDocument, quire_link_table::source, 2, false, &link));
    StLockedDocument d(mDocument);
    for (int state = 0; state < 3; ++state) {
        // A stale index could lie past the shortened table, so the range is checked before the
        // record is read.
        ASSERT_LT(link.state_styles[state], quire_get_memory_count(d->style_table));
        quire_style_info style{};
        quire_get_record(d->style_table, link.state_styles[state], &style);
        EXPECT_EQ(style.styles[kQuireUnderline], 1) << state;
    }
}

TEST_F(QuireLinksTest, StatesSwitchTheCurrentStyle)
{
    AddSource(0, 2, "a");
    AddSource(4, 6, "b");
    // Any offset inside a link picks it: 5 lies in the link 4-6.
    quire_set_link_state(mDocument, quire_link_table::source, 5, 1, false);
    quire_link a{};
    quire_link b{};
    quire_get_link(mDocument, quire_link_table::source, 0, false, &a);
    quire_get_link(mDocument, quire_link_table::source, 4, false, &b);
    EXPECT_EQ(a.current_style, a.state_styles[0]);
    EXPECT_EQ(b.current_style, b.state_styles[1]);
    // Offset -1 sets the state of all the links in the table.
    quire_set_link_state(mDocument, quire_link_table::source, -1, 2, false);
    quire_get_link(mDocument, quire_link_table::source, 0, false, &a);
    quire_get_link(mDocument, quire_link_table::source, 4, false, &b);
    EXPECT_EQ(a.current_style, a.state_styles[2]);
    EXPECT_EQ(b.current_style, b.state_styles[2]);
}

TEST_F(QuireLinksTest, DefaultSourceProcedureMakesTheClickedLinkTheActiveOne)
{
    AddSource(0, 2, "a");
    AddSource(4, 6, "b");
    quire_set_link_state(mDocument, quire_link_table::source, 0, 1, false);
    quire_link b{};
    quire_get_link(mDocument, quire_link_table::source, 4, false, &b);
    // Called directly in place of a real click. It has to put the link that was active back to
    // state 0 as well as set the clicked one to state 1.
    quire_default_source_link_proc(mDocument, &b, kQuireLinkMouseDown, 4, "b");
    quire_link a{};
    // Both links are fetched again, since the local copies do not follow the table.
    quire_get_link(mDocument, quire_link_table::source, 0, false, &a);
    quire_get_link(mDocument, quire_link_table::source, 4, false, &b);
    EXPECT_EQ(a.current_style, a.state_styles[0]);
    EXPECT_EQ(b.current_style, b.state_styles[1]);
}

TEST_F(QuireLinksTest, ChangingALinkReplacesItsTextAndName)
{
    AddSource(2, 5, "old");
    // Offset 3 picks the link 2-5, and the null range keeps its place. Two bytes replace three, so
    // it ends at 4.
    quire_change_source_link(mDocument, 3, nullptr, "new", "XY", nullptr, 0, 0, 0, false);
    EXPECT_EQ(QuireDocumentText(mDocument), "01XY56789ab");
    quire_link link{};
    ASSERT_TRUE(quire_get_link(mDocument, quire_link_table::source, 2, false, &link));
    EXPECT_EQ(std::make_pair(link.start, link.end), std::make_pair(2, 4));
    EXPECT_EQ(std::string(quire_link_name(&link)), "new");
    // A null procedure keeps the one the link has, unlike a new link, which gets the default.
    EXPECT_EQ(link.procedure, RecordingProc);
    // The old text is replaced without the link being reported as deleted.
    EXPECT_TRUE(mHeard.empty());
}

TEST_F(QuireLinksTest, TargetLinksAndDeletionByOffset)
{
    const std::int32_t range[2] = {6, 9};
    quire_new_target_link(mDocument, range, "t", nullptr, 0, false);
    EXPECT_TRUE(quire_is_target_link_at(mDocument, 8));
    EXPECT_FALSE(quire_is_target_link_at(mDocument, 9));
    EXPECT_FALSE(quire_is_source_link_at(mDocument, 8));
    quire_link link{};
    EXPECT_FALSE(quire_get_link(mDocument, quire_link_table::target, 2, false, &link));
    // With the flag set, an offset before a link finds the next one; without it, the offset must
    // lie inside.
    EXPECT_TRUE(quire_get_link(mDocument, quire_link_table::target, 2, true, &link));
    EXPECT_EQ(link.start, 6);
    quire_delete_link(mDocument, quire_link_table::target, 7, false);
    EXPECT_FALSE(quire_is_target_link_at(mDocument, 7));
    // Only the end marker remains.
    EXPECT_EQ(Ranges(quire_link_table::target).size(), 1u);
}

TEST_F(QuireLinksTest, ProceduresAreGivenToEveryRecordOrTheDefault)
{
    AddSource(0, 2, "a");
    quire_set_link_procedures(mDocument, nullptr, RecordingProc);
    StLockedDocument d(mDocument);
    const auto* source = reinterpret_cast<const quire_link*>(quire_memory_data(d->source_links));
    const auto* target = reinterpret_cast<const quire_link*>(quire_memory_data(d->target_links));
    EXPECT_EQ(source[0].procedure, quire_default_source_link_proc);
    // Record 1 is the end marker, which gets the procedure like the links do. The null source
    // procedure put the default in place of the recording one.
    EXPECT_EQ(source[1].procedure, quire_default_source_link_proc);
    EXPECT_EQ(target[0].procedure, RecordingProc);
}

TEST_F(QuireLinksTest, SplicedLinksBecomeAbsoluteAndKeepOrder)
{
    AddSource(8, 10, "after");
    StLockedDocument d(mDocument);
    quire_link batch{};
    // The batch counts from its own start: inserted at 2, the range 1-3 becomes 3-5. The old link
    // 8-10 lies behind the insertion and moves by the four bytes to 12-14, and the marker follows
    // the size of 16 to 18.
    batch.start = 1;
    batch.end = 3;
    std::strcpy(batch.name, "batch");
    d->text_size += 4; // the batch's bytes are already in
    quire_splice_links(2, d.Get(), &batch, 1, d->source_links, 4);
    EXPECT_EQ(Ranges(quire_link_table::source),
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{3, 5}, {12, 14}, {18, 18}}));
    // The text never really grew, so the true size is put back before the document is used again
    // or disposed of.
    d->text_size -= 4;
}

} // namespace
