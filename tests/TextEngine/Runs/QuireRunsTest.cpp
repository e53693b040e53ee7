/*
 * Checks the run tables that map text offsets to style and paragraph records, and the use count
 * kept in each record. A run holds a start offset and a record index and reaches to the next run;
 * the table ends with a terminator two past the text size, 32 for 30 bytes, which counts as a use
 * like other runs. Tests write runs or call an engine function, then compare the table, the counts
 * or both, since the two must stay in step. Some calls leave a table locked, for the caller to
 * unlock after use.
 */
#include "QuireRunsTestSupport.h"
#include "QuireSelectionRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

using RunList = std::vector<quire_run>;
using Counts = std::vector<std::int32_t>;

class QuireRunsTest : public QuireRunsFixture
{
};

TEST_F(QuireRunsTest, ApplyingInsideARunSplitsItAndCountsTheNewRuns)
{
    SetText(mDocument, std::string(30, 'x'), {30});
    const std::uint16_t a = 0;
    const std::uint16_t b = AddStyle(kQuireItalic);
    SetStyleRuns({{0, a}, {20, b}, {32, b}});
    EXPECT_EQ(UseCounts(), (Counts{1, 2}));
    // The answer is 1 although the new record gets index 2, so it is not the index.
    EXPECT_EQ(Apply(kQuireBold, 5, 10), 1);
    // The run at 10 brings back style a for the rest of the old run, which needs two new runs for
    // one change.
    EXPECT_EQ(StyleRuns(), (RunList{{0, a}, {5, 2}, {10, a}, {20, b}, {32, b}}));
    // A gains the run at 10, N the run at 5.
    EXPECT_EQ(UseCounts(), (Counts{2, 2, 1}));
    EXPECT_NE(quire_get_attributes(mDocument) & kQuireRunsChanged, 0u);
}

TEST_F(QuireRunsTest, ApplyingTheSameIndexChangesNothing)
{
    SetText(mDocument, std::string(30, 'x'), {30});
    const std::int32_t counter = quire_get_change_counter(mDocument);
    // Passing -1 asks for no style change, so neither the runs, the counts nor the change counter
    // may move.
    EXPECT_EQ(Apply(-1, 5, 10), 0);
    EXPECT_EQ(StyleRuns(), (RunList{{0, 0}, {32, 0}}));
    EXPECT_EQ(UseCounts(), (Counts{2}));
    EXPECT_EQ(quire_get_change_counter(mDocument), counter);
    EXPECT_EQ(quire_get_attributes(mDocument) & kQuireRunsChanged, 0u);
}

TEST_F(QuireRunsTest, EmptyDocumentChangesItsFirstRunInPlace)
{
    EXPECT_EQ(Apply(kQuireBold, 0, 0), 1);
    // No run is inserted; the terminator follows the run before it, its use
    // with it. The unused default stays while it is the insertion style.
    EXPECT_EQ(StyleRuns(), (RunList{{0, 1}, {2, 1}}));
    EXPECT_EQ(UseCounts(), (Counts{0, 2}));
}

TEST_F(QuireRunsTest, ApplyingToTheTextEndMovesTheTerminatorsUse)
{
    SetText(mDocument, std::string(30, 'x'), {30});
    EXPECT_EQ(Apply(kQuireBold, 10, 30), 1);
    // The run that would start at the text end is removed and the terminator
    // re-pointed; each record counts exactly the runs that use it.
    EXPECT_EQ(StyleRuns(), (RunList{{0, 0}, {10, 1}, {32, 1}}));
    EXPECT_EQ(UseCounts(), (Counts{1, 2}));
    // Covering the rest leaves the default without uses.
    EXPECT_EQ(Apply(kQuireBold, 0, 10), 1);
    // The run at 10 now repeats the record that starts at 0 and is merged away, which leaves
    // record 1 its run at 0 and the terminator.
    EXPECT_EQ(StyleRuns(), (RunList{{0, 1}, {32, 1}}));
    EXPECT_EQ(UseCounts(), (Counts{0, 2}));
}

TEST_F(QuireRunsTest, CleaningMergesRunsOfOneRecord)
{
    SetText(mDocument, std::string(30, 'x'), {30});
    const std::uint16_t b = AddStyle(kQuireItalic);
    SetStyleRuns({{0, 0}, {5, 0}, {9, b}, {32, b}});
    StLockedDocument d(mDocument);
    // The two flags choose the tables to clean, style runs first, then paragraph runs.
    quire_clean_document_runs(d.Get(), true, false);
    EXPECT_EQ(Runs(d->style_runs), (RunList{{0, 0}, {9, b}, {32, b}}));
    const auto* styles = reinterpret_cast<quire_style_info*>(quire_memory_data(d->style_table));
    EXPECT_EQ(styles[0].used_ctr, 1);
    EXPECT_EQ(styles[b].used_ctr, 2);
}

TEST_F(QuireRunsTest, RedundantRuns)
{
    struct Case
    {
        std::string text;
        RunList runs;
        std::int32_t position;
    };
    // A position of 0 means none was found. The cases cover a run at the same offset as the one
    // before it, one that repeats the index before it, and one at the terminator's offset, 8 for
    // six bytes. A terminator that repeats its neighbour's index is expected and not redundant.
    const Case cases[] = {
        {"", {{0, 0}, {2, 0}}, 0},
        {"", {{0, 0}, {0, 1}, {2, 1}}, 1},
        {"abcdef", {{0, 0}, {3, 1}, {8, 1}}, 0},
        {"abcdef", {{0, 0}, {3, 1}, {3, 0}, {8, 0}}, 2},
        {"abcdef", {{0, 0}, {3, 0}, {8, 0}}, 1},
        {"abcdef", {{0, 0}, {8, 1}, {8, 1}}, 1},
    };
    for (const auto& c : cases) {
        SetText(mDocument, c.text, {static_cast<std::int32_t>(c.text.size())});
        StLockedDocument d(mDocument);
        quire_set_memory_count(d->style_runs, static_cast<std::int32_t>(c.runs.size()));
        std::copy(c.runs.begin(), c.runs.end(),
                  reinterpret_cast<quire_run*>(quire_memory_data(d->style_runs)));
        std::uint16_t index = 99;
        EXPECT_EQ(quire_find_redundant_run(d->style_runs, d.Get(), &index), c.position);
        if (c.position) {
            EXPECT_EQ(index, c.runs[c.position].index);
        }
    }
}

TEST_F(QuireRunsTest, SearchNeverAnswersTheTerminator)
{
    SetText(mDocument, std::string(30, 'x'), {30});
    AddStyle(kQuireBold);
    AddStyle(kQuireItalic);
    SetStyleRuns({{0, 0}, {10, 1}, {20, 2}, {32, 2}});
    StLockedDocument d(mDocument);
    struct Case
    {
        std::int32_t offset;
        std::int32_t position;
    };
    // A run owns its start but not its end, so 19 is in run 1 and 20 in run 2. Offsets below 0 are
    // held to the first run, and those at or past the terminator to the last run before it.
    for (const auto& c : {Case{0, 0}, Case{-3, 0}, Case{9, 0}, Case{10, 1}, Case{19, 1},
                          Case{20, 2}, Case{30, 2}, Case{32, 2}, Case{1000, 2}}) {
        std::int32_t position = -1;
        const quire_run* run = quire_find_style_run(d.Get(), c.offset, &position);
        EXPECT_EQ(position, c.position) << c.offset;
        EXPECT_EQ(run, reinterpret_cast<quire_run*>(quire_memory_data(d->style_runs)) + c.position);
        // Each find leaves the runs locked so that the pointer stays good; the unlock must follow
        // its last use, or the count checked after the loop would not be 0.
        quire_unlock_memory(d->style_runs);
    }
    EXPECT_EQ(quire_get_lock_count(d->style_runs), 0);
}

TEST_F(QuireRunsTest, RunsLeftAtTheTextEndAfterADeletion)
{
    SetText(mDocument, std::string(30, 'x'), {30});
    const std::uint16_t b = AddStyle(kQuireItalic);
    // The table is written as a deletion would leave it, with the terminator at 22, so the run at
    // 20 begins at the new text end and covers nothing.
    SetStyleRuns({{0, 0}, {20, b}, {22, b}});
    {
        StLockedDocument d(mDocument);
        d->text_size = 20; // ten bytes deleted
        auto* par_runs = reinterpret_cast<quire_run*>(quire_memory_data(d->par_runs));
        quire_set_memory_count(d->par_runs, 3);
        par_runs = reinterpret_cast<quire_run*>(quire_memory_data(d->par_runs));
        par_runs[0] = {0, 0};
        par_runs[1] = {20, 0};
        par_runs[2] = {22, 0};
        quire_clean_document_runs(d.Get(), true, true);
        // With the run at 20 gone, the terminator takes over the record of the run before it, 0.
        EXPECT_EQ(Runs(d->style_runs), (RunList{{0, 0}, {22, 0}}));
        // {20, 0} repeats its record and goes as redundant first.
        EXPECT_EQ(Runs(d->par_runs), (RunList{{0, 0}, {22, 0}}));
    }
    EXPECT_EQ(UseCounts(), (Counts{2})); // the italic record went with its runs
}

TEST_F(QuireRunsTest, ParagraphRunAtTheTextEndNeedsThreeRunsAndText)
{
    par_info second = mGlobals.default_par;
    second.justification = 1;
    struct Case
    {
        std::string text;
        std::uint32_t attributes;
        RunList expected;
    };
    const Case cases[] = {
        {std::string(20, 'x'), 0, {{0, 0}, {22, 0}}},
        {std::string(20, 'x'), kQuireKeepLastParRun, {{0, 0}, {20, 1}, {22, 0}}},
    };
    for (const auto& c : cases) {
        SetText(mDocument, c.text, {static_cast<std::int32_t>(c.text.size())});
        StLockedDocument d(mDocument);
        d->attributes = c.attributes | kQuireDeviceNotOwned;
        const std::uint16_t index = quire_add_par(d.Get(), nullptr, 0, &second);
        quire_set_memory_count(d->par_runs, 3);
        auto* runs = reinterpret_cast<quire_run*>(quire_memory_data(d->par_runs));
        runs[0] = {0, 0};
        runs[1] = {20, index};
        runs[2] = {22, 0};
        // The run at 20 was written by hand, so its use is counted by hand: going from -1, no
        // record, to index adds one.
        quire_change_run_use(d->par_table, false, -1, index);
        quire_clean_document_runs(d.Get(), false, true);
        EXPECT_EQ(Runs(d->par_runs), c.expected);
    }
}

TEST_F(QuireRunsTest, RenumberingAfterARemovedRecord)
{
    StLockedDocument d(mDocument);
    quire_set_memory_count(d->style_runs, 5);
    auto* runs = reinterpret_cast<quire_run*>(quire_memory_data(d->style_runs));
    runs[0] = {0, 0};
    runs[1] = {1, 3};
    runs[2] = {2, kQuireNoRecord};
    runs[3] = {3, 5};
    runs[4] = {6, 1};
    // Index 3 comes down by one and 5 by two, to 3, while 0 and 1 keep their values.
    // kQuireNoRecord names no record and must pass through unshifted.
    quire_renumber_runs(d->style_runs, 1, 4);
    EXPECT_EQ(Runs(d->style_runs), (RunList{{0, 0}, {1, 2}, {2, kQuireNoRecord}, {3, 3}, {6, 1}}));
}

TEST_F(QuireRunsTest, SplicingRunsForInsertedText)
{
    SetText(mDocument, std::string(30, 'x'), {30});
    const std::uint16_t b = AddStyle(kQuireItalic);
    SetStyleRuns({{0, 0}, {20, b}, {32, b}});
    StLockedDocument d(mDocument);
    d->text_size = 35; // five bytes inserted at 10
    const quire_run inserted[] = {{0, b}, {2, 0}};
    quire_splice_runs(10, d.Get(), inserted, 2, d->style_runs, 5);
    // Inserted offsets count from the insertion point, so 0 and 2 become 10 and 12. The split run
    // goes on at 10 + 5 = 15 with its old record 0, and later runs move by 5: 20 to 25, 32 to 37.
    // Neighbours of one record are not merged here.
    EXPECT_EQ(Runs(d->style_runs), (RunList{{0, 0}, {10, b}, {12, 0}, {15, 0}, {25, b}, {37, b}}));
    EXPECT_EQ(quire_get_lock_count(d->style_runs), 0);

    // Inserted at a run's start, the runs replace it.
    d->text_size = 38;
    const quire_run more[] = {{0, 0}};
    quire_splice_runs(25, d.Get(), more, 1, d->style_runs, 3);
    EXPECT_EQ(Runs(d->style_runs),
              (RunList{{0, 0}, {10, b}, {12, 0}, {15, 0}, {25, 0}, {28, b}, {40, b}}));
}

TEST_F(QuireRunsTest, WalkerFollowsStylesFontsAndParagraphs)
{
    SetText(mDocument, std::string(30, 'x'), {30});
    const std::uint16_t b = AddStyle(kQuireBold);
    quire_style_info overlay = Style(kQuireItalic);
    overlay.styles[kQuireOverlaySheet] = 7;
    overlay.font_index = -1;
    std::uint16_t c = 0;
    {
        StLockedDocument d(mDocument);
        c = quire_add_style(d.Get(), nullptr, 0, &overlay);
    }
    SetStyleRuns({{0, 0}, {10, b}, {20, c}, {32, c}});
    StLockedDocument d(mDocument);
    quire_style_walker walker{};
    quire_prepare_style_walk(d.Get(), 12, &walker, true);
    const auto* styles = reinterpret_cast<quire_style_info*>(quire_memory_data(d->style_table));
    EXPECT_EQ(walker.style, &styles[b]);
    EXPECT_EQ(walker.font, reinterpret_cast<quire_font_info*>(quire_memory_data(d->font_table)));
    EXPECT_NE(walker.par, nullptr);
    EXPECT_EQ(walker.text_size, 30);

    // A step answers true when it enters another run: 12 + 3 = 15 is still in [10, 20), 15 + 5 =
    // 20 is not.
    EXPECT_FALSE(quire_walk_step(&walker, 3));
    EXPECT_TRUE(quire_walk_step(&walker, 5));
    EXPECT_EQ(walker.offset, 20);
    EXPECT_EQ(walker.style, &styles[c]);
    EXPECT_EQ(walker.overlay_sheet, 7);
    EXPECT_TRUE(quire_walk_to(&walker, 0));
    EXPECT_EQ(walker.style, &styles[0]);
    EXPECT_FALSE(quire_walk_to(&walker, 0));
    EXPECT_FALSE(quire_walk_step(&walker, -50)); // held at 0, in the same run
    EXPECT_EQ(walker.offset, 0);

    EXPECT_TRUE(quire_walk_next_style_run(&walker));
    EXPECT_EQ(walker.offset, 10);
    EXPECT_TRUE(quire_walk_next_style_run(&walker));
    EXPECT_EQ(walker.offset, 20);
    EXPECT_FALSE(quire_walk_next_style_run(&walker)); // the terminator is past the text
    EXPECT_EQ(walker.offset, 20);
    // Going back lands on the last byte of the run before, 20 to 19 and then 10 to 9, not on that
    // run's start.
    EXPECT_TRUE(quire_walk_before_style_run(&walker));
    EXPECT_EQ(walker.offset, 19);
    EXPECT_EQ(walker.style, &styles[b]);
    EXPECT_TRUE(quire_walk_before_style_run(&walker));
    EXPECT_EQ(walker.offset, 9);
    EXPECT_FALSE(quire_walk_next_par_run(&walker));
    quire_walk_to(&walker, 3);
    EXPECT_FALSE(quire_walk_before_style_run(&walker));
    EXPECT_FALSE(quire_walk_before_par_run(&walker));

    // A null walker ends the walk and gives back the locks taken when it was prepared; the loop
    // checks the five tables.
    quire_prepare_style_walk(d.Get(), 0, nullptr, true);
    for (quire_memory_ref ref :
         {d->style_table, d->font_table, d->style_runs, d->par_table, d->par_runs})
        EXPECT_EQ(quire_get_lock_count(ref), 0);
}

// Hook entry 22 asked with no range: whether the insertion point starts a
// paragraph.
std::int32_t sAtParagraphStart = 0;
std::int32_t AtParagraphStart(quire_document_ref, std::int32_t* pair)
{
    return pair ? 0 : sAtParagraphStart;
}

TEST_F(QuireRunsTest, InsertionStyleIsTheCharacterBeforeTheCaret)
{
    SetText(mDocument, std::string(30, 'x'), {30});
    const std::uint16_t b = AddStyle(kQuireBold);
    SetStyleRuns({{0, 0}, {10, b}, {32, b}});
    StLockedDocument d(mDocument);
    d->hooks.paragraph_bounds = AtParagraphStart;
    struct Case
    {
        std::int32_t caret;
        std::int32_t at_start;
        std::uint16_t style;
    };
    // At 10 the character before is still in record 0, but at a paragraph start the character
    // after the caret decides, so b. At 0 nothing stands before, and the first run answers.
    for (const auto& c : {Case{10, 0, 0}, Case{10, 1, b}, Case{11, 0, b}, Case{0, 0, 0}}) {
        reinterpret_cast<quire_selection_record*>(quire_memory_data(d->selections))->offset =
            c.caret;
        sAtParagraphStart = c.at_start;
        EXPECT_EQ(quire_insertion_style_index(d.Get()), c.style) << c.caret;
    }
}

TEST_F(QuireRunsTest, LinksOverlayTheirStyleSheetSourceOverTarget)
{
    SetText(mDocument, std::string(30, 'x'), {30});
    StLockedDocument d(mDocument);
    // Target link [5, 15) with sheet 3, source link [10, 12) with sheet 4.
    for (auto [links, start, end, sheet] :
         {std::tuple{d->target_links, 5, 15, 3}, std::tuple{d->source_links, 10, 12, 4}}) {
        quire_set_memory_count(links, 2);
        auto* records = reinterpret_cast<quire_link*>(quire_memory_data(links));
        records[0] = {};
        records[0].start = start;
        records[0].end = end;
        records[0].current_style = static_cast<std::int16_t>(sheet);
        records[1] = {};
        records[1].start = records[1].end = 32;
    }
    quire_style_walker walker{};
    quire_prepare_style_walk(d.Get(), 0, &walker, false);
    struct Case
    {
        std::int32_t offset;
        std::int16_t sheet;
    };
    // A link covers its start but not its end. At 10 and 11 both links cover the offset and the
    // source's sheet wins; at 12 the target's 3 comes back. The last two steps walk backwards, so
    // overlays must also be right when offsets fall.
    for (const auto& c : {Case{0, 0}, Case{5, 3}, Case{10, 4}, Case{11, 4}, Case{12, 3},
                          Case{14, 3}, Case{15, 0}, Case{11, 4}, Case{2, 0}}) {
        quire_walk_to(&walker, c.offset);
        EXPECT_EQ(walker.overlay_sheet, c.sheet) << c.offset;
    }
    quire_prepare_style_walk(d.Get(), 0, nullptr, false);
    EXPECT_EQ(quire_get_lock_count(d->source_links), 0);

    // The document can ask for no link overlays.
    d->extended_attributes = 0x01000000;
    quire_prepare_style_walk(d.Get(), 11, &walker, false);
    EXPECT_EQ(walker.overlay_sheet, 0);
    quire_prepare_style_walk(d.Get(), 0, nullptr, false);
}

// Paragraph bounds for hook entry 22: paragraphs of ten bytes.
std::int32_t TenByteParagraphs(quire_document_ref document, std::int32_t* pair)
{
    if (!pair)
        return 0;
    // Rounds down to a multiple of ten: 15 gives [10, 20). At 30, the text end, both bounds are
    // 30, an empty paragraph.
    pair[0] = pair[0] / 10 * 10;
    pair[1] = std::min(pair[0] + 10, quire_get_text_size(document));
    return 1;
}

TEST_F(QuireRunsTest, RunsForInsertedTextCountEveryUseOnce)
{
    SetText(mDocument, std::string(30, 'x'), {30});
    const std::uint16_t b = AddStyle(kQuireBold);
    SetStyleRuns({{0, 0}, {10, b}, {32, b}});
    StLockedDocument d(mDocument);
    d->hooks.paragraph_bounds = TenByteParagraphs;
    par_info second = mGlobals.default_par;
    second.justification = 2;
    const std::uint16_t p = quire_add_par(d.Get(), nullptr, 0, &second);
    // quire_set_runs_at takes over uses its caller has already counted, one of each record, so
    // this must run before each call.
    auto count = [&](std::uint16_t style, std::uint16_t par) {
        quire_change_run_use(d->style_table, true, -1, style);
        quire_change_run_use(d->par_table, false, -1, par);
    };

    count(b, p);
    quire_set_runs_at(d.Get(), b, p, 5); // inside a run, in paragraph [0, 10)
    EXPECT_EQ(Runs(d->style_runs), (RunList{{0, 0}, {5, b}, {10, b}, {32, b}}));
    // The style run goes in at 5, but the paragraph run goes to the end of the paragraph, 10.
    EXPECT_EQ(Runs(d->par_runs), (RunList{{0, 0}, {10, p}, {32, 0}}));

    count(0, p);
    quire_set_runs_at(d.Get(), 0, p, 10); // a run starts here; so does a paragraph
    EXPECT_EQ(Runs(d->style_runs), (RunList{{0, 0}, {5, b}, {10, 0}, {32, b}}));
    EXPECT_EQ(Runs(d->par_runs), (RunList{{0, 0}, {10, p}, {20, p}, {32, 0}}));

    count(b, p);
    quire_set_runs_at(d.Get(), b, p, 30); // at the text end: no style run
    EXPECT_EQ(Runs(d->style_runs), (RunList{{0, 0}, {5, b}, {10, 0}, {32, b}}));
    EXPECT_EQ(Runs(d->par_runs), (RunList{{0, 0}, {10, p}, {20, p}, {30, p}, {32, 0}}));

    const auto* styles = reinterpret_cast<quire_style_info*>(quire_memory_data(d->style_table));
    // The third call made no style run, so its use of b was given back: b keeps its run at 5 and
    // the terminator, record 0 its runs at 0 and 10. Each call left one paragraph run of p, at 10,
    // 20 and 30.
    EXPECT_EQ(styles[0].used_ctr, 2);
    EXPECT_EQ(styles[b].used_ctr, 2);
    const auto* pars = reinterpret_cast<par_info*>(quire_memory_data(d->par_table));
    EXPECT_EQ(pars[p].used_ctr, 3);
}

struct Visit
{
    std::vector<std::pair<std::int32_t, std::int32_t>> seen; // offset, ordinal
    // Static, so that it can be passed as a plain function pointer, with the Visit itself coming
    // back as context.
    static void Proc(void* context, quire_run* run, std::int32_t ordinal)
    {
        static_cast<Visit*>(context)->seen.emplace_back(run->offset, ordinal);
    }
};

TEST_F(QuireRunsTest, WalkingRunsOfARange)
{
    SetText(mDocument, std::string(30, 'x'), {30});
    const std::uint16_t b = AddStyle(kQuireBold);
    SetStyleRuns({{0, 0}, {10, b}, {20, 0}, {32, 0}});
    StLockedDocument d(mDocument);
    Visit visit;
    quire_walk_runs(d->style_runs, &visit, Visit::Proc, 5, 20);
    // The run that covers the start is included, the one starting at the end, 20, is not. The
    // ordinal counts runs visited, not places in the table, so the run at 10 is 1 here and 0
    // below.
    EXPECT_EQ(visit.seen, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 0}, {10, 1}}));
    visit.seen.clear();
    quire_walk_runs(d->style_runs, &visit, Visit::Proc, 12, 31);
    EXPECT_EQ(visit.seen, (std::vector<std::pair<std::int32_t, std::int32_t>>{{10, 0}, {20, 1}}));
}

TEST_F(QuireRunsTest, IndexesAtAnOffsetCountUsesWhenAsked)
{
    SetText(mDocument, std::string(30, 'x'), {30});
    const std::uint16_t b = AddStyle(kQuireBold);
    SetStyleRuns({{0, 0}, {10, b}, {32, b}});
    StLockedDocument d(mDocument);
    std::uint16_t style = 99;
    std::uint16_t par = 99;
    quire_get_indexes_at(d.Get(), 15, &style, &par, true);
    EXPECT_EQ(style, b);
    EXPECT_EQ(par, 0);
    // b had two uses, its run and the terminator, and the final true adds a third for the caller.
    EXPECT_EQ(reinterpret_cast<quire_style_info*>(quire_memory_data(d->style_table))[b].used_ctr,
              3);
    EXPECT_EQ(reinterpret_cast<par_info*>(quire_memory_data(d->par_table))[0].used_ctr, 3);
    // Returns a pointer into the style table and leaves it locked, so the unlock comes after the
    // read.
    quire_style_info* locked = quire_lock_style_at(d.Get(), 3);
    EXPECT_EQ(locked->styles[kQuireBold], 0);
    quire_unlock_memory(d->style_table);
}

} // namespace
