#include "QuireFontName.h"

#include "QuireMemory.h"
#include "QuireRecords.h"
#include "QuireRuns.h"
#include "QuireSelectionRecord.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr std::int16_t kAddStyleVerb = 9;
constexpr std::int32_t kLongestName = 63;

// The style record at index with its font renamed, entered in the tables.
std::uint16_t Renamed(quire_document* d, std::uint16_t index, const std::uint8_t* name)
{
    quire_style_info style{};
    quire_get_record(d->style_table, index, &style);
    quire_font_info font{};
    quire_get_record(d->font_table, std::max<std::int16_t>(style.font_index, 0), &font);
    const std::int32_t length = std::min<std::int32_t>(name[0], kLongestName);
    std::memset(font.name, 0, sizeof font.name);
    font.name[0] = static_cast<std::uint8_t>(length);
    std::memcpy(font.name + 1, name + 1, static_cast<std::size_t>(length));
    font.font_flags &= static_cast<std::uint16_t>(~kQuireFontNameIsC);
    const std::int16_t font_index = quire_add_font(d, &font);
    if (font_index < 0 || font_index == style.font_index)
        return index;
    style.font_index = font_index;
    style.used_ctr = 0;
    style.maintenance = 0;
    return quire_add_style(d, nullptr, kAddStyleVerb, &style);
}

const std::uint8_t* gName = nullptr;

std::uint16_t RenameRun(quire_change_info* change, quire_run run)
{
    StLockedDocument d(change->document);
    const std::uint16_t index = Renamed(d.Get(), run.index, gName);
    if (index != run.index)
        change->change_count += 1;
    return index;
}

} // namespace

void quire_set_font_name(quire_document_ref document, const std::uint8_t* name,
                         quire_memory_ref selection, std::int16_t draw_mode)
{
    if (!name)
        return;
    std::int32_t pairs = 0;
    quire_memory_ref records = nullptr;
    {
        StLockedDocument d(document);
        records = selection ? selection : d->selections;
        pairs = selection ? quire_get_memory_count(selection) / 2 : d->selection_count;
        if (pairs == 0) {
            if (d->insertion_style != kQuireNoRecord)
                d->insertion_style = Renamed(d.Get(), d->insertion_style, name);
            return;
        }
    }
    quire_change_info change{};
    change.document = document;
    change.lowest_start = std::numeric_limits<std::int32_t>::max();
    change.highest_end = 0;
    gName = name;
    for (std::int32_t p = 0; p < pairs; ++p) {
        StLockedDocument d(document);
        const auto* s = quire_records_of<quire_selection_record>(records) + 2 * p;
        std::int32_t start = std::clamp(s[0].offset, 0, d->text_size);
        std::int32_t end = std::clamp(s[1].offset, 0, d->text_size);
        if (start > end)
            std::swap(start, end);
        if (start == end)
            continue;
        quire_change_runs(d->style_runs, &change, RenameRun, start, end);
        change.lowest_start = std::min(change.lowest_start, start);
        change.highest_end = std::max(change.highest_end, end);
    }
    gName = nullptr;
    if (change.highest_end > 0)
        quire_finish_run_change(document, &change, nullptr, true, draw_mode);
}
