#include "QuireDeletion.h"
#include "QuireEditTestSupport.h"
#include "QuireEmbedTestSupport.h"
#include "QuireEmbeds.h"
#include "QuireLineBuilding.h"
#include "QuireMeasureTestSupport.h"
#include "QuireRecords.h"
#include "QuireRuns.h"
#include "QuireSelection.h"
#include "QuireSelectionRecord.h"
#include "QuireTextBlocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Three paragraphs over three blocks (12, 14 and 11 bytes), a bold run over
// [3, 8) and the second paragraph with a paragraph record of its own.
const std::string kText = "Heading one\rAction line\rHeading two\r";
const std::vector<std::int32_t> kBlocks = {12, 14, 10};

struct Case
{
    const char* name;
    std::vector<std::int32_t> offsets;
};

// What a comparison looks at: the bytes, the blocks' extents, both run tables
// and every style record's uses and whether it carries an item.
struct Snapshot
{
    std::string text;
    std::vector<std::pair<std::int32_t, std::int32_t>> blocks;
    std::vector<quire_run> style_runs;
    std::vector<quire_run> par_runs;
    std::vector<std::int32_t> style_uses;
    std::vector<bool> carries_item;
    std::vector<std::int32_t> item_numbers;
    std::int32_t insertion_point = 0;
    std::uint16_t insertion_style = 0;
    std::int32_t unbuilt_edit = 0;

    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

void PrintTo(const Snapshot& s, std::ostream* out)
{
    *out << "\"" << s.text << "\" runs";
    for (const quire_run& run : s.style_runs)
        *out << " {" << run.offset << "," << run.index << "}";
    *out << " paragraphs";
    for (const quire_run& run : s.par_runs)
        *out << " {" << run.offset << "," << run.index << "}";
    *out << " uses";
    for (const std::int32_t uses : s.style_uses)
        *out << " " << uses;
    *out << " blocks";
    for (const auto& [start, end] : s.blocks)
        *out << " [" << start << "," << end << ")";
    *out << " point " << s.insertion_point << " style " << s.insertion_style << " unbuilt "
         << s.unbuilt_edit;
}

class QuireInsertEmbedsTest : public QuireEngineFixture
{
protected:
    void SetUp() override { QuireUseTestMeasuring(&mGlobals); }

    // Laid out in a page area narrow enough to wrap the paragraphs.
    quire_document_ref NewDocument()
    {
        quire_document_ref document = quire_new_default_document(&mGlobals);
        {
            StLockedDocument d(document);
            quire_set_memory_count(d->page_area, 2);
            auto* rects = quire_records_of<quire_rect>(d->page_area);
            rects[0] = {0, 0, 100000, 60};
            rects[1] = rects[0];
        }
        SetText(document, kText, kBlocks);
        QuireEditStyles(document, 3, 8, [](quire_style_info& style) { style.styles[1] = 1; });
        QuireSetParagraphId(document, 12, 24, 7);
        quire_build_lines_at(document, 0, true);
        mDocuments.push_back(document);
        return document;
    }

    // Every block's line pieces once the text is laid out again.
    static std::vector<std::vector<quire_line_piece>> Lines(quire_document_ref document)
    {
        quire_build_lines_at(document, 0, true);
        StLockedDocument d(document);
        std::vector<std::vector<quire_line_piece>> lines;
        const auto* blocks = quire_records_of<quire_text_block>(d->text_blocks);
        for (std::int32_t i = 0; i < quire_get_memory_count(d->text_blocks); ++i) {
            lines.emplace_back();
            if (!blocks[i].lines)
                continue;
            const auto* piece = quire_records_of<quire_line_piece>(blocks[i].lines);
            for (; piece->flags != kQuirePieceTerminator; ++piece)
                lines.back().push_back(*piece);
        }
        return lines;
    }
    void TearDown() override
    {
        for (quire_document_ref document : mDocuments)
            quire_dispose_document(document);
    }

    quire_memory_ref Item()
    {
        const quire_rect size{0, 0, 12, 20};
        return quire_new_embed_ref(&mGlobals, kQuireEmbedBox, &size, 0, 0, 25 << 16, 0, false);
    }

    static Snapshot Take(quire_document_ref document)
    {
        Snapshot s;
        s.text = QuireDocumentText(document);
        StLockedDocument d(document);
        const auto* blocks = quire_records_of<quire_text_block>(d->text_blocks);
        for (std::int32_t i = 0; i < quire_get_memory_count(d->text_blocks); ++i)
            s.blocks.emplace_back(blocks[i].start, blocks[i].end);
        s.style_runs = Runs(d->style_runs);
        s.par_runs = Runs(d->par_runs);
        const auto* styles = quire_records_of<quire_style_info>(d->style_table);
        for (std::int32_t i = 0; i < quire_get_memory_count(d->style_table); ++i) {
            s.style_uses.push_back(styles[i].used_ctr);
            s.carries_item.push_back(styles[i].embed_ref != nullptr);
            s.item_numbers.push_back(styles[i].longs24_tail[kQuireStyleEmbedId]);
        }
        s.insertion_point = quire_records_of<quire_selection_record>(d->selections)[0].offset;
        s.insertion_style = d->insertion_style;
        s.unbuilt_edit = d->unbuilt_edit;
        return s;
    }

    std::vector<quire_document_ref> mDocuments;
};

// Offsets in the text before any item goes in: the first and last, adjacent
// ones, block ends, the ends of a style run, paragraph ends.
const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"the first and the last offset", {0, 36}},
        {"one in the middle", {17}},
        {"adjacent offsets", {5, 6, 7}},
        {"at the ends of blocks", {12, 26}},
        {"where the bold run starts and ends", {3, 8}},
        {"before every paragraph mark", {11, 23, 35}},
        {"at every block end and the text's end", {11, 12, 25, 26, 35, 36}},
    };
    return cases;
}

// Putting the items in at once leaves the document as putting each in at an
// insertion point set there, one after another: the same bytes, runs, records
// and uses, and the insertion point after the last item.
TEST_F(QuireInsertEmbedsTest, ItemsPutInAtOnceLeaveWhatPuttingEachInLeaves)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        quire_document_ref one_by_one = NewDocument();
        quire_document_ref at_once = NewDocument();
        ASSERT_EQ(Take(one_by_one), Take(at_once));

        for (std::size_t i = 0; i < c.offsets.size(); ++i) {
            const auto at = static_cast<std::int32_t>(c.offsets[i] + 2 * i);
            quire_set_selection(one_by_one, at, at, 0, false);
            quire_insert_embed(one_by_one, Item(), at, 0, QuireRecordingEmbedProc, 0, 0);
        }
        std::vector<quire_embed_insertion> items;
        for (const std::int32_t offset : c.offsets)
            items.push_back({offset, Item()});
        quire_insert_embeds(at_once, items.data(), static_cast<std::int32_t>(items.size()), 0,
                            QuireRecordingEmbedProc, 0);

        const Snapshot expected = Take(one_by_one);
        EXPECT_EQ(Take(at_once), expected);
        EXPECT_EQ(expected.text.size(), kText.size() + 2 * c.offsets.size());
        const auto lines = Lines(one_by_one);
        ASSERT_GT(lines[0].size(), 1u) << "the first paragraph wraps";
        EXPECT_EQ(Lines(at_once), lines);
        // Both stand the same once the insertion point moves away.
        quire_set_selection(one_by_one, 1, 1, 0, false);
        quire_set_selection(at_once, 1, 1, 0, false);
        EXPECT_EQ(Take(at_once), Take(one_by_one));
    }
}

// Taking the items out at once leaves the document as taking each out from
// the last, and as it was before they went in: the same bytes, runs, records
// and lines.
TEST_F(QuireInsertEmbedsTest, ItemsTakenOutAtOnceLeaveWhatTakingEachOutLeaves)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        quire_document_ref one_by_one = NewDocument();
        quire_document_ref at_once = NewDocument();
        const Snapshot before = Take(one_by_one);
        std::vector<std::int32_t> placed;
        for (quire_document_ref document : {one_by_one, at_once}) {
            std::vector<quire_embed_insertion> items;
            for (const std::int32_t offset : c.offsets)
                items.push_back({offset, Item()});
            quire_insert_embeds(document, items.data(), static_cast<std::int32_t>(items.size()), 0,
                                QuireRecordingEmbedProc, 0);
        }
        for (std::size_t i = 0; i < c.offsets.size(); ++i)
            placed.push_back(static_cast<std::int32_t>(c.offsets[i] + 2 * i));
        ASSERT_EQ(Take(one_by_one), Take(at_once));

        for (auto at = placed.rbegin(); at != placed.rend(); ++at) {
            const std::int32_t pair[2] = {*at, *at + 2};
            quire_delete_text(one_by_one, pair, 0);
        }
        quire_delete_pairs(at_once, placed.data(), static_cast<std::int32_t>(placed.size()));

        const Snapshot expected = Take(one_by_one);
        EXPECT_EQ(Take(at_once), expected);
        EXPECT_EQ(expected.text, before.text);
        EXPECT_EQ(expected.style_runs, before.style_runs);
        EXPECT_EQ(expected.par_runs, before.par_runs);
        EXPECT_EQ(expected.blocks, before.blocks);
        EXPECT_EQ(Lines(at_once), Lines(one_by_one));
        quire_set_selection(one_by_one, 1, 1, 0, false);
        quire_set_selection(at_once, 1, 1, 0, false);
        EXPECT_EQ(Take(at_once), Take(one_by_one));
    }
}

} // namespace
