/*
 * Runs a long random script of edits against an engine document and, in parallel, against a
 * deliberately simple model: a string, one look and one paragraph format per byte, and a list of
 * links. Each editing helper makes the same change on both sides, taking what it expects from the
 * model, or from the document where the model has no byte to ask. After a step the document's
 * blocks, runs, use counts and links are compared with the model. Links removed by the engine
 * arrive through a callback and are compared with those the model dropped. The script stops at the
 * first difference, and its seed is printed for replay.
 */
#include "QuireDeletion.h"
#include "QuireEditTestSupport.h"
#include "QuireInsertion.h"
#include "QuireLinks.h"
#include "QuireRecords.h"
#include "QuireRuns.h"
#include "QuireSelectionRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>

namespace {

// The style fields the script changes, per byte.
using Look = std::array<std::int16_t, 3>;

Look LookOf(const quire_style_info& style)
{
    return {style.styles[0], style.styles[1], style.styles[2]};
}

// Every run the change visits takes its record with the masked fields set.
std::uint16_t SetFields(quire_change_info* change, quire_run run)
{
    // Copies the run's record, overwrites the fields the mask marks and returns the index of a
    // record with that content. The record read is not changed in place, since other runs may
    // share it.
    StLockedDocument d(change->document);
    quire_style_info style{};
    quire_get_record(d->style_table, run.index, &style);
    for (int i = 0; i < 3; ++i)
        if (change->style_mask->styles[i])
            style.styles[i] = change->style->styles[i];
    // The copy still carries the bookkeeping of the record it came from, which is not part of the
    // look.
    style.used_ctr = 0;
    style.maintenance = 0;
    return quire_add_style(d.Get(), nullptr, 0, &style);
}

// A half-open byte range with its name. The list is kept in the engine's own order, because Check
// compares the two index by index.
struct ModelLink
{
    std::int32_t start;
    std::int32_t end;
    std::string name;
};

// The callback is a plain function with no access to the fixture, so it finds the running test's
// list through this pointer. SetUp points it at mRemoved, and TearDown clears it only after the
// document is gone.
std::vector<std::string>* gRemovedLinks = nullptr;

void HearRemoval(quire_document_ref, quire_link*, std::int16_t verb, std::int32_t, const char* name)
{
    // Other verbs are ignored; only deletions are compared.
    if (verb == kQuireLinkDeleted)
        gRemovedLinks->push_back(name);
}

// A set variable wins and is read as decimal, with text that is not a number giving seed 0.
// Otherwise the clock supplies the seed, cut to 32 bits.
std::uint32_t SeedFromEnvironment()
{
    if (const char* text = std::getenv("QUIRE_EDIT_SEED"))
        return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
    return static_cast<std::uint32_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

// The model keeps mText, mLooks and mPars the same length, one entry per byte, so an edit to one
// has to be made to all three.
class QuireEditModelTest : public QuireEngineFixture
{
protected:
    void SetUp() override
    {
        // Small blocks so that edits split, merge and drop them.
        mGlobals.limits[kQuireMaxBlockSize] = 48;
        mDocument = quire_new_default_document(&mGlobals);
        ASSERT_NE(mDocument, nullptr);
        gRemovedLinks = &mRemoved;
    }
    void TearDown() override
    {
        quire_dispose_document(mDocument);
        gRemovedLinks = nullptr;
    }

    // Joins the blocks into one string and checks their bookkeeping on the way: each block starts
    // where the one before ended, its memory holds exactly its range, and the last end equals the
    // text size. It uses EXPECT because the fatal assertions need a function that returns void.
    std::string DocumentText()
    {
        StLockedDocument d(mDocument);
        std::string text;
        const auto* blocks = reinterpret_cast<quire_text_block*>(quire_memory_data(d->text_blocks));
        const std::int32_t count = quire_get_memory_count(d->text_blocks);
        std::int32_t at = 0;
        for (std::int32_t i = 0; i < count; ++i) {
            EXPECT_EQ(blocks[i].start, at) << "block " << i;
            EXPECT_EQ(quire_get_memory_count(blocks[i].text), blocks[i].end - blocks[i].start)
                << "block " << i;
            const auto* bytes = reinterpret_cast<const char*>(quire_memory_data(blocks[i].text));
            text.append(bytes, blocks[i].end - blocks[i].start);
            at = blocks[i].end;
        }
        EXPECT_EQ(at, d->text_size);
        return text;
    }

    // Supplies the look for typing into an empty document, where the model has no byte to ask but
    // the document still has its first run.
    Look LookAtRunZero()
    {
        StLockedDocument d(mDocument);
        quire_style_info style{};
        quire_get_record(d->style_table, Runs(d->style_runs)[0].index, &style);
        return LookOf(style);
    }

    void Insert(std::int32_t at, const std::string& bytes)
    {
        // New text continues the look of the byte before it: an insertion at 5 takes the look of
        // byte 4. At offset 0 there is none before, so the first byte serves.
        const Look look = mText.empty() ? LookAtRunZero() : mLooks[at == 0 ? 0 : at - 1];
        // The new bytes join the paragraph holding the offset.
        const auto size = static_cast<std::int32_t>(mText.size());
        // At the end of the text, a last paragraph without a return takes the new bytes in. After
        // a final return, or in an empty text, no byte of the model records the format, so the
        // document is asked before it changes.
        std::int32_t par = 0;
        if (at < size)
            par = mPars[at];
        else if (size > 0 && mText.back() != '\r')
            par = mPars.back();
        else
            par = QuireParagraphIdAt(mDocument, size);
        {
            StLockedDocument d(mDocument);
            // Forgets an insertion style left by an earlier deletion, which would otherwise
            // override the look expected here.
            d->insertion_style = kQuireNoRecord;
        }
        quire_insert_text(mDocument, bytes.data(), static_cast<std::int32_t>(bytes.size()), at,
                          kQuireDataInsert, 0, 0);
        ModelInsert(at, bytes, look, par);
    }

    // Typing over a selection that does not reach the end: the deletion
    // leaves the style of its first byte as the insertion style, which the
    // new bytes take.
    void ReplaceSelection(std::int32_t start, std::int32_t end, const std::string& bytes)
    {
        // Read before the model deletes, because the byte at start is about to go.
        const Look look = mLooks[start];
        const std::vector<std::string> removed = ModelDelete(start, end);
        // Read after the model deletes, because a join may have given the remaining bytes another
        // format. A byte must still exist at start, so end has to lie before the end of the text.
        const std::int32_t par = mPars[start];
        Select(end, start);
        quire_insert_text(mDocument, bytes.data(), static_cast<std::int32_t>(bytes.size()), -1,
                          kQuireDataInsert, 0, 0);
        // Compared only now, since the engine deletes the selection, and reports the links it
        // removes, during the insertion.
        ExpectRemoved(removed);
        ModelInsert(start, bytes, look, par);
    }

    // Takes a look and format the caller worked out beforehand. Inserting 3 bytes at 5 stretches a
    // link 2 to 8 into 2 to 11 and moves a link 5 to 9 to 8 to 12, while a link 2 to 5 that ends
    // at the insertion does not grow.
    void ModelInsert(std::int32_t at, const std::string& bytes, const Look& look, std::int32_t par)
    {
        mText.insert(at, bytes);
        mLooks.insert(mLooks.begin() + at, bytes.size(), look);
        mPars.insert(mPars.begin() + at, bytes.size(), par);
        const auto length = static_cast<std::int32_t>(bytes.size());
        // Links from the first one whose end lies past the insertion follow
        // it; an empty link right at it stays before the new text.
        auto it = mLinks.begin();
        while (it != mLinks.end() && it->end <= at)
            ++it;
        for (; it != mLinks.end(); ++it) {
            if (it->start >= at)
                it->start += length;
            if (it->end > at)
                it->end += length;
        }
    }

    // Both callers pass the later offset first, so the engine has to put a reversed selection in
    // order.
    void Select(std::int32_t first, std::int32_t second)
    {
        StLockedDocument d(mDocument);
        quire_set_memory_count(d->selections, 2);
        auto* records = reinterpret_cast<quire_selection_record*>(quire_memory_data(d->selections));
        records[0].offset = first;
        records[1].offset = second;
        d->selection_count = 1;
    }

    // Deletes either through a reversed selection or through an explicit range. The model's result
    // is the same for both, so the two routes are held to one behaviour.
    void Delete(std::int32_t start, std::int32_t end, bool through_selection)
    {
        if (through_selection) {
            Select(end, start);
            quire_delete_text(mDocument, nullptr, 0);
        } else {
            const std::int32_t range[2] = {start, end};
            quire_delete_text(mDocument, range, 0);
        }
        ExpectRemoved(ModelDelete(start, end));
    }

    // Names of the links a deletion removes.
    std::vector<std::string> ModelDelete(std::int32_t start, std::int32_t end)
    {
        // From a paragraph start, what is left of the paragraph the range
        // ends in keeps its format; from inside a paragraph, the paragraph
        // the range ends in joins the one it starts in and takes its format.
        const bool from_start = ParagraphStart(start) == start;
        // Must be read before the erase. When start is not a paragraph start it is above 0, and
        // the byte before it belongs to the paragraph that survives.
        const std::int32_t joined = from_start ? 0 : mPars[start - 1];
        mText.erase(start, end - start);
        mLooks.erase(mLooks.begin() + start, mLooks.begin() + end);
        mPars.erase(mPars.begin() + start, mPars.begin() + end);
        // The bounds are found in the shortened text, so they span the joined paragraph. Deleting
        // 1 to 4 from "aa\rbb\rcc" leaves "ab\rcc", and bytes 0 to 3 get the format of byte 0. If
        // nothing follows start, there is nothing to join.
        if (!from_start && start < static_cast<std::int32_t>(mText.size()))
            std::fill(mPars.begin() + ParagraphStart(start), mPars.begin() + ParagraphEnd(start),
                      joined);
        // A point past the deletion moves back by its length but not before
        // its start; a link left empty inside the text goes.
        const std::int32_t n = end - start;
        const auto size = static_cast<std::int32_t>(mText.size());
        std::vector<std::string> removed;
        // Links from the first one whose end lies past the deletion follow it.
        auto it = mLinks.begin();
        while (it != mLinks.end() && it->end <= start)
            ++it;
        // Deleting 4 to 10 gives n = 6. A link 6 to 12 becomes 4 to 6: its start would fall to 0
        // but stops at 4. A link 5 to 9 ends up as 4 to 4 and is removed, unless 4 is now the end
        // of the text, where an empty link stays.
        while (it != mLinks.end()) {
            if (it->start > start)
                it->start = std::max(start, it->start - n);
            if (it->end > start)
                it->end = std::max(start, it->end - n);
            if (it->start < size && it->start >= it->end) {
                removed.push_back(it->name);
                it = mLinks.erase(it);
            } else {
                ++it;
            }
        }
        return removed;
    }

    void ExpectRemoved(std::vector<std::string> removed)
    {
        // Both lists are sorted, so the order in which the engine reports removals does not
        // matter.
        std::sort(removed.begin(), removed.end());
        std::sort(mRemoved.begin(), mRemoved.end());
        EXPECT_EQ(mRemoved, removed);
        // Emptied so that the next deletion is compared with its own removals alone.
        mRemoved.clear();
    }

    // Returns the offset itself when it is 0 or follows a return, which is how ModelDelete
    // recognises a paragraph start.
    std::int32_t ParagraphStart(std::int32_t offset) const
    {
        while (offset > 0 && mText[offset - 1] != '\r')
            --offset;
        return offset;
    }

    // Just after the paragraph end at or after offset, or the text's end.
    std::int32_t ParagraphEnd(std::int32_t offset) const
    {
        const auto at = mText.find('\r', offset);
        return at == std::string::npos ? static_cast<std::int32_t>(mText.size())
                                       : static_cast<std::int32_t>(at) + 1;
    }

    void SetParagraphs(std::int32_t start, std::int32_t end, std::int32_t id)
    {
        const std::int32_t from = ParagraphStart(start);
        // The end is exclusive, so the last byte inside the range decides. In "ab\rcd" the range 0
        // to 3 stops at 3, whereas asking from 3 would take in the second paragraph too. The range
        // must not be empty.
        const std::int32_t to = ParagraphEnd(end - 1);
        QuireSetParagraphId(mDocument, from, to, id);
        std::fill(mPars.begin() + from, mPars.begin() + to, id);
    }

    void AddLink(std::int32_t start, std::int32_t end)
    {
        // The running number keeps names unique, so a removed link can be told from the others.
        const std::string name = "link" + std::to_string(mNextLink++);
        const std::int32_t range[2] = {start, end};
        quire_new_source_link(mDocument, range, name.c_str(), nullptr, HearRemoval, 1, 1, 1, false);
        auto at = mLinks.begin();
        // The new link goes before the first one that ends past its start. With links 0 to 4 and
        // 10 to 20, a new link 4 to 8 lands between them.
        while (at != mLinks.end() && at->end <= start)
            ++at;
        mLinks.insert(at, {start, end, name});
    }

    // Sets one style field over a range. The change is described by a style and a mask, in which a
    // nonzero entry marks a field to copy; the remaining fields of each run stay as they were.
    void ApplyLook(std::int32_t start, std::int32_t end, int field, std::int16_t value)
    {
        quire_style_info style{};
        quire_style_info mask{};
        style.styles[field] = value;
        mask.styles[field] = -1;
        quire_change_info change{};
        change.document = mDocument;
        change.style = &style;
        change.style_mask = &mask;
        change.lowest_start = start;
        change.highest_end = end;
        change.change_count = 1;
        {
            StLockedDocument d(mDocument);
            // SetFields picks the new record for the runs in the range. The finishing call after
            // the lock is released completes the change, using the range and count filled in
            // above.
            quire_change_runs(d->style_runs, &change, SetFields, start, end);
        }
        quire_finish_run_change(mDocument, &change, nullptr, true, 0);
        for (std::int32_t i = start; i < end; ++i)
            mLooks[i][field] = value;
    }

    // Text, per-byte looks, run minimality, use counts and paragraph starts.
    void Check()
    {
        // Comes first because the later checks index mLooks and mPars by offsets taken from the
        // document. A failed assertion leaves only Check, so the caller has to test for failure
        // itself.
        ASSERT_EQ(DocumentText(), mText);
        StLockedDocument d(mDocument);
        const auto size = static_cast<std::int32_t>(mText.size());
        ASSERT_EQ(d->text_size, size);

        const std::vector<quire_run> styles = Runs(d->style_runs);
        const std::int32_t style_count = quire_get_memory_count(d->style_table);
        ASSERT_GE(styles.size(), 2u);
        ASSERT_EQ(styles.front().offset, 0);
        ASSERT_EQ(styles.back().offset, size + kQuireTerminatorPad);
        // The terminator lies past the text and repeats the record of the last real run.
        ASSERT_EQ(styles.back().index, styles[styles.size() - 2].index);
        std::map<std::uint16_t, std::int32_t> uses;
        for (std::size_t i = 0; i < styles.size(); ++i) {
            ASSERT_LT(styles[i].index, style_count);
            uses[styles[i].index] += 1;
            // The last real run and the terminator share a record, so the neighbour checks below
            // stop before that pair.
            if (i + 2 >= styles.size())
                continue;
            ASSERT_LT(styles[i].offset, styles[i + 1].offset) << "run " << i;
            ASSERT_NE(styles[i].index, styles[i + 1].index) << "run " << i;
            // A run starting at the end of the text would cover no byte. With a size of 0 the
            // bound is 1, which leaves an empty text with run 0 and the terminator only.
            ASSERT_LT(styles[i + 1].offset, std::max(size, 1)) << "run " << i + 1;
        }
        // The terminator counts as a use. Records that no run refers to are checked too: the map
        // yields 0 for them.
        for (std::int32_t r = 0; r < style_count; ++r) {
            quire_style_info style{};
            quire_get_record(d->style_table, r, &style);
            ASSERT_EQ(style.used_ctr, uses[static_cast<std::uint16_t>(r)]) << "style " << r;
        }
        for (std::size_t i = 0; i + 1 < styles.size(); ++i) {
            // Cut to the text size because the terminator's offset lies beyond the last byte.
            const std::int32_t end = std::min(styles[i + 1].offset, size);
            quire_style_info style{};
            quire_get_record(d->style_table, styles[i].index, &style);
            for (std::int32_t b = styles[i].offset; b < end; ++b)
                ASSERT_EQ(LookOf(style), mLooks[b]) << "byte " << b;
        }

        const auto* links = reinterpret_cast<const quire_link*>(quire_memory_data(d->source_links));
        const std::int32_t link_count = quire_get_memory_count(d->source_links);
        // The document keeps one more link than the model: a closing record whose start and end
        // both lie at the text size plus the terminator pad.
        ASSERT_EQ(link_count, static_cast<std::int32_t>(mLinks.size()) + 1);
        for (std::int32_t i = 0; i < link_count - 1; ++i) {
            ASSERT_EQ(links[i].start, mLinks[i].start) << "link " << i;
            ASSERT_EQ(links[i].end, mLinks[i].end) << "link " << i;
            ASSERT_EQ(std::string(quire_link_name(&links[i])), mLinks[i].name) << "link " << i;
        }
        ASSERT_EQ(links[link_count - 1].start, size + kQuireTerminatorPad);
        ASSERT_EQ(links[link_count - 1].end, size + kQuireTerminatorPad);

        const std::vector<quire_run> pars = Runs(d->par_runs);
        ASSERT_EQ(pars.front().offset, 0);
        ASSERT_EQ(pars.back().offset, size + kQuireTerminatorPad);
        std::map<std::uint16_t, std::int32_t> par_uses;
        for (std::size_t i = 0; i < pars.size(); ++i) {
            par_uses[pars[i].index] += 1;
            if (i + 1 == pars.size())
                continue;
            // Paragraph runs are held to a looser rule than style runs. They must start at a
            // paragraph start, but neighbours may share a record, and one may start at the text's
            // end to give an empty last paragraph its format.
            const std::int32_t at = pars[i].offset;
            ASSERT_TRUE(at == 0 || (at <= size && mText[at - 1] == '\r'))
                << "paragraph run " << i << " at " << at;
            if (i + 2 < pars.size()) {
                ASSERT_LT(at, pars[i + 1].offset) << "paragraph run " << i;
            }
        }
        for (std::size_t i = 0; i + 1 < pars.size(); ++i) {
            const std::int32_t end = std::min(pars[i + 1].offset, size);
            par_info par{};
            quire_get_record(d->par_table, pars[i].index, &par);
            for (std::int32_t b = pars[i].offset; b < end; ++b)
                ASSERT_EQ(par.user_id, mPars[b]) << "paragraph format of byte " << b;
        }
        const std::int32_t par_count = quire_get_memory_count(d->par_table);
        for (std::int32_t r = 0; r < par_count; ++r) {
            par_info par{};
            quire_get_record(d->par_table, r, &par);
            ASSERT_EQ(par.used_ctr, par_uses[static_cast<std::uint16_t>(r)]) << "paragraph " << r;
        }
    }

    quire_document_ref mDocument = nullptr;
    std::string mText;
    std::vector<Look> mLooks;
    std::vector<std::int32_t> mPars; // the paragraph format (user id) of each byte
    std::vector<ModelLink> mLinks;
    std::vector<std::string> mRemoved;
    int mNextLink = 0;
};

// A seeded random script of inserts, deletes, style and paragraph format
// changes and links, checked against a string, per-byte records of the looks
// and paragraph formats, and a list of link ranges after every step. Set
// QUIRE_EDIT_SEED to replay a seed.
TEST_F(QuireEditModelTest, RandomEditsMatchTheModel)
{
    const std::uint32_t seed = SeedFromEnvironment();
    // The trace names the seed in a failure message; the line printed below gives it even if the
    // run is cut short.
    SCOPED_TRACE("QUIRE_EDIT_SEED=" + std::to_string(seed));
    std::printf("QUIRE_EDIT_SEED=%u\n", seed);
    std::mt19937 random(seed);
    // Both bounds are included, so the low one must not exceed the high one.
    auto pick = [&random](std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(random);
    };
    // With only four characters, about one byte in four is a return, which keeps paragraphs short
    // and joins frequent.
    const std::string alphabet = "ab \r";
    constexpr int kSteps = 10000;
    for (int step = 0; step < kSteps; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const auto size = static_cast<std::int32_t>(mText.size());
        const int roll = pick(0, 99);
        // Up to 1500 bytes, rolls 5 to 49 insert and 50 to 84 delete. Above that, inserts shrink
        // to 5 to 24 and deletes take 25 to 84, so the text stops growing.
        const int insert_share = size > 1500 ? 25 : 50;
        if (roll < 5 && size > 2) {
            const std::int32_t start = pick(0, size - 2);
            // Capped at size - 1 so that a byte remains behind the selection, as ReplaceSelection
            // requires. With a size of 3, start is 0 or 1 and end at most 2.
            const std::int32_t end = std::min(size - 1, start + pick(1, 8));
            ReplaceSelection(
                start, end, std::string(static_cast<std::size_t>(pick(1, 4)), "ab \r"[pick(0, 3)]));
        } else if (roll < insert_share || size == 0) {
            // One insertion in ten is 20 to 120 bytes long and can exceed the block limit of 48.
            // An empty text always comes here, as the branches below need at least one byte to
            // pick from.
            const std::int32_t length = pick(0, 9) == 0 ? pick(20, 120) : pick(1, 6);
            std::string bytes;
            for (std::int32_t i = 0; i < length; ++i)
                bytes += alphabet[pick(0, static_cast<std::int32_t>(alphabet.size()) - 1)];
            Insert(pick(0, size), bytes);
        } else if (roll < 85) {
            const std::int32_t start = pick(0, size - 1);
            const std::int32_t end =
                std::min(size, start + (pick(0, 9) == 0 ? pick(20, 150) : pick(1, 8)));
            Delete(start, end, pick(0, 3) == 0);
        } else if (roll < 90) {
            const std::int32_t start = pick(0, size - 1);
            SetParagraphs(start, std::min(size, start + pick(1, 30)), pick(1, 3));
        } else if (roll < 97 || mLinks.size() > 40) {
            const std::int32_t start = pick(0, size - 1);
            const std::int32_t end = std::min(size, start + pick(1, 40));
            ApplyLook(start, end, pick(0, 2), static_cast<std::int16_t>(pick(0, 2)));
        } else {
            const std::int32_t start = pick(0, size - 1);
            AddLink(start, std::min(size, start + pick(1, 20)));
        }
        Check();
        // Once the two sides differ, later steps would only report the same difference again.
        if (HasFatalFailure() || HasNonfatalFailure())
            return;
    }
}

} // namespace
