/*
 * Numbers embedded items and their records in one pass over the style table, then answers lookups
 * from the maps that pass filled. Items, styles' records and owners are ready when
 * quire_number_written_items returns; chained records wait for the first quire_written_record
 * lookup that misses the styles' ones. The result holds table indexes and memory refs, so it
 * describes the table as it stood during the pass.
 */
#include "QuireWrittenItemNumbers.h"

#include "QuireDocument.h"
#include "QuireEmbedRecord.h"
#include "QuireMemory.h"
#include "QuireStyleInfo.h"

#include <atomic>

namespace {

std::atomic<std::int64_t> gNumberingSteps{0};

void CountNumberingSteps(std::int64_t steps)
{
    // Relaxed order is enough, as the total guards no other data.
    gNumberingSteps.fetch_add(steps, std::memory_order_relaxed);
}

// Records chained behind the styles' ones follow all of those, chain by
// chain; one reached again keeps its first number, yet is counted each time.
void NumberChains(const quire_written_numbers& numbers)
{
    // With 3 records from the styles, the first chained one gets 4. A record met again still uses
    // up a number, so gaps can appear but no number is given twice. The walk stops only at a null
    // next, so a chain must not loop.
    auto next = static_cast<std::int32_t>(numbers.records.size());
    std::int64_t steps = 0;
    for (quire_memory_ref head : numbers.records)
        for (quire_memory_ref at = quire_records_of<quire_embed_record>(head)->next; at;
             at = quire_records_of<quire_embed_record>(at)->next) {
            ++next;
            ++steps;
            numbers.chained_numbers.emplace(at, next);
        }
    numbers.chains_numbered = true;
    CountNumberingSteps(steps);
}

} // namespace

quire_written_numbers quire_number_written_items(const quire_document* d)
{
    quire_written_numbers numbers;
    if (!d->style_table)
        return numbers;
    const std::int32_t count = quire_get_memory_count(d->style_table);
    const auto* styles = quire_records_of<quire_style_info>(d->style_table);
    for (std::int32_t i = 0; i < count; ++i) {
        const quire_style_info& style = styles[i];
        if (!style.embed_ref)
            continue;
        // Styles split off one item keep its number and share its record;
        // 0 is no number.
        const std::int32_t live = style.longs24_tail[kQuireStyleEmbedId];
        // emplace refuses a number it already holds, so only an item's first style adds to the
        // list: live numbers 7, 9, 7 give 7 the number 1 and 9 the number 2.
        if (live != 0 &&
            numbers.item_numbers.emplace(live, static_cast<std::int32_t>(numbers.items.size()) + 1)
                .second)
            numbers.items.push_back(live);
        if (numbers.record_numbers
                .emplace(style.embed_ref, static_cast<std::int32_t>(numbers.records.size()) + 1)
                .second) {
            numbers.records.push_back(style.embed_ref);
            numbers.owners.emplace(style.embed_ref, i);
        }
    }
    CountNumberingSteps(count);
    return numbers;
}

std::int32_t quire_written_item(const quire_written_numbers& numbers, std::int32_t live)
{
    const auto found = numbers.item_numbers.find(live);
    return found == numbers.item_numbers.end() ? live : found->second;
}

std::int32_t quire_written_record(const quire_written_numbers& numbers, quire_memory_ref record)
{
    if (!record)
        return 0;
    if (const auto found = numbers.record_numbers.find(record);
        found != numbers.record_numbers.end())
        return found->second;
    // The flag, not an empty map, tells whether the walk has run, since there may be no chained
    // records at all. This writes through a const reference, so lookups on one numbering must not
    // run at the same time.
    if (!numbers.chains_numbered)
        NumberChains(numbers);
    if (const auto found = numbers.chained_numbers.find(record);
        found != numbers.chained_numbers.end())
        return found->second;
    return quire_records_of<quire_embed_record>(record)->serial;
}

std::int32_t quire_written_record_owner(const quire_written_numbers& numbers,
                                        quire_memory_ref record)
{
    const auto found = numbers.owners.find(record);
    return found == numbers.owners.end() ? -1 : found->second;
}

std::int32_t quire_written_item_count(const quire_written_numbers& numbers)
{
    return static_cast<std::int32_t>(numbers.items.size());
}

std::int64_t quire_written_numbering_steps()
{
    return gNumberingSteps.load(std::memory_order_relaxed);
}
