/*
 * Sets, reads and flags the tab stops of the paragraphs that a range or the selection covers.
 * Setting tabs walks the paragraph runs with a change record, and a run whose tabs really change
 * is pointed at a new paragraph record. The flag calls instead edit the table records in place, so
 * paragraphs outside the range that share a record change too. Reading merges the tabs of the
 * visited runs by position and notes which are the same throughout. All of these take their ranges
 * from one helper, and an empty list of ranges means nothing is edited.
 */
#include "QuireTabs.h"

#include "QuireAttributes.h"
#include "QuireChangeInfo.h"
#include "QuireDeletion.h"
#include "QuireMemory.h"
#include "QuireRecordAccess.h"
#include "QuireRecords.h"
#include "QuireRuns.h"
#include "QuireSelection.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr std::int16_t kTabsChangeVerb = 9;
// Keeps the low 12 bits of a tab type and drops the flag bits above them: 0x4002 becomes 0x0002.
constexpr std::int32_t kTabKindBits = 0x0FFF;

// Copies the list into a vector and disposes of it here, so callers have no memory to release. No
// list gives an empty vector.
std::vector<quire_text_range> ParagraphRanges(quire_document_ref ref, const std::int32_t* range)
{
    quire_memory_ref list = quire_get_range_list(ref, range, true, false);
    if (!list)
        return {};
    const auto* first = quire_records_of<quire_text_range>(list);
    std::vector<quire_text_range> ranges(first, first + quire_get_memory_count(list));
    quire_dispose_memory(list);
    return ranges;
}

// Applies the given tabs to one record; answers whether anything counted.
bool ApplyTabs(par_info* par, const quire_change_info* change)
{
    bool counted = false;
    for (std::int32_t i = 0; i < change->tab_count; ++i) {
        // A full record takes no change at all, not even a replacement.
        if (par->num_tabs >= kQuireMaxTabs)
            break;
        // A zero flag leaves its tab out, while null flags let all the given tabs apply.
        if (change->tab_flags && change->tab_flags[i] == 0)
            continue;
        const tab_stop& given = change->tabs[i];
        std::int32_t found = -1;
        for (std::int32_t k = 0; k < par->num_tabs; ++k)
            if (par->tabs[k].position == given.position) {
                found = k;
                break;
            }
        if (found >= 0) {
            const tab_stop saved = par->tabs[found];
            if (given.tab_type == 0) {
                // Closes the gap left by the deleted tab. With 5 tabs and the match at index 1,
                // the 3 tabs after it move down one place.
                std::memmove(&par->tabs[found], &par->tabs[found + 1],
                             (par->num_tabs - found - 1) * sizeof(tab_stop));
                // The slot freed at the end is zeroed, so no stale copy of the last tab stays in
                // the record beyond num_tabs.
                par->tabs[par->num_tabs - 1] = {};
                par->num_tabs -= 1;
                counted = true;
            } else {
                par->tabs[found] = given;
                // Replacing a tab with an equal one does not count, so setting the same tabs again
                // makes no new record. The |= keeps a change counted earlier in the loop.
                counted |= !(saved == given);
            }
        } else if (given.tab_type != 0) {
            // Tabs are appended in the order given, not sorted by position. The check at the top
            // of the loop guarantees a free slot.
            par->tabs[par->num_tabs++] = given;
            counted = true;
        }
    }
    return counted;
}

// Called for each paragraph run being changed, and answers the record index the run is to use from
// now on. The same index means the run stays as it is.
std::uint16_t SetTabsOfRun(quire_change_info* change, quire_run run)
{
    StLockedDocument d(change->document);
    par_info old_par{};
    quire_get_record(d->par_table, run.index, &old_par);
    par_info par = old_par;
    if (!ApplyTabs(&par, change))
        return run.index;
    change->change_count += 1;
    // The hook of the old record sees both versions before the new one is stored, so whatever it
    // writes into par goes into the table.
    if (old_par.procs.alter_par)
        old_par.procs.alter_par(change->document, &old_par, &par, nullptr);
    // Both fields were copied from the old record but describe that record's own use in the table,
    // so the new one starts from zero.
    par.used_ctr = 0;
    par.maintenance = 0;
    return quire_add_par(d.Get(), nullptr, kTabsChangeVerb, &par);
}

void SetTabs(quire_document_ref ref, const std::int32_t* range, const tab_stop* tabs,
             const std::int32_t* flags, std::int32_t count, std::int16_t draw_mode)
{
    // The caret hook runs before any paragraph changes, and only when something will be drawn.
    if (draw_mode != 0) {
        StLockedDocument d(ref);
        if (d->hooks.caret)
            d->hooks.caret(ref, 4);
    }
    const std::vector<quire_text_range> ranges = ParagraphRanges(ref, range);
    if (ranges.empty())
        return;
    // The change record points into these copies, so they must live until the last run has been
    // changed.
    std::vector<tab_stop> given(tabs, tabs + count);
    std::vector<std::int32_t> given_flags;
    if (flags)
        given_flags.assign(flags, flags + count);
    // Stands in for an empty tab list, so that change.tabs is not null when count is 0.
    tab_stop none{};
    quire_change_info change{};
    change.document = ref;
    change.tabs = given.empty() ? &none : given.data();
    change.tab_flags = flags ? given_flags.data() : nullptr;
    change.tab_count = count;
    change.lowest_start = ranges.front().start;
    change.highest_end = ranges.front().end;
    for (const quire_text_range& r : ranges) {
        change.lowest_start = std::min(change.lowest_start, r.start);
        change.highest_end = std::max(change.highest_end, r.end);
        quire_memory_ref runs = nullptr;
        {
            StLockedDocument d(ref);
            // An empty range is skipped, except at the very end of the text, where it still stands
            // for the last paragraph.
            if (r.start == r.end && r.start != d->text_size)
                continue;
            runs = d->par_runs;
        }
        quire_change_runs(runs, &change, SetTabsOfRun, r.start, r.end);
    }
    // Runs even when no tab changed, to close the change begun above; only the redraw depends on
    // the count.
    quire_finish_run_change(ref, &change, nullptr, true, draw_mode);
    if (change.change_count) {
        StLockedDocument d(ref);
        // Redraws one stretch from the lowest start to the highest end, including untouched text
        // that lies between separate ranges.
        quire_redraw_text(d.Get(), change.lowest_start, change.highest_end, draw_mode);
    }
}

// Calls edit on every paragraph record of the ranges, in place, once each.
template <typename Edit>
void EditParRecords(quire_document_ref ref, const std::int32_t* range, bool invalidate,
                    std::int16_t draw_mode, Edit edit)
{
    const std::vector<quire_text_range> ranges = ParagraphRanges(ref, range);
    if (ranges.empty())
        return;
    StLockedDocument d(ref);
    // One mark for each record in the table, shared by all ranges, so a record used by several
    // runs is edited a single time.
    std::vector<bool> done(quire_get_memory_count(d->par_table), false);
    std::int32_t low = ranges.front().start;
    std::int32_t high = ranges.front().end;
    for (const quire_text_range& r : ranges) {
        low = std::min(low, r.start);
        high = std::max(high, r.end);
        std::int32_t position = 0;
        quire_find_par_run(d.Get(), r.start, &position);
        const auto* runs = quire_records_of<quire_run>(d->par_runs);
        const std::int32_t last = quire_get_memory_count(d->par_runs) - 1;
        auto* pars = quire_records_of<par_info>(d->par_table);
        // The closing run entry is left out. The run that holds the start is taken even if the
        // range is empty, so a caret at 10 with range 10 to 10 still reaches its paragraph.
        for (std::int32_t k = position; k < last && (k == position || runs[k].offset < r.end);
             ++k) {
            const std::uint16_t index = runs[k].index;
            if (index < done.size() && !done[index]) {
                done[index] = true;
                edit(pars[index]);
            }
        }
        // The run finder locks this memory on each pass, so the unlock belongs inside the loop.
        quire_unlock_memory(d->par_runs);
    }
    if (invalidate)
        quire_invalidate_range(ref, low, high);
    quire_redraw_text(d.Get(), low, high, draw_mode);
}

} // namespace

void quire_set_tabs(quire_document_ref ref, const std::int32_t* range, quire_memory_ref tabs,
                    quire_memory_ref flags, std::int16_t draw_mode)
{
    // The count comes from the byte size, so the record size the memory was made with does not
    // matter. A partial record at the end is dropped.
    const std::int32_t count =
        std::min<std::int32_t>(quire_get_memory_byte_size(tabs) / sizeof(tab_stop), kQuireMaxTabs);
    std::vector<tab_stop> given(count);
    if (count)
        std::memcpy(given.data(), quire_memory_data(tabs), count * sizeof(tab_stop));
    std::vector<std::int32_t> given_flags;
    if (flags) {
        // Missing flags count as 0: with 5 tabs and 3 flags, the last two tabs are not applied.
        given_flags.assign(count, 0);
        const std::int32_t available =
            std::min<std::int32_t>(quire_get_memory_byte_size(flags) / sizeof(std::int32_t), count);
        if (available)
            std::memcpy(given_flags.data(), quire_memory_data(flags),
                        available * sizeof(std::int32_t));
    }
    SetTabs(ref, range, given.data(), flags ? given_flags.data() : nullptr, count, draw_mode);
}

void quire_set_tab(quire_document_ref ref, const std::int32_t* range, const tab_stop* tab,
                   std::int16_t draw_mode)
{
    SetTabs(ref, range, tab, nullptr, 1, draw_mode);
}

void quire_get_tabs(quire_document_ref ref, const std::int32_t* range, quire_memory_ref tabs,
                    quire_memory_ref consistency, std::int32_t* tab_origin)
{
    std::vector<tab_stop> collected;
    std::vector<std::int32_t> counts;
    // Counts runs with tabs, not paragraphs. Runs without tabs are left out, so they do not make a
    // tab inconsistent.
    std::int32_t with_tabs = 0;
    const std::vector<quire_text_range> ranges = ParagraphRanges(ref, range);
    {
        StLockedDocument d(ref);
        for (const quire_text_range& r : ranges) {
            std::int32_t position = 0;
            quire_find_par_run(d.Get(), r.start, &position);
            const auto* runs = quire_records_of<quire_run>(d->par_runs);
            const std::int32_t last = quire_get_memory_count(d->par_runs) - 1;
            for (std::int32_t k = position; k < last && (k == position || runs[k].offset < r.end);
                 ++k) {
                par_info par{};
                quire_get_record(d->par_table, runs[k].index, &par);
                if (par.num_tabs == 0)
                    continue;
                ++with_tabs;
                for (std::int32_t t = 0; t < std::min<std::int32_t>(par.num_tabs, kQuireMaxTabs);
                     ++t) {
                    const tab_stop& tab = par.tabs[t];
                    // Tabs are matched by position alone. The first one seen at a position is the
                    // one reported, even if later ones there differ in type.
                    const auto found =
                        std::find_if(collected.begin(), collected.end(),
                                     [&](const tab_stop& c) { return c.position == tab.position; });
                    if (found == collected.end()) {
                        collected.push_back(tab);
                        counts.push_back(1);
                        continue;
                    }
                    std::int32_t& count = counts[found - collected.begin()];
                    // A differing tab at the same position sets the count back to 0, from which it
                    // can no longer reach with_tabs. Over 3 runs, equal tabs count 1, 2, 3, but a
                    // difference in the second gives 1, 0, 1.
                    count = *found == tab ? count + 1 : 0;
                }
            }
            quire_unlock_memory(d->par_runs);
        }
    }
    // Turns each count into the answer: 3 of 3 runs becomes -1, and 1 of 3 becomes 0.
    for (std::int32_t& count : counts)
        count = count >= with_tabs ? -1 : 0;
    const auto size = static_cast<std::int32_t>(collected.size());
    // The record size is set first, so that the count that follows is in tabs, whatever the
    // caller's memory held before.
    quire_reset_memory(tabs, sizeof(tab_stop), 0);
    quire_set_memory_count(tabs, size);
    if (size)
        std::memcpy(quire_memory_data(tabs), collected.data(), size * sizeof(tab_stop));
    if (consistency) {
        quire_reset_memory(consistency, sizeof(std::int32_t), 0);
        quire_set_memory_count(consistency, size);
        if (size)
            std::memcpy(quire_memory_data(consistency), counts.data(), size * sizeof(std::int32_t));
    }
    if (tab_origin) {
        // The origin is measured at the start of the first range. The tab base goes in as the
        // shift, so a base of -1 selects container 0 whatever line the text is on.
        const std::int32_t start = ranges.empty() ? 0 : ranges.front().start;
        quire_rect container{};
        quire_get_line_container_rect(ref, start, quire_get_tab_base(ref), &container);
        *tab_origin = container.left;
    }
}

void quire_clear_tab_flags(quire_document_ref ref, const std::int32_t* range, bool invalidate,
                           std::int16_t draw_mode)
{
    EditParRecords(ref, range, invalidate, draw_mode, [](par_info& par) {
        // Goes through all slots of the record, used or not; a zero type stays zero.
        for (tab_stop& tab : par.tabs)
            tab.tab_type &= kTabKindBits;
    });
}

void quire_set_tab_flags(quire_document_ref ref, const std::int32_t* range, quire_memory_ref values,
                         bool invalidate, std::int16_t draw_mode)
{
    const std::int32_t count = quire_get_memory_byte_size(values) / sizeof(std::int32_t);
    std::vector<std::int32_t> given(count);
    if (count)
        std::memcpy(given.data(), quire_memory_data(values), count * sizeof(std::int32_t));
    // Value i goes to the i-th tab of each record, whatever its position. Bits are only added, so
    // a zero value changes nothing, and spare values or tabs are ignored.
    EditParRecords(ref, range, invalidate, draw_mode, [&](par_info& par) {
        const std::int32_t n = std::min<std::int32_t>(par.num_tabs, count);
        for (std::int32_t i = 0; i < std::min(n, kQuireMaxTabs); ++i)
            if (given[i])
                par.tabs[i].tab_type |= given[i];
    });
}

void quire_set_tab_base(quire_document_ref ref, std::int32_t value)
{
    StLockedDocument d(ref);
    // Stores the value and nothing more: no text is invalidated or redrawn here.
    d->tab_base = value;
}

std::int32_t quire_get_tab_base(quire_document_ref ref)
{
    StLockedDocument d(ref);
    return d->tab_base;
}
