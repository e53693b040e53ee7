/*
 * Runs random edits on one document and checks, by comparing dumps, that undo brings back the
 * state before an edit and redo the state after it. Edit calls Act, which draws a range and an
 * operation, sets the selection, prepares the undo record and then makes the change. That order
 * matters: a record prepared after the change could no longer see what it has to restore. Select
 * also takes the dump that undo is measured against. One test undoes a long chain from its end,
 * the other undoes and redoes each edit on the spot.
 */
#include "QuireBoundaries.h"
#include "QuireDeletion.h"
#include "QuireEditTestSupport.h"
#include "QuireLinks.h"
#include "QuireScraps.h"
#include "QuireSelection.h"
#include "QuireUndo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// A style as it reads, whatever its place in the tables: its font by
// content, not by index.
struct StyleLook
{
    // DumpOf sets font_index and font_cache_key to 0 in here, so two styles that reach the same
    // font through different table slots compare equal.
    quire_style_identity identity;
    quire_font_info font;
    friend bool operator==(const StyleLook&, const StyleLook&) = default;
};

// What an edit and its undo must agree on. Table order, use counts and
// block boundaries differ for sound reasons and are left out.
struct Dump
{
    std::string text;
    std::vector<StyleLook> styles; // per byte
    // One entry per paragraph in text order, counting the empty one after a final return.
    std::vector<par_identity> paragraphs;
    std::vector<std::pair<std::int32_t, std::int32_t>> source_links;
    std::vector<std::pair<std::int32_t, std::int32_t>> target_links;
    std::pair<std::int32_t, std::int32_t> selection;
};

// Stops one short of the record count, so the last record is never reported: a table of three
// records gives two ranges, a table of one gives none.
std::vector<std::pair<std::int32_t, std::int32_t>> LinkRanges(quire_memory_ref table)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
    const auto* links = quire_records_of<quire_link>(table);
    for (std::int32_t i = 0; i + 1 < quire_get_memory_count(table); ++i)
        ranges.emplace_back(links[i].start, links[i].end);
    return ranges;
}

Dump DumpOf(quire_document_ref document)
{
    Dump dump;
    dump.text = QuireDocumentText(document);
    quire_get_selection(document, &dump.selection.first, &dump.selection.second);
    StLockedDocument d(document);
    const auto size = static_cast<std::int32_t>(dump.text.size());
    for (std::int32_t i = 0; i < size; ++i) {
        quire_style_info style{};
        quire_get_record(d->style_table, quire_find_style_run(d.Get(), i, nullptr)->index, &style);
        // The run lookup hands out a pointer into the runs and leaves their block locked, so each
        // pass gives back one lock once the index has been read.
        quire_unlock_memory(d->style_runs);
        StyleLook look{style, {}};
        // A negative font index is read as entry 0, which keeps the lookup inside the table.
        quire_get_record(d->font_table, std::max<std::int16_t>(style.font_index, 0), &look.font);
        look.identity.font_index = 0;
        look.identity.font_cache_key = 0;
        dump.styles.push_back(look);
    }
    // The bound is inclusive so that the position after a final return counts as a paragraph. Text
    // of two letters and a return has starts 0 and 3, hence two entries, and empty text still
    // gives one. The loop ends when no further return is found.
    for (std::int32_t start = 0; start <= size;) {
        par_info par{};
        quire_get_record(d->par_table, quire_find_par_run(d.Get(), start, nullptr)->index, &par);
        quire_unlock_memory(d->par_runs);
        dump.paragraphs.push_back(par);
        const auto end = dump.text.find('\r', static_cast<std::size_t>(start));
        if (end == std::string::npos)
            break;
        start = static_cast<std::int32_t>(end) + 1;
    }
    dump.source_links = LinkRanges(d->source_links);
    dump.target_links = LinkRanges(d->target_links);
    return dump;
}

// An ASSERT in here leaves this function but not the test that called it, so a caller that must
// stop on a mismatch has to ask HasFailure itself.
void ExpectSameDump(const Dump& actual, const Dump& expected, const char* what)
{
    SCOPED_TRACE(what);
    // Comes first because the style loop indexes both dumps by byte and relies on the texts being
    // equally long.
    ASSERT_EQ(actual.text, expected.text);
    for (std::size_t i = 0; i < expected.styles.size(); ++i)
        ASSERT_TRUE(actual.styles[i] == expected.styles[i]) << "style at " << i;
    // Joins the ids into one string so that a failure shows the whole sequence of paragraphs at
    // once, rather than just the first that differs.
    auto ids = [](const Dump& dump) {
        std::string text;
        for (const par_identity& par : dump.paragraphs)
            text += std::to_string(par.user_id) + " ";
        return text;
    };
    ASSERT_EQ(ids(actual), ids(expected)) << "in " << testing::PrintToString(expected.text);
    ASSERT_EQ(actual.paragraphs.size(), expected.paragraphs.size());
    for (std::size_t i = 0; i < expected.paragraphs.size(); ++i)
        EXPECT_TRUE(actual.paragraphs[i] == expected.paragraphs[i]) << "paragraph " << i;
    EXPECT_EQ(actual.source_links, expected.source_links);
    EXPECT_EQ(actual.target_links, expected.target_links);
    EXPECT_EQ(actual.selection, expected.selection);
}

// The default is fixed, so a plain run repeats the same edits. QUIRE_UNDO_SEED replaces it with a
// decimal number, and text that is no number reads as 0.
std::uint32_t Seed()
{
    if (const char* text = std::getenv("QUIRE_UNDO_SEED"))
        return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
    return 2027;
}

class QuireUndoModelTest : public QuireEngineFixture
{
protected:
    void SetUp() override
    {
        // Small blocks, so that edits split and merge them.
        mGlobals.limits[kQuireMaxBlockSize] = 64;
        mDocument = quire_new_default_document(&mGlobals);
        QuireInsertData(mDocument, "INT. HOUSE - DAY\rShe types.\rMAX\r(quietly)\rHello there.\r",
                        0);
        {
            StLockedDocument d(mDocument);
            for (const char* name : {"Courier", "Helvetica"}) {
                quire_font_info font{};
                // The name is stored with its length in front: for Courier byte 0 is 7 and the
                // letters fill bytes 1 to 7.
                font.name[0] = static_cast<std::uint8_t>(std::strlen(name));
                std::memcpy(font.name + 1, name, font.name[0]);
                quire_add_font(d.Get(), &font);
            }
        }
        // Offsets 5 to 10 cover HOUSE in the first paragraph, and 28 to 31 below cover MAX. Random
        // edits can thus fall before, inside, across or after a link.
        const std::int32_t first[2] = {5, 10};
        quire_new_source_link(mDocument, first, "house", nullptr, nullptr, 0, 0, 0, false);
        const std::int32_t second[2] = {28, 31};
        quire_new_target_link(mDocument, second, "max", nullptr, 0, false);
        std::int32_t id = 1;
        for (std::int32_t at = 0; at < quire_get_text_size(mDocument);) {
            std::int32_t end = 0;
            quire_find_paragraph_bounds(mDocument, at, nullptr, &end);
            QuireSetParagraphId(mDocument, at, end, id++);
            // Moves at least one byte on, so the loop ends even if the bounds give an end that is
            // not past the current offset.
            at = std::max(end, at + 1);
        }
    }
    void TearDown() override { quire_dispose_document(mDocument); }

    std::int32_t Size() { return quire_get_text_size(mDocument); }
    // Both ends are included, so the position after the last byte can be drawn, and an empty
    // document gives 0.
    std::int32_t Offset()
    {
        return std::uniform_int_distribution<std::int32_t>(0, Size())(mRandom);
    }
    // Gives 0 to n - 1. The distribution needs its lower bound no greater than its upper one, so n
    // must be at least 1.
    std::int32_t Below(std::int32_t n)
    {
        return std::uniform_int_distribution<std::int32_t>(0, n - 1)(mRandom);
    }
    // The ends come back in ascending order and may be equal, which makes an empty range.
    std::pair<std::int32_t, std::int32_t> Range()
    {
        std::int32_t a = Offset();
        std::int32_t b = Offset();
        if (a > b)
            std::swap(a, b);
        return {a, b};
    }
    std::int32_t Caret()
    {
        std::int32_t low = 0;
        std::int32_t high = 0;
        quire_get_selection(mDocument, &low, &high);
        return low;
    }
    // The alphabet has nine characters, one of them a return, so about one typed byte in nine
    // splits a paragraph.
    std::string Typed(std::int32_t count)
    {
        static const std::string alphabet = "abcxyz \r.";
        std::string text;
        for (std::int32_t i = 0; i < count; ++i)
            text += alphabet[Below(static_cast<std::int32_t>(alphabet.size()))];
        return text;
    }

    // Sets the selection the edit acts on; the first one is where the
    // original dump is taken.
    void Select(std::int32_t a, std::int32_t b)
    {
        quire_set_selection(mDocument, a, b, 0, false);
        // Taken after the selection is set, because the selection is part of the dump and undo is
        // expected to put it back.
        mBefore = DumpOf(mDocument);
        if (!mOriginal) {
            mOriginal = mTakingOriginal = true;
            mOriginalDump = mBefore;
        }
    }

    // One random edit with its undo record; null for an edit that changed
    // nothing and recorded nothing.
    quire_undo_ref Edit()
    {
        // Cleared first, so that after Act it is true just when this very edit took the original
        // dump.
        mTakingOriginal = false;
        quire_undo_ref record = Act();
        // An edit without a record cannot be undone, so its dump is no starting point for the
        // chain. A backspace at offset 0 as the first edit is such a case; the next Select then
        // takes the original again.
        if (!record && mTakingOriginal)
            mOriginal = false;
        return record;
    }

    // Each operation sets its selection through Select, prepares the record and then edits. It
    // returns null when nothing was recorded, which Edit and both tests expect.
    quire_undo_ref Act()
    {
        const auto [a, b] = Range();
        quire_undo_ref record = nullptr;
        // Draws 0 to 10. Two pairs of labels share a body, so deletes by keystroke and pastes come
        // up twice as often as the others.
        mOperation = Below(11);
        switch (mOperation) {
        case 0: // typing at a caret or over a selection
            // Half the time the range shrinks to a caret at b, otherwise a to b is selected and
            // typed over.
            Select(Below(2) ? a : b, b);
            for (char c : Typed(1 + Below(6))) {
                // Passing the record back in lets one record grow over the whole burst; null on
                // the first pass starts a new one.
                record = quire_prepare_undo(mDocument, kQuireUndoTyping, record);
                quire_insert_text(mDocument, &c, 1, -1, kQuireDataInsert, 0, 0);
            }
            return record;
        case 1:   // backspaces
        case 2: { // forward deletes
            // Both labels lead here and a second draw picks the direction, so mOperation alone
            // does not tell which way the deletes went.
            const bool forward = Below(2) == 1;
            Select(b, b);
            for (std::int32_t i = 1 + Below(5); i > 0; --i) {
                // Read anew on each pass, since the deletion before it may have moved the caret.
                const std::int32_t p = Caret();
                // At the edge of the text there is nothing to take. If that happens on the first
                // pass the record is still null and the edit counts as none.
                if (forward ? p >= Size() : p == 0)
                    break;
                record = quire_prepare_undo(
                    mDocument, forward ? kQuireUndoForwardDelete : kQuireUndoBackspace, record);
                // With the caret at 5, a backspace takes bytes 4 to 5 and a forward delete takes 5
                // to 6.
                const std::int32_t range[2] = {forward ? p : p - 1, forward ? p + 1 : p};
                quire_delete_text(mDocument, range, 0);
            }
            return record;
        }
        case 3: { // a given range, selected
            Select(a, b);
            const std::int32_t range[2] = {a, b};
            record =
                quire_prepare_undo(mDocument, kQuireUndoDelete, const_cast<std::int32_t*>(range));
            quire_delete_text(mDocument, range, 0);
            return record;
        }
        case 4: // the selection, or a cut of it
            Select(a, b);
            record = quire_prepare_undo(mDocument, kQuireUndoDelete, nullptr);
            if (Below(2)) {
                // A null range stands for the selection, both here and in the prepare call above,
                // whereas the case before names its range outright.
                quire_delete_text(mDocument, nullptr, 0);
            } else if (quire_document_ref cut = quire_cut_text(mDocument, nullptr, 0)) {
                quire_dispose_document(cut);
            }
            return record;
        case 5:
        case 6: { // paste a piece of the text itself
            const auto [c, d] = Range();
            const std::int32_t piece[2] = {c, d};
            // Copied before Select runs, so a null copy leaves the dumps untouched and the edit
            // simply counts as none.
            quire_document_ref scrap = quire_copy_text(mDocument, piece);
            if (!scrap)
                return nullptr;
            Select(Below(2) ? a : b, b);
            record = quire_prepare_undo(mDocument, kQuireUndoPaste, scrap);
            quire_paste_text(mDocument, scrap, -1, false, 0);
            quire_dispose_document(scrap);
            return record;
        }
        case 7: { // insertion at the selection or at an offset
            const std::string bytes = Typed(1 + Below(8));
            // Offset first, then length: three bytes for offset 9 make 9, 3. Inserting at the
            // selection passes the length alone, inserting at an offset passes the pair.
            std::int32_t values[2] = {a, static_cast<std::int32_t>(bytes.size())};
            if (Below(2)) {
                Select(a, b);
                record = quire_prepare_undo(mDocument, kQuireUndoInsert, &values[1]);
                quire_insert_text(mDocument, bytes.data(), values[1], -1, kQuireDataInsert, 0, 0);
            } else {
                Select(a, a);
                record = quire_prepare_undo(mDocument, kQuireUndoInsertAt, values);
                quire_insert_text(mDocument, bytes.data(), values[1], a, kQuireDataInsert, 0, 0);
            }
            return record;
        }
        case 8: { // a style change
            Select(a, b);
            record = quire_prepare_undo(mDocument, kQuireUndoFormat, nullptr);
            // Fields 0 and 1 are style flags, set for two of the three values drawn below; field 2
            // changes the font index instead.
            const int field = Below(3);
            const std::int16_t value = static_cast<std::int16_t>(Below(3));
            QuireEditStyles(mDocument, a, b, [field, value](quire_style_info& s) {
                if (field < 2)
                    s.styles[field] = value != 0;
                else
                    s.font_index = value;
            });
            return record;
        }
        case 9: { // a paragraph change
            std::int32_t start = 0;
            std::int32_t end = 0;
            quire_find_paragraph_bounds(mDocument, a, &start, nullptr);
            quire_find_paragraph_bounds(mDocument, b, nullptr, &end);
            Select(a, b);
            record = quire_prepare_undo(mDocument, kQuireUndoFormat, nullptr);
            // An empty span has no paragraph to change, though the record stands. The new ids run
            // from 100 to 149, above those SetUp gave, so set-up paragraphs do change.
            if (end > start)
                QuireSetParagraphId(mDocument, start, end, 100 + Below(50));
            return record;
        }
        default: { // typing over two ranges
            const auto [c, d] = Range();
            Select(a, b);
            // The second range is added only when it starts beyond the end of the first; otherwise
            // this is typing over a single range.
            if (c > b) {
                quire_set_selection(mDocument, c, d, kQuireModAddRange, false);
                // Adding a range changes the selection after Select took its dump, so the dump is
                // taken again, and the original with it if this edit supplied that.
                mBefore = DumpOf(mDocument);
                if (mTakingOriginal)
                    mOriginalDump = mBefore;
            }
            for (char ch : Typed(1 + Below(3))) {
                record = quire_prepare_undo(mDocument, kQuireUndoTyping, record);
                quire_insert_text(mDocument, &ch, 1, -1, kQuireDataInsert, 0, 0);
            }
            return record;
        }
        }
    }

    quire_document_ref mDocument = nullptr;
    std::mt19937 mRandom{Seed()};
    // True once mOriginalDump holds the state before the first edit that left a record.
    bool mOriginal = false;
    bool mTakingOriginal = false;
    Dump mOriginalDump;
    Dump mBefore;
    int mOperation = 0;
};

TEST_F(QuireUndoModelTest, UndoingEveryEditGivesTheOriginalAndRedoingGivesTheLast)
{
    SCOPED_TRACE("seed " + std::to_string(Seed()));
    std::vector<quire_undo_ref> records;
    while (records.size() < 200) {
        if (quire_undo_ref record = Edit())
            records.push_back(record);
    }
    // The loop ends right after an edit that left a record, so this is the state that edit
    // produced, selection included.
    const Dump last = DumpOf(mDocument);

    std::vector<quire_undo_ref> redos;
    // Each record fits the text as its own edit left it, so the newest has to be undone first.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        quire_undo_ref redo = quire_perform_undo(mDocument, *it, true, 0);
        ASSERT_NE(redo, nullptr);
        redos.push_back(redo);
    }
    ExpectSameDump(DumpOf(mDocument), mOriginalDump, "undone");

    // The redo records were gathered newest first, so walking them backwards repeats the edits in
    // their first order. Passing false asks for no record in return.
    for (auto it = redos.rbegin(); it != redos.rend(); ++it)
        quire_dispose_undo(quire_perform_undo(mDocument, *it, false, 0));
    ExpectSameDump(DumpOf(mDocument), last, "redone");

    for (quire_undo_ref r : records)
        quire_dispose_undo(r);
    for (quire_undo_ref r : redos)
        quire_dispose_undo(r);
}

TEST_F(QuireUndoModelTest, EachEditUndoesAndRedoesAtOnce)
{
    SCOPED_TRACE("seed " + std::to_string(Seed()));
    for (int step = 0; step < 200; ++step) {
        quire_undo_ref record = Edit();
        if (!record)
            continue;
        SCOPED_TRACE("step " + std::to_string(step) + " operation " + std::to_string(mOperation));
        const Dump before = mBefore;
        const Dump after = DumpOf(mDocument);
        quire_undo_ref redo = quire_perform_undo(mDocument, record, true, 0);
        ASSERT_NE(redo, nullptr);
        ExpectSameDump(DumpOf(mDocument), before, "undone");
        // Stops at the first mismatch, since later steps would build on a document already known
        // to be wrong.
        if (HasFailure())
            return;
        // Leaves the document in its edited state, so the next step starts from changed text and
        // the document keeps drifting over the run.
        quire_undo_ref again = quire_perform_undo(mDocument, redo, true, 0);
        ExpectSameDump(DumpOf(mDocument), after, "redone");
        for (quire_undo_ref r : {again, redo, record})
            quire_dispose_undo(r);
        if (HasFailure())
            return;
    }
}

} // namespace
