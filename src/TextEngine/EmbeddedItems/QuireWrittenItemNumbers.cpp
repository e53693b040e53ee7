#include "QuireWrittenItemNumbers.h"

#include "QuireDocument.h"
#include "QuireEmbedRecord.h"
#include "QuireMemory.h"
#include "QuireStyleInfo.h"

#include <algorithm>

namespace {

template <typename T> std::int32_t PlaceOf(const std::vector<T>& list, const T& value)
{
    const auto found = std::find(list.begin(), list.end(), value);
    return found == list.end() ? 0 : static_cast<std::int32_t>(found - list.begin()) + 1;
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
        if (live != 0 && PlaceOf(numbers.items, live) == 0)
            numbers.items.push_back(live);
        if (PlaceOf(numbers.records, style.embed_ref) == 0)
            numbers.records.push_back(style.embed_ref);
    }
    return numbers;
}

std::int32_t quire_written_item(const quire_written_numbers& numbers, std::int32_t live)
{
    const std::int32_t place = PlaceOf(numbers.items, live);
    return place == 0 ? live : place;
}

std::int32_t quire_written_record(const quire_written_numbers& numbers, quire_memory_ref record)
{
    if (!record)
        return 0;
    if (const std::int32_t place = PlaceOf(numbers.records, record))
        return place;
    // Records chained behind the styles' ones follow all of those, chain by
    // chain.
    auto next = static_cast<std::int32_t>(numbers.records.size());
    for (quire_memory_ref head : numbers.records)
        for (quire_memory_ref at = quire_records_of<quire_embed_record>(head)->next; at;
             at = quire_records_of<quire_embed_record>(at)->next) {
            ++next;
            if (at == record)
                return next;
        }
    return quire_records_of<quire_embed_record>(record)->serial;
}

std::int32_t quire_written_item_count(const quire_written_numbers& numbers)
{
    return static_cast<std::int32_t>(numbers.items.size());
}
