/*
 * Gives selection tests a document whose line layout can be worked out by hand. The constructor
 * fixes character widths and the visible area before a test puts text in. The helpers then lock
 * the document while they read or replace its selection records, and hand back copies that outlast
 * the lock.
 */
#pragma once

#include "QuireCaret.h"
#include "QuireEditTestSupport.h"
#include "QuireHighlight.h"
#include "QuireLineBuildingTestSupport.h"
#include "QuireQueries.h"
#include "QuireSelection.h"

#include <string>
#include <utility>

// Laid-out text in the 432-wide page area: characters 7 wide ('i' 3), lines
// 12 high, so a line holds 61 characters.
class QuireSelectionFixture : public QuireLineBuildingFixture
{
protected:
    static constexpr std::int32_t kAdvance = 7;
    static constexpr std::int32_t kLineHeight = 12;

    QuireSelectionFixture()
    {
        QuireTestMeasured().narrow_i = false;
        StLockedDocument d(mDocument);
        const quire_rect vis{0, 0, 600, kAreaWidth};
        quire_set_shape_rect(d->vis_area, &vis);
    }

    // Character classes for every style of the document.
    void UseCharInfo(decltype(quire_style_procs::char_info) char_info)
    {
        StLockedDocument d(mDocument);
        auto* styles = quire_records_of<quire_style_info>(d->style_table);
        for (std::int32_t i = 0; i < quire_get_memory_count(d->style_table); ++i)
            styles[i].procs.char_info = char_info;
    }

    std::pair<std::int32_t, std::int32_t> Selection()
    {
        // Seeded with -1, so a query that wrote nothing is not taken for a caret at offset 0.
        std::int32_t low = -1;
        std::int32_t high = -1;
        quire_get_selection(mDocument, &low, &high);
        return {low, high};
    }

    quire_selection_record Record(std::int32_t index = 0)
    {
        StLockedDocument d(mDocument);
        return quire_selection_records(d.Get())[index];
    }

    // Overwrites the document's selection with one caret record, so a selection made earlier is
    // lost.
    quire_rect CaretRect(std::int32_t offset, bool line_end)
    {
        StLockedDocument d(mDocument);
        quire_selection_record record{};
        record.offset = offset;
        // At a line wrap one offset names two places; the flag picks the end of the upper line.
        record.flags = kQuireSelectionStale | (line_end ? kQuireSelectionLineEnd : 0);
        quire_compute_selection_point(d.Get(), &record);
        StLockedDocument(mDocument)->selection_count = 0;
        quire_set_memory_count(d->selections, 2);
        quire_selection_records(d.Get())[0] = record;
        quire_rect rect{};
        quire_get_offset_rect(mDocument, -1, &rect);
        return rect;
    }
};
